// node tests/browser_test.mjs <site folder> <next site folder>
// Plays the web build in Debian's Chromium on a phone's screen with real touches: starts the
// first level from the menu, drags a tray piece onto its solution place and sees it stay, wins
// the level, then reloads, restarts the browser and goes offline, and finds the level map
// showing level 1 won each time. Then the next build (the same game with one text changed)
// takes the first one's place on the server, which lets browsers keep files for 10 minutes
// unchecked, and a fresh visit must show it after at most one reload, progress kept. Last, in
// fresh profiles: a save an earlier build kept is read back, and a damaged one is kept as a copy.
// Exits 0 when every check holds, 1 with the failed check otherwise.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../tools/serve.mjs';
import { CheckFailed, check, describe, drag, inPage, load as loadSite, openPhone, pageErrors, pagePoint, steps, tap, touch, until, waitFor }
  from './page_helpers.mjs';

const [firstBuild, nextBuild] = process.argv.slice(2);
const NextText = 'Levels, new'; // the next build's English name of the level list
let served = firstBuild;
let site = null; // the address, once served
const FirstLevel = 'level_001';

const load = (page, reload = false) => loadSite(page, site, reload);

async function texts(page) {
  const state = await describe(page);
  return (state.menu && state.menu.texts) || [];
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

// One finger drives the game: a second one put down, slid and lifted while a piece is held
// neither drops nor moves it.
async function secondFingerIsIgnored(page) {
  const state = await waitFor(page, (s) => s.board && !s.board.pieces[0].moving && !s.pointerDown, 'piece 1 at rest');
  const first = pagePoint(state, state.board.pieces[0].press);
  const second = { x: state.canvas.left + state.canvas.width * 0.8, y: state.canvas.top + state.canvas.height * 0.2 };
  await touch(page, 'touchStart', first);
  await waitFor(page, (s) => s.board.pieces[0].held, 'piece 1 is picked up by the first finger', 120);
  // Until it has caught up with the finger.
  let last = null;
  const held = await waitFor(page, (s) => {
    if (last && s.frame === last.frame) return false;
    const at = s.board.pieces[0].at, still = last && Math.hypot(at[0] - last.at[0], at[1] - last.at[1]) < 0.01;
    last = { frame: s.frame, at };
    return still;
  }, 'piece 1 comes to rest under the first finger', 300);
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...first, id: 1 }, { ...second, id: 2 }] });
  await steps(page, 3);
  const slid = { x: second.x - state.canvas.width * 0.3, y: second.y + state.canvas.height * 0.3 };
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ ...first, id: 1 }, { ...slid, id: 2 }] });
  await steps(page, 3);
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ ...first, id: 1 }] });
  const after = await steps(page, 3).then(() => describe(page));
  const moved = Math.hypot(after.board.pieces[0].at[0] - held.board.pieces[0].at[0], after.board.pieces[0].at[1] - held.board.pieces[0].at[1]);
  check(after.pointerDown && after.board.pieces[0].held && moved < 2,
    `a second finger neither drops nor moves the held piece (held ${after.board.pieces[0].held}, moved ${moved.toFixed(1)} px)`);
  await touch(page, 'touchEnd', null);
  await waitFor(page, (s) => !s.pointerDown && !s.board.pieces[0].held, 'the first finger lifted lets the piece go', 120);
}

async function playFirstLevel(page) {
  let state = await menu(page, 'on a fresh profile');
  // A phone's CSS pixel is about 1/160 inch, and the canvas holds its density of pixels in each.
  const [density, counted] = await inPage(page, () => [Module.canvas.width / Module.canvas.getBoundingClientRect().width,
    JSON.parse(Module.UTF8ToString(Module._tessel_describe_for_tests())).pixelsPerMillimetre]);
  const perMillimetre = (density * 160) / 25.4;
  check(density > 1.5 && Math.abs(counted - perMillimetre) < 0.02 * perMillimetre,
    `the game counts ${perMillimetre.toFixed(2)} pixels a millimetre at density ${density.toFixed(2)} (it counts ${counted.toFixed(2)})`);
  check(mapButton(state, 1).type === 'Current' && mapButton(state, 2).type === 'Locked', 'the map offers level 1 first');
  const silent = await inPage(page, () => Module.tesselAudioStates());
  check(silent.every((s) => s !== 'running'), 'sound waits for a touch (' + silent + ')');
  await tap(page, (s) => s.menu && s.menu.playButton);
  // A context resumes a moment after the touch that wakes it.
  const woken = await until(page, () => {
    const states = Module.tesselAudioStates();
    return states.length > 0 && states.every((s) => s === 'running') && states;
  }, 'the first touch turns the sound on');
  console.log('ok: the first touch turned the sound on (' + woken + ')');

  state = await waitFor(page, (s) => s.board && s.board.ready, 'the board of the first level is ready for play');
  check(state.board.level && state.board.level.name === FirstLevel, 'the play button starts ' + FirstLevel);

  await secondFingerIsIgnored(page);
  const count = state.board.pieces.length;
  for (let i = 0; i < count; i++) {
    const piece = state.board.pieces[i];
    check(piece.release, `piece ${i + 1} (${piece.shape}) has a solution place`);
    await drag(page, i);
    const last = i === count - 1;
    state = await waitFor(page, (s) => !s.board || s.board.won || s.board.pieces[i].onBoard,
      `piece ${i + 1} (${piece.shape}) is taken by the board`, 120);
    if (last) break;
    state = await waitFor(page, (s) => !s.board.pieces[i].moving, `piece ${i + 1} (${piece.shape}) lands`, 120);
    const placed = state.board.pieces[i];
    const off = Math.hypot(placed.at[0] - placed.place[0], placed.at[1] - placed.place[1]);
    check(placed.onBoard && off < 2, `piece ${i + 1} (${piece.shape}) stays on its place (${off.toFixed(2)} px off)`);
  }
  state = await waitFor(page, (s) => s.progress.stars[FirstLevel] !== undefined, 'the win is saved');
  check(state.progress.stars[FirstLevel] === 3 && state.progress.currentLevelIndex === 0, 'level 1 is won with 3 stars');
  await until(page, () => Module.tesselStartSteps.sounds !== undefined, 'every sound made');
  await expectSoundsPlayed(page, count);
  const storage = await storageSettled(page);
  check(storage.flushes > 0 && !storage.error, 'the save is flushed to IndexedDB (' + storage.flushes + ' flushes)');
}

// What the touches sounded through the page's WebAudio: a grab and a place for each piece
// dragged, and the music once it was made; then the page hidden and shown again.
async function expectSoundsPlayed(page, pieces) {
  const played = await until(page, () => {
    const p = Module.tesselAudioPlayed();
    return p.music_loop > 0 && p;
  }, 'the music starts once it is made');
  check(played.piece_grab >= pieces && played.piece_place >= pieces,
    `each of the ${pieces} pieces sounded its grab and its place (${JSON.stringify(played)})`);
  const shown = (hidden) => inPage(page, (hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await shown(true);
  await until(page, () => Module.tesselAudioStates()[0] === 'suspended', 'the sound stops while the page is hidden');
  await shown(false);
  await until(page, () => Module.tesselAudioStates()[0] === 'running', 'the sound comes back with the page');
  console.log('ok: the sound paused while the page was hidden and came back with it');
}

async function expectFirstLevelWon(page, when) {
  const state = await menu(page, when);
  check(state.progress.stars[FirstLevel] === 3 && state.progress.currentLevelIndex === 0, `level 1 is still won ${when}`);
  const first = mapButton(state, 1), second = mapButton(state, 2);
  check(first.type === 'Unlocked' && first.stars === 3 && second.type === 'Current',
    `the level map shows level 1 won with 3 stars and level 2 next ${when}`);
  await storageSettled(page);
}

// The saved files live in IndexedDB in the form Emscripten's IDBFS kept them in, which earlier
// builds used: a database named after the folder (version 21), one record per path in the store
// FILE_DATA with time, mode and bytes.
const Database = ['/persistent', 21, 'FILE_DATA'];
// Puts the text at the path in the database, as an earlier build or an earlier visit left it.
const putInDatabase = (page, path, text) => inPage(page, ([[name, version, store], path, text]) => new Promise((resolve, reject) => {
  const request = indexedDB.open(name, version);
  request.onupgradeneeded = () => request.result.createObjectStore(store).createIndex('timestamp', 'timestamp', { unique: false });
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const transaction = request.result.transaction([store], 'readwrite');
    transaction.objectStore(store).put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, path);
    transaction.oncomplete = () => { request.result.close(); resolve(); };
    transaction.onabort = () => reject(transaction.error);
  };
}), [Database, path, text]);
// The text the database holds at each path (null where it holds none).
const readDatabase = (page, paths) => inPage(page, ([[name, version, store], paths]) => new Promise((resolve, reject) => {
  const request = indexedDB.open(name, version);
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const transaction = request.result.transaction([store]);
    const texts = paths.map(() => null);
    paths.forEach((path, i) => {
      const read = transaction.objectStore(store).get(path);
      read.onsuccess = () => { texts[i] = read.result ? new TextDecoder().decode(read.result.contents) : null; };
    });
    transaction.oncomplete = () => { request.result.close(); resolve(texts); };
    transaction.onabort = () => reject(transaction.error);
  };
}), [Database, paths]);

async function flushOnce(page) {
  await storageSettled(page);
  const flushes = await inPage(page, () => { Module.tesselFlushStorage(); return Module.tesselStorage.flushes; });
  await until(page, (before) => !Module.tesselStorage.syncing && Module.tesselStorage.flushes > before, 'one more flush', flushes);
}

// Progress an earlier build kept is what the game starts from, and a save writes it back so.
async function readsProgressOfEarlierBuilds(profile) {
  const { context, page } = await openPhone(profile);
  try {
    await page.goto(site + 'version.txt');
    const saved = { hints: 4, currentLevelIndex: 1,
      levelStarsData: [{ levelName: 'level_001', stars: 3 }, { levelName: 'level_002', stars: 2 }] };
    await putInDatabase(page, '/persistent/saves.json', JSON.stringify(saved));
    await load(page);
    const state = await menu(page, 'from an earlier build\'s database');
    check(state.progress.stars.level_002 === 2 && state.progress.currentLevelIndex === 1 && mapButton(state, 3).type === 'Current',
      'the progress an earlier build kept is read back: level 2 won with 2 stars, level 3 next');
    await flushOnce(page);
    const [text] = await readDatabase(page, ['/persistent/saves.json']);
    const kept = text && JSON.parse(text);
    check(kept && kept.currentLevelIndex === 1 && kept.levelStarsData.length === 2, 'a flush keeps the save in the same form');
  } finally {
    await context.close();
  }
}

// A save that cannot be read is kept beside as a copy, byte for byte, before anything is written
// over it, and the game says so and plays on from the start.
async function keepsADamagedSave(profile) {
  const { context, page } = await openPhone(profile);
  try {
    await page.goto(site + 'version.txt');
    const damaged = '{"hints": 4, "currentLevelIndex": 1, "levelStarsDa';
    await putInDatabase(page, '/persistent/saves.json', damaged);
    await load(page);
    const state = await menu(page, 'after a damaged save');
    check(mapButton(state, 1).type === 'Current' && Object.keys(state.progress.stars).length === 0,
      'a damaged save leaves the game at its start, level 1 next');
    await flushOnce(page);
    const [copy] = await readDatabase(page, ['/persistent/saves.json.corrupt']);
    check(copy === damaged, 'the damaged save is kept as saves.json.corrupt (' + JSON.stringify(copy) + ')');
    const said = pageErrors.findIndex((e) => e.includes('/persistent/saves.json') && e.includes('saves.json.corrupt'));
    check(said >= 0, 'the log names the damaged save and its copy (' + pageErrors.join('; ') + ')');
    pageErrors.splice(said, 1);  // the expected error line
  } finally {
    await context.close();
  }
}

// A database that cannot be read back whole is left as it is: nothing of this visit is written
// over the records it holds, nor are those it could not read deleted.
async function leavesAnUnreadableDatabaseAlone(profile) {
  const { context, page } = await openPhone(profile);
  try {
    await page.goto(site + 'version.txt');
    const saved = JSON.stringify({ hints: 4, currentLevelIndex: 1, levelStarsData: [{ levelName: 'level_001', stars: 3 }] });
    // A file with a record under it as if it were a folder: the read stops there.
    await putInDatabase(page, '/persistent/saves.json', saved);
    await putInDatabase(page, '/persistent/saves.json/beneath', 'unreadable');
    const said = [];
    page.on('console', (message) => said.push(message.text()));
    await load(page);
    await menu(page, 'after an unreadable database');
    await inPage(page, () => Module.tesselFlushStorage());
    const [file, beneath] = await readDatabase(page, ['/persistent/saves.json', '/persistent/saves.json/beneath']);
    check(file === saved && beneath === 'unreadable',
      'the database is left as it was (' + JSON.stringify([file, beneath]) + ')');
    check(said.some((e) => e.includes('/persistent/saves.json/beneath') && e.includes('left as it is')),
      'the page says which record could not be read and that the database is left as it is');
  } finally {
    await context.close();
  }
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
    await context.close();
    phoneBrowser = null;
    const earlier = mkdtempSync(join(tmpdir(), 'tessel-earlier-'));
    try {
      await readsProgressOfEarlierBuilds(join(earlier, 'kept'));
      await keepsADamagedSave(join(earlier, 'damaged'));
      await leavesAnUnreadableDatabaseAlone(join(earlier, 'unreadable'));
    } finally {
      rmSync(earlier, { recursive: true, force: true });
    }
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
