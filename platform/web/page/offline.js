// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Registers the page's service worker (sw.js), which keeps the game's files for playing without a
// network. The game never waits for it: boot.js calls varnelKeepOffline() once the game has
// started, so that the worker's download of the release comes after the game's own, and where a
// browser has no service workers or refuses them (a private window, a frame of another site's
// page) the game simply plays online.
'use strict';

window.varnelKeepOffline = () => {
    if (!window.isSecureContext || !('serviceWorker' in navigator)) {
        return;
    }
    // The worker compares the release's files with their digests: no HTTP cache for its own
    // scripts, so that a new release's are seen at once.
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
        .catch((error) => console.warn(`Ant: no offline play: ${error && error.message}`));
};
