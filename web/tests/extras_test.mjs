// node tests/extras_test.mjs <site address>
// The daily puzzle, the progress file and the vibration switch in Debian's Chromium on a phone's
// screen with real touches: today's puzzle played from the map's Daily button and shown done,
// each drop felt (navigator.vibrate watched by a page script), the switch turned off and kept,
// the progress saved to a file and a file loaded back, and no switch where nothing vibrates.
// Exits 0 when every check holds, 1 with the failed check otherwise.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

const site = process.argv[2];
const chromiumPath = process.env.TESSEL_CHROMIUM || '/usr/bin/chromium';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, acceptDownloads: true };
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-sandbox'];
const Snap = [15], Reject = [60], Win = [30, 70, 30, 70, 120];

class CheckFailed extends Error {}
const pageErrors = [];
function check(condition, what) {
  if (!condition) throw new CheckFailed(what);
  console.log('ok: ' + what);
}

async function inPage(page, fn, arg) {
  const expression = `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`;
  const reply = await page.cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: false });
  if (reply.exceptionDetails) throw new Error('in the page: ' + (reply.exceptionDetails.exception?.description || reply.exceptionDetails.text));
  return reply.result.value;
}

async function until(page, fn, what, arg) {
  for (let tries = 0; tries < 600; tries++) {
    const value = await inPage(page, fn, arg).catch(() => undefined);
    if (value) return value;
    await new Promise((wake) => setTimeout(wake, 50));
  }
  throw new CheckFailed('the page never got to: ' + what);
}

// vibrating: whether the page has navigator.vibrate; its calls are kept in window.tesselVibrations.
async function openPhone(profile, vibrating) {
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, headless: true, args: flags, ...phone });
  await context.addInitScript((can) => {
    window.tesselVibrations = [];
    if (can) Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value: (p) => { window.tesselVibrations.push([].concat(p)); return true; } });
    else delete Navigator.prototype.vibrate;
  }, vibrating);
  const page = context.pages()[0] || (await context.newPage());
  page.on('console', (message) => {
    console.log('  page: ' + message.text());
    if (message.text().startsWith('[error]')) pageErrors.push(message.text());
  });
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.cdp = await context.newCDPSession(page);
  return { context, page };
}

async function load(page) {
  await page.goto(site);
  await until(page, () => window.tesselFirstFrameAt !== undefined, 'the first frame');
}

async function frames(page, count) {
  await inPage(page, (n) => new Promise((done) => {
    const step = () => (n-- <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

const describe = (page) => inPage(page, () => JSON.parse(Module.UTF8ToString(Module._tessel_describe_for_tests())));
const vibrations = (page) => inPage(page, () => window.tesselVibrations);

async function waitFor(page, test, what, frameLimit = 600) {
  for (let i = 0; i < frameLimit; i += 5) {
    const state = await describe(page);
    if (test(state)) return state;
    await frames(page, 5);
  }
  throw new CheckFailed(what + ' (last state: ' + JSON.stringify(await describe(page)) + ')');
}

async function toPage(page, point) {
  return inPage(page, ([x, y]) => {
    const canvas = Module.canvas;
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left + (x * rect.width) / canvas.width, y: rect.top + ((canvas.height - y) * rect.height) / canvas.height };
  }, point);
}

const touch = (page, type, point) =>
  page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [] });

async function tap(page, screenPoint) {
  const at = await toPage(page, screenPoint);
  await touch(page, 'touchStart', at);
  await frames(page, 2);
  await touch(page, 'touchEnd', null);
  await frames(page, 2);
}

async function tapControl(page, name) {
  const state = await waitFor(page, (s) => s.controls[name], name + ' shows', 120);
  await tap(page, state.controls[name]);
}

// A finger from the piece to a screen point, held until the piece has caught up, then lifted.
async function drag(page, index, to) {
  const piece = (await describe(page)).board.pieces[index];
  const a = await toPage(page, piece.press);
  const b = await toPage(page, to || piece.release);
  await touch(page, 'touchStart', a);
  await frames(page, 2);
  for (let i = 1; i <= 12; i++) {
    await touch(page, 'touchMove', { x: a.x + ((b.x - a.x) * i) / 12, y: a.y + ((b.y - a.y) * i) / 12 });
    await frames(page, 1);
  }
  await touch(page, 'touchMove', b);
  await frames(page, 40);
  await touch(page, 'touchEnd', null);
  await frames(page, 2);
}

async function playDaily(page, today) {
  let state = await waitFor(page, (s) => s.menu && s.controls['Daily Button'] && s.controls.daily, 'the map with its Daily button');
  check(state.controls.daily.day === today && !state.controls.daily.done && state.controls.daily.streak === 0,
    `the Daily button offers ${today}, not done yet`);
  await tap(page, state.controls['Daily Button']);
  state = await waitFor(page, (s) => s.board && s.board.ready, "today's puzzle is ready for play");
  check(state.board.level.name === 'daily-' + today, "the Daily button starts today's puzzle (" + state.board.level.name + ')');

  // A drop off the board first: turned away, a longer buzz.
  await drag(page, 0, [state.screen[0] / 2, state.screen[1] * 0.05]);
  await waitFor(page, (s) => !s.board.pieces[0].onBoard, 'the piece dropped off the board flies home', 120);
  let felt = await vibrations(page);
  check(JSON.stringify(felt) === JSON.stringify([Reject]), 'a rejected drop vibrates ' + JSON.stringify(Reject) + ' (' + JSON.stringify(felt) + ')');

  const count = state.board.pieces.length;
  for (let i = 0; i < count; i++) {
    await drag(page, i);
    state = await waitFor(page, (s) => !s.board || s.board.won || s.board.pieces[i].onBoard, `piece ${i + 1} is placed`, 120);
    await frames(page, 10);
  }
  felt = await vibrations(page);
  const expected = [Reject, ...Array(count - 1).fill(Snap), Win];
  check(JSON.stringify(felt) === JSON.stringify(expected), 'each snap vibrates briefly and the win in a pattern (' + JSON.stringify(felt) + ')');
  state = await waitFor(page, (s) => s.menu && s.controls.daily && s.controls.daily.done, 'back on the map with today done', 900);
  check(state.progress.dailyWins[today] === 3 && state.controls.daily.streak === 1, 'the win is saved with 3 stars and a streak of 1');
  check(state.progress.currentLevelIndex === -1, 'the daily win leaves the levels as they were');
}

async function settingsOfALevel(page) {
  const state = await waitFor(page, (s) => s.menu && s.menu.playButton, 'the menu');
  await tap(page, state.menu.playButton);
  await waitFor(page, (s) => s.board && s.board.ready, 'a level is ready');
  await tapControl(page, 'Settings Button');
  await frames(page, 30);
}

async function switchVibrationOff(page) {
  await settingsOfALevel(page);
  let state = await waitFor(page, (s) => s.controls['Vibration Toggle'], 'the Vibration switch shows', 60);
  check(state.progress.vibration, 'vibration is on by default where the device can vibrate');
  await tap(page, state.controls['Vibration Toggle']);
  state = await waitFor(page, (s) => !s.progress.vibration, 'the switch turns vibration off', 60);
  await tapControl(page, 'Close Button');
  await frames(page, 30);
  const before = (await vibrations(page)).length;
  await drag(page, 0);
  await frames(page, 20);
  check((await vibrations(page)).length === before, 'with the switch off a drop does not vibrate');
}

async function progressFile(page, folder, today) {
  await tapControl(page, 'Settings Button');
  await frames(page, 30);
  const [download] = await Promise.all([page.waitForEvent('download'), tapControl(page, 'Save Progress Button')]);
  const saved = join(folder, 'saved.json');
  await download.saveAs(saved);
  const file = JSON.parse(readFileSync(saved, 'utf8'));
  check(download.suggestedFilename() === 'tessel-progress.json' && file.tesselProgress === 1 &&
    file.progress.dailyWins.some((d) => d.date === today && d.stars === 3) && file.settings.Vibration === 0,
    'Save progress to a file downloads the progress with today\'s win (' + download.suggestedFilename() + ')');

  const carried = join(folder, 'carried.json');
  writeFileSync(carried, JSON.stringify({ tesselProgress: 1, progress: { hints: 10, currentLevelIndex: 2, levelStarsData: [
    { levelName: 'level_001', stars: 3 }, { levelName: 'level_002', stars: 2 }, { levelName: 'level_003', stars: 1 }] } }));
  let [chooser] = await Promise.all([page.waitForEvent('filechooser'), tapControl(page, 'Load Progress Button')]);
  await chooser.setFiles(carried);
  let state = await waitFor(page, (s) => s.progress.currentLevelIndex === 2, 'the loaded file is merged in', 300);
  check(state.progress.stars.level_002 === 2 && state.progress.dailyWins[today] === 3 && state.controls['Progress File Status'],
    'Load progress from a file merges it in and keeps today\'s win (' + state.controls.statusText + ')');

  const bad = join(folder, 'not-progress.json');
  writeFileSync(bad, '{"hints": 99, "currentLevelIndex": 150, "levelStarsData": []}');
  [chooser] = await Promise.all([page.waitForEvent('filechooser'), tapControl(page, 'Load Progress Button')]);
  await chooser.setFiles(bad);
  state = await waitFor(page, (s) => s.controls.statusText && s.controls.statusText !== state.controls.statusText,
    'the refusal is shown', 300);
  check(state.progress.currentLevelIndex === 2 && state.progress.hints === 10,
    'a file that is not an export changes nothing (' + state.controls.statusText + ')');
  const refusal = pageErrors.findIndex((e) => e.includes('not-progress.json'));
  check(refusal >= 0, 'the refusal names the file in the log');
  pageErrors.splice(refusal, 1);  // the refusal's own error line, expected here
}

async function noSwitchWithoutVibration(profile) {
  const { context, page } = await openPhone(profile, false);
  try {
    await load(page);
    await settingsOfALevel(page);
    const state = await describe(page);
    check(state.controls['Settings Button'] && !state.controls['Vibration Toggle'], 'no Vibration switch where the browser cannot vibrate');
    check(state.controls['Save Progress Button'] && state.controls['Load Progress Button'], 'the progress file buttons show there too');
  } finally {
    await context.close();
  }
}

async function main() {
  const folder = mkdtempSync(join(tmpdir(), 'tessel-extras-'));
  let phoneBrowser;
  try {
    phoneBrowser = await openPhone(join(folder, 'phone'), true);
    const { page } = phoneBrowser;
    await load(page);
    const today = await inPage(page, () => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    await playDaily(page, today);
    await switchVibrationOff(page);
    await progressFile(page, folder, today);
    await phoneBrowser.context.close();
    phoneBrowser = undefined;
    await noSwitchWithoutVibration(join(folder, 'still'));
    check(pageErrors.length === 0, 'no errors in the page (' + pageErrors.join('; ') + ')');
    console.log('extras browser test passed');
    return 0;
  } catch (error) {
    console.error('FAILED: ' + (error instanceof CheckFailed ? error.message : error.stack || error));
    return 1;
  } finally {
    if (phoneBrowser) await phoneBrowser.context.close().catch(() => {});
    rmSync(folder, { recursive: true, force: true });
  }
}

if (!site) {
  console.error('usage: node tests/extras_test.mjs <site address>');
  process.exit(2);
}
process.exit(await main());
