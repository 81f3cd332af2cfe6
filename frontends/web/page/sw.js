// Keeps every file of the game, so a second visit plays with the network gone. The page's
// files are taken when the worker installs; the pictures and sounds as they are first
// fetched, and the rest of them in the background once the worker runs.
const kVersion = "__VERSION__";
const kShell = __SHELL__;
const kAssets = __ASSETS__;
const kCache = "ashen-" + kVersion;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kShell)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) if (name !== kCache) await caches.delete(name);
        await self.clients.claim();
        const cache = await caches.open(kCache);
        for (const file of kAssets) {
            if (!(await cache.match(file))) await cache.add(file).catch(() => {});
        }
    })());
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept) return kept;
        const response = await fetch(request);
        if (response.ok) cache.put(request, response.clone());
        return response;
    })());
});
