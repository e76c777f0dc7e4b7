// Keeps the game playable offline: every file of the site is kept in a cache named after its
// build and served from there first. Which build is served is written in a small cache of its
// own ("tessel-current"): the first visit installs this worker's build; later builds are
// fetched by the page itself while the player plays and put in force by it at a safe moment
// (on the map, progress stored), after which the page reloads once. Files are checked with the
// server, never taken unchecked from the browser's HTTP cache, which may hold an older build's.
const BUILD = '@TESSEL_BUILD@';
const FILES = [@TESSEL_FILES@];
const POINTER = 'tessel-current';
const POINTER_KEY = 'build';

async function currentBuild() {
  const pointer = await caches.open(POINTER);
  const found = await pointer.match(POINTER_KEY);
  return found ? found.text() : null;
}

async function install() {
  const cache = await caches.open('tessel-' + BUILD);
  await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
  // A build the page has put in force already stays in force.
  if (!(await currentBuild())) await (await caches.open(POINTER)).put(POINTER_KEY, new Response(BUILD));
}

self.addEventListener('install', (event) => event.waitUntil(install().then(() => self.skipWaiting())));
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

let served = null; // the build in force, read again at each page load
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin) return;
  if (event.request.headers.has('X-Tessel-Update')) return; // the page fetching a new build
  event.respondWith((async () => {
    if (!served || event.request.mode === 'navigate') served = (await currentBuild()) || BUILD;
    const cached = await (await caches.open('tessel-' + served)).match(event.request, { ignoreSearch: true });
    return cached || fetch(event.request);
  })());
});
