// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game speaks the browser's language where it has it, and English where it has none; the
// page's root says which, for a screen reader's voice and the browser's fonts. Each language's
// texts come from its PO file, and every character that the page shows has a glyph in the fonts
// that the page loaded for that language, the only fonts it loads: no box for a missing glyph,
// no face of the system's.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {describe, it} = require('node:test');
const {SITE, poll, servedSite} = require('./support');
const {Player} = require('./player');
const {coverage} = require('./fonts');

const PO = path.join(__dirname, '..', '..', '..', '..', 'po');

// Each browser locale, the game's language that it gets (its PO file; none for English, the
// template's) and the page's root language.
const LOCALES = [
    {locale: 'en-US', po: null, root: 'en', fonts: 'en-US'},
    {locale: 'en-GB', po: null, root: 'en', fonts: 'en-US'},
    {locale: 'ja-JP', po: 'ja', root: 'ja', fonts: 'ja-JP'},
    {locale: 'sv-SE', po: null, root: 'en', fonts: 'en-US'},
    {locale: 'de-DE', po: 'de', root: 'de', fonts: 'de-DE'},
    {locale: 'es-ES', po: 'es', root: 'es', fonts: 'es-ES'},
    {locale: 'fr-FR', po: 'fr', root: 'fr', fonts: 'fr-FR'},
    {locale: 'it-IT', po: 'it', root: 'it', fonts: 'it-IT'},
    {locale: 'pt-BR', po: 'pt_BR', root: 'pt', fonts: 'pt-BR'},
    {locale: 'ru-RU', po: 'ru', root: 'ru', fonts: 'ru-RU', script: true},
    {locale: 'ko-KR', po: 'ko', root: 'ko', fonts: 'ko-KR', script: true},
    {locale: 'zh-CN', po: 'zh_CN', root: 'zh-Hans', fonts: 'zh-Hans-CN', script: true},
    {locale: 'zh-TW', po: 'zh_TW', root: 'zh-Hant', fonts: 'zh-Hant-TW', script: true},
];

// A PO file's translations by context and source ("context\u0004source"), as our PO files are
// written: each string on one line.
function readPo(name) {
    const unquote = (line) => JSON.parse(line.slice(line.indexOf('"')));
    const texts = new Map();
    let context = '';
    let source = null;
    for (const line of fs.readFileSync(path.join(PO, `${name}.po`), 'utf8').split('\n')) {
        if (line.startsWith('msgctxt ')) {
            context = unquote(line);
        } else if (line.startsWith('msgid ')) {
            source = unquote(line);
        } else if (line.startsWith('msgstr ')) {
            texts.set(`${context}\u0004${source}`, unquote(line));
            context = '';
        }
    }
    return texts;
}

// What the player reads, in the language of `po` (English for none).
function textsOf(po) {
    const texts = po ? readPo(po) : new Map();
    const say = (context, source) => texts.get(`${context}\u0004${source}`) || source;
    const shown = (text) => text.replace(/&(.)/g, '$1');
    const startOf = (text) => new RegExp(`^${shown(text).split(/[.(\t]/)[0].trim()}`);
    return {
        start: say('main dialog', 'Start'),
        stop: say('main dialog', 'Stop'),
        exit: say('main dialog', 'Exit'),
        label: say('main dialog', 'Left-click the moving ants. Get them all!'),
        about: say('about box', 'About Varnel'),
        aboutItem: startOf(say('system menu', '&About Varnel...')),
        close: say('caption button', 'Close'),
    };
}

describe('the language', () => {
    const site = servedSite();

    for (const {locale, po, root, fonts, script} of LOCALES) {
        it(`is ${po || 'English'} in a browser for ${locale}, in the fonts of its own`, async () => {
            const texts = textsOf(po);
            const page = await site.open({locale});
            try {
                const player = await new Player(page, texts).arrive();
                assert.equal(await page.evaluate(() => document.documentElement.lang), root);
                for (const name of ['start', 'stop', 'exit']) {
                    assert.equal(await player.button(name).count(), 1, `no button "${texts[name]}"`);
                }
                assert.ok(await player.dialog.getByText(texts.label, {exact: true}).isVisible(),
                          `no label "${texts.label}"`);
                assert.equal(
                    await player.dialog.getByRole('button', {name: texts.close}).count(), 1,
                    `no close box named ${texts.close}`);
                // The texts that the page shows in the game's fonts (not the close box's cross,
                // which is the system's), with the menu open and then the About box.
                const inGameFonts = () => page.evaluate(() => {
                    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
                    let text = '';
                    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                        const style = getComputedStyle(node.parentElement);
                        if (style.fontFamily.includes('Varnel') && node.parentElement.checkVisibility()) {
                            text += node.textContent;
                        }
                    }
                    return text;
                });
                await player.dialog.locator('[aria-haspopup="menu"]').click();
                const about = page.getByRole('menuitem', {name: texts.aboutItem});
                await poll(`the menu item ${texts.aboutItem}`, 10, () => about.isVisible());
                let shown = await inGameFonts();
                await about.click();
                const box = page.getByRole('dialog', {name: texts.about, exact: true});
                await poll(`the About box "${texts.about}"`, 10, () => box.isVisible());
                shown += await inGameFonts();
                for (const name of ['start', 'label', 'about']) {
                    assert.ok(shown.includes(texts[name]), `"${texts[name]}" not in the game's fonts`);
                }

                const wanted = [`dialog-font-${fonts}.woff2`].concat(
                    script ? [`text-font-${fonts}.woff2`] : []);
                const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
                    .map((entry) => new URL(entry.name).pathname.split('/').pop())
                    .filter((name) => name.endsWith('.woff2')));
                assert.deepEqual([...new Set(fetched)].sort(), wanted.sort(),
                                 'the fonts that the page fetched');
                const covered = new Set();
                for (const font of wanted) {
                    for (const code of coverage(path.join(SITE, font))) {
                        covered.add(code);
                    }
                }
                const textFont = script ? coverage(path.join(SITE, wanted[1])) : covered;
                const missing = [...new Set(shown)].filter((c) => !/\s/.test(c) &&
                    (!covered.has(c.codePointAt(0)) ||
                     (c.codePointAt(0) > 0x7e && !textFont.has(c.codePointAt(0)))));
                assert.deepEqual(missing, [], `characters that the page's fonts lack in: ${shown}`);
            } finally {
                await page.context().close();
            }
        });
    }
});
