// node pack_levels.mjs <levels folder> <out file>
// Packs every .json file of the folder, in file-name order, into one file for the web build:
//   TESSELPACK 1\n  then per file  <name>\n<byte length>\n<bytes>\n
// with the whitespace between JSON tokens dropped (strings kept byte for byte).
import fs from 'node:fs';
import path from 'node:path';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: pack_levels.mjs <levels folder> <out file>');
  process.exit(2);
}

function compact(text, file) {
  let result = '';
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      result += c;
      if (c === '\\') result += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
      result += c;
    } else if (!' \t\r\n'.includes(c)) {
      result += c;
    }
  }
  if (inString) throw new Error(`${file}: a string is not closed`);
  return result;
}

const names = fs.readdirSync(folder).filter((name) => name.endsWith('.json')).sort();
if (names.length === 0) {
  console.error(`pack_levels: no .json files in ${folder}`);
  process.exit(1);
}
const parts = [Buffer.from('TESSELPACK 1\n')];
for (const name of names) {
  const body = Buffer.from(compact(fs.readFileSync(path.join(folder, name), 'utf8'), name), 'utf8');
  parts.push(Buffer.from(`${name.slice(0, -'.json'.length)}\n${body.length}\n`), body, Buffer.from('\n'));
}
fs.writeFileSync(out + '.part', Buffer.concat(parts));
fs.renameSync(out + '.part', out);
console.log(`pack_levels: ${names.length} levels into ${out}`);
