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
const {SITE, poll, serve, launch, openPage, fixtureSite, siteCopy, addPolicy} =
    require('./support');

// The page's text as one line, as the console has it.
const oneLine = (text) => text.replace(/\s+/g, ' ');

// The live regions that Chromium's accessibility tree has (a screen reader reads out what
// changes in them), polite ones first.
async function liveRegions(cdp) {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const live = (node) => node.properties?.find((property) => property.name === 'live')?.value.value;
    return nodes.filter((node) => !node.ignored && live(node))
        .sort((a, b) => (live(a) === 'polite' ? 0 : 1) - (live(b) === 'polite' ? 0 : 1));
}

// The page's script allowed, as the README says, but not WebAssembly.
const NO_WASM_POLICY = "script-src 'self'";

const FAILURES = [
    {
        name: 'opened as a file',
        site: () => SITE, file: true,
        says: /opened as a file, and browsers load no program from files: put its folder on a web server/,
    },
    {
        name: 'WebAssembly turned off by a security setting',
        site: () => SITE, init: () => delete window.WebAssembly,
        says: /security setting of this browser has turned off WebAssembly.*Allow this site as an exception/,
    },
    {
        name: 'WebAssembly turned off by a security setting, in Japanese',
        site: () => SITE, init: () => delete window.WebAssembly, locale: 'ja-JP',
        says: /セキュリティ設定で、ゲームに必要な WebAssembly がオフになっています。このサイトを例外として許可し/,
    },
    {
        name: 'a browser too old for WebAssembly',
        site: () => SITE,
        init: () => {
            delete window.WebAssembly;
            delete window.structuredClone;
        },
        says: /too old to run the game: it has no WebAssembly\. Update it/,
    },
    {
        name: 'a policy that does not allow WebAssembly',
        site: () => siteCopy((folder) => addPolicy(folder, NO_WASM_POLICY)),
        says: /policy does not let the game run its WebAssembly\. The site must add 'wasm-unsafe-eval'/,
    },
    {
        name: 'a policy that requires Trusted Types but not the page\'s',
        site: () => siteCopy((folder) => addPolicy(
            folder, "require-trusted-types-for 'script'; trusted-types host-policy")),
        says: /does not allow the game's own policy\. The site must add varnel to trusted-types/,
    },
    {
        name: 'the font not found',
        site: () => fixtureSite('exits.js', {font: false}),
        says: /its font could not be loaded\. Check the connection.*dialog-font-en-US\.woff2/,
    },
    {
        name: 'the program not found',
        site: () => fixtureSite(null),
        says: /its program could not be loaded\..*varnel\.js was not found/,
    },
    {
        name: 'the module not found',
        site: () => siteCopy((folder) => fs.rmSync(`${folder}/varnel.wasm`)),
        says: /its program could not be loaded\. Check the connection and reload the page/,
    },
    {
        name: 'the program failing to instantiate',
        site: () => fixtureSite('rejects.js'),
        says: /its program could not be loaded\..*expected magic word/,
    },
    {
        name: 'an exception escaping the running program',
        site: () => fixtureSite('escapes.js'), query: '?report', started: true,
        says: /stopped because of an error\. Reload the page.*std::runtime_error escaped the program/,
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

    it('says that the game has ended, with its status, to a screen reader too, and plays again',
       async () => {
           const folder = fixtureSite('exits.js');
           const server = await serve(folder);
           const page = await openPage(browser, server.url, {locale: 'en-US'});
           try {
               // The page's live region is in Chromium's accessibility tree while the game runs,
               // so that what comes into it is read out.
               const cdp = await page.context().newCDPSession(page);
               await page.getByRole('button', {name: 'Exit'}).waitFor();
               const region = (await liveRegions(cdp))[0];
               assert.ok(region, 'no live region while the game runs');

               await page.getByRole('button', {name: 'Exit'}).click();
               const ended = page.getByRole('status');
               await poll('the end of the game', 30,
                          async () => /The game has ended\..*status: 3/.test(oneLine(await ended.innerText())));
               assert.equal(await page.getByRole('dialog').count(), 0, 'the window stayed');
               const {nodes} = await cdp.send('Accessibility.getFullAXTree');
               const byId = new Map(nodes.map((node) => [node.nodeId, node]));
               const within = (node, ancestor) => node && (node.nodeId === ancestor.nodeId ||
                                                          within(byId.get(node.parentId), ancestor));
               const said = nodes.filter((node) => node.role?.value === 'StaticText' &&
                                                   within(node, region));
               assert.deepEqual(said.map((node) => node.name.value).slice(1, 3),
                                ['The game has ended.', 'The program ended with status: 3'],
                                'the region read out');
               // The button that takes the focus says it too.
               const focused = nodes.filter((node) => node.role.value !== 'RootWebArea' &&
                   node.properties?.some((property) => property.name === 'focused' &&
                                                       property.value.value));
               assert.deepEqual(focused.map((node) => [node.role.value, node.name.value,
                                                       node.description?.value]),
                                [['button', 'Play again',
                                  'The game has ended. The program ended with status: 3']]);

               await page.keyboard.press('Enter');
               await page.getByRole('button', {name: 'Exit'}).waitFor();
               assert.equal(oneLine(await ended.innerText()).trim(), '',
                            'the end is still said over the new game');
           } finally {
               await page.context().close();
               await server.close();
               fs.rmSync(folder, {recursive: true});
           }
       });
});

describe('the start\'s downloads', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('begins the fonts and the module from the page\'s head, the module compiled as it streams',
       async () => {
           const server = await serve(SITE);
           const context = await browser.newContext({locale: 'ja-JP', serviceWorkers: 'block'});
           try {
               // Each module compiled, by the type of the response it streamed from.
               await context.addInitScript(() => {
                   window.compiled = [];
                   const compileStreaming = WebAssembly.compileStreaming;
                   WebAssembly.compileStreaming = (source) => Promise.resolve(source).then(
                       (response) => compileStreaming.call(WebAssembly, response).then((module) => {
                           window.compiled.push(response.headers.get('Content-Type'));
                           return module;
                       }));
               });
               const page = await context.newPage();
               const fetched = new Set();
               page.on('requestfinished', (request) => fetched.add(request.url().replace(/.*\//, '')));
               // The page's start script held back until the fonts are in and the module is
               // compiled: only what the head began can have got them there.
               let compiledBeforeStart = null;
               await page.route('**/boot.js', async (route) => {
                   compiledBeforeStart = await poll('the font and the compiled module', 30,
                       async () => fetched.has('dialog-font-ja-JP.woff2') &&
                                   (await page.evaluate(() => window.compiled))[0]);
                   await route.continue();
               });
               await page.goto(server.url);
               await page.getByRole('button', {name: '開始', exact: true}).waitFor({timeout: 60_000});
               assert.equal(compiledBeforeStart, 'application/wasm');
               assert.deepEqual(await page.evaluate(() => window.compiled), ['application/wasm'],
                                'the module was compiled more than once');
           } finally {
               await context.close();
               await server.close();
           }
       });
});
