// Where a wasm file's bytes go: its sections, the largest functions and the functions grouped by
// a name pattern. The names come from the name section, so link a scratch build with
// --profiling-funcs (and without the wasm-opt pass after the link, which drops them).
//   node web/tools/wasm_sizes.mjs tessel.wasm [top count] [group regex]...
import fs from 'node:fs';

const [file, topArg, ...groupArgs] = process.argv.slice(2);
if (!file) {
  console.error('usage: node wasm_sizes.mjs FILE.wasm [TOP] [GROUP_REGEX]...');
  process.exit(2);
}
const bytes = fs.readFileSync(file);
if (bytes.readUInt32LE(0) !== 0x6d736100) {
  console.error(`${file}: not a WebAssembly module (no \\0asm at the start)`);
  process.exit(1);
}

let pos = 8;
function leb() {
  let result = 0, shift = 0, byte;
  do {
    if (pos >= bytes.length) throw new Error(`${file}: truncated number at byte ${pos}`);
    byte = bytes[pos++];
    result += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  return result;
}
function text() {
  const length = leb();
  const s = bytes.toString('utf8', pos, pos + length);
  pos += length;
  return s;
}

const sectionNames = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export',
  'start', 'element', 'code', 'data', 'data count', 'tag'];
const sections = [];
let importedFunctions = 0;
const bodies = [];
const names = new Map();
while (pos < bytes.length) {
  const id = bytes[pos++];
  const size = leb();
  const end = pos + size;
  let name = sectionNames[id] ?? `section ${id}`;
  if (id === 0) {
    const start = pos;
    name = `custom "${text()}"`;
    if (name === 'custom "name"') {
      while (pos < end) {
        const kind = bytes[pos++];
        const subEnd = leb() + pos;
        if (kind === 1) {
          for (let count = leb(); count > 0; --count) names.set(leb(), text());
        }
        pos = subEnd;
      }
    }
    pos = start;
  } else if (id === 2) {
    for (let count = leb(); count > 0; --count) {
      text();
      text();
      const kind = bytes[pos++];
      if (kind === 0) { leb(); ++importedFunctions; }
      else if (kind === 1) { pos++; const flags = leb(); leb(); if (flags & 1) leb(); }
      else if (kind === 2) { const flags = leb(); leb(); if (flags & 1) leb(); }
      else if (kind === 3) { pos += 2; }
      else if (kind === 4) { pos++; leb(); }
    }
  } else if (id === 10) {
    for (let count = leb(), i = 0; i < count; ++i) {
      const bodySize = leb();
      bodies.push({ index: importedFunctions + i, size: bodySize });
      pos += bodySize;
    }
  }
  sections.push({ name, size });
  pos = end;
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8) + ' KB';
console.log('sections:');
for (const s of sections) console.log(`${kb(s.size)}  ${s.name}`);

for (const body of bodies) body.name = names.get(body.index) ?? `function ${body.index}`;
const top = Number(topArg ?? 40);
console.log(`\nlargest ${top} of ${bodies.length} functions:`);
for (const body of [...bodies].sort((a, b) => b.size - a.size).slice(0, top)) {
  console.log(`${kb(body.size)}  ${body.name.slice(0, 160)}`);
}

if (groupArgs.length > 0) {
  console.log('\ngroups (a function counts in the first group that matches):');
  const groups = groupArgs.map((pattern) => ({ pattern, regex: new RegExp(pattern), size: 0, count: 0 }));
  const rest = { pattern: '(the rest)', size: 0, count: 0 };
  for (const body of bodies) {
    const group = groups.find((g) => g.regex.test(body.name)) ?? rest;
    group.size += body.size;
    group.count += 1;
  }
  for (const g of [...groups, rest]) console.log(`${kb(g.size)}  ${String(g.count).padStart(5)}  ${g.pattern}`);
}
