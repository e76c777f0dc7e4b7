// node decoder_wasm.mjs <unpack.js> <out.js>
// The decoding worker's script: web/unpack.js (or its minified copy) with its core,
// web/lzma_decoder.c compiled to WebAssembly by clang (wasm32, no library), written in. The
// build, its compression tool and the tests all take the worker's script from here. On a
// failure the reason is printed, nothing is written and the exit status is 1.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

export class DecoderError extends Error {}

const core = fileURLToPath(new URL('../lzma_decoder.c', import.meta.url));
const exported = ['lzma_decoder', 'lzma_start', 'lzma_run', 'lzma_crc32', '__heap_base'];

// The core as WebAssembly.
export function decoderWasm() {
  const folder = mkdtempSync(join(tmpdir(), 'tessel-decoder-'));
  try {
    const out = join(folder, 'lzma_decoder.wasm');
    const run = spawnSync('clang', ['--target=wasm32', '-Os', '-nostdlib', '-fno-builtin', '-Wall', '-Wextra', '-Werror',
      '-Wl,--no-entry', ...exported.map((name) => '-Wl,--export=' + name), '-Wl,-z,stack-size=4096', '-Wl,--strip-all',
      '-o', out, core], { encoding: 'utf8' });
    if (run.error) throw new DecoderError(`clang did not run (${run.error.code || run.error.message}; scripts/deps.sh installs clang and lld)`);
    if (run.status !== 0) throw new DecoderError(`${core}: clang could not build it for wasm32 (scripts/deps.sh installs clang and lld):\n${run.stderr.trim()}`);
    return readFileSync(out);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// unpack.js's text with the core written in, one character a byte: a third smaller gzipped
// than base64. Only what would end the string is escaped.
export function workerSource(unpack = fileURLToPath(new URL('../unpack.js', import.meta.url))) {
  let text;
  try {
    text = readFileSync(unpack, 'utf8');
  } catch (e) {
    throw new DecoderError(`${unpack}: cannot be read (${e.code || e.message})`);
  }
  const mark = /(['"])@TESSEL_LZMA_DECODER@\1/;
  const found = mark.exec(text);
  if (!found) throw new DecoderError(`${unpack}: has no '@TESSEL_LZMA_DECODER@' to write the decoder's core in`);
  const quote = found[1];
  const escaped = { [quote]: '\\' + quote, '\\': '\\\\', '\n': '\\n', '\r': '\\r' };
  const bytes = Array.from(decoderWasm(), (byte) => String.fromCharCode(byte));
  return text.replace(mark, () => quote + bytes.map((c) => escaped[c] || c).join('') + quote);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [unpack, out] = process.argv.slice(2);
  try {
    if (!unpack || !out) throw new DecoderError('usage: node decoder_wasm.mjs <unpack.js> <out.js>');
    writeFileSync(out + '.part', workerSource(unpack));
    renameSync(out + '.part', out);
  } catch (e) {
    if (!(e instanceof DecoderError)) throw e;
    console.error('decoder_wasm: ' + e.message);
    process.exit(1);
  }
}
