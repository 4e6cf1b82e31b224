// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page under strict Content Security Policies, as careful hosts send them: its scripts,
// styles, font, module and workers only from its own origin, no inline script but the page's one
// line that the README names by its hash, no inline style, no eval but WebAssembly's; and the
// same with Trusted Types required for every script's address. The game starts and plays, its
// windows take their look from the stylesheets, its service worker is registered, and the browser
// reports no violation.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const {describe, it, before, after} = require('node:test');
const {REPO, SITE, poll, launch, openPage} = require('./support');
const {host} = require('./host');
const {TEXTS, Player} = require('./player');

const texts = TEXTS.en;

// The hash of the page's one inline script, as a policy names it.
function inlineScriptHash() {
    const page = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
    const scripts = [...page.matchAll(/<script>([^<]*)<\/script>/g)];
    assert.equal(scripts.length, 1, 'the page has not one inline script');
    return `'sha256-${crypto.createHash('sha256').update(scripts[0][1]).digest('base64')}'`;
}

const STRICT = (hash) => `default-src 'self'; script-src 'self' 'wasm-unsafe-eval' ${hash}; ` +
    "style-src 'self'; object-src 'none'; base-uri 'none'";
const POLICIES = [
    {name: 'a strict Content Security Policy', policy: STRICT},
    {
        name: 'a strict policy that requires Trusted Types',
        policy: (hash) => `${STRICT(hash)}; require-trusted-types-for 'script'; trusted-types varnel`,
    },
];

describe('strict Content Security Policies', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('names the page\'s inline script by its hash in the README', () => {
        const readme = fs.readFileSync(path.join(REPO, 'README.md'), 'utf8');
        assert.ok(readme.includes(inlineScriptHash()),
                  `the README does not give the page's script's hash ${inlineScriptHash()}`);
    });

    for (const {name, policy} of POLICIES) {
        it(`lets the game start and play, with no violation: ${name}`, async () => {
            const server = await host(SITE, {
                headers: {'Content-Security-Policy': policy(inlineScriptHash())},
            });
            const page = await openPage(browser, 'about:blank', {locale: texts.locale});
            try {
                await page.addInitScript(() => {
                    window.violations = [];
                    document.addEventListener('securitypolicyviolation', (event) =>
                        window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
                });
                const response = await page.goto(server.url);
                assert.equal(response.headers()['content-security-policy'],
                             policy(inlineScriptHash()));
                const player = await new Player(page, texts).arrive();
                // The windows' look is the stylesheet's.
                assert.deepEqual(await player.button('start').evaluate((button) => {
                    const style = getComputedStyle(button);
                    return [style.position, style.boxSizing];
                }), ['absolute', 'border-box']);
                assert.equal(await player.canvas.evaluate((canvas) =>
                    getComputedStyle(canvas).touchAction), 'none');
                await player.startGame();
                await poll('the service worker', 30, () => page.evaluate(async () =>
                    (await navigator.serviceWorker.getRegistration())?.active !== undefined));
                assert.deepEqual(await page.evaluate(() => window.violations), []);
            } finally {
                await page.context().close();
                await server.close();
            }
        });
    }
});
