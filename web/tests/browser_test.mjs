// node tests/browser_test.mjs <site folder> <next site folder>
// Plays the web build in Debian's Chromium on a phone's screen with real touches: starts the
// first level from the menu, drags a tray piece onto its solution place and sees it stay, wins
// the level, then reloads, restarts the browser and goes offline, and finds the level map
// showing level 1 won each time. Then the next build (the same game with one text changed)
// takes the first one's place on the server, which lets browsers keep files for 10 minutes
// unchecked, and a fresh visit must show it after at most one reload, progress kept.
// Exits 0 when every check holds, 1 with the failed check otherwise.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../tools/serve.mjs';

const [firstBuild, nextBuild] = process.argv.slice(2);
const NextText = 'Levels, new'; // the next build's English name of the level list
let served = firstBuild;
let site = null; // the address, once served
const chromiumPath = process.env.TESSEL_CHROMIUM || '/usr/bin/chromium';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-sandbox'];
const FirstLevel = 'level_001';

class CheckFailed extends Error {}
const pageErrors = []; // the game's logged errors and the page's uncaught exceptions
function check(condition, what) {
  if (!condition) throw new CheckFailed(what);
  console.log('ok: ' + what);
}

// Page scripts run through the DevTools protocol without the user activation that Playwright's
// own evaluate grants, so the page sees a touch as its first gesture, as on a phone.
async function inPage(page, fn, arg) {
  const expression = `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`;
  const reply = await page.cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: false });
  if (reply.exceptionDetails) throw new Error('in the page: ' + (reply.exceptionDetails.exception?.description || reply.exceptionDetails.text));
  return reply.result.value;
}

async function until(page, fn, what, arg) {
  for (let tries = 0; tries < 600; tries++) {
    const value = await inPage(page, fn, arg).catch(() => undefined);  // a page between loads
    if (value) return value;
    await new Promise((wake) => setTimeout(wake, 50));
  }
  throw new CheckFailed('the page never got to: ' + what);
}

async function openPhone(profile) {
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, headless: true, args: flags, ...phone });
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
async function load(page, reload = false) {
  if (reload) await page.reload();
  else await page.goto(site);
  await until(page, () => window.tesselFirstFrameAt !== undefined, 'the first frame');
}

async function frames(page, count) {
  await inPage(page, (n) => new Promise((done) => {
    const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

async function texts(page) {
  const state = await describe(page);
  return (state.menu && state.menu.texts) || [];
}

async function describe(page) {
  return inPage(page, () => JSON.parse(Module.UTF8ToString(Module._tessel_describe_for_tests())));
}

// Waits (frame by frame) for the game's state to satisfy the test.
async function waitFor(page, test, what, frameLimit = 600) {
  for (let i = 0; i < frameLimit; i += 5) {
    const state = await describe(page);
    if (test(state)) return state;
    await frames(page, 5);
  }
  throw new CheckFailed(what + ' (waited ' + frameLimit + ' frames; last state: ' + JSON.stringify(await describe(page)) + ')');
}

// An engine screen point (framebuffer pixels from the bottom left) as a point of the page.
async function toPage(page, point) {
  return inPage(page, ([x, y]) => {
    const canvas = Module.canvas;
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left + (x * rect.width) / canvas.width, y: rect.top + ((canvas.height - y) * rect.height) / canvas.height };
  }, point);
}

function touch(page, type, point) {
  return page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });
}

async function tapByTouch(page, screenPoint) {
  const at = await toPage(page, screenPoint);
  await touch(page, 'touchStart', at);
  await frames(page, 2);
  await touch(page, 'touchEnd', null);
  await frames(page, 2);
}

// One finger: down on the piece, a slide to its release point, a hold until the piece has
// caught up with the finger over its place, up.
async function dragByTouch(page, index) {
  const piece = (await describe(page)).board.pieces[index];
  const a = await toPage(page, piece.press);
  const b = await toPage(page, piece.release);
  await touch(page, 'touchStart', a);
  await frames(page, 2);
  const steps = 12;
  for (let i = 1; i <= steps; i++) {
    await touch(page, 'touchMove', { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
    await frames(page, 1);
  }
  for (let i = 0; i < 120; i++) {
    await touch(page, 'touchMove', b);
    await frames(page, 1);
    const held = (await describe(page)).board.pieces[index];
    if (Math.hypot(held.at[0] - held.place[0], held.at[1] - held.place[1]) < 1) break;
  }
  await touch(page, 'touchEnd', null);
  await frames(page, 2);
}

async function storageSettled(page) {
  return until(page, () => {
    const s = Module.tesselStorage;
    return s && s.loaded && !s.syncing && !s.again && s;
  }, 'a settled IndexedDB');
}

function mapButton(state, level) {
  return state.menu.mapButtons.find((button) => button.level === level);
}

async function menu(page, when) {
  return waitFor(page, (s) => s.menu && s.menu.playButton && s.menu.mapButtons.length > 1, 'the menu with its level map ' + when);
}

async function playFirstLevel(page) {
  let state = await menu(page, 'on a fresh profile');
  check(mapButton(state, 1).type === 'Current' && mapButton(state, 2).type === 'Locked', 'the map offers level 1 first');
  const silent = await inPage(page, () => Module.tesselAudioStates());
  check(silent.length > 0 && silent.every((s) => s !== 'running'), 'sound waits for a touch (' + silent + ')');
  await tapByTouch(page, state.menu.playButton);
  const woken = await inPage(page, () => Module.tesselAudioStates());
  check(woken.every((s) => s === 'running'), 'the first touch turned the sound on (' + woken + ')');

  state = await waitFor(page, (s) => s.board && s.board.ready, 'the board of the first level is ready for play');
  check(state.board.level && state.board.level.name === FirstLevel, 'the play button starts ' + FirstLevel);

  const count = state.board.pieces.length;
  for (let i = 0; i < count; i++) {
    const piece = state.board.pieces[i];
    check(piece.release, `piece ${i + 1} (${piece.shape}) has a solution place`);
    await dragByTouch(page, i);
    const last = i === count - 1;
    state = await waitFor(page, (s) => !s.board || s.board.won || s.board.pieces[i].onBoard,
      `piece ${i + 1} (${piece.shape}) is taken by the board`, 120);
    if (last) break;
    await frames(page, 10);
    state = await describe(page);
    const placed = state.board.pieces[i];
    const off = Math.hypot(placed.at[0] - placed.place[0], placed.at[1] - placed.place[1]);
    check(placed.onBoard && off < 2, `piece ${i + 1} (${piece.shape}) stays on its place (${off.toFixed(2)} px off)`);
  }
  state = await waitFor(page, (s) => s.progress.stars[FirstLevel] !== undefined, 'the win is saved');
  check(state.progress.stars[FirstLevel] === 3 && state.progress.currentLevelIndex === 0, 'level 1 is won with 3 stars');
  await until(page, () => Module.tesselStartSteps.sounds !== undefined, 'every sound made');
  const storage = await storageSettled(page);
  check(storage.flushes > 0 && !storage.error, 'the save is flushed to IndexedDB (' + storage.flushes + ' flushes)');
}

async function expectFirstLevelWon(page, when) {
  const state = await menu(page, when);
  check(state.progress.stars[FirstLevel] === 3 && state.progress.currentLevelIndex === 0, `level 1 is still won ${when}`);
  const first = mapButton(state, 1), second = mapButton(state, 2);
  check(first.type === 'Unlocked' && first.stars === 3 && second.type === 'Current',
    `the level map shows level 1 won with 3 stars and level 2 next ${when}`);
  await storageSettled(page);
}

async function main() {
  const server = await startServer({ root: () => served, maxAge: 600 });
  site = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'tessel-browser-'));
  let phoneBrowser;
  try {
    phoneBrowser = await openPhone(profile);
    let { context, page } = phoneBrowser;
    await load(page);
    const firstFrame = await inPage(page, () => window.tesselFirstFrameAt);
    console.log(`first frame ${firstFrame.toFixed(0)} ms after navigation (cold)`);
    await playFirstLevel(page);
    // The game moves on to the next level by itself.
    await waitFor(page, (s) => s.board && s.board.level && s.board.level.number === 2, 'the game moves on to level 2', 900);

    await load(page, true);
    await expectFirstLevelWon(page, 'after a reload');

    await context.close();
    phoneBrowser = await openPhone(profile);
    ({ context, page } = phoneBrowser);
    await load(page);
    await expectFirstLevelWon(page, 'after a browser restart');

      await until(page, () => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller), 'a service worker in control');
    await context.setOffline(true);
    await load(page, true);
    await expectFirstLevelWon(page, 'offline');
    check(!(await texts(page)).includes(NextText), 'the first build shows its own texts');

    await context.setOffline(false);
    served = nextBuild;
    let navigations = 0;
    page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) navigations++; });
    await page.goto(site);
    await until(page, () => {
      const s = JSON.parse(Module.UTF8ToString(Module._tessel_describe_for_tests()));
      return s.menu && s.menu.texts && s.menu.texts.includes('Levels, new');
    }, 'the next build\'s text on the map');
    check(navigations <= 2, `the next build shows after at most one reload (${navigations - 1} reloads)`);
    await expectFirstLevelWon(page, 'in the next build');
    check(pageErrors.length === 0, 'no errors in the page (' + pageErrors.join('; ') + ')');
    console.log('browser test passed');
    return 0;
  } catch (error) {
    console.error('FAILED: ' + (error instanceof CheckFailed ? error.message : error.stack || error));
    return 1;
  } finally {
    if (phoneBrowser) await phoneBrowser.context.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
    server.close();
  }
}

if (!firstBuild || !nextBuild) {
  console.error('usage: node tests/browser_test.mjs <site folder> <next site folder>');
  process.exit(2);
}
process.exit(await main());
