// node tests/extras_test.mjs <site folder>
// The daily puzzle, the progress file and the vibration switch in Debian's Chromium on a phone's
// screen with real touches: today's puzzle played from the map's Daily button and shown done,
// each drop felt (navigator.vibrate watched by a page script), the switch turned off and kept,
// the progress saved to a file and a file loaded back, and no switch where nothing vibrates.
// Exits 0 when every check holds, 1 with the failed check otherwise.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../tools/serve.mjs';
import { CheckFailed, check, describe, drag, inPage, load as loadSite, openPhone as openBrowser, pageErrors, settled,
  tap, tapControl, waitFor } from './page_helpers.mjs';

const siteFolder = process.argv[2];
let site = null; // the address, once served
// The page speaks the browser's language, English here.
const english = Object.fromEntries(JSON.parse(readFileSync(new URL('../../assets/Localization Data/english.json', import.meta.url), 'utf8'))
  .Entries.map((e) => [e.Key, e.Value]));
const Snap = [15], Reject = [60], Win = [30, 70, 30, 70, 120];

// vibrating: whether the page has navigator.vibrate; its calls are kept in window.tesselVibrations.
function openPhone(profile, vibrating) {
  return openBrowser(profile, {
    downloads: true,
    initArg: vibrating,
    init: (can) => {
      window.tesselVibrations = [];
      if (can) Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value: (p) => { window.tesselVibrations.push([].concat(p)); return true; } });
      else delete Navigator.prototype.vibrate;
    },
  });
}

const load = (page) => loadSite(page, site);
// With TESSEL_WEB_SCREENSHOTS=DIR, pictures of the moments worth a look are written there.
const shots = process.env.TESSEL_WEB_SCREENSHOTS;
const picture = (page, name) => (shots ? page.screenshot({ path: join(shots, name + '.png') }) : undefined);
const vibrations = (page) => inPage(page, () => window.tesselVibrations);

async function playDaily(page, today) {
  let state = await waitFor(page, (s) => s.menu && s.controls['Daily Button'] && s.controls.daily, 'the map with its Daily button');
  check(state.controls.daily.day === today && !state.controls.daily.done && state.controls.daily.streak === 0,
    `the Daily button offers ${today}, not done yet`);
  await tapControl(page, 'Daily Button');
  state = await waitFor(page, (s) => s.board && s.board.ready, "today's puzzle is ready for play");
  check(state.board.level.name === 'daily-' + today, "the Daily button starts today's puzzle (" + state.board.level.name + ')');

  // A drop off the board first: turned away, a longer buzz.
  await drag(page, 0, (s) => [s.screen[0] / 2, s.screen[1] * 0.05]);
  await waitFor(page, (s) => !s.board.pieces[0].onBoard && !s.board.pieces[0].moving, 'the piece dropped off the board is home again', 300);
  let felt = await vibrations(page);
  check(JSON.stringify(felt) === JSON.stringify([Reject]), 'a rejected drop vibrates ' + JSON.stringify(Reject) + ' (' + JSON.stringify(felt) + ')');

  const count = state.board.pieces.length;
  for (let i = 0; i < count; i++) {
    await drag(page, i);
    state = await waitFor(page, (s) => !s.board || s.board.won || s.board.pieces[i].onBoard, `piece ${i + 1} is placed`, 120);
  }
  felt = await vibrations(page);
  const expected = [Reject, ...Array(count - 1).fill(Snap), Win];
  check(JSON.stringify(felt) === JSON.stringify(expected), 'each snap vibrates briefly and the win in a pattern (' + JSON.stringify(felt) + ')');
  state = await waitFor(page, (s) => s.menu && s.controls.daily && s.controls.daily.done, 'back on the map with today done', 900);
  check(state.progress.dailyWins[today] === 3 && state.controls.daily.streak === 1, 'the win is saved with 3 stars and a streak of 1');
  check(state.progress.currentLevelIndex === -1, 'the daily win leaves the levels as they were');
  await settled(page, 'Daily Button');
  await picture(page, 'web_map_daily');
}

async function settingsOfALevel(page) {
  await waitFor(page, (s) => s.menu && s.menu.playButton, 'the menu');
  await tap(page, (s) => s.menu && s.menu.playButton);
  await waitFor(page, (s) => s.board && s.board.ready, 'a level is ready');
  await openSettings(page);
}

async function openSettings(page) {
  await tapControl(page, 'Settings Button');
  await waitFor(page, (s) => s.controls.settingsOpen, 'the settings panel opens', 120);
  await settled(page, 'Settings Panel');
}

async function switchVibrationOff(page) {
  await settingsOfALevel(page);
  let state = await waitFor(page, (s) => s.controls['Vibration Toggle'], 'the Vibration switch shows', 60);
  check(state.progress.vibration, 'vibration is on by default where the device can vibrate');
  await picture(page, 'web_settings_panel');
  await tapControl(page, 'Vibration Toggle');
  state = await waitFor(page, (s) => !s.progress.vibration, 'the switch turns vibration off', 60);
  await tapControl(page, 'Close Button');
  await waitFor(page, (s) => !s.controls.settingsOpen, 'the settings panel closes', 120);
  await settled(page, 'Settings Panel');
  const before = (await vibrations(page)).length;
  await drag(page, 0);
  await waitFor(page, (s) => s.board.pieces[0].onBoard, 'the piece is placed with the switch off', 120);
  check((await vibrations(page)).length === before, 'with the switch off a drop does not vibrate');
}

async function progressFile(page, folder, today) {
  await openSettings(page);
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
  let state = await waitFor(page, (s) => s.controls.statusText === english.progress_loaded, 'the loaded file is merged in and said so', 300);
  check(state.progress.currentLevelIndex === 2 && state.progress.stars.level_002 === 2 && state.progress.dailyWins[today] === 3,
    'Load progress from a file merges it in and keeps today\'s win (' + state.controls.statusText + ')');

  const bad = join(folder, 'not-progress.json');
  writeFileSync(bad, '{"hints": 99, "currentLevelIndex": 150, "levelStarsData": []}');
  [chooser] = await Promise.all([page.waitForEvent('filechooser'), tapControl(page, 'Load Progress Button')]);
  await chooser.setFiles(bad);
  state = await waitFor(page, (s) => s.controls.statusText === english.progress_not_export, 'the refusal is shown', 300);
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
  const server = await startServer({ root: () => siteFolder });
  site = `http://127.0.0.1:${server.address().port}/`;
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
    server.close();
  }
}

if (!siteFolder) {
  console.error('usage: node tests/extras_test.mjs <site folder>');
  process.exit(2);
}
process.exit(await main());
