// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Starts the game in the page: checks that the browser can run it, loads the fonts of the
// program's language and the program, and says so in the page, in that language, whenever it
// cannot, or when the program has ended. Whatever goes wrong, the player reads one clear message,
// in the page and in the console.
'use strict';

(() => {
    // Marks a text of the page for translation (po/varnel.pot); the page shows it through say().
    const NC_ = (context, text) => text;
    // The page's own words, in English; each language's are in its PO file.
    const WORDS = {
        loading: NC_('web page', 'Loading the game…'),
        noWasm: NC_('web page', 'This browser cannot run the game: it has no WebAssembly.'),
        fromFile: NC_('web page', 'It was opened as a file: put its folder on a web server ' +
            '(any host) and open the page from there.'),
        noFont: NC_('web page', 'The game cannot start: its font could not be loaded.'),
        noModule: NC_('web page', 'The game cannot start: its program could not be loaded.'),
        crashed: NC_('web page', 'The game has stopped because of an error.'),
        ended: NC_('web page', 'The game has ended.'),
        status: NC_('web page', 'The program ended with status'),
        again: NC_('web page', 'Play again'),
        // Shown by the page itself where scripts do not run: the build writes it into index.html
        // in every language.
        noScript: NC_('web page', 'The game needs JavaScript.'),
    };

    // The program's language, chosen by the program's own rule (language.js) from the browser's
    // languages: the page speaks it from the start, and loads its fonts alone.
    const browserLanguages = Array.from(navigator.languages || [navigator.language || '']);
    const language = window.varnelChooseLanguage(browserLanguages);

    function say(key) {
        return language.words[WORDS[key]] || WORDS[key];
    }

    // The fonts of a language (platform/web/CMakeLists.txt cuts them): the dialog's, and the face
    // of its script where it has one of its own.
    function dialogFont(of) {
        return `dialog-font-${of.name}.woff2`;
    }
    function textFont(of) {
        return of.script ? `text-font-${of.name}.woff2` : '';
    }

    const desktop = document.getElementById('desktop');
    const notice = document.getElementById('notice');
    // Once the game has failed or ended, that is what the page says, whatever comes after.
    let settled = false;

    // Replaces the notice's card with a heading, lines of text and maybe a button.
    function show(role, lines, button) {
        const card = document.createElement('div');
        card.className = 'card';
        card.lang = language.name;
        const heading = document.createElement('h1');
        heading.textContent = 'Ant';
        card.append(heading);
        for (const line of lines) {
            const paragraph = document.createElement('p');
            paragraph.textContent = line;
            card.append(paragraph);
        }
        if (button) {
            card.append(button);
        }
        notice.setAttribute('role', role);
        notice.replaceChildren(card);
        notice.hidden = false;
    }

    function fail(key, detail) {
        if (settled) {
            return;
        }
        settled = true;
        const lines = [say(key)];
        if (detail) {
            lines.push(String(detail));
        }
        // A browser loads no font or module from a page opened from disk.
        if (location.protocol === 'file:' && (key === 'noFont' || key === 'noModule')) {
            lines.push(say('fromFile'));
        }
        console.error(`Ant: ${lines.join(' ')}`);
        desktop.replaceChildren();
        show('alert', lines);
    }

    function ended(status) {
        if (settled) {
            return;
        }
        settled = true;
        const lines = [say('ended')];
        if (status) {
            lines.push(`${say('status')}: ${status}`);
        }
        console.info(`Ant: ${lines.join(' ')}`);
        desktop.replaceChildren();
        const again = document.createElement('button');
        again.type = 'button';
        again.textContent = say('again');
        again.addEventListener('click', () => location.reload());
        show('status', lines, again);
        again.focus();
    }

    // The loading notice in the program's language, until the program puts its first window on
    // the desktop.
    const loading = document.getElementById('notice-text');
    loading.lang = language.name;
    loading.textContent = say('loading');
    // The loading notice goes as soon as the program puts its first window on the desktop.
    new MutationObserver((_, observer) => {
        if (desktop.firstElementChild && !settled) {
            notice.hidden = true;
            observer.disconnect();
        }
    }).observe(desktop, {childList: true});

    // Whatever escapes, on this page it is the program's: a clear message, not a frozen page.
    // The runtime's way out of a program that has ended (ExitStatus) is not a failure.
    window.addEventListener('error', (event) => {
        if (event.error && event.error.name === 'ExitStatus') {
            return;
        }
        fail('crashed', event.error ? event.error.message || event.error : event.message);
    });
    window.addEventListener('unhandledrejection', (event) =>
        fail('crashed', event.reason && event.reason.message ? event.reason.message : event.reason));

    function loadScript(url) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = url;
            script.onload = resolve;
            script.onerror = () => reject(new Error(`${url} was not found or not loaded`));
            document.head.append(script);
        });
    }

    async function start() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            return fail('noWasm');
        }

        // The dialog's layout is measured in the dialog font: without it the field would not be
        // the desktop's size. A language written in a script of its own shows its texts in that
        // script's face, before the dialog font.
        try {
            if (typeof FontFace !== 'function' || !document.fonts) {
                throw new Error('this browser cannot load web fonts');
            }
            const load = (family, url) => new FontFace(family, `url(${url})`).load().catch(
                (error) => Promise.reject(new Error(`${url}: ${error && error.message}`)));
            const faces = [load('VarnelDialog', dialogFont(language))];
            if (textFont(language)) {
                faces.push(load('VarnelText', textFont(language)));
            }
            for (const face of await Promise.all(faces)) {
                document.fonts.add(face);
            }
            if (textFont(language)) {
                document.documentElement.style.setProperty('--varnel-faces',
                                                           'VarnelText, VarnelDialog');
            }
        } catch (error) {
            return fail('noFont', error && error.message);
        }

        try {
            await loadScript('varnel.js');
            if (typeof window.createVarnel !== 'function') {
                throw new Error('varnel.js does not define createVarnel');
            }
            await window.createVarnel({
                varnelRoot: desktop,
                varnelLanguages: browserLanguages,
                onVarnelExit: ended,
                onVarnelError: (text) => fail('crashed', text),
                print: (text) => console.log(text),
                printErr: (text) => console.warn(text),
                locateFile: (path) => new URL(path, document.baseURI).href,
            });
            window.varnelKeepOffline();
        } catch (error) {
            // A program that has run and then failed has said so already; this is one that
            // never started.
            return fail('noModule', error && error.message ? error.message : error);
        }
    }

    start();
})();
