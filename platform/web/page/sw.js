// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's service worker, for playing without a network. It keeps one release of the game's
// files, whole: the release (release.js, written by the build) names the version and every file
// with its SHA-256, and a new release is taken only once each of its files has arrived with the
// digest it names; it then replaces the old one at once, so the page never gets a mix of two.
// The page itself always comes from the host while the host answers, and the other files come
// from the kept release only while the host still serves that release: a host that has moved on,
// or that changes the files (a snippet in the page, images re-encoded) so that no release of it
// can be kept, is played from the network, never from a release it no longer has. It answers the
// release's own files and nothing else: a page of the host beside the game keeps its own answers.
// Whatever fails here (a file missing or not the release's, storage refused or cleared), the game
// plays on from the network, the pages are told why nothing is kept, and the last whole release
// stays kept (or is downloaded again once the browser has dropped it).
'use strict';

importScripts('release.js', 'languages.js', 'language.js');

const RELEASE = self.varnelRelease;
// The release's files that it keeps: every one but the fonts of the languages that the player's
// browser does not choose (language.js, as the page chooses), which come from the host if ever
// asked for.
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
const KEPT_PATHS = new Set(KEPT.map((file) => new URL(file.name, SCOPE).pathname));
const PAGE = new URL('index.html', SCOPE).pathname;
// The release that the host serves names itself by this line of its release.js.
const RELEASE_DIGEST = /\bdigest\s*:\s*['"]([0-9a-f]+)['"]/;
// How many pages' answers to remember (a page asks for its files while it loads only); a page
// that is not remembered gets the network's files first.
const PAGES_REMEMBERED = 16;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Fetches one file of the release and checks it against its digest, so that a host caught halfway
// through an upload is not half taken. The browser's HTTP cache answers first, after asking the
// host whether its copy is still good (the page has just loaded most files); past it if its copy
// is another release's. What is kept is the file's bytes with their type alone: a response that
// a redirect brought (a host that sends index.html to its folder) would be refused as a page.
async function fetchChecked(file) {
    let found = '';
    for (const cache of ['no-cache', 'reload']) {
        const response = await fetch(new URL(file.name, SCOPE), {cache});
        if (!response.ok) {
            throw new Error(`${file.name}: ${response.status} ${response.statusText}`);
        }
        const body = await response.arrayBuffer();
        const digest = hex(await crypto.subtle.digest('SHA-256', body));
        if (digest === file.sha256) {
            const type = response.headers.get('Content-Type');
            return new Response(body, {headers: type ? {'Content-Type': type} : {}});
        }
        found = digest;
    }
    throw new Error(`${file.name} (SHA-256 ${found}) is not the file of release ${RELEASE.version}`);
}

// Downloads the whole release and keeps it: every file first, then the cache, so that a failure
// keeps nothing of it.
async function keepRelease() {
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
}

// Tells the game's pages why the release is not kept, for their console: the worker's own is
// seen by nobody.
async function reportNotKept(error) {
    const pages = await self.clients.matchAll({type: 'window', includeUncontrolled: true});
    for (const page of pages) {
        if (page.url.startsWith(SCOPE.href)) {
            page.postMessage({varnelNotKept: `release ${RELEASE.version}: ${error.message}`});
        }
    }
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        // A failure drops this worker, leaving the one before it (and its release) in place.
        try {
            await keepRelease();
        } catch (error) {
            await reportNotKept(error);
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

// The release's files kept again, once at a time, when the browser has dropped them.
let refilling = null;
function refill() {
    refilling ??= keepRelease().catch(reportNotKept).finally(() => {
        refilling = null;
    });
    return refilling;
}

// The kept copy of a file, or undefined; storage that fails is no copy.
async function kept(path) {
    try {
        return await caches.match(new URL(path, SCOPE), {cacheName: CACHE});
    } catch (error) {
        console.warn(`Ant: the offline copy did not answer: ${error.message}`);
        return undefined;
    }
}

// Whether the host serves this worker's release, as far as the host can be asked: a host out of
// reach leaves the kept release as the one to play.
async function hostServesKeptRelease() {
    let text;
    try {
        text = await (await fetch(new URL('release.js', SCOPE), {cache: 'no-cache'})).text();
    } catch (error) {
        return true;
    }
    const named = RELEASE_DIGEST.exec(text);
    return named !== null && named[1] === RELEASE.digest;
}

// For each page being loaded (by its client), whether its files come from the kept release.
const pages = new Map();

// The host's answer, else (the host out of reach) the kept copy.
async function hostOrKept(request, path) {
    try {
        return await fetch(request);
    } catch (error) {
        const copy = await kept(path);
        if (copy) {
            return copy;
        }
        throw error;
    }
}

// The page, from the host while it answers; and, for the files that the page then asks for,
// whether the kept release is the host's.
function openPage(event, path) {
    const fromKeptRelease = hostServesKeptRelease();
    pages.set(event.resultingClientId, fromKeptRelease);
    if (pages.size > PAGES_REMEMBERED) {
        pages.delete(pages.keys().next().value);
    }
    event.waitUntil(fromKeptRelease);
    return hostOrKept(event.request, path);
}

// A file of a page: the kept copy while the host serves the kept release (the whole release
// downloaded again when the browser has dropped a file that it keeps), else the host's.
async function answer(event, path) {
    if (await (pages.get(event.clientId) || false)) {
        const copy = await kept(path);
        if (copy) {
            return copy;
        }
        if (KEPT_PATHS.has(path)) {
            event.waitUntil(refill());
        }
    }
    return hostOrKept(event.request, path);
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
    event.respondWith(request.mode === 'navigate' ? openPage(event, path) : answer(event, path));
});
