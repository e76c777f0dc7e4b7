// A hidden page makes no sound: the browser stops the game's frames by itself, and the sound
// contexts are paused here and resumed, where they ran, when the page shows again.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var paused = [];

  function audioContexts() {
    var found = [];
    if (typeof AL === 'undefined' || !AL.contexts) return found;
    for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) found.push(AL.contexts[id].audioCtx);
    return found;
  }

  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      audioContexts().forEach(function (context) {
        if (context.state === 'running') {
          paused.push(context);
          context.suspend();
        }
      });
    } else {
      paused.forEach(function (context) { context.resume(); });
      paused = [];
    }
  });
});
