// The canvas's pointer reaches the game (tessel_pointer) in canvas pixels from the top left: a
// finger, a pen or the mouse's main button. One finger drives the game: others are ignored until
// it is lifted. The canvas keeps the pointer while it is held, also past its edge.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var canvas = Module['canvas'];
  var held = null;

  function send(action, event) {
    var rect = canvas.getBoundingClientRect();
    var x = (event.clientX - rect.left) * (canvas.width / rect.width);
    var y = (event.clientY - rect.top) * (canvas.height / rect.height);
    Module['_tessel_pointer'](action, x, y);
  }

  canvas.addEventListener('pointerdown', function (event) {
    if (held !== null || event.button !== 0) return;
    held = event.pointerId;
    try {
      canvas.setPointerCapture(held);
    } catch (error) {}
    // No text selection or made-up mouse events after a touch.
    event.preventDefault();
    send(0, event);
  });
  canvas.addEventListener('pointermove', function (event) {
    if (event.pointerId === held) send(1, event);
  });
  function lift(event) {
    if (event.pointerId !== held) return;
    held = null;
    send(2, event);
  }
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
});
