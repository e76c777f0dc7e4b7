// Keeps the game playable offline: every file of the site is cached when this worker installs,
// under a name stamped with the build, and served from there first. Each file is checked with
// the server, never taken unchecked from the browser's HTTP cache, which may hold the last build's. A new build's worker waits
// until the page, at a safe moment (on the map, progress stored), asks it to take over; the page
// then reloads once. Taking over drops the caches of the old builds.
const CACHE = 'tessel-@TESSEL_BUILD@';
const FILES = ['./', 'index.html', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png',
               'tessel_data.js', 'tessel.js', 'tessel.wasm', 'tessel.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'tessel-take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tessel-') && name !== CACHE)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)));
});
