// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's service worker: the game starts from a host that sends no isolation headers after
// one reload that the page makes itself, opens and is won with the network gone, and a new
// release served over an old one replaces it whole.
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {describe, it, before, after} = require('node:test');
const {REPO, SITE, poll, serve, launch} = require('./support');
const {TEXTS, APP_TITLE, Player} = require('./player');

const texts = TEXTS.en;

// A page in a context of its own that counts the page's loads.
async function visit(browser, url) {
    const context = await browser.newContext({locale: texts.locale});
    const page = await context.newPage();
    page.loads = 0;
    page.on('framenavigated', (frame) => {
        if (frame === page.mainFrame()) {
            page.loads++;
        }
    });
    await page.goto(url);
    return page;
}

// A whole game to the closing box.
async function win(page) {
    const player = await new Player(page, texts).arrive();
    assert.equal(await page.evaluate(() => window.crossOriginIsolated), true,
                 'the page is not cross-origin isolated');
    await player.startGame();
    await player.killEveryAnt();
    const box = page.getByRole('alertdialog', {name: APP_TITLE, exact: true});
    await poll('the closing box', 10, () => box.isVisible());
    assert.match(await box.innerText(), new RegExp(texts.closing));
    await box.getByRole('button', {name: 'OK', exact: true}).click();
    await poll('the closing box to go', 10, async () => !(await box.count()));
    await player.expectButtons({start: true, stop: false, exit: true}, 'after the game');
}

// The names of the worker's caches, once it is active and has claimed the page.
function keptReleases(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const active = registration && registration.active;
        return active && active.state === 'activated' && navigator.serviceWorker.controller ?
            (await caches.keys()).join(' ') : '';
    });
}

// The version line of the About box, opened through the system menu.
async function aboutVersion(page) {
    const player = await new Player(page, texts).arrive();
    await player.dialog.locator('[aria-haspopup="menu"]').click();
    await page.getByRole('menu').getByRole('menuitem', {name: texts.aboutItem}).click();
    const about = page.getByRole('dialog', {name: texts.about, exact: true});
    await poll('the About box', 10, () => about.isVisible());
    const version = /Version \S+/.exec(await about.innerText());
    await page.keyboard.press('Escape');
    await poll('the About box to go', 10, async () => !(await about.count()));
    return version && version[0];
}

// Another release of the same build: the site copied, the program's version line changed in
// its module (to a line of the same length) and the release's file list written again as the
// build writes it.
function laterRelease(version, line) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-release-'));
    for (const name of fs.readdirSync(SITE)) {
        fs.copyFileSync(path.join(SITE, name), path.join(folder, name));
    }
    const module = fs.readFileSync(path.join(folder, 'varnel.wasm'));
    const old = Buffer.from('Varnel Version 1.0');
    assert.equal(line.length, old.length);
    let changed = 0;
    for (let at = module.indexOf(old); at >= 0; at = module.indexOf(old, at + 1)) {
        module.write(line, at, 'latin1');
        changed++;
    }
    assert.ok(changed > 0, `no "${old}" in varnel.wasm`);
    fs.writeFileSync(path.join(folder, 'varnel.wasm'), module);
    childProcess.execFileSync('cmake', [`-DSITE=${folder}`, `-DVERSION=${version}`, '-P',
                                        path.join(REPO, 'platform', 'web', 'ReleaseList.cmake')]);
    return folder;
}

describe('the page from any host, offline', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('starts without the isolation headers after one reload of its own, and is won',
       async () => {
           const server = await serve(SITE, {isolation: false});
           const page = await visit(browser, server.url);
           try {
               await win(page);
               assert.equal(page.loads, 2, `the page was loaded ${page.loads} times, not twice`);
               // From now on the worker answers the first load.
               await page.reload();
               await new Player(page, texts).arrive();
               assert.equal(await page.evaluate(() => window.crossOriginIsolated), true);
               assert.equal(page.loads, 3, 'the page reloaded itself again');
           } finally {
               await page.context().close();
               await server.close();
           }
       });

    it('opens and is won with the network gone, once it has been loaded', async () => {
        const server = await serve(SITE);
        const page = await visit(browser, server.url);
        try {
            await new Player(page, texts).arrive();
            await poll('the site kept for offline play', 60, () => keptReleases(page));
            // No network for the browser, and no server either.
            await page.context().setOffline(true);
            await server.close();
            await page.reload();
            await win(page);
        } finally {
            await page.context().close();
            await server.close();
        }
    });

    it('replaces an old release with a new one whole', async () => {
        const newer = laterRelease('9.9.0.0', 'Varnel Version 9.9');
        let server = await serve(SITE);
        const page = await visit(browser, server.url);
        try {
            const first = await poll('the first release kept', 60, () => keptReleases(page));
            assert.match(first, /^varnel-\S+$/, `the caches are ${first}`);
            assert.equal(await aboutVersion(page), 'Version 1.0');

            // The new release at the same address: the page's next load finds it, the one after
            // is the new one, and nothing of the old one is kept.
            await server.close();
            server = await serve(newer, {port: new URL(server.url).port});
            await page.reload();
            await poll('the new release kept alone', 60,
                       async () => /^varnel-9\.9\.0\.0-\S+$/.test(await keptReleases(page)));
            await page.reload();
            assert.equal(await aboutVersion(page), 'Version 9.9');
            const served = await page.evaluate(async (names) => {
                const digests = {};
                for (const name of names) {
                    const body = await (await fetch(name)).arrayBuffer();
                    digests[name] = Array.from(new Uint8Array(await crypto.subtle.digest(
                        'SHA-256', body)), (b) => b.toString(16).padStart(2, '0')).join('');
                }
                return digests;
            }, fs.readdirSync(newer));
            for (const [name, digest] of Object.entries(served)) {
                const wanted = crypto.createHash('sha256')
                    .update(fs.readFileSync(path.join(newer, name))).digest('hex');
                assert.equal(digest, wanted, `${name} is not the new release's`);
            }
        } finally {
            await page.context().close();
            await server.close();
            fs.rmSync(newer, {recursive: true});
        }
    });
});
