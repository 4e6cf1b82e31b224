// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The page's rule for the program's language (language.js over the built languages.js), which it
// applies before the program has loaded to speak that language and fetch only its fonts: row for
// row the answer of the shared table, which the program's own rule gives too
// (tests/app/GameLanguagesTest.cpp). No browser: the two scripts run in a context of their own.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const {describe, it} = require('node:test');
const {SITE} = require('./support');

const TABLE = path.join(__dirname, '..', 'language-choices.tsv');

function pageRule() {
    const context = vm.createContext({});
    context.self = context;
    for (const file of ['languages.js', 'language.js']) {
        vm.runInContext(fs.readFileSync(path.join(SITE, file), 'utf8'), context, {filename: file});
    }
    return context;
}

describe("the page's rule for the program's language", () => {
    it('gives the shared table’s language for each browser’s languages', () => {
        const page = pageRule();
        const rows = fs.readFileSync(TABLE, 'utf8').split('\n')
            .filter((line) => line && !line.startsWith('#'))
            .map((line) => line.split('\t'));
        assert.ok(rows.length > 0, `no rows in ${TABLE}`);
        for (const [asked, expected] of rows) {
            const languages = asked === '-' ? [] : asked.split(' ');
            assert.equal(page.varnelChooseLanguage(languages).name, expected, asked);
        }
    });

    it('has the line for a browser without scripts in every language of the game', () => {
        const page = pageRule();
        const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
        const noscript = /<noscript>([\s\S]*)<\/noscript>/.exec(html)[1];
        for (const language of page.varnelLanguages) {
            const lang = language.name === 'en-US' ? 'en' : language.name;
            const said = new RegExp(`<p lang="${lang}">([^<]+)</p>`).exec(noscript);
            assert.ok(said, `no line in ${language.name} for a browser without scripts`);
            const word = language.words['The game needs JavaScript.'];
            if (word) {
                assert.equal(said[1], word);
            }
        }
    });

    it('needs no principal region: the game has one language a language and script', () => {
        const page = pageRule();
        const seen = new Map();
        for (const language of page.varnelLanguages) {
            const [code, ...rest] = language.name.toLowerCase().split('-');
            const script = rest.find((part) => part.length === 4) || '';
            const key = `${code} ${script}`;
            assert.ok(!seen.has(key), `${language.name} and ${seen.get(key)} are one language and ` +
                'script: language.js must then choose by principal region, as the program does');
            seen.set(key, language.name);
        }
    });
});
