// node unpack_test.mjs <source folder>: the page's LZMA decoder (web/unpack.js with its core,
// web/lzma_decoder.c as WebAssembly) against xz's own output, whole and fed in pieces, and
// against damaged files, which must be refused with the file named, never given back as other
// bytes; then the worker's answers and the build's compression tool. Exits 1 after the failed
// checks.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import vm from 'node:vm';

const src = process.argv[2];
const { workerSource } = await import(join(src, 'web/tools/decoder_wasm.mjs'));
const source = workerSource(join(src, 'web/unpack.js'));
let failed = 0;
function check(ok, what) {
  if (!ok) {
    console.error('FAIL: ' + what);
    failed++;
  }
}

// The decoder as the page's worker runs it: a scope where self is a WorkerGlobalScope.
// answer() gives the worker's answers once it has given its last.
function loadWorker() {
  class WorkerGlobalScope {}
  const self = new WorkerGlobalScope();
  const answers = [];
  let settle;
  const last = new Promise((done) => { settle = done; });
  self.postMessage = (message) => {
    answers.push(message);
    if (!message.received) settle(answers);
  };
  const context = vm.createContext({ WorkerGlobalScope, self, Response, ReadableStream, WebAssembly, MessageChannel });
  vm.runInContext(source, context);
  return { self, answer: () => last, LzmaDecoder: context.LzmaDecoder };
}
const { LzmaDecoder } = loadWorker();
// CRC-32 as zlib and xz compute it, bit by bit: what the decoder's own must agree with.
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; k++) c = c & 1 ? (c >>> 1) ^ 0xedb88320 : c >>> 1;
  }
  return ~c >>> 0;
}
function xz(bytes, options = 'preset=6') {
  const run = spawnSync('xz', ['--format=lzma', '--lzma1=' + options, '--stdout'], { input: bytes, maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error('xz failed: ' + run.stderr);
  return run.stdout;
}

// Decodes `packed` fed in pieces of `piece` bytes (all at once when 0); the bytes or the error.
function decode(packed, { piece = 0, expected = 0, name = 'test.lzma' } = {}) {
  try {
    const decoder = new LzmaDecoder(name, expected);
    const step = piece || packed.length || 1;
    for (let i = 0; i < packed.length; i += step) decoder.push(packed.subarray(i, i + step));
    return { bytes: Buffer.from(decoder.finish()) };
  } catch (error) {
    return { error: error.message };
  }
}

// A little generator, so the "random" bytes are the same at each run.
function noise(count, seed) {
  const out = Buffer.alloc(count);
  let x = seed;
  for (let i = 0; i < count; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    out[i] = x >>> 24;
  }
  return out;
}
const languages = join(src, 'assets/Localization Data');
const english = Buffer.concat(readdirSync(languages).sort().map((file) => readFileSync(join(languages, file))));
const font = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
const wasm = join(src, 'build/web/tessel.wasm');
const samples = [
  ['nothing', Buffer.alloc(0)],
  ['one byte', Buffer.from('x')],
  ['a sentence', Buffer.from('Drag each piece onto the board until every cell is filled.')],
  ['a megabyte of zeros', Buffer.alloc(1 << 20)],
  ['two bytes repeated', Buffer.from('ab'.repeat(40000))],
  ['noise (no match at all)', noise(100000, 7)],
  ['the language files', english],
  ['noise then its own copy far back', Buffer.concat([noise(70000, 3), Buffer.from('between'), noise(70000, 3)])],
];
if (existsSync(font)) samples.push(['the font', readFileSync(font)]);
if (existsSync(wasm)) samples.push(["the web build's code", readFileSync(wasm)]);
else console.log(`note: ${wasm} is not built; its row is left out (the build checks it each time)`);

for (const [what, bytes] of samples) {
  const packed = xz(bytes, 'preset=9e');
  const whole = decode(packed, { expected: bytes.length });
  check(whole.bytes && whole.bytes.equals(bytes), `${what}: decoded whole as xz packed it (${whole.error || 'other bytes'})`);
  const pieces = decode(packed, { piece: 997 });
  check(pieces.bytes && pieces.bytes.equals(bytes), `${what}: decoded in pieces of 997 bytes (${pieces.error || 'other bytes'})`);
}
// A file whose last copy ends where the decoder's memory ends: the copy goes 8 bytes at a time and
// must not run past it. The output's place is the same for every file coded with the same lc and lp.
const probe = new LzmaDecoder('probe.lzma', 0);
probe.push(xz(Buffer.from('x')));
probe.finish();
const edge = 65536 * Math.ceil((probe.outAt + 70000) / 65536) - probe.outAt - 1;
const tail = noise(edge - 61, 11);
const atEdge = Buffer.concat([tail, tail.subarray(1000, 1061)]);
const edgeBack = decode(xz(atEdge), { expected: atEdge.length });
check(edgeBack.bytes && edgeBack.bytes.equals(atEdge), `a copy ending at the end of the decoder's memory (${edgeBack.error || 'other bytes'})`);
const bytewise = decode(xz(english), { piece: 1 });
check(bytewise.bytes && bytewise.bytes.equals(english), 'a file fed one byte at a time decodes (' + (bytewise.error || 'other bytes') + ')');

// Every way of coding literals and positions.
for (const props of ['lc=0,lp=0,pb=0', 'lc=4,lp=0,pb=0', 'lc=0,lp=4,pb=4', 'lc=1,lp=3,pb=2', 'lc=3,lp=0,pb=2,mode=fast']) {
  const back = decode(xz(english, 'preset=6,' + props));
  check(back.bytes && back.bytes.equals(english), `coded with ${props}: decoded (${back.error || 'other bytes'})`);
}

// The header's size field: all ones means "until the end marker"; a stated size must be right.
const text = samples[2][1];
const marked = xz(text);
const withSize = (size) => {
  const copy = Buffer.from(marked);
  copy.writeUInt32LE(size, 5);
  copy.writeUInt32LE(0, 9);
  return copy;
};
const stated = decode(withSize(text.length));
check(stated.bytes && stated.bytes.equals(text), 'a header stating the right size decodes (' + (stated.error || 'other bytes') + ')');
const page = Buffer.from('<!doctype html><html>404 not found</html>');
const refusals = [
  ['a header stating fewer bytes', withSize(text.length - 1), 'holds more than the ' + (text.length - 1) + ' bytes its header says'],
  ['a header stating more bytes', withSize(text.length + 1), 'ends after ' + text.length + ' of the ' + (text.length + 1) + ' bytes its header says'],
  ['a header stating 4 GB', (() => { const c = withSize(0); c[9] = 1; return c; })(), 'is not LZMA data (its header gives a size over 1 GB)'],
  ['a dictionary size xz never writes', (() => { const c = Buffer.from(marked); c.writeUInt32LE(1000, 1); return c; })(),
    'is not LZMA data (dictionary size 1000)'],
  ['the build expecting fewer bytes', marked, 'holds more than the ' + (text.length - 1) + ' bytes the build made', text.length - 1],
  ['the build expecting more bytes', marked, 'decoded to ' + text.length + ' bytes, not the ' + (text.length + 1) + ' the build made', text.length + 1],
  ['a stated size the build does not expect', withSize(text.length), 'says it holds ' + text.length + ' bytes, not the 5 the build made', 5],
  ['a header only', marked.subarray(0, 13), 'is too short (13 bytes) to be LZMA data'],
  ['a page instead', page, 'is not LZMA data (dictionary size ' + page.readUInt32LE(1) + ')'],
  ['a properties byte out of range', Buffer.concat([Buffer.from([225]), marked.subarray(1)]), 'is not LZMA data (properties byte 225)'],
  ['a file cut before its last byte', marked.subarray(0, marked.length - 1), 'is cut short (' + (marked.length - 1) + ' bytes)'],
  ['a file cut in the middle', xz(english).subarray(0, 600), 'is cut short (600 bytes)'],
  ['a file cut after its header', marked.subarray(0, 20), 'is cut short (20 bytes)'],
  ['a file with more after its end', Buffer.concat([marked, Buffer.from([0])]), 'has data after its end (byte ' + marked.length + ')'],
];
for (const [what, packed, reason, expected] of refusals) {
  const result = decode(packed, { expected, name: 'tessel.data.lzma' });
  check(result.error === 'tessel.data.lzma: ' + reason, `${what}: refused with "${reason}" (got ${result.error || 'bytes'})`);
}
// The same refusal whether the file comes whole or piece by piece.
const cut = decode(xz(english).subarray(0, 600), { piece: 7, name: 'x.lzma' });
check(cut.error === 'x.lzma: is cut short (600 bytes)', 'a cut file fed in pieces is refused the same (' + cut.error + ')');

// Damage anywhere: through the worker, which checks the size and CRC-32 the build recorded, every
// flipped bit gives an error naming the file (or, in the dictionary size, changes nothing);
// never other bytes, never a hang.
// The file as a response's stream handed over in three pieces, or (pieces) posted piece by piece.
function split(bytes, count = 3) {
  const step = Math.ceil(bytes.length / count) || 1;
  const out = [];
  for (let i = 0; i < bytes.length; i += step) out.push(new Uint8Array(bytes.subarray(i, i + step)));
  return out;
}
// The code (compile) is decoded by one worker and compiled by another, its parts handed over a
// channel between them; the result is the decoder's error, or else the compiler's answer.
async function throughWorker(packed, expected, { name = 'tessel.data.lzma', compile = false, pieces = false } = {}) {
  const worker = loadWorker();
  const start = { name, size: expected.length, crc: crc32(expected) };
  let compiler = null;
  let channel = null;
  if (compile) {
    channel = new MessageChannel();
    compiler = loadWorker();
    compiler.self.onmessage({ data: { compiler: channel.port2, code: name } });
    start.parts = channel.port1;
  }
  if (pieces) {
    worker.self.onmessage({ data: { ...start, pieces: true } });
    for (const piece of split(packed)) worker.self.onmessage({ data: { piece } });
    worker.self.onmessage({ data: { end: true } });
  } else {
    const body = new ReadableStream({ start(stream) { split(packed).forEach((p) => stream.enqueue(p)); stream.close(); } });
    worker.self.onmessage({ data: { ...start, body } });
  }
  const answers = await worker.answer();
  const last = answers[answers.length - 1];
  if (compiler) {
    const [compiled] = await compiler.answer();
    channel.port1.close();
    channel.port2.close();
    if (last.error) return { error: last.error, stopped: compiled.stopped === true };
    return compiled.notCompiled ? { error: compiled.notCompiled } : { module: compiled.module, decoded: last.decoded };
  }
  return last.error ? { error: last.error } : { bytes: last.whole && Buffer.from(last.whole), answers };
}
for (const pieces of [false, true]) {
  const how = pieces ? 'posted piece by piece' : 'handed over as a stream';
  const good = await throughWorker(xz(english), english, { pieces });
  const counted = good.answers ? good.answers.filter((a) => a.received).reduce((sum, a) => sum + a.received, 0) : 0;
  check(good.bytes && good.bytes.equals(english), `the file ${how}: the worker hands back the whole file (${good.error || 'other bytes'})`);
  check(counted === xz(english).length, `the file ${how}: the worker counts each piece (${counted} of ${xz(english).length} bytes)`);
  check(good.bytes && good.bytes.buffer.byteLength === english.length, `the file ${how}: the whole file comes without spare bytes`);
}
const sample = english.subarray(0, 3000);
const packedSample = xz(sample);
let refused = 0, wrong = 0;
const harmless = [];
for (let at = 0; at < packedSample.length; at++) {
  for (const bit of [0, 3, 7]) {
    const damaged = Buffer.from(packedSample);
    damaged[at] ^= 1 << bit;
    const result = await throughWorker(damaged, sample);
    if (result.error && result.error.startsWith('tessel.data.lzma: ')) refused++;
    else if (result.bytes && result.bytes.equals(sample)) harmless.push(at);
    else wrong++;
  }
}
check(wrong === 0, `no flipped bit gives other bytes or an unnamed error (${wrong} of ${3 * packedSample.length} did)`);
// A dictionary size that is still one xz writes changes nothing.
check(refused > 0 && harmless.every((at) => at >= 1 && at <= 4),
  `every other flipped bit is refused (${refused} refused; harmless at bytes ${harmless.join(', ') || 'none'})`);
// The code: decoded parts go to the compiler as they come, and back comes the module.
const module = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
for (const pieces of [false, true]) {
  const compiled = await throughWorker(xz(module), module, { name: 'tessel.wasm.lzma', compile: true, pieces });
  check(compiled.decoded && compiled.module instanceof WebAssembly.Module,
    'the code decoded by one worker is compiled by the other (' + (compiled.error || 'a module') + ')');
}
const notCode = await throughWorker(xz(Buffer.from('no module')), Buffer.from('no module'), { name: 'tessel.wasm.lzma', compile: true });
check(notCode.error && notCode.error.startsWith('tessel.wasm.lzma: '), 'code that does not compile is named (' + notCode.error + ')');
const damagedCode = Buffer.from(xz(english));
damagedCode[damagedCode.length >> 1] ^= 0x10;
const refusedCode = await throughWorker(damagedCode, english, { name: 'tessel.wasm.lzma', compile: true });
check(refusedCode.error && refusedCode.error.startsWith('tessel.wasm.lzma: ') && !/compile|wasm/i.test(refusedCode.error.slice(18)),
  "damaged code is refused with the decoder's reason, not the compiler's (" + refusedCode.error + ')');
check(refusedCode.stopped, 'the compiler of damaged code stops without a module');

// CRC-32's check value (the CRC catalogue's, for "123456789") and its continuation over pieces.
// The decoder's CRC-32 of what it decoded: the CRC catalogue's check value for "123456789",
// and the same continued over pieces; the test's own agrees.
const nine = new LzmaDecoder('nine.lzma', 9);
nine.push(xz(Buffer.from('123456789')));
nine.finish();
check(nine.crc(0, 9, 0) === 0xcbf43926, `the decoder's CRC-32 of "123456789" is 0xCBF43926 (${nine.crc(0, 9, 0).toString(16)})`);
check(nine.crc(4, 9, nine.crc(0, 4, 0)) === 0xcbf43926, "the decoder's CRC-32 continues over pieces");
const languagesDecoder = new LzmaDecoder('languages.lzma', english.length);
languagesDecoder.push(xz(english));
languagesDecoder.finish();
const split13 = languagesDecoder.crc(13, english.length, languagesDecoder.crc(0, 13, 0));
check(split13 === crc32(english), `the decoder's CRC-32 of the language files, split after 13 bytes, is the test's own (${split13.toString(16)})`);
check(crc32(Buffer.from('123456789')) === 0xcbf43926, "the test's own CRC-32 of \"123456789\" is 0xCBF43926");

// The build's tool: compresses, checks the page's decoder gives the file back, reports the facts.
const folder = mkdtempSync(join(tmpdir(), 'tessel-unpack-'));
try {
  const tool = join(src, 'web/tools/compress_lzma.mjs');
  const plain = join(folder, 'check.txt');
  writeFileSync(plain, '123456789');
  let run = spawnSync('node', [tool, 'preset=9e,lc=1,lp=0,pb=0', plain, plain + '.lzma'], { encoding: 'utf8' });
  check(run.status === 0, 'the tool compresses a file (' + run.stderr + ')');
  const back = decode(readFileSync(plain + '.lzma'));
  check(back.bytes && back.bytes.toString() === '123456789', 'what the tool wrote decodes to the file');
  run = spawnSync('node', [tool, '--facts', plain + '.lzma'], { encoding: 'utf8' });
  check(run.status === 0 && run.stdout.trim() === `9 ${0xcbf43926}`, 'the tool reports 9 bytes and CRC-32 0xCBF43926 (' + run.stdout.trim() + ')');
  writeFileSync(join(folder, 'bad.lzma'), Buffer.from('not lzma at all, just text'));
  run = spawnSync('node', [tool, '--facts', join(folder, 'bad.lzma')], { encoding: 'utf8' });
  check(run.status === 1 && run.stderr.includes('bad.lzma: is not LZMA data'), 'the tool names a file that is not LZMA (' + run.stderr.trim() + ')');
  run = spawnSync('node', [tool, 'preset=9e', join(folder, 'missing.bin'), join(folder, 'missing.lzma')], { encoding: 'utf8' });
  check(run.status === 1 && run.stderr.includes('missing.bin: cannot be read') && !existsSync(join(folder, 'missing.lzma')),
    'the tool names a missing file and writes nothing (' + run.stderr.trim() + ')');
} finally {
  rmSync(folder, { recursive: true, force: true });
}

if (failed) {
  console.error(`${failed} checks failed`);
  process.exit(1);
}
console.log('unpack test passed');
