// node serve.mjs <site folder> [host] [port] [--max-age SECONDS]
// Serves the built site for play and for the browser test: plain files, the right types (a
// wasm file must be application/wasm to compile while it downloads) and validators, so a
// browser asked to check a file again gets a short "not modified" when it is unchanged. By
// default the browser must check every time ("no-cache"), so a rebuild shows at the next
// reload; --max-age lets it keep files unchecked for a while, as many hosts do.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// options.root() gives the folder to serve at each request, so a test can switch builds.
export function startServer({ root, host = '127.0.0.1', port = 0, maxAge = null }) {
  const server = createServer(async (request, response) => {
    const site = resolve(root());
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== site && !file.startsWith(site + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await stat(file);
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', ETag: tag,
        'Cache-Control': maxAge === null ? 'no-cache' : `max-age=${maxAge}` };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found: ' + path + '\n');
    }
  });
  return new Promise((ready, fail) => {
    server.on('error', fail);
    server.listen(Number(port), host, () => ready(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const ageAt = args.indexOf('--max-age');
  const maxAge = ageAt >= 0 ? Number(args.splice(ageAt, 2)[1]) : null;
  const [root = '.', host = '127.0.0.1', port = '8080'] = args;
  startServer({ root: () => root, host, port, maxAge }).then((server) => {
    // Port 0 takes any free port; the line printed names it.
    console.log(`Serving ${resolve(root)} on http://${host}:${server.address().port}/`);
  }, (error) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
