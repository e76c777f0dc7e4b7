// Emscripten's GLFW turns touches into mouse buttons but never reads a touch's position. Set the
// cursor from the touch before GLFW's listeners on the canvas see the event (a listener on the
// window in the capture phase runs first). One finger drives the game, as multi-touch is off:
// further fingers are kept from the canvas.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var canvas = Module['canvas'];
  var finger = null;

  function byId(list, id) {
    for (var i = 0; i < list.length; i++) if (list[i].identifier === id) return list[i];
    return null;
  }

  function moveCursorTo(touch) {
    var rect = canvas.getBoundingClientRect();
    Browser.mouseX = (touch.clientX - rect.left) * (canvas.width / rect.width);
    Browser.mouseY = (touch.clientY - rect.top) * (canvas.height / rect.height);
  }

  function onTouch(event) {
    if (event.target !== canvas) return;
    // No scrolling or zooming, and no mouse events made up from the touch (a second click).
    event.preventDefault();
    var touch;
    if (event.type === 'touchstart') {
      touch = finger === null ? event.changedTouches[0] : null;
      if (touch) finger = touch.identifier;
    } else {
      touch = finger === null ? null : byId(event.changedTouches, finger);
      if (touch && event.type !== 'touchmove') finger = null;
    }
    if (!touch) {
      event.stopPropagation();
      return;
    }
    moveCursorTo(touch);
  }

  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, onTouch, { capture: true, passive: false });
  });
});
