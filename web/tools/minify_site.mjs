// node minify_site.mjs <closure compiler> <file>...
// Shrinks the site's own scripts and page for the download: a .js file through the Closure
// Compiler's simple mode (only names inside functions are shortened, so what the page, the
// worker and the game's script share keeps its name), a page's inline scripts the same way, its
// styles and markup without comments and indentation. Files are replaced only once all of them
// are done; on a failure nothing changes, the reason is printed, and the exit status is 1.
import { spawnSync } from 'node:child_process';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';

const [closure, ...files] = process.argv.slice(2);

class MinifyError extends Error {}

function script(code, where) {
  const run = spawnSync(closure, ['--compilation_level', 'SIMPLE', '--language_in', 'ECMASCRIPT_2020',
    '--language_out', 'NO_TRANSPILE', '--rewrite_polyfills=false', '--warning_level', 'QUIET'],
    { input: code, encoding: 'utf8', maxBuffer: 1 << 26 });
  if (run.error) throw new MinifyError(`${where}: the Closure Compiler did not run (${run.error.message})`);
  if (run.status !== 0) throw new MinifyError(`${where}: the Closure Compiler refused it:\n${run.stderr}`);
  return run.stdout.trim();
}

function style(css) {
  return css.replace(/\/\*[\s\S]*?\*\//g, '').split('\n').map((line) => line.trim()).filter(Boolean).join('\n');
}

function page(html, where) {
  let n = 0;
  const parts = html.split(/(<script>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>)/);
  return parts.map((part) => {
    if (part.startsWith('<script>')) return `<script>${script(part.slice(8, -9), `${where} (inline script ${++n})`)}</script>`;
    if (part.startsWith('<style>')) return `<style>${style(part.slice(7, -8))}</style>`;
    return part.replace(/<!--[\s\S]*?-->/g, '').split('\n').map((line) => line.trim()).filter(Boolean).join('\n');
  }).join('');
}

try {
  if (!closure || files.length === 0) throw new MinifyError('usage: node minify_site.mjs <closure compiler> <file>...');
  const done = files.map((file) => {
    let text;
    try {
      text = readFileSync(file, 'utf8');
    } catch (e) {
      throw new MinifyError(`${file}: cannot be read (${e.code || e.message})`);
    }
    if (file.endsWith('.html')) return [file, page(text, file)];
    if (file.endsWith('.js')) return [file, script(text, file) + '\n'];
    throw new MinifyError(`${file}: neither a page (.html) nor a script (.js)`);
  });
  for (const [file, text] of done) {
    writeFileSync(file + '.min', text);
    renameSync(file + '.min', file);
  }
} catch (e) {
  if (!(e instanceof MinifyError)) throw e;
  console.error('minify_site: ' + e.message);
  process.exit(1);
}
