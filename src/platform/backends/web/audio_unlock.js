// Browsers keep sound suspended until the player touches the page: the sound's context
// (web_audio.js) is made, or resumed, on the first touch, click or key, and listened for until
// it runs.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var gestures = ['touchend', 'mousedown', 'keydown'];

  function unlock() {
    var context = TesselAudio.Context();
    if (!context || context.state === 'running') return stop();
    context.resume().then(function () {
      if (context.state === 'running') stop();
    });
  }

  function stop() {
    gestures.forEach(function (type) { window.removeEventListener(type, unlock, true); });
  }

  gestures.forEach(function (type) { window.addEventListener(type, unlock, true); });
  // The browser's first sound context of a visit sets its sound output up, a long wait on the
  // page's thread. A silent, muted clip played once the map shows has the output set up
  // beside the page, so the first touch makes its context at once.
  Module['tesselWarmSound'] = function () {
    try {
      var clip = new Audio('data:audio/wav;base64,UklGRiQAAABXQVZFZm10IBAAAAABAAEARKwAAIhYAQACABAAZGF0YQAAAAA=');
      clip.muted = true;
      var playing = clip.play();
      if (playing) playing.catch(function () {});
    } catch (error) {}
  };
  // For the browser test: how the sound stands, and how many voices each clip has started.
  Module['tesselAudioStates'] = function () {
    return TesselAudio.context ? [TesselAudio.context.state] : [];
  };
  Module['tesselAudioPlayed'] = function () {
    return Object.assign({}, TesselAudio.played);
  };
});
