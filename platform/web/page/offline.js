// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Registers the page's service worker (sw.js), which keeps the game's files for playing without a
// network. The game never waits for it: boot.js calls varnelKeepOffline() with the worker's
// address once the game has started, so that the worker's download of the release comes after the
// game's own. Where a browser has no service workers or refuses them (a private window, a frame
// of another site's page, a sandbox that gives the page no origin, where merely asking for them
// throws) the game simply plays online, and the console says why.
'use strict';

// What the worker could not keep, which only the page's console shows to anyone: listened for
// from the start, as the worker may tell it before the game has started.
try {
    if ('serviceWorker' in navigator) {
        navigator.serviceWorker.addEventListener('message', (event) => {
            if (event.data && event.data.varnelNotKept) {
                console.warn(`Ant: no offline play: ${event.data.varnelNotKept}`);
            }
        });
    }
} catch (error) {
    // No service workers for this page: varnelKeepOffline() says so.
}

window.varnelKeepOffline = (workerUrl) => {
    try {
        if (!window.isSecureContext || !('serviceWorker' in navigator)) {
            return;
        }
        // The worker compares the release's files with their digests: no HTTP cache for its own
        // scripts, so that a new release's are seen at once.
        navigator.serviceWorker.register(workerUrl, {updateViaCache: 'none'})
            .catch((error) => console.warn(`Ant: no offline play: ${error && error.message}`));
    } catch (error) {
        console.warn(`Ant: no offline play: ${error && error.message}`);
    }
};
