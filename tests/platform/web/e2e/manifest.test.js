// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page as an app: its manifest names it, shows it standalone in the page's colour and gives
// the icons at the sizes it says, and Chromium finds nothing that keeps it from being installed.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {describe, it} = require('node:test');
const {chromium} = require('playwright-core');
const {SITE, poll, serve} = require('./support');
const {TEXTS, Player} = require('./player');

describe('the page as an installable app', () => {
    it('has a manifest of JSON with its icons at the sizes it names', () => {
        const page = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
        const link = /<link rel="manifest" href="([^"]+)">/.exec(page);
        assert.ok(link, 'index.html links no manifest');
        const manifest = JSON.parse(fs.readFileSync(path.join(SITE, link[1]), 'utf8'));
        assert.equal(manifest.name, 'Ant');
        assert.equal(manifest.short_name, 'Ant');
        assert.equal(manifest.display, 'standalone');
        const theme = /<meta name="theme-color" content="([^"]+)">/.exec(page);
        assert.ok(theme, 'index.html gives no theme colour');
        assert.equal(manifest.theme_color, theme[1]);
        const sizes = [];
        for (const icon of manifest.icons) {
            assert.equal(icon.type, 'image/png', `${icon.src} is not said to be a PNG`);
            const image = decodePngFile(path.join(SITE, icon.src));
            assert.equal(`${image.width}x${image.height}`, icon.sizes, `${icon.src}'s size`);
            sizes.push(icon.sizes);
        }
        assert.deepEqual(sizes.sort(), ['192x192', '512x512']);
    });

    it('is installable, as Chromium says', async () => {
        const server = await serve();
        // Chromium installs nothing from a private profile: a profile on disk, for this test.
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-profile-'));
        const context = await chromium.launchPersistentContext(profile, {
            executablePath: '/usr/bin/chromium', headless: true, locale: TEXTS.en.locale,
            args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
                   '--disable-background-networking', '--disable-component-update',
                   '--disable-sync'],
        });
        try {
            const page = context.pages()[0] || await context.newPage();
            await page.goto(server.url);
            await new Player(page, TEXTS.en).arrive();
            const cdp = await context.newCDPSession(page);
            const manifest = await cdp.send('Page.getAppManifest');
            assert.deepEqual(manifest.errors, [], 'the manifest has errors');
            let errors;
            await poll('nothing to keep the page from being installed', 60, async () => {
                ({installabilityErrors: errors} = await cdp.send('Page.getInstallabilityErrors'));
                return errors.length === 0;
            }).catch((error) => {
                throw new Error(`${error.message}: ${JSON.stringify(errors)}`);
            });
        } finally {
            await context.close();
            await server.close();
            fs.rmSync(profile, {recursive: true, force: true});
        }
    });
});

// The image's size, from a PNG that a browser reads (any colour type and depth: the header only).
function decodePngFile(file) {
    const bytes = fs.readFileSync(file);
    assert.equal(bytes.toString('latin1', 1, 4), 'PNG', `${file} is not a PNG`);
    assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
    return {width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20)};
}
