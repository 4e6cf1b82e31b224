// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's service worker, for offline play: once loaded, the game opens and is won with the
// network gone; a new release served over an old one replaces it whole; a new release that fails
// to download (a file missing, a file not the one it names) leaves the game playing and the last
// whole release kept; the worker answers the release's own files only, so that another page of
// the host in the game's folder keeps its own answers; two copies of the game on one origin keep
// a release each; a host that redirects the page to its folder is played again online and
// offline; a host that changes the page's bytes never keeps the player on an old release; a
// release that the browser drops is kept again.
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {describe, it, before, after} = require('node:test');
const {REPO, SITE, poll, serve, launch} = require('./support');
const {host} = require('./host');
const {TEXTS, Player} = require('./player');

const texts = TEXTS.en;

// A page in a context of its own, whose service workers' versions are watched through the
// browser's own view of them: page.workerVersions, each version's states as they came.
async function visit(browser, url) {
    const context = await browser.newContext({locale: texts.locale});
    const page = await context.newPage();
    page.consoleLines = [];
    page.on('console', (message) => page.consoleLines.push(message.text()));
    page.workerVersions = new Map();
    const cdp = await context.newCDPSession(page);
    cdp.on('ServiceWorker.workerVersionUpdated', ({versions}) => {
        for (const version of versions) {
            const states = page.workerVersions.get(version.versionId) || [];
            if (states.at(-1) !== version.status) {
                states.push(version.status);
            }
            page.workerVersions.set(version.versionId, states);
        }
    });
    await cdp.send('ServiceWorker.enable');
    await page.goto(url);
    return page;
}

// Waits until one more of the page's service workers has failed to install, as the browser
// tells it: dropped without ever having been installed.
async function failedInstalls(page) {
    return [...page.workerVersions.values()].filter((states) =>
        states.includes('installing') && states.at(-1) === 'redundant' &&
        !states.includes('installed')).length;
}

// The names of every cache of the origin, sorted, once the worker of the page's folder is
// active; '' before.
function keptReleases(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const active = registration && registration.active;
        return active && active.state === 'activated' ?
            (await caches.keys()).sort().join(' | ') : '';
    });
}

// How many files the cache of the page's folder holds, once its worker is active.
function keptFiles(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const names = (await caches.keys()).filter((name) =>
            name.startsWith(`varnel ${new URL(registration.scope).pathname} `));
        return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    });
}

// How many files of a release of the site (as its release.js names them) the worker keeps for the
// player: all but the fonts of the languages other than the player's (en-US).
const RELEASE_FILES = () => Array.from(
    fs.readFileSync(path.join(SITE, 'release.js'), 'utf8').matchAll(/name: '([^']+)'/g),
    ([, name]) => name).filter((name) => !/-font-.*\.woff2$/.test(name) ||
                                         name.endsWith(`-font-${texts.locale}.woff2`)).length;

// The page loaded again with the host gone and the browser offline.
async function reloadOffline(page, server) {
    await page.context().setOffline(true);
    await server.close();
    await page.reload();
}

// A game starts in the page.
const startsGame = (page) => new Player(page, texts).arrive().then((player) => player.startGame());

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

function copySite(folder) {
    fs.mkdirSync(folder, {recursive: true});
    for (const name of fs.readdirSync(SITE)) {
        fs.copyFileSync(path.join(SITE, name), path.join(folder, name));
    }
    return folder;
}

const tempFolder = () => fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-release-'));

// A host's site whose home page links to the game in each of `games`, folders filled by `fill`.
function hostSite(games) {
    const root = tempFolder();
    fs.writeFileSync(path.join(root, 'index.html'), '<!DOCTYPE html><title>Home</title>' +
                     Object.keys(games).map((name) => `<a href="${name}/">${name}</a>`).join(''));
    for (const [name, fill] of Object.entries(games)) {
        fill(path.join(root, name));
    }
    return root;
}

// Another release of the same build in `folder`: the site copied, the program's version line
// changed in its module (to a line of the same length) and the release's file list written again
// as the build writes it.
function laterRelease(version, line, folder = tempFolder()) {
    copySite(folder);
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

// The cache of a release of the game in the folder `folder` of the host.
const releaseCache = (folder, version) =>
    new RegExp(`^varnel ${folder.replace(/[/.]/g, '\\$&')} ${version.replace(/\./g, '\\.')}-` +
               '[0-9a-f]{16}$');

// A new release whose upload went wrong halfway, and the version that the host then serves.
const BROKEN = [
    {
        name: 'a file of it missing', online: 'Version 9.9',
        spoil: (folder) => fs.rmSync(path.join(folder, 'varnel-512.png')),
    },
    {
        name: 'a file of it not the one it names', online: 'Version 1.0',
        spoil: (folder) => fs.copyFileSync(path.join(SITE, 'varnel.wasm'),
                                           path.join(folder, 'varnel.wasm')),
    },
];

describe('the page offline', () => {
    let browser;
    const folders = [];
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        for (const folder of folders) {
            fs.rmSync(folder, {recursive: true, force: true});
        }
    });

    it('opens and is won with the network gone, once it has been loaded', async () => {
        const server = await serve(SITE);
        const page = await visit(browser, server.url);
        try {
            await new Player(page, texts).arrive();
            await poll('the site kept for offline play', 60, () => keptReleases(page));
            // No network for the browser, and no server either.
            await reloadOffline(page, server);
            await new Player(page, texts).arrive().then((player) => player.winGame());
        } finally {
            await page.context().close();
            await server.close();
        }
    });

    it('replaces an old release with a new one whole', async () => {
        const newer = laterRelease('9.9.0.0', 'Varnel Version 9.9');
        folders.push(newer);
        let server = await serve(SITE);
        const page = await visit(browser, server.url);
        try {
            const first = await poll('the first release kept', 60, () => keptReleases(page));
            assert.match(first, releaseCache('/', '1.0.0.1'));
            assert.equal(await aboutVersion(page), 'Version 1.0');

            // The new release at the same address: the page's next load finds it, the one after
            // is the new one, and nothing of the old one is kept.
            await server.close();
            server = await serve(newer, {port: new URL(server.url).port});
            await page.reload();
            await poll('the new release kept alone', 60, async () =>
                releaseCache('/', '9.9.0.0').test(await keptReleases(page)));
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
        }
    });

    for (const broken of BROKEN) {
        it(`plays what the host serves, and offline the last whole release, given a new release ` +
           `with ${broken.name}`,
           async () => {
               const newer = laterRelease('9.9.0.0', 'Varnel Version 9.9');
               folders.push(newer);
               broken.spoil(newer);

               // A first visit: the game plays from the network, and nothing is kept.
               let server = await serve(newer);
               let page = await visit(browser, server.url);
               try {
                   await startsGame(page);
                   await poll('the worker to fail to install', 60,
                              async () => await failedInstalls(page) === 1);
                   assert.deepEqual(await page.evaluate(() => caches.keys()), [],
                                    'a release was kept');
               } finally {
                   await page.context().close();
                   await server.close();
               }

               // A player of the old release: the new one is tried and dropped, and the old one
               // stays kept whole; online the game is what the host serves, offline the old
               // release.
               server = await serve(SITE);
               page = await visit(browser, server.url);
               try {
                   const first = await poll('the first release kept', 60,
                                            () => keptReleases(page));
                   await server.close();
                   server = await serve(newer, {port: new URL(server.url).port});
                   await page.reload();
                   await poll('the new release to fail to install', 60,
                              async () => await failedInstalls(page) === 1);
                   assert.equal(await keptReleases(page), first);
                   assert.equal(await aboutVersion(page), broken.online);
                   await reloadOffline(page, server);
                   assert.equal(await aboutVersion(page), 'Version 1.0');
                   await new Player(page, texts).startGame();
               } finally {
                   await page.context().close();
                   await server.close();
               }
           });
    }

    it('plays again, online and offline, from a host that redirects index.html to its folder',
       async () => {
           const game = await host(SITE, {redirectIndex: true});
           const page = await visit(browser, game.url);
           try {
               await new Player(page, texts).arrive();
               await poll('the release kept', 60, () => keptReleases(page));
               await page.reload();
               await startsGame(page);
               await reloadOffline(page, game);
               await startsGame(page);
           } finally {
               await page.context().close();
               await game.close();
           }
       });

    it('brings a new release to the player from a host that puts a snippet into the page',
       async () => {
           const newer = laterRelease('9.9.0.0', 'Varnel Version 9.9');
           folders.push(newer);
           const game = await host(SITE);
           const page = await visit(browser, game.url);
           try {
               const first = await poll('the first release kept', 60, () => keptReleases(page));
               // The host starts putting its snippet into every page, and the new release is
               // uploaded.
               game.habits.inject = '<script>window.hostSnippet = true;</script>';
               game.folder = newer;
               await page.reload();
               assert.equal(await aboutVersion(page), 'Version 9.9');
               assert.equal(await page.evaluate(() => window.hostSnippet), true);
               // The new release cannot be kept, as its page is not the release's: the page's
               // console says so, the old release stays kept for offline play, and the next visit
               // is the new release again.
               await poll('the new release to fail to install', 60,
                          async () => await failedInstalls(page) === 1);
               await poll('the reason in the console', 10, () => page.consoleLines.some((line) =>
                   /no offline play: release 9\.9\.0\.0: index\.html .*is not the file/.test(line)));
               assert.equal(await keptReleases(page), first);
               await page.reload();
               assert.equal(await aboutVersion(page), 'Version 9.9');
           } finally {
               await page.context().close();
               await game.close();
           }
       });

    it('keeps the release again once the browser has dropped it, and then plays offline',
       async () => {
           const game = await host(SITE);
           const page = await visit(browser, game.url);
           try {
               await new Player(page, texts).arrive();
               const first = await poll('the release kept', 60, () => keptReleases(page));
               await page.evaluate(async () => {
                   for (const name of await caches.keys()) {
                       await caches.delete(name);
                   }
               });
               await page.reload();
               await new Player(page, texts).arrive();
               await poll('the release kept again', 60, async () =>
                   await keptReleases(page) === first &&
                   await keptFiles(page) === RELEASE_FILES());
               await reloadOffline(page, game);
               await startsGame(page);
           } finally {
               await page.context().close();
               await game.close();
           }
       });

    it('answers only the release\'s files: another page in its folder keeps its own answers',
       async () => {
           // The host's site: the game in ant/, beside a page of the host's in the same folder,
           // which shows an image from another origin (as a page with ads or a video does), and
           // another folder's copy of the game from the first release's worker, whose cache is
           // named without its folder.
           const root = hostSite({ant: copySite});
           folders.push(root);
           const server = await serve(root);
           const other = new URL(server.url);
           other.hostname = 'localhost';
           fs.writeFileSync(path.join(root, 'ant', 'news.html'), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>News</title></head>
<body><p>News of the host</p><img alt="icon" src="${other.href}ant/varnel-192.png"></body></html>`);
           const page = await visit(browser, `${server.url}ant/news.html`);
           const answered = [];
           page.on('response', (response) =>
               answered.push([new URL(response.url()).pathname, response.fromServiceWorker()]));
           try {
               await page.evaluate(async () => {
                   const cache = async (name, file) => (await caches.open(name)).put(
                       file, new Response('kept by the first release'));
                   await cache('varnel-1.0.0.1-0123456789abcdef', '/ant/index.html');
                   await cache('varnel-1.0.0.1-fedcba9876543210', '/games/ant/index.html');
               });
               await page.goto(`${server.url}ant/`);
               await new Player(page, texts).arrive();
               const kept = await poll('the release kept', 60, () => keptReleases(page));
               const names = kept.split(' | ');
               assert.equal(names.length, 2, `the caches are ${kept}`);
               assert.match(names[0], releaseCache('/ant/', '1.0.0.1'));
               assert.equal(names[1], 'varnel-1.0.0.1-fedcba9876543210');

               answered.length = 0;
               await page.goto(`${server.url}ant/news.html`);
               await poll('the other origin\'s image', 10, () =>
                   page.getByRole('img', {name: 'icon'}).evaluate((image) => image.naturalWidth));
               assert.ok(await page.evaluate(() => navigator.serviceWorker.controller),
                         'the page is not in the worker\'s folder');
               assert.deepEqual(answered.filter(([, byWorker]) => byWorker), [],
                                'the worker answered the host\'s page');
               assert.ok(answered.some(([name]) => name === '/ant/news.html'));

               answered.length = 0;
               await page.goto(`${server.url}ant/`);
               await new Player(page, texts).arrive();
               assert.deepEqual(answered.find(([name]) => name === '/ant/'), ['/ant/', true],
                                'the game\'s page was not answered by the worker');
           } finally {
               await page.context().close();
               await server.close();
           }
       });

    it('keeps a release for each copy of the game on one origin', async () => {
        const root = hostSite({
            one: copySite,
            two: (folder) => laterRelease('9.9.0.0', 'Varnel Version 9.9', folder),
        });
        folders.push(root);
        const server = await serve(root);
        const page = await visit(browser, `${server.url}one/`);
        try {
            await new Player(page, texts).arrive();
            await poll('the first copy kept', 60, () => keptReleases(page));
            await page.goto(`${server.url}two/`);
            await new Player(page, texts).arrive();
            const kept = await poll('both copies kept', 60, async () => {
                const names = await keptReleases(page);
                return names.split(' | ').length === 2 && names;
            });
            const [one, two] = kept.split(' | ');
            assert.match(one, releaseCache('/one/', '1.0.0.1'));
            assert.match(two, releaseCache('/two/', '9.9.0.0'));

            await page.context().setOffline(true);
            await server.close();
            for (const [folder, version] of [['one', 'Version 1.0'], ['two', 'Version 9.9']]) {
                await page.goto(`${server.url}${folder}/`);
                assert.equal(await aboutVersion(page), version, `the copy in ${folder}/`);
            }
        } finally {
            await page.context().close();
            await server.close();
        }
    });
});
