// node tools/measure_start.mjs <site address> [runs] [pixel density]
// The web build's download and start in headless Chromium on a phone's screen: the bytes of
// tessel.wasm.lzma, .js and tessel.data.lzma (raw and gzipped), and the time from navigation to the first
// frame, cold (a fresh profile) and warm (a reload with the service worker and code cache),
// with the start's steps. Prints the median of the runs.
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const [site, runsText = '5', densityText = '2'] = process.argv.slice(2);
if (!site) {
  console.error('usage: node tools/measure_start.mjs <site address> [runs] [pixel density]');
  process.exit(2);
}
const runs = Number(runsText);
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-sandbox'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: Number(densityText), isMobile: true, hasTouch: true };

let raw = 0, packed = 0;
for (const file of ['tessel.wasm.lzma', 'tessel.js', 'tessel.data.lzma']) {
  const body = Buffer.from(await (await fetch(new URL(file, site))).arrayBuffer());
  const gzipped = gzipSync(body, { level: 9 }).length;
  raw += body.length;
  packed += gzipped;
  console.log(`${file.padEnd(16)} ${(body.length / 1024).toFixed(0).padStart(6)} KiB raw ${(gzipped / 1024).toFixed(0).padStart(6)} KiB gzipped`);
}
console.log(`${'download'.padEnd(16)} ${(raw / 1024).toFixed(0).padStart(6)} KiB raw ${(packed / 1024).toFixed(0).padStart(6)} KiB gzipped`);

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: flags });
const timings = { cold: [], warm: [] };
const steps = {};
for (let run = 0; run < runs; run++) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  for (const kind of ['cold', 'warm']) {
    if (kind === 'cold') await page.goto(site);
    else await page.reload();
    await page.waitForFunction(() => window.tesselFirstFrameAt !== undefined, null, { timeout: 30000 });
    const start = await page.evaluate(() => ({ firstFrame: window.tesselFirstFrameAt, steps: Module.tesselStartSteps }));
    timings[kind].push(start.firstFrame);
    for (const [step, at] of Object.entries(start.steps)) (steps[`${kind} ${step}`] ||= []).push(at);
    if (kind === 'cold') await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 15000 });
  }
  await context.close();
}
await browser.close();
for (const kind of ['cold', 'warm']) {
  const detail = Object.entries(steps).filter(([name]) => name.startsWith(kind))
    .map(([name, values]) => `${name.slice(kind.length + 1)} ${median(values).toFixed(0)}`).join(', ');
  console.log(`first frame ${kind}: ${median(timings[kind]).toFixed(0)} ms after navigation (median of ${runs}; steps: ${detail})`);
}
