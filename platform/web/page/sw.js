// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's service worker. It does two things for the page:
// - It answers every request for the site's files with the two cross-origin isolation headers
//   (and the resource policy), rebuilding the responses, so that the program's threads may share
//   memory even where the host cannot send those headers.
// - It keeps one release of the site's files, whole, for playing without a network. The release
//   (release.js, written by the build) names the version and every file with its SHA-256; a new
//   release is taken only once each of its files has arrived with the digest it names, and then
//   replaces the old one at once, so the page never gets a mix of two.
'use strict';

importScripts('release.js');

const RELEASE = self.varnelRelease;
const PREFIX = 'varnel-';
const CACHE = `${PREFIX}${RELEASE.version}-${RELEASE.digest}`;
const SCOPE = new URL(self.registration.scope);

const ISOLATION = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
};

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches one file of the release and checks it against its digest, so that a host caught halfway
// through an upload is not half taken. The browser's HTTP cache answers first, after asking the
// host whether its copy is still good (the page has just loaded most files); past it if its copy
// is another release's.
async function fetchChecked(file) {
    let found = '';
    for (const cache of ['no-cache', 'reload']) {
        const response = await fetch(new URL(file.name, SCOPE), {cache});
        if (!response.ok) {
            throw new Error(`${file.name}: ${response.status} ${response.statusText}`);
        }
        const body = await response.clone().arrayBuffer();
        const digest = hex(await crypto.subtle.digest('SHA-256', body));
        if (digest === file.sha256) {
            return response;
        }
        found = digest;
    }
    throw new Error(`${file.name} (SHA-256 ${found}) is not the file of release ${RELEASE.version}`);
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        // Every file first, then the cache: a failure leaves no cache of this release behind.
        const responses = await Promise.all(RELEASE.files.map(fetchChecked));
        await caches.delete(CACHE);
        const cache = await caches.open(CACHE);
        await Promise.all(RELEASE.files.map((file, i) =>
            cache.put(new URL(file.name, SCOPE), responses[i])));
        // A page already running keeps what it has loaded: it fetches nothing more once the
        // program has started. Its next load is the new release.
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(PREFIX) && name !== CACHE) {
                await caches.delete(name);
            }
        }
        // The page that registered the worker is answered by it from now on, so that one reload
        // makes it isolated.
        await self.clients.claim();
    })());
});

// The response with the isolation headers, rebuilt: a response's headers cannot be changed.
function isolated(response) {
    if (response.type === 'opaque' || response.type === 'opaqueredirect' || response.status === 0) {
        return response;
    }
    const headers = new Headers(response.headers);
    for (const [name, value] of Object.entries(ISOLATION)) {
        headers.set(name, value);
    }
    return new Response(response.body, {
        status: response.status,
        statusText: response.statusText,
        headers,
    });
}

async function answer(request, url) {
    const cache = await caches.open(CACHE);
    // The site's folder is its page; a query (the page's own switches) names the same file.
    const key = url.pathname === SCOPE.pathname ? new URL('index.html', SCOPE) : url;
    const kept = await cache.match(key, {ignoreSearch: true});
    return isolated(kept || await fetch(request));
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    // Only this site's own files: anything else goes its way untouched.
    if (request.method !== 'GET' || url.origin !== SCOPE.origin ||
        !url.pathname.startsWith(SCOPE.pathname)) {
        return;
    }
    event.respondWith(answer(request, url));
});
