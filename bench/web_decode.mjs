// NODE_PATH=web/node_modules node bench/web_decode.mjs [site folder] [runs]
// How fast the page's decoding worker (the site's tessel_unpack.js) decodes the site's
// tessel.wasm.lzma in headless Chromium, each run in a worker just started, as on a cold load:
// from the first piece the worker takes to the whole file checked, in MB/s of decoded bytes
// (median of the runs), and the same in Node once the decoder is warm. The pieces come in
// 64 KB parts, posted one by one. Exits 1 when the worker refuses the file.
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import vm from 'node:vm';

const [siteArg = 'build/web/site', runsArg = '9'] = process.argv.slice(2);
const site = resolve(siteArg);
const runs = Number(runsArg);
const require = createRequire(join(process.cwd(), 'noop.js'));
const { chromium } = require('playwright-core');

const files = { '/tessel_unpack.js': 'text/javascript', '/tessel.wasm.lzma': 'application/octet-stream' };
const page = `<!doctype html><script>
window.decodeOnce = async () => {
  const bytes = new Uint8Array(await (await fetch('tessel.wasm.lzma')).arrayBuffer());
  const worker = new Worker('tessel_unpack.js');
  return new Promise((done) => {
    let first = 0;
    worker.onmessage = (event) => {
      if (event.data.received) { first = first || performance.now(); return; }
      done({ ms: performance.now() - first, bytes: event.data.whole ? event.data.whole.byteLength : 0, error: event.data.error });
      worker.terminate();
    };
    worker.postMessage({ name: 'tessel.wasm.lzma', pieces: true });
    for (let at = 0; at < bytes.length; at += 65536) worker.postMessage({ piece: bytes.slice(at, at + 65536) });
    worker.postMessage({ end: true });
  });
};
</script>`;
const server = http.createServer((request, response) => {
  const path = request.url.split('?')[0];
  if (path === '/') {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(page);
  } else if (files[path]) {
    response.writeHead(200, { 'Content-Type': files[path], 'Cache-Control': 'no-cache' });
    response.end(readFileSync(join(site, path)));
  } else {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--disable-gpu', '--no-sandbox'] });
const tab = await browser.newPage();
await tab.goto(`http://127.0.0.1:${server.address().port}/`);
const times = [];
let decoded = 0;
for (let run = 0; run < runs; run++) {
  const result = await tab.evaluate(() => window.decodeOnce());
  if (result.error) {
    console.error('the worker refused the file: ' + result.error);
    process.exit(1);
  }
  decoded = result.bytes;
  times.push(result.ms);
}
await browser.close();
server.close();
const cold = median(times);
console.log(`worker just started: ${(decoded / 1e3 / cold).toFixed(1)} MB/s (${decoded} bytes in ${cold.toFixed(1)} ms, median of ${runs})`);

// The same script in Node, warmed by one decode first. Builds before the core was WebAssembly
// kept the decoder and its CRC-32 in the script's own scope.
const context = {};
vm.createContext(context);
vm.runInContext(readFileSync(join(site, 'tessel_unpack.js'), 'utf8') +
  '\n;this.LzmaDecoder = this.LzmaDecoder || LzmaDecoder;' +
  '\nthis.crcOf = (decoder, bytes) => (decoder.crc ? decoder.crc(0, bytes.length, 0) : crc32(bytes));', context);
const packed = readFileSync(join(site, 'tessel.wasm.lzma'));
const decodeInNode = () => {
  const started = performance.now();
  const decoder = new context.LzmaDecoder('tessel.wasm.lzma', 0);
  for (let at = 0; at < packed.length; at += 8192) decoder.push(packed.subarray(at, at + 8192));
  const bytes = decoder.finish();
  const decoded = performance.now();
  context.crcOf(decoder, bytes);
  return { decode: decoded - started, crc: performance.now() - decoded };
};
decodeInNode();
const warmRuns = Array.from({ length: runs }, decodeInNode);
const warm = median(warmRuns.map((run) => run.decode + run.crc));
console.log(`node, warm: ${(decoded / 1e3 / warm).toFixed(1)} MB/s (${warm.toFixed(1)} ms, median of ${runs}; ` +
  `decoding ${median(warmRuns.map((run) => run.decode)).toFixed(1)} ms, its CRC-32 ${median(warmRuns.map((run) => run.crc)).toFixed(1)} ms)`);
