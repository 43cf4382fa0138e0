// The page's service worker: it keeps the files of one build of the site in
// a cache of the browser named after that build, and answers the page's
// requests for them from there, so that the game plays without the network
// after the first visit. tools/web/build_site.py fills in the build's name
// and files. A new build's worker fills a cache of its own, whole, takes over
// and drops the caches of the builds before: pages load from it from then
// on. The game's files carry their content's hash in their names, so a page
// gets only files of its own build, never a script of one build beside the
// data of another. The game's records live in IndexedDB, which this worker
// never opens.
"use strict";

const BUILD = "{{{ BUILD }}}";
// Each file of the site with the SHA-256 of its content.
const FILES = {{{ FILES }}};
const PREFIX = "zavolant-";
const CACHE = PREFIX + BUILD;

const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, "0")).join("");

// A file as this build made it, asked for as the page asks for it: from the
// browser's HTTP cache when the page has just loaded it (a first visit
// downloads nothing twice), else from the server. One of another build fails
// the install, which is tried again on the next visit.
const fetchFile = async ([path, sum]) => {
  // The page comes as the folder's own address, as most visits open it.
  const url = path === "index.html" ? "./" : path;
  for (const mode of ["force-cache", "no-cache"]) {
    const response = await fetch(url, { cache: mode });
    if (response.ok && hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) === sum)
      return [path, response];
  }
  throw new Error(`zavolant: ${path} on the server is not the one of build ${BUILD}`);
};

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const existed = await caches.has(CACHE);
    try {
      const responses = await Promise.all(FILES.map(fetchFile));
      const cache = await caches.open(CACHE);
      await Promise.all(responses.map(([path, response]) => cache.put(path, response)));
    } catch (error) {
      if (!existed) await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

// The builds before go: a page of one, still loading, that misses a file
// says so and offers to load the page again.
self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
    await Promise.all(older.map((name) => caches.delete(name)));
  })());
});

const paths = new Set(FILES.map(([path]) => path));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const path = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!paths.has(path)) return;
  event.respondWith((async () => (await caches.match(path, { cacheName: CACHE })) || fetch(request))());
});
