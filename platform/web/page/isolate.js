// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Registers the page's service worker (sw.js), which keeps the site for offline play and answers
// its requests with the two cross-origin isolation headers that a host may not send.
//   varnelIsolate() resolves to null when the page is cross-origin isolated, after one reload
//     if the worker had to be installed first; otherwise to why it cannot be: 'fromFile',
//     'insecure', 'noWorker' or 'refused'.
//   varnelKeepOffline() registers the worker on an isolated page, once the game has started, so
//     that its download of the site comes after the game's own.
'use strict';

(() => {
    // Set before the reload that should make the page isolated: a page that comes back still
    // not isolated says so instead of reloading again.
    const RELOADED = 'varnel-isolation-reload';

    function remember(value) {
        try {
            if (value) {
                sessionStorage.setItem(RELOADED, value);
            } else {
                sessionStorage.removeItem(RELOADED);
            }
            return true;
        } catch {
            return false;  // no storage for this page: no reload, which could not be guarded
        }
    }

    function reloadedBefore() {
        try {
            return sessionStorage.getItem(RELOADED) !== null;
        } catch {
            return false;
        }
    }

    function register() {
        // The release's files are compared with their digests by the worker: no HTTP cache for
        // the worker's own scripts, so that a new release's are seen at once.
        return navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'});
    }

    // Resolves once the registration has an active worker, which answers the next load; fails if
    // the worker could not be installed (the site's files not all there, storage refused).
    function activated(registration) {
        return new Promise((resolve, reject) => {
            const watch = (worker) => worker && worker.addEventListener('statechange', () => {
                if (worker.state === 'redundant' && !registration.active) {
                    reject(new Error('the service worker could not be installed'));
                }
            });
            watch(registration.installing);
            watch(registration.waiting);
            registration.addEventListener('updatefound', () => watch(registration.installing));
            navigator.serviceWorker.ready.then(resolve);
        });
    }

    window.varnelIsolate = async () => {
        if (window.crossOriginIsolated) {
            remember(null);
            return null;
        }
        if (location.protocol === 'file:') {
            return 'fromFile';
        }
        if (!window.isSecureContext) {
            return 'insecure';
        }
        if (!('serviceWorker' in navigator)) {
            return 'noWorker';
        }
        if (reloadedBefore()) {
            // The worker answers, yet the page is not isolated: reloading again would loop.
            remember(null);
            return 'refused';
        }
        try {
            const registration = await register();
            if (!registration) {
                throw new Error('the service worker was not registered');
            }
            await activated(registration);
        } catch (error) {
            console.warn(`Ant: ${error && error.message ? error.message : error}`);
            return 'refused';
        }
        if (!remember(String(Date.now()))) {
            return 'refused';
        }
        location.reload();
        return new Promise(() => {});  // the page goes
    };

    window.varnelKeepOffline = () => {
        if (window.isSecureContext && 'serviceWorker' in navigator) {
            register().catch((error) => console.warn(`Ant: no offline play: ${error.message}`));
        }
    };
})();
