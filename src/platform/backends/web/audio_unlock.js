// Browsers keep sound suspended until the player touches the page: resume the OpenAL contexts'
// audio on the first touch, click or key, and listen until every one of them runs.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var gestures = ['touchend', 'mousedown', 'keydown'];

  function audioContexts() {
    var found = [];
    if (typeof AL === 'undefined' || !AL.contexts) return found;
    for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) found.push(AL.contexts[id].audioCtx);
    return found;
  }

  function unlock() {
    var contexts = audioContexts();
    var waiting = contexts.length === 0;
    contexts.forEach(function (context) {
      if (context.state !== 'running') {
        waiting = true;
        context.resume().then(function () {
          if (audioContexts().every(function (c) { return c.state === 'running'; })) stop();
        });
      }
    });
    if (!waiting) stop();
  }

  function stop() {
    gestures.forEach(function (type) { window.removeEventListener(type, unlock, true); });
  }

  gestures.forEach(function (type) { window.addEventListener(type, unlock, true); });
  Module['tesselAudioStates'] = function () {
    return audioContexts().map(function (context) { return context.state; });
  };
});
