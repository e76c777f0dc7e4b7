// node tests/damaged_test.mjs <site folder>
// The page's download in Debian's Chromium on a phone's screen: in a browser that cannot hand a
// response's stream to a worker the pieces are posted instead and the game starts; on a slow
// link the loading bar counts the bytes and goes when the game shows; with a
// flipped byte in the compressed code, the data cut short or the data missing the page must
// say which file could not load and why, and the game must not start.
// Exits 0 when every check holds, 1 with the failed check otherwise.
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../tools/serve.mjs';
import { CheckFailed, check, inPage, openPhone, until } from './page_helpers.mjs';

const siteFolder = process.argv[2];

// Each case: what is done to a copy of the site, and the start of what the page must say.
const cases = [
  ['a flipped byte in the middle of the code', (site) => {
    const file = join(site, 'tessel.wasm.lzma');
    const bytes = readFileSync(file);
    bytes[bytes.length >> 1] ^= 0x10;
    writeFileSync(file, bytes);
  }, () => 'The game could not load: tessel.wasm.lzma: '],
  ['the data cut to its first half', (site) => {
    const file = join(site, 'tessel.data.lzma');
    const bytes = readFileSync(file);
    writeFileSync(file, bytes.subarray(0, bytes.length >> 1));
    return bytes.length >> 1;
  }, (half) => `The game could not load: tessel.data.lzma: is cut short (${half} bytes). Reloading the page may help.`],
  ['the data missing', (site) => rmSync(join(site, 'tessel.data.lzma')),
    () => 'The game could not load: tessel.data.lzma: HTTP 404. Reloading the page may help.'],
];

// Streams refused as a worker message, as in a browser that cannot transfer them.
const noStreamTransfer = () => {
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, transfer) {
    if (message && message.body) throw new DOMException('streams cannot be transferred here', 'DataCloneError');
    return post.call(this, message, transfer);
  };
};

async function main() {
  const folder = mkdtempSync(join(tmpdir(), 'tessel-damaged-'));
  let site = siteFolder;
  const server = await startServer({ root: () => site });
  try {
    const plain = await openPhone(join(folder, 'plain-profile'), { init: noStreamTransfer });
    try {
      await plain.page.goto(`http://127.0.0.1:${server.address().port}/`);
      await until(plain.page, () => window.tesselFirstFrameAt !== undefined, 'the first frame with the pieces posted one by one');
      const bar = await inPage(plain.page, () => document.getElementById('bytes').textContent);
      const total = Math.round((statSync(join(siteFolder, 'tessel.wasm.lzma')).size + statSync(join(siteFolder, 'tessel.data.lzma')).size) / 1024);
      check(bar === `${total} KB of ${total} KB`, `without stream transfer the game starts, the bar having counted every piece (${bar})`);
    } finally {
      await plain.context.close();
    }
    // A slow link: the bar shows while the bytes come, counting them, and goes with the first frame.
    const slow = await openPhone(join(folder, 'slow-profile'));
    try {
      await slow.page.cdp.send('Network.enable');
      await slow.page.cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 0, downloadThroughput: 100 * 1024, uploadThroughput: -1 });
      await slow.page.goto(`http://127.0.0.1:${server.address().port}/`);
      const bar = await until(slow.page, () => {
        const text = document.getElementById('bytes').textContent;
        return !document.getElementById('status').hidden && /^[1-9]/.test(text) && text;
      }, 'the loading bar counting the first bytes of a slow download');
      const total = Math.round((statSync(join(siteFolder, 'tessel.wasm.lzma')).size + statSync(join(siteFolder, 'tessel.data.lzma')).size) / 1024);
      const got = /^(\d+) KB of (\d+) KB$/.exec(bar);
      check(got && Number(got[1]) < total && Number(got[2]) === total, `a slow download shows the bar with the bytes so far ("${bar}"; the files are ${total} KB)`);
      await until(slow.page, () => window.tesselFirstFrameAt !== undefined, 'the first frame after a slow download');
      check(await inPage(slow.page, () => document.getElementById('status').hidden), 'the bar goes once the game shows');
    } finally {
      await slow.context.close();
    }
    for (const [what, damage, said] of cases) {
      site = join(folder, 'site-' + cases.findIndex((c) => c[0] === what));
      cpSync(siteFolder, site, { recursive: true });
      const expected = said(damage(site));
      const { context, page } = await openPhone(join(site + '-profile'));
      try {
        await page.goto(`http://127.0.0.1:${server.address().port}/`);
        const shown = await until(page, () => {
          const text = document.getElementById('message').textContent;
          return text.indexOf('could not') >= 0 && text;
        }, 'a message that the game could not load (' + what + ')');
        check(shown.startsWith(expected), `${what}: the page says "${shown}"`);
        const started = await inPage(page, () => window.tesselFirstFrameAt !== undefined || Boolean(Module.calledRun));
        check(!started, `${what}: the game does not start`);
      } finally {
        await context.close();
      }
    }
    console.log('damaged download test passed');
    return 0;
  } catch (error) {
    console.error('FAILED: ' + (error instanceof CheckFailed ? error.message : error.stack || error));
    return 1;
  } finally {
    server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

if (!siteFolder) {
  console.error('usage: node tests/damaged_test.mjs <site folder>');
  process.exit(2);
}
process.exit(await main());
