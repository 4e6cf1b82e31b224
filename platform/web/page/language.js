// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The language that the program will choose from the browser's languages, known to the page
// before the program has loaded: the page speaks it from the start and fetches only its fonts.
// The program's own rule (platform/language.cpp) for the game's languages (languages.js, written
// by the build), which are one a language and script, so that no principal region is needed to
// choose between two of them: the first of the browser's languages that the game has, in the
// browser's script for it; else English. tests/platform/web/language-choices.tsv holds both
// rules to the same answers.
'use strict';

(() => {
    // A name cut into its parts as the program cuts it: "zh-Hant-TW", "sr_RS@latin", "en-US".
    function parse(name) {
        let script = '';
        const at = name.indexOf('@');
        if (at >= 0) {
            const modifier = name.slice(at + 1).toLowerCase();
            script = modifier === 'latin' ? 'latn' : modifier === 'cyrillic' ? 'cyrl' : '';
        }
        const parts = name.split(/[.@]/)[0].split(/[-_]/);
        if (!/^[A-Za-z]{2,3}$/.test(parts[0])) {
            return null;
        }
        const tag = {language: parts[0].toLowerCase(), script, region: ''};
        parts.slice(1).forEach((part, index) => {
            if (index === 0 && /^[A-Za-z]{4}$/.test(part)) {
                tag.script = part.toLowerCase();
            } else if (!tag.region && (/^[A-Za-z]{2}$/.test(part) || /^[0-9]{3}$/.test(part))) {
                tag.region = part.toLowerCase();
            }
        });
        if (!tag.script && tag.language === 'zh') {
            tag.script = ['hk', 'mo', 'tw'].includes(tag.region) ? 'hant' : 'hans';
        } else if (!tag.script && tag.language === 'sr') {
            tag.script = 'cyrl';
        }
        return tag;
    }

    // The game's language (an entry of `available`) that the names ask for, best first.
    function choose(names, available) {
        const offered = available.map((language) => [parse(language.name), language]);
        for (const name of names) {
            const asked = parse(String(name));
            const found = asked && offered.find(([tag]) => tag && tag.language === asked.language &&
                (!asked.script || !tag.script || tag.script === asked.script));
            if (found) {
                return found[1];
            }
        }
        return available.find((language) => language.name.startsWith('en-')) || available[0];
    }

    self.varnelChooseLanguage = (names) => choose(names, self.varnelLanguages);
    self.varnelChooseLanguageAmong = choose;
})();
