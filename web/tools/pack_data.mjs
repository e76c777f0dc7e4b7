// node pack_data.mjs <out folder> <source>@<path in the game>...
// Packs the game's data files into <out folder>/tessel.data, one after another, and writes
// <out folder>/tessel_data.js, the loader that puts each of them into the game's store of files
// (src/platform/backends/web/file_store.js) from the package the page has decoded (Module.getPreloadedPackage). A source that is a folder
// brings its files, in name order. On a failure nothing is written, the reason is printed and
// the exit status is 1.
import fs from 'node:fs';
import path from 'node:path';

const [out, ...items] = process.argv.slice(2);
if (!out || items.length === 0) {
  console.error('usage: pack_data.mjs <out folder> <source>@<path in the game>...');
  process.exit(2);
}

function fail(what) {
  console.error(`pack_data: ${what}`);
  process.exit(1);
}

const files = [];  // [path in the game, bytes]
function add(source, target) {
  let stat;
  try {
    stat = fs.statSync(source);
  } catch (e) {
    fail(`${source}: cannot be read (${e.code || e.message})`);
  }
  if (stat.isDirectory()) {
    for (const name of fs.readdirSync(source).sort()) add(path.join(source, name), `${target}/${name}`);
  } else {
    files.push([target, fs.readFileSync(source)]);
  }
}
for (const item of items) {
  const at = item.lastIndexOf('@');
  if (at <= 0 || !item.slice(at + 1).startsWith('/')) fail(`${item}: not <source>@</path in the game>`);
  add(item.slice(0, at), item.slice(at + 1));
}

const table = [];
let offset = 0;
for (const [target, bytes] of files) {
  table.push([target, offset, offset + bytes.length]);
  offset += bytes.length;
}

// preRun holds the loader when the game's run has not begun: the runtime goes through preRun
// again once the page's wait for the data ends.
const loader = `// The game's data files, from the package the page decoded (made by web/tools/pack_data.mjs).
(function () {
  var files = ${JSON.stringify(table)};
  function load() {
    var bytes = new Uint8Array(Module.getPreloadedPackage());
    files.forEach(function (file) {
      Module.tesselPutFile(file[0], bytes.subarray(file[1], file[2]));
    });
  }
  if (Module.calledRun) load();
  else (Module.preRun = Module.preRun || []).push(load);
})();
`;
try {
  fs.writeFileSync(path.join(out, 'tessel.data.part'), Buffer.concat(files.map((file) => file[1])));
  fs.writeFileSync(path.join(out, 'tessel_data.js.part'), loader);
  fs.renameSync(path.join(out, 'tessel.data.part'), path.join(out, 'tessel.data'));
  fs.renameSync(path.join(out, 'tessel_data.js.part'), path.join(out, 'tessel_data.js'));
} catch (e) {
  fail(`${out}: cannot be written (${e.code || e.message})`);
}
