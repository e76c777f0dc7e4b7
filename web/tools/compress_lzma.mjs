// node compress_lzma.mjs <lzma1 options> <file> <out.lzma>
// node compress_lzma.mjs --facts <file.lzma>...
// The first form compresses a file of the site with xz (--format=lzma --lzma1=<options>) and
// checks that the page's own decoder (web/unpack.js) gives the file back byte for byte before it
// writes out.lzma. The second prints, for each compressed file, the decoded size and CRC-32
// the page checks the decoded bytes against. On a failure nothing is written, the reason is
// printed and the exit status is 1.
import { spawnSync } from 'node:child_process';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { DecoderError, workerSource } from './decoder_wasm.mjs';

class CompressError extends Error {}

export function loadUnpack() {
  const context = {};
  vm.createContext(context);
  let source;
  try {
    source = workerSource();
  } catch (e) {
    throw e instanceof DecoderError ? new CompressError(e.message) : e;
  }
  vm.runInContext(source, context);
  return context.LzmaDecoder;
}

function read(file) {
  try {
    return readFileSync(file);
  } catch (e) {
    throw new CompressError(`${file}: cannot be read (${e.code || e.message})`);
  }
}

// The decoder that took the whole file, and the bytes it gave.
function decoded(LzmaDecoder, name, bytes) {
  try {
    const decoder = new LzmaDecoder(name, 0);
    decoder.push(bytes);
    return { decoder, bytes: decoder.finish() };
  } catch (e) {
    throw new CompressError(e.message);
  }
}

function compress(options, file, out) {
  const raw = read(file);
  const run = spawnSync('xz', ['--format=lzma', '--lzma1=' + options, '--stdout', file], { maxBuffer: 1 << 30 });
  if (run.error) throw new CompressError(`xz did not run (${run.error.code || run.error.message}; scripts/deps.sh installs xz-utils)`);
  if (run.status !== 0) throw new CompressError(`${file}: xz refused it: ${run.stderr.toString().trim()}`);
  const back = decoded(loadUnpack(), out, run.stdout).bytes;
  if (Buffer.compare(Buffer.from(back.buffer, back.byteOffset, back.length), raw) !== 0)
    throw new CompressError(`${out}: the page's decoder does not give ${file} back`);
  writeFileSync(out + '.part', run.stdout);
  renameSync(out + '.part', out);
}

function facts(files) {
  const LzmaDecoder = loadUnpack();
  return files.map((file) => {
    const { decoder, bytes } = decoded(LzmaDecoder, file, read(file));
    return `${bytes.length} ${decoder.crc(0, bytes.length, 0)}`;
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [first, ...rest] = process.argv.slice(2);
  try {
    if (first === '--facts' && rest.length) console.log(facts(rest).join('\n'));
    else if (first && rest.length === 2) compress(first, rest[0], rest[1]);
    else throw new CompressError('usage: node compress_lzma.mjs <lzma1 options> <file> <out.lzma> | --facts <file.lzma>...');
  } catch (e) {
    if (!(e instanceof CompressError)) throw e;
    console.error('compress_lzma: ' + e.message);
    process.exit(1);
  }
}
