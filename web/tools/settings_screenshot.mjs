// node tools/settings_screenshot.mjs <site address> <out.png>
// A picture of the web build on a phone that can vibrate: the level map (<out>-map.png), then
// level 1's settings panel with the Vibration switch and the progress file buttons (<out>.png).
import { chromium } from 'playwright-core';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node tools/settings_screenshot.mjs <site address> <out.png>');
  process.exit(2);
}
const browser = await chromium.launch({ executablePath: process.env.TESSEL_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--disable-gpu', '--no-sandbox', '--disable-quic', '--no-first-run'] });
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
await context.addInitScript(() => Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value: () => true }));
const page = await context.newPage();
await page.goto(site);
await page.waitForFunction(() => window.tesselFirstFrameAt !== undefined, null, { timeout: 60000 });
const describe = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._tessel_describe_for_tests())));
const tap = async (point) => {
  const at = await page.evaluate(([x, y]) => {
    const c = Module.canvas, r = c.getBoundingClientRect();
    return { x: r.left + (x * r.width) / c.width, y: r.top + ((c.height - y) * r.height) / c.height };
  }, point);
  await page.touchscreen.tap(at.x, at.y);
};
const until = async (test) => {
  for (let i = 0; i < 300; i++) {
    const state = await describe();
    if (test(state)) return state;
    await page.waitForTimeout(100);
  }
  throw new Error('the game never got there');
};
let state = await until((s) => s.menu && s.menu.playButton);
await page.waitForTimeout(1000);
await page.screenshot({ path: out.replace(/\.png$/, '-map.png') });
await tap(state.menu.playButton);
state = await until((s) => s.board && s.board.ready && s.controls['Settings Button']);
await tap(state.controls['Settings Button']);
await page.waitForTimeout(1500);
await page.screenshot({ path: out });
await browser.close();
