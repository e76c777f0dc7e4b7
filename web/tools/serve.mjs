// node serve.mjs <site folder> [host] [port]
// Serves the built site for play and for the browser test: plain files, the right types (a
// wasm file must be application/wasm to compile while it downloads), never cached by the
// browser itself so a rebuild shows at the next reload (the service worker caches for offline).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const [root = '.', host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
const site = resolve(root);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
  if (file !== site && !file.startsWith(site + sep)) {
    response.writeHead(403).end();
    return;
  }
  try {
    const body = await readFile(file);
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    response.end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found: ' + path + '\n');
  }
});
server.on('error', (error) => {
  console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
  process.exit(1);
});
// Port 0 takes any free port; the line printed names it.
server.listen(Number(port), host, () => console.log(`Serving ${site} on http://${host}:${server.address().port}/`));
