// sw.js -- keeps every file of one build of the page, so that after one visit the page starts and plays
// without the network. Each build has its own cache; a new build's worker fills its cache, takes over
// and deletes the older ones. A file named for another build is never answered with this build's.
'use strict';
const BUILD = '@PAGE_BUILD@';
const CACHE = 'poronchika-' + BUILD;
const FILES = [@PAGE_FILES@];
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('poronchika-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // the page itself from this build's cache, so that it asks for this build's files
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(PAGE))
      .then((kept) => kept || fetch(request)));
    return;
  }
  const build = url.searchParams.get('v');
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((kept) => {
    if (kept) return kept;
    // an older page asking for its own build's files, which are gone: it must not get this build's
    if (build && build !== BUILD) return Response.error();
    return fetch(request);
  }));
});
