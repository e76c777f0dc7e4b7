// node download_size.mjs <site folder> <budget bytes>
// The site's download as a phone gets it from a host that gzips: every file gzipped at level 9,
// summed (source maps and licence texts are not fetched). Prints the files and the sum, and
// exits 1 when the sum is over the budget.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, budgetText] = process.argv.slice(2);
const budget = Number(budgetText);
if (!site || !(budget > 0)) {
  console.error('usage: node download_size.mjs <site folder> <budget bytes>');
  process.exit(2);
}
let total = 0;
const rows = [];
for (const name of fs.readdirSync(site, { recursive: true }).sort()) {
  const file = path.join(site, name);
  if (!fs.statSync(file).isFile() || /LICENCE|\.map$/.test(name)) continue;
  const gzipped = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  total += gzipped;
  rows.push(`${String(gzipped).padStart(8)} ${name}`);
}
console.log(rows.join('\n'));
if (total > budget) {
  console.log(`the download is ${total} B gzipped, ${total - budget} B over its budget of ${budget} B`);
  process.exit(1);
}
console.log(`the download is ${total} B gzipped, ${budget - total} B under its budget of ${budget} B`);
