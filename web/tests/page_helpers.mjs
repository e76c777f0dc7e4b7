// What the browser tests share: a phone-shaped Chromium, page scripts, the game's own account of
// its state, and touches that wait for the game to have taken each one. The game steps only when
// something changes or a touch comes, so every wait here counts the game's frames (or waits for
// what the game shows), never the browser's frames or the clock.
import { chromium } from 'playwright-core';

const chromiumPath = process.env.TESSEL_CHROMIUM || '/usr/bin/chromium';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-sandbox'];

export class CheckFailed extends Error {}
export const pageErrors = []; // the game's logged errors and the page's uncaught exceptions

export function check(condition, what) {
  if (!condition) throw new CheckFailed(what);
  console.log('ok: ' + what);
}

// Page scripts run through the DevTools protocol without the user activation that Playwright's
// own evaluate grants, so the page sees a touch as its first gesture, as on a phone.
export async function inPage(page, fn, arg) {
  const expression = `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`;
  const reply = await page.cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: false });
  if (reply.exceptionDetails) throw new Error('in the page: ' + (reply.exceptionDetails.exception?.description || reply.exceptionDetails.text));
  return reply.result.value;
}

// Polls a page script until it answers truthy; for moments the game cannot describe (a load).
export async function until(page, fn, what, arg) {
  for (let tries = 0; tries < 600; tries++) {
    const value = await inPage(page, fn, arg).catch(() => undefined); // a page between loads
    if (value) return value;
    await new Promise((wake) => setTimeout(wake, 50));
  }
  throw new CheckFailed('the page never got to: ' + what);
}

// options.init: a script run in the page before its own (with options.initArg).
export async function openPhone(profile, options = {}) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: flags, ...phone, acceptDownloads: Boolean(options.downloads) });
  if (options.init) await context.addInitScript(options.init, options.initArg);
  const page = context.pages()[0] || (await context.newPage());
  page.on('console', (message) => {
    console.log('  page: ' + message.text());
    if (message.text().startsWith('[error]')) pageErrors.push(message.text());
  });
  page.on('pageerror', (error) => {
    console.log('  page error: ' + error.message);
    pageErrors.push(error.message);
  });
  page.cdp = await context.newCDPSession(page);
  return { context, page };
}

// Loads (or reloads) the page and waits for the game's first frame.
export async function load(page, site, reload = false) {
  if (reload) await page.reload();
  else await page.goto(site);
  await until(page, () => window.tesselFirstFrameAt !== undefined, 'the first frame');
}

// The game's state, with where its canvas lies on the page at that moment: the page may change
// the canvas's resolution between two looks (it draws fewer pixels when frames come slowly).
export const describe = (page) => inPage(page, () => {
  const state = JSON.parse(Module.UTF8ToString(Module._tessel_describe_for_tests()));
  const rect = Module.canvas.getBoundingClientRect();
  state.canvas = { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  return state;
});

// An engine screen point of a state (framebuffer pixels from the bottom left) as a point of the
// page, where a finger goes.
export function pagePoint(state, [x, y]) {
  const { canvas, screen } = state;
  return { x: canvas.left + (x * canvas.width) / screen[0], y: canvas.top + ((screen[1] - y) * canvas.height) / screen[1] };
}

// The state without the map's hundreds of buttons and texts, for a failure message.
function brief(state) {
  const { menu, ...rest } = state;
  return JSON.stringify(menu ? { ...rest, menu: { playButton: menu.playButton, mapButtons: menu.mapButtons.length } } : rest);
}

// Lets the browser show one frame; the game may or may not step in it.
const browserFrame = (page) => inPage(page, () => new Promise((done) => requestAnimationFrame(() => done(true))));

// Waits for the game's state to satisfy the test, for at most `limit` frames of the game (and
// a bound on the browser's, should the game stop stepping).
export async function waitFor(page, test, what, limit = 600) {
  let state = await describe(page);
  const first = state.frame;
  for (let shown = 0; shown < 30 * limit + 600; shown++) {
    if (test(state)) return state;
    if (state.frame - first > limit) break;
    await browserFrame(page);
    state = await describe(page);
  }
  throw new CheckFailed(what + ' (waited ' + limit + ' frames of the game; last state: ' + brief(state) + ')');
}

// Lets the game step `count` frames.
export async function steps(page, count) {
  const from = (await describe(page)).frame;
  await waitFor(page, (s) => s.frame >= from + count, count + ' frames of the game', count + 1);
}

export function touch(page, type, point) {
  return page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
}

// A finger down and up on what pick(state) gives (a screen point) once the scene has stopped
// fading in (its blind takes every press until then, as a player's would be), each taken by the
// game before the next.
export async function tap(page, pick) {
  const state = await waitFor(page, (s) => s.transition === 'idle' && !s.pointerDown && pick(s), 'the scene is uncovered for a tap');
  await touch(page, 'touchStart', pagePoint(state, pick(state)));
  await waitFor(page, (s) => s.pointerDown, 'the game takes the finger down', 120);
  await touch(page, 'touchEnd', null);
  await waitFor(page, (s) => !s.pointerDown, 'the game takes the finger up', 120);
}

// A test of successive states that holds once a page point has stayed where it was from one
// frame of the game to the next (states of the same frame are not compared).
function holdsStill(pointOf, within) {
  let last = null;
  return (state) => {
    const screenPoint = pointOf(state);
    const point = screenPoint && pagePoint(state, screenPoint);
    if (last && state.frame === last.frame) return false;
    const still = Boolean(point && last && last.point && Math.hypot(point.x - last.point.x, point.y - last.point.y) < within);
    last = { frame: state.frame, point };
    return still;
  };
}

// Waits for a named control to show and come to rest (a panel slides in or out): moving less
// than a tenth of a page pixel in a frame of the game.
export function settled(page, name) {
  const still = holdsStill((s) => s.controls[name], 0.1);
  return waitFor(page, (s) => still(s) && s.transition === 'idle', name + ' shows and holds still', 300);
}

export async function tapControl(page, name) {
  await settled(page, name);
  await tap(page, (s) => s.controls[name]);
}

// A finger on a tray piece at rest, slid to the screen point to(state) gives (by default the
// piece's solution place), held there until the piece has caught up, and lifted. The game must
// have taken the press (the piece held) before the finger moves, as a player sees it lift first.
export async function drag(page, index, to) {
  const state = await waitFor(page, (s) => s.board && !s.board.pieces[index].moving && !s.board.pieces[index].held && !s.pointerDown,
    `piece ${index + 1} at rest`, 300);
  const piece = state.board.pieces[index];
  const target = to ? to(state) : piece.release;
  // Where the piece lies with its pivot under the finger at the target.
  const lies = pagePoint(state, [target[0] - (piece.release[0] - piece.place[0]), target[1] - (piece.release[1] - piece.place[1])]);
  const a = pagePoint(state, piece.press);
  const b = pagePoint(state, target);
  await touch(page, 'touchStart', a);
  await waitFor(page, (s) => s.board.pieces[index].held, `piece ${index + 1} is picked up by the finger`, 120);
  const moves = 12;
  for (let i = 1; i <= moves; i++) {
    await touch(page, 'touchMove', { x: a.x + ((b.x - a.x) * i) / moves, y: a.y + ((b.y - a.y) * i) / moves });
    await steps(page, 1);
  }
  const settledPiece = holdsStill((s) => s.board.pieces[index].at, 0.005);
  await waitFor(page, (s) => {
    const at = pagePoint(s, s.board.pieces[index].at);
    return settledPiece(s) || Math.hypot(at.x - lies.x, at.y - lies.y) < 0.3;
  }, `piece ${index + 1} catches up with the finger`, 300);
  await touch(page, 'touchEnd', null);
  await waitFor(page, (s) => !s.pointerDown, 'the game takes the finger up', 120);
}
