// node tools/long_tasks.mjs <site folder> [runs] [cpu slowdown] [idle seconds]
// The main thread's long tasks (50 ms and more, as the browser's own 'longtask' entries count
// them) in headless Chromium on a phone's screen, cold: from navigation to the first frame, then
// after it while the map sits idle, and while the Play button opens a level. Beside each, the
// game's own longest step (its part of a task; the rest is the browser drawing and showing the
// canvas, in software here). Prints one line per run and, last, the longest over all runs.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from './serve.mjs';
import { inPage, load, openPhone, tap, waitFor } from '../tests/page_helpers.mjs';

const [folder, runsText = '5', slowText = '1', idleText = '6'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node tools/long_tasks.mjs <site folder> [runs] [cpu slowdown] [idle seconds]');
  process.exit(2);
}
const runs = Number(runsText);
const slowdown = Number(slowText);
const idleMs = Number(idleText) * 1000;

// Runs in the page before its own scripts: every long task from the start on.
function watchLongTasks() {
  window.tesselLongTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.tesselLongTasks.push({ start: entry.startTime, ms: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

const pause = (ms) => new Promise((wake) => setTimeout(wake, ms));
const tasks = (page) => inPage(page, () => window.tesselLongTasks.splice(0));
const shown = (list) => list.map((task) => `${task.ms.toFixed(0)}@${task.start.toFixed(0)}`).join(' ') || 'none';

const server = await startServer({ root: () => folder });
const site = `http://127.0.0.1:${server.address().port}/`;
let longest = 0;
let stepLongest = 0;
for (let run = 1; run <= runs; run++) {
  const profile = mkdtempSync(join(tmpdir(), 'tessel-long-tasks-'));
  const { context, page } = await openPhone(profile, { init: watchLongTasks });
  try {
    if (slowdown > 1) await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await load(page, site);
    const firstFrame = await inPage(page, () => window.tesselFirstFrameAt);
    await inPage(page, () => {
      const step = Module['_tessel_step'];
      window.tesselLongestStep = 0;
      Module['_tessel_step'] = () => {
        const started = performance.now();
        const wait = step();
        window.tesselLongestStep = Math.max(window.tesselLongestStep, performance.now() - started);
        return wait;
      };
    });
    const longestStep = () => inPage(page, () => {
      const longestSoFar = window.tesselLongestStep;
      window.tesselLongestStep = 0;
      return longestSoFar;
    });
    await pause(idleMs);
    const start = await tasks(page);
    const before = start.filter((task) => task.start < firstFrame);
    const idle = start.filter((task) => task.start >= firstFrame);
    const idleStep = await longestStep();
    // A level opened from the map: its file is read then.
    await tap(page, (s) => s.menu && s.menu.playButton);
    await waitFor(page, (s) => s.board && s.transition === 'idle', 'the level shows');
    const opening = await tasks(page);
    const openingStep = await longestStep();
    stepLongest = Math.max(stepLongest, idleStep, openingStep);
    const steps = await inPage(page, () => Module.tesselStartSteps);
    const after = [...idle, ...opening];
    const runLongest = Math.max(0, ...after.map((task) => task.ms));
    longest = Math.max(longest, runLongest);
    console.log(`run ${run}: first frame ${firstFrame.toFixed(0)} ms; long tasks before it: ${shown(before)}; ` +
      `after it on the map: ${shown(idle)} (game's longest step ${idleStep.toFixed(0)}); ` +
      `opening a level: ${shown(opening)} (game's longest step ${openingStep.toFixed(0)}); ` +
      `steps: ${Object.entries(steps).map(([name, at]) => `${name} ${at.toFixed(0)}`).join(', ')}`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
console.log(`longest task after the first frame: ${longest.toFixed(0)} ms, the game's longest step in one: ` +
  `${stepLongest.toFixed(0)} ms (${runs} runs, CPU slowdown ${slowdown}; tasks shown as duration@start in ms since navigation)`);
