// A hidden page makes no sound: the browser stops the game's frames by itself, and the sound's
// context is suspended here and resumed, if it ran, when the page shows again.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var paused = false;

  document.addEventListener('visibilitychange', function () {
    var context = TesselAudio.context;
    if (!context) return;
    if (document.hidden) {
      paused = context.state === 'running';
      if (paused) context.suspend();
    } else if (paused) {
      paused = false;
      context.resume();
    }
  });
});
