// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page under a strict Content Security Policy, as a careful host sends it: its scripts, styles,
// font, module and workers only from its own origin, no inline script or style, no eval but
// WebAssembly's. The game starts, its windows take their look from the stylesheets, and the
// browser reports no violation.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {describe, it, before, after} = require('node:test');
const {SITE, serve, launch, openPage} = require('./support');
const {TEXTS, Player} = require('./player');

const texts = TEXTS.en;
const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
    "object-src 'none'; base-uri 'none'";

describe('a strict Content Security Policy', () => {
    let folder, server, browser;
    before(async () => {
        // The site as built, its page carrying the policy.
        folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-csp-'));
        fs.cpSync(SITE, folder, {recursive: true});
        const page = path.join(folder, 'index.html');
        fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(
            '<meta charset="utf-8">',
            `<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="${POLICY}">`));
        server = await serve(folder);
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        await server?.close();
        fs.rmSync(folder, {recursive: true, force: true});
    });

    it('lets the game start and play, with no violation', async () => {
        const page = await openPage(browser, 'about:blank', {locale: texts.locale});
        try {
            await page.addInitScript(() => {
                window.violations = [];
                document.addEventListener('securitypolicyviolation', (event) =>
                    window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
            });
            await page.goto(server.url);
            const player = await new Player(page, texts).arrive();
            assert.equal(await page.evaluate(() =>
                document.querySelector('meta[http-equiv="Content-Security-Policy"]') !== null),
                         true, 'the page carries no policy');
            // The windows' look is the stylesheet's.
            assert.deepEqual(await player.button('start').evaluate((button) => {
                const style = getComputedStyle(button);
                return [style.position, style.boxSizing];
            }), ['absolute', 'border-box']);
            assert.equal(await player.canvas.evaluate((canvas) =>
                getComputedStyle(canvas).touchAction), 'none');
            await player.startGame();
            assert.deepEqual(await page.evaluate(() => window.violations), []);
        } finally {
            await page.context().close();
        }
    });
});
