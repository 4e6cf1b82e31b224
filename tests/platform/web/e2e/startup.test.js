// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Every way the game can fail to start or stop running shows one clear message, in the page and
// in the console, never a blank or frozen page; the end of the game offers to play again.
// What the real build can be made to show (a host without the two headers where the page cannot
// add them, a browser without WebAssembly) runs on the real site; the rest on the page shell
// beside a stand-in program.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const url = require('node:url');
const {describe, it, before, after} = require('node:test');
const {SITE, poll, serve, launch, openPage, fixtureSite} = require('./support');

// The page's text as one line, as the console has it.
const oneLine = (text) => text.replace(/\s+/g, ' ');

const FAILURES = [
    // Without the two headers the page's service worker adds them (offline.test.js); where it
    // cannot, the page says what to do.
    {
        name: 'served without the cross-origin isolation headers, the service worker refused',
        site: () => SITE, isolation: false, context: {serviceWorkers: 'block'},
        says: /not served with the headers "Cross-Origin-Opener-Policy: same-origin" and "Cross-Origin-Embedder-Policy: require-corp".*refused the page's service worker.*open it in a normal window, or serve it with the headers/,
    },
    {
        name: 'served without the headers to a Japanese browser without service workers',
        site: () => SITE, isolation: false, locale: 'ja-JP',
        init: () => delete Navigator.prototype.serviceWorker,
        says: /ゲームを開始できません。.*Cross-Origin-Embedder-Policy: require-corp.*Service Worker がありません。/,
    },
    {
        name: 'opened as a file',
        site: () => SITE, file: true,
        says: /not served with the headers.*opened as a file: put its folder on a web server/,
    },
    {
        name: 'a browser without WebAssembly',
        site: () => SITE, init: () => delete window.WebAssembly,
        says: /cannot run the game: it has no WebAssembly/,
    },
    {
        name: 'the font not found',
        site: () => fixtureSite('exits.js', {font: false}),
        says: /its font \(dialog-font\.woff2\) could not be loaded/,
    },
    {
        name: 'the program not found',
        site: () => fixtureSite(null),
        says: /its program could not be loaded\..*varnel\.js was not found/,
    },
    {
        name: 'the program failing to instantiate',
        site: () => fixtureSite('rejects.js'),
        says: /its program could not be loaded\..*expected magic word/,
    },
    {
        name: 'an exception escaping the running program',
        site: () => fixtureSite('escapes.js'), query: '?report', started: true,
        says: /stopped because of an error\..*std::runtime_error escaped the program/,
    },
    {
        name: 'a JavaScript error that nothing catches',
        site: () => fixtureSite('escapes.js'), query: '?throw', started: true,
        says: /stopped because of an error\..*nothing caught this/,
    },
];

// What the server sends for each kind of file the page loads: the type a browser insists on
// (a module compiles as it streams only as application/wasm), and the two headers.
const TYPES = [
    ['', 'text/html; charset=utf-8'],
    ['boot.js', 'text/javascript; charset=utf-8'],
    ['varnel.js', 'text/javascript; charset=utf-8'],
    ['varnel.wasm', 'application/wasm'],
    ['dialog-font.woff2', 'font/woff2'],
    ['page.css', 'text/css; charset=utf-8'],
];

describe('serving the game', () => {
    for (const isolation of [true, false]) {
        it(`sends each file with its type, ${isolation ? 'with' : 'without'} the two headers`,
           async () => {
               const server = await serve(SITE, {isolation});
               try {
                   for (const [name, type] of TYPES) {
                       const response = await fetch(server.url + name);
                       assert.equal(response.status, 200, name);
                       assert.equal(response.headers.get('content-type'), type, name);
                       const headers = [response.headers.get('cross-origin-opener-policy'),
                                        response.headers.get('cross-origin-embedder-policy')];
                       assert.deepEqual(headers, isolation ? ['same-origin', 'require-corp'] :
                                                             [null, null], name);
                       await response.arrayBuffer();
                   }
               } finally {
                   await server.close();
               }
           });
    }
});

describe('starting the game', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const failure of FAILURES) {
        it(`says so clearly: ${failure.name}`, async () => {
            const folder = failure.site();
            const server = await serve(folder, {isolation: failure.isolation !== false});
            const context = await browser.newContext({locale: failure.locale || 'en-US',
                                                      ...failure.context});
            try {
                if (failure.init) {
                    await context.addInitScript(failure.init);
                }
                const page = await context.newPage();
                const logged = [];
                page.on('console', (message) => logged.push([message.type(), message.text()]));
                await page.goto(failure.file ? url.pathToFileURL(`${folder}/index.html`).href
                                             : server.url + (failure.query || ''));
                if (failure.started) {
                    // The program runs, with its window up, until it fails.
                    await page.getByRole('button', {name: 'Fail'}).click({timeout: 60_000});
                }
                const alert = page.getByRole('alert');
                await poll(`the message ${failure.says}`, 30,
                           async () => failure.says.test(oneLine(await alert.innerText())));
                assert.ok(await alert.isVisible(), 'the message is not visible');
                const said = logged.filter(([type, text]) =>
                    type === 'error' && failure.says.test(text));
                assert.equal(said.length, 1, `the console said ${JSON.stringify(logged)}`);
                assert.equal(await page.getByRole('dialog').count(), 0,
                             'a window of the program is still shown beside the message');
            } finally {
                await context.close();
                await server.close();
                if (folder !== SITE) {
                    fs.rmSync(folder, {recursive: true});
                }
            }
        });
    }

    it('says that the game has ended, with its status, and plays again', async () => {
        const folder = fixtureSite('exits.js');
        const server = await serve(folder);
        const page = await openPage(browser, server.url, {locale: 'en-US'});
        try {
            await page.getByRole('button', {name: 'Exit'}).click();
            const ended = page.getByRole('status');
            await poll('the end of the game', 30,
                       async () => /The game has ended\..*status: 3/.test(oneLine(await ended.innerText())));
            assert.equal(await page.getByRole('dialog').count(), 0, 'the window stayed');
            const again = page.getByRole('button', {name: 'Play again'});
            assert.ok(await again.evaluate((button) => button === document.activeElement),
                      'the play-again button does not have the focus');
            await again.press('Enter');
            await page.getByRole('button', {name: 'Exit'}).waitFor();
            assert.ok(await ended.isHidden(), 'the end is still shown over the new game');
        } finally {
            await page.context().close();
            await server.close();
            fs.rmSync(folder, {recursive: true});
        }
    });
});
