// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Every way the game can fail to start or stop running shows one clear message, in the page and
// in the console, never a blank or frozen page; the end of the game offers to play again.
// What the real build can be made to show (a page opened from disk, a browser without
// WebAssembly) runs on the real site; the rest on the page shell beside a stand-in program.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const url = require('node:url');
const {describe, it, before, after} = require('node:test');
const {SITE, poll, serve, launch, openPage, fixtureSite} = require('./support');

// The page's text as one line, as the console has it.
const oneLine = (text) => text.replace(/\s+/g, ' ');

const FAILURES = [
    {
        name: 'opened as a file',
        site: () => SITE, file: true,
        says: /could not be loaded\..*opened as a file: put its folder on a web server/,
    },
    {
        name: 'a browser without WebAssembly',
        site: () => SITE, init: () => delete window.WebAssembly,
        says: /cannot run the game: it has no WebAssembly/,
    },
    {
        name: 'a Japanese browser without WebAssembly',
        site: () => SITE, init: () => delete window.WebAssembly, locale: 'ja-JP',
        says: /このブラウザーではゲームを実行できません。WebAssembly がありません。/,
    },
    {
        name: 'the font not found',
        site: () => fixtureSite('exits.js', {font: false}),
        says: /its font could not be loaded\..*dialog-font-en-US\.woff2/,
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
// (a module compiles as it streams only as application/wasm), as plain files: no isolation.
const TYPES = [
    ['', 'text/html; charset=utf-8'],
    ['boot.js', 'text/javascript; charset=utf-8'],
    ['varnel.js', 'text/javascript; charset=utf-8'],
    ['varnel.wasm', 'application/wasm'],
    ['dialog-font-ja-JP.woff2', 'font/woff2'],
    ['text-font-ko-KR.woff2', 'font/woff2'],
    ['languages.js', 'text/javascript; charset=utf-8'],
    ['page.css', 'text/css; charset=utf-8'],
];

describe('serving the game', () => {
    it('sends each file with its type and no isolation headers', async () => {
        const server = await serve(SITE);
        try {
            for (const [name, type] of TYPES) {
                const response = await fetch(server.url + name);
                assert.equal(response.status, 200, name);
                assert.equal(response.headers.get('content-type'), type, name);
                for (const header of ['cross-origin-opener-policy', 'cross-origin-embedder-policy',
                                      'cross-origin-resource-policy']) {
                    assert.equal(response.headers.get(header), null, `${name}: ${header}`);
                }
                await response.arrayBuffer();
            }
        } finally {
            await server.close();
        }
    });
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
            const server = await serve(folder);
            const context = await browser.newContext({locale: failure.locale || 'en-US'});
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
