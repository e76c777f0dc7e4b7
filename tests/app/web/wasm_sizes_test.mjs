// node wasm_sizes_test.mjs <wasm_sizes.mjs>: runs the size tool on a module made here, whose
// function bodies have known sizes, and on a file that is no module. Exits 1 at the first failed check.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const tool = process.argv[2];
let failed = false;
function check(ok, what) {
  if (!ok) {
    console.error(`FAIL: ${what}`);
    failed = true;
  }
}

const leb = (n) => {
  const out = [];
  do {
    let byte = n & 0x7f;
    n >>>= 7;
    if (n) byte |= 0x80;
    out.push(byte);
  } while (n);
  return out;
};
const text = (s) => [...leb(Buffer.byteLength(s)), ...Buffer.from(s)];
const section = (id, bytes) => [id, ...leb(bytes.length), ...bytes];
// A body of exactly `size` bytes: no locals, nops, end.
const body = (size) => [...leb(size), 0x00, ...new Array(size - 2).fill(0x01), 0x0b];

// One imported function (index 0) before the module's own two, so names must skip it.
const sizes = { 'Big::One': 3 * 1024, 'Small::Two': 1024 };
const module = [
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
  ...section(1, [1, 0x60, 0, 0]),
  ...section(2, [1, ...text('env'), ...text('f'), 0x00, 0]),
  ...section(3, [2, 0, 0]),
  ...section(10, [2, ...body(sizes['Big::One']), ...body(sizes['Small::Two'])]),
  ...section(0, [...text('name'), ...(() => {
    const names = [2, ...leb(1), ...text('Big::One'), ...leb(2), ...text('Small::Two')];
    return [1, ...leb(names.length), ...names];
  })()]),
];
const folder = mkdtempSync(join(tmpdir(), 'wasm-sizes-'));
const file = join(folder, 'made.wasm');
writeFileSync(file, Buffer.from(module));

const out = execFileSync('node', [tool, file, '5', '^Big::'], { encoding: 'utf8' });
const kb = (n) => (n / 1024).toFixed(1);
const codeBytes = 1 + body(sizes['Big::One']).length + body(sizes['Small::Two']).length;
check(new RegExp(`${kb(codeBytes)} KB  code`).test(out), `the code section as ${kb(codeBytes)} KB:\n${out}`);
const largest = out.split('largest')[1].split('groups')[0].split('\n').filter((l) => l.includes('KB'));
check(largest.length === 2, `both functions listed as the largest, no more:\n${out}`);
check(/3\.0 KB {2}Big::One/.test(largest[0]) && /1\.0 KB {2}Small::Two/.test(largest[1]),
  `the functions by size under their own names:\n${out}`);
check(/3\.0 KB +1 {2}\^Big::/.test(out) && /1\.0 KB +1 {2}\(the rest\)/.test(out),
  `the group and the rest with their sizes and counts:\n${out}`);

const notModule = join(folder, 'page.html');
writeFileSync(notModule, '<!doctype html>');
const refused = spawnSync('node', [tool, notModule], { encoding: 'utf8' });
check(refused.status === 1, `a file that is no module exits 1, not ${refused.status}`);
check(refused.stderr.includes(notModule) && refused.stderr.includes('not a WebAssembly module'),
  `the refusal names the file and the problem: ${refused.stderr}`);

rmSync(folder, { recursive: true, force: true });
if (failed) process.exit(1);
console.log('wasm_sizes: all checks passed');
