// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game speaks the browser's language where it has it, and Japanese where it has none; the
// page's root says which, for a screen reader's voice and the browser's fonts.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const {poll, servedSite} = require('./support');
const {TEXTS, Player} = require('./player');

const LOCALES = [
    {locale: 'en-US', language: 'en'},
    {locale: 'ja-JP', language: 'ja'},
    {locale: 'en-GB', language: 'en'},
    {locale: 'fr-FR', language: 'ja'},
];

describe('the language', () => {
    const site = servedSite();

    for (const {locale, language} of LOCALES) {
        it(`is ${language} in a browser for ${locale}`, async () => {
            const texts = TEXTS[language];
            const page = await site.open({locale});
            try {
                const player = await new Player(page, texts).arrive();
                assert.equal(await page.evaluate(() => document.documentElement.lang), language);
                for (const name of ['start', 'stop', 'exit']) {
                    assert.equal(await player.button(name).count(), 1, `no button "${texts[name]}"`);
                }
                assert.ok(await player.dialog.getByText(texts.label, {exact: true}).isVisible(),
                          `no label "${texts.label}"`);
                assert.equal(
                    await player.dialog.getByRole('button', {name: texts.close}).count(), 1,
                    `no close box named ${texts.close}`);
                await player.dialog.locator('[aria-haspopup="menu"]').click();
                const about = page.getByRole('menuitem', {name: texts.aboutItem});
                await poll(`the menu item ${texts.aboutItem}`, 10, () => about.isVisible());
                await about.click();
                await poll(`the About box "${texts.about}"`, 10, () => page.getByRole('dialog', {
                    name: texts.about, exact: true}).isVisible());
            } finally {
                await page.context().close();
            }
        });
    }
});
