// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's service worker, for playing without a network. It keeps one release of the game's
// files, whole: the release (release.js, written by the build) names the version and every file
// with its SHA-256, and a new release is taken only once each of its files has arrived with the
// digest it names; it then replaces the old one at once, so the page never gets a mix of two.
// It answers the release's own files and nothing else: a page of the host beside the game keeps
// its own answers. Whatever fails here (a file missing or not the release's, storage refused),
// the game plays on from the network, and the last whole release stays kept.
'use strict';

importScripts('release.js', 'languages.js', 'language.js');

const RELEASE = self.varnelRelease;
// The release's files that it keeps: every one but the fonts of the languages that the player's
// browser does not choose (language.js, as the page chooses), which are fetched if ever asked for.
const LANGUAGE = self.varnelChooseLanguage(Array.from(self.navigator.languages || []));
const KEPT = RELEASE.files.filter((file) => !/-font-.*\.woff2$/.test(file.name) ||
    file.name.endsWith(`-font-${LANGUAGE.name}.woff2`));
const SCOPE = new URL(self.registration.scope);
// The caches are named by the folder that this worker serves, so that two copies of the game
// under one origin keep theirs (a URL's path has no spaces: they are escaped).
const FOLDER_CACHES = `varnel ${SCOPE.pathname} `;
const CACHE = `${FOLDER_CACHES}${RELEASE.version}-${RELEASE.digest}`;
// The paths of the release's files; the folder itself is its page.
const FILES = new Set(RELEASE.files.map((file) => new URL(file.name, SCOPE).pathname));
const PAGE = new URL('index.html', SCOPE).pathname;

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
        // Every file first, then the cache: a failure keeps nothing of this release, and the
        // worker is dropped, leaving the one before it (and its release) in place.
        const responses = await Promise.all(KEPT.map(fetchChecked));
        try {
            await caches.delete(CACHE);
            const cache = await caches.open(CACHE);
            await Promise.all(KEPT.map((file, i) =>
                cache.put(new URL(file.name, SCOPE), responses[i])));
        } catch (error) {
            await caches.delete(CACHE);
            throw error;
        }
        // A page already running keeps what it has loaded: it fetches nothing more once the
        // program has started. Its next load is the new release.
        await self.skipWaiting();
    })());
});

// Whether a cache of the first release's worker, named without the folder, holds this folder's
// files only.
async function keptByFirstRelease(name) {
    if (!name.startsWith('varnel-')) {
        return false;
    }
    const requests = await (await caches.open(name)).keys();
    return requests.every((request) => request.url.startsWith(SCOPE.href));
}

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if ((name.startsWith(FOLDER_CACHES) && name !== CACHE) ||
                await keptByFirstRelease(name)) {
                await caches.delete(name);
            }
        }
    })());
});

// The kept copy of a file of the release, else the network's: storage that fails or was cleared
// does not keep the game from playing.
async function answer(request, path) {
    try {
        const cache = await caches.open(CACHE);
        const kept = await cache.match(new URL(path, SCOPE));
        if (kept) {
            return kept;
        }
    } catch (error) {
        console.warn(`Ant: the offline copy did not answer: ${error.message}`);
    }
    return fetch(request);
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    // A query (the page's own switches) names the same file.
    const path = url.pathname === SCOPE.pathname ? PAGE : url.pathname;
    // Only the release's own files: anything else is not even looked at, and goes its way.
    if (request.method !== 'GET' || url.origin !== SCOPE.origin || !FILES.has(path)) {
        return;
    }
    event.respondWith(answer(request, path));
});
