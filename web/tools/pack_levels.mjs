// node pack_levels.mjs <levels folder> <out file>
// Packs every .json file of the folder, in file-name order, into one file for the web build,
// with the whitespace between JSON tokens dropped (strings kept byte for byte) and the values
// sorted into columns by where they stand in their file: the tray positions of all levels lie
// together, the board cells together, and so on, which gzip takes to about half.
//
//   TESSELPACK 2\n
//   <file count>\n  then per file  <name>\n
//   <column count>\n  then per column
//     <distinct value count>\n  then per value  <JSON token>\n
//     <byte length>\n<the column's values in file order, as LEB128 numbers into its table>\n
//   <byte length>\n<every file's JSON with each value replaced by its column's byte,
//                   each file followed by \n>\n
// Control bytes never stand raw in JSON text, so the bytes 1 to 31 but the newline name the
// columns in order; columns past the 30th share the last one.
import fs from 'node:fs';
import path from 'node:path';

const MaxColumns = 30;
const columnByte = (column) => column + (column < 9 ? 1 : 2);
const byteColumn = (byte) => byte - (byte < 10 ? 1 : 2);

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: pack_levels.mjs <levels folder> <out file>');
  process.exit(2);
}

function fail(file, what) {
  console.error(`pack_levels: ${file}: ${what}`);
  process.exit(1);
}

// The file's JSON as tokens: punctuation, strings and other values (numbers, true, false, null).
function tokens(text, file) {
  const result = [];
  for (let i = 0; i < text.length; ) {
    const c = text[i];
    if (' \t\r\n'.includes(c)) {
      i++;
    } else if ('{}[],:'.includes(c)) {
      result.push(c);
      i++;
    } else if (c === '"') {
      let end = i + 1;
      while (end < text.length && text[end] !== '"') end += text[end] === '\\' ? 2 : 1;
      if (end >= text.length) fail(file, 'a string is not closed');
      result.push(text.slice(i, end + 1));
      i = end + 1;
    } else {
      let end = i;
      while (end < text.length && !' \t\r\n{}[],:"'.includes(text[end])) end++;
      result.push(text.slice(i, end));
      i = end;
    }
  }
  return result;
}

const names = fs.readdirSync(folder).filter((name) => name.endsWith('.json')).sort();
if (names.length === 0) {
  console.error(`pack_levels: no .json files in ${folder}`);
  process.exit(1);
}

const columnOf = new Map(); // where a value stands (its keys and arrays) -> column
const columns = [];
const structure = [];
const compactTexts = [];
for (const name of names) {
  const list = tokens(fs.readFileSync(path.join(folder, name), 'utf8'), name);
  compactTexts.push(list.join(''));
  const where = [];
  let key = null;
  for (let i = 0; i < list.length; i++) {
    const t = list[i];
    if (/[\x00-\x1f]/.test(t)) fail(name, 'a raw control character in the JSON text');
    if (t === '{' || t === '[') {
      where.push(t === '[' ? `${key ?? ''}[]` : key ?? '');
      key = null;
      structure.push(t);
    } else if (t === '}' || t === ']') {
      where.pop();
      structure.push(t);
    } else if (t === ',' || t === ':') {
      structure.push(t);
    } else if (t[0] === '"' && list[i + 1] === ':') {
      key = t;
      structure.push(t);
    } else {
      const at = where.join('/') + '/' + (key ?? '');
      if (!columnOf.has(at)) columnOf.set(at, Math.min(columns.length, MaxColumns - 1));
      const column = columnOf.get(at);
      if (column === columns.length) columns.push([]);
      columns[column].push(t);
      structure.push(String.fromCharCode(columnByte(column)));
    }
  }
  structure.push('\n');
}

function leb(number, bytes) {
  do {
    let byte = number & 0x7f;
    number = Math.floor(number / 128);
    if (number) byte |= 0x80;
    bytes.push(byte);
  } while (number);
}

const parts = [`TESSELPACK 2\n${names.length}\n`, ...names.map((name) => `${name.slice(0, -'.json'.length)}\n`)];
parts.push(`${columns.length}\n`);
const tables = [];
for (const values of columns) {
  // The commonest values first, so that most take one byte.
  const counts = new Map();
  for (const v of values) counts.set(v, (counts.get(v) || 0) + 1);
  const table = [...counts.keys()].sort((a, b) => counts.get(b) - counts.get(a) || (a < b ? -1 : a > b ? 1 : 0));
  const index = new Map(table.map((v, i) => [v, i]));
  const bytes = [];
  for (const v of values) leb(index.get(v), bytes);
  tables.push(table);
  parts.push(`${table.length}\n`, ...table.map((v) => `${v}\n`), `${bytes.length}\n`, Buffer.from(bytes), '\n');
}
const structureBytes = Buffer.from(structure.join(''), 'utf8');
parts.push(`${structureBytes.length}\n`, structureBytes, '\n');

// Unpacked again here, so a pack that would not give back its files byte for byte is never written.
const next = columns.map(() => 0);
const unpacked = structure.join('').replace(/[\x01-\x09\x0b-\x1f]/g, (c) => {
  const column = byteColumn(c.charCodeAt(0));
  return columns[column][next[column]++];
});
unpacked.split('\n').slice(0, -1).forEach((text, i) => {
  if (text !== compactTexts[i]) fail(names[i], 'does not come back the same out of the pack');
});

fs.writeFileSync(out + '.part', Buffer.concat(parts.map((p) => (Buffer.isBuffer(p) ? p : Buffer.from(p, 'utf8')))));
fs.renameSync(out + '.part', out);
console.log(`pack_levels: ${names.length} levels in ${columns.length} columns into ${out}`);
