// The page's service worker: after one visit the game opens and plays with no network. One
// cache a build ("pelvaro-" and the build's name): a new build's worker fills its own cache
// whole, then takes over and deletes the old ones, so a page never mixes two builds' files.
'use strict';
const BUILD = __PELVARO_BUILD__;
const PROGRAM = __PELVARO_PROGRAM__;
const SHELL = __PELVARO_SHELL__;
const CACHE = 'pelvaro-' + BUILD;

// The loader asks for the program's files with ?build=NAME; the page's own files by name.
function programUrl(name) {
  return name + '?build=' + BUILD;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(SHELL.concat(['pelvaro-build.json'], PROGRAM.map(programUrl))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('pelvaro-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page, its scripts and the build's description come from the network first, so a new
// build is what the next visit runs, and from this build's cache when there is no network.
function networkFirst(name) {
  return name === 'pelvaro-build.json' || (SHELL.includes(name) && /\.(html|js)$/.test(name));
}

// The program of the build the page asked for comes from that build's cache (the network
// while that build is not cached yet); the icons and manifest from this build's cache.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const name = url.pathname.split('/').pop() || 'index.html';
  if (request.mode === 'navigate' || networkFirst(name)) {
    const key = request.mode === 'navigate' ? 'index.html' : name;
    event.respondWith(fetch(request).catch(() => caches.match(key, {cacheName: CACHE})
      .then((response) => response || Response.error())));
    return;
  }
  const build = url.searchParams.get('build');
  if (build !== null && PROGRAM.includes(name)) {
    event.respondWith(caches.match(request, {cacheName: 'pelvaro-' + build})
      .then((response) => response || fetch(request)));
    return;
  }
  if (SHELL.includes(name)) {
    event.respondWith(caches.match(name, {cacheName: CACHE})
      .then((response) => response || fetch(request)));
  }
});
