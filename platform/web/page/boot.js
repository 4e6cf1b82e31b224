// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Starts the game in the page: checks that the browser can run it, loads the fonts of the
// program's language and the program, and says so in the page, in that language, whenever it
// cannot, or when the program has ended. Whatever goes wrong, the player reads one clear message,
// in the page and in the console: what happened, and what to do.
'use strict';

(() => {
    // Marks a text of the page for translation (po/varnel.pot); the page shows it through say().
    const NC_ = (context, text) => text;
    // The page's own words, in English; each language's are in its PO file.
    const WORDS = {
        loading: NC_('web page', 'Loading the game…'),
        noWasm: NC_('web page', 'This browser is too old to run the game: it has no ' +
            'WebAssembly. Update it, or open the game in another browser.'),
        wasmOff: NC_('web page', 'A security setting of this browser has turned off ' +
            'WebAssembly, which the game needs. Allow this site as an exception (in Edge: ' +
            'enhanced security; in Safari: Lockdown Mode), then reload the page.'),
        wasmBlocked: NC_('web page', 'This site\'s security policy does not let the game run ' +
            'its WebAssembly. The site must add \'wasm-unsafe-eval\' to script-src in its ' +
            'Content-Security-Policy.'),
        noPolicy: NC_('web page', 'This site\'s security policy requires Trusted Types but ' +
            'does not allow the game\'s own policy. The site must add varnel to trusted-types ' +
            'in its Content-Security-Policy.'),
        fromFile: NC_('web page', 'The game was opened as a file, and browsers load no program ' +
            'from files: put its folder on a web server (any host) and open the page from there.'),
        sandboxFrame: NC_('web page', 'The game cannot load its files in this sandboxed frame. ' +
            'The page that shows it must add allow-same-origin to the frame\'s sandbox, or the ' +
            'game\'s host must send Access-Control-Allow-Origin.'),
        sandboxPage: NC_('web page', 'The game cannot load its files in the sandbox that this ' +
            'site puts it in. The site must add allow-same-origin to its ' +
            'Content-Security-Policy sandbox, or send Access-Control-Allow-Origin.'),
        noFont: NC_('web page', 'The game cannot start: its font could not be loaded. Check ' +
            'the connection and reload the page; if that does not help, the site is missing ' +
            'files of the game.'),
        noModule: NC_('web page', 'The game cannot start: its program could not be loaded. ' +
            'Check the connection and reload the page; if that does not help, the site is ' +
            'missing files of the game.'),
        crashed: NC_('web page', 'The game has stopped because of an error. Reload the page to ' +
            'play again.'),
        ended: NC_('web page', 'The game has ended.'),
        status: NC_('web page', 'The program ended with status'),
        again: NC_('web page', 'Play again'),
        // Shown by the page itself where scripts do not run: the build writes it into index.html
        // in every language.
        noScript: NC_('web page', 'The game needs JavaScript.'),
    };

    // The program's language, chosen by the program's own rule (language.js) from the browser's
    // languages: the page speaks it from the start; its fonts and the module are on their way
    // since the page's head (begin.js).
    const {browserLanguages, language} = window.varnelBegun;

    function say(key) {
        return language.words[WORDS[key]] || WORDS[key];
    }

    // In a frame of another page the game is a guest: it takes the keyboard's focus only once the
    // player has given it to the frame, so that the host page's keys stay the host page's.
    const framed = window.parent !== window;
    const mayTakeFocus = () => !framed || document.hasFocus();

    // The only scripts that the page loads by address: the program and the service worker, beside
    // the page. A host that requires Trusted Types gets them through the page's own policy,
    // "varnel" (its Content-Security-Policy's trusted-types must name it).
    const SCRIPTS = ['varnel.js', 'sw.js'];
    function scriptUrl(name) {
        if (!SCRIPTS.includes(name)) {
            throw new TypeError(`${name} is not a script of the game`);
        }
        return new URL(name, document.baseURI).href;
    }
    // Why the host refused the policy, if it did.
    let policyRefused = null;
    const scripts = (() => {
        try {
            if (window.trustedTypes) {
                return window.trustedTypes.createPolicy('varnel', {createScriptURL: scriptUrl});
            }
        } catch (error) {
            policyRefused = error.message;
        }
        return {createScriptURL: scriptUrl};
    })();

    const desktop = document.getElementById('desktop');
    const notice = document.getElementById('notice');
    // Once the game has failed or ended, that is what the page says, whatever comes after.
    let settled = false;
    // Whether the program has been loaded and runs: a failure before is one to load it.
    let running = false;

    // Puts a heading, lines of text and maybe a button in the notice, which is a live region
    // that stays in the page: a screen reader reads out what comes into it.
    function show(role, lines, button) {
        const card = document.createElement('div');
        card.className = 'card';
        card.lang = language.name;
        const heading = document.createElement('h1');
        heading.textContent = 'Ant';
        card.append(heading);
        const ids = [];
        for (const line of lines) {
            const paragraph = document.createElement('p');
            paragraph.id = `notice-line-${ids.length}`;
            paragraph.textContent = line;
            card.append(paragraph);
            ids.push(paragraph.id);
        }
        if (button) {
            // The button, which takes the focus, says what happened too.
            button.setAttribute('aria-describedby', ids.join(' '));
            card.append(button);
        }
        notice.setAttribute('role', role);
        notice.replaceChildren(card);
    }

    function fail(key, detail) {
        if (settled) {
            return;
        }
        settled = true;
        // Without an origin of its own (a sandbox), the page reads its files only from a host
        // that lets every origin read them.
        if ((key === 'noFont' || key === 'noModule') && window.origin === 'null') {
            key = framed ? 'sandboxFrame' : 'sandboxPage';
        }
        const lines = [say(key)];
        if (detail) {
            lines.push(String(detail));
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
        if (mayTakeFocus()) {
            again.focus();
        }
    }

    // The loading notice in the program's language, until the program puts its first window on
    // the desktop.
    const loading = document.getElementById('notice-text');
    loading.lang = language.name;
    loading.textContent = say('loading');
    // The loading notice goes as soon as the program puts its first window on the desktop.
    new MutationObserver((_, observer) => {
        if (desktop.firstElementChild && !settled) {
            notice.replaceChildren();
            observer.disconnect();
        }
    }).observe(desktop, {childList: true});

    // A failure of the program, or of loading it while it has not run yet.
    const programFailed = (detail) => fail(running ? 'crashed' : 'noModule', detail);

    // Whatever escapes, on this page it is the program's: a clear message, not a frozen page.
    // The runtime's way out of a program that has ended (ExitStatus) is not a failure.
    window.addEventListener('error', (event) => {
        if (event.error && event.error.name === 'ExitStatus') {
            return;
        }
        programFailed(event.error ? event.error.message || event.error : event.message);
    });
    window.addEventListener('unhandledrejection', (event) =>
        programFailed(event.reason && event.reason.message ? event.reason.message : event.reason));

    function loadScript(name) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = scripts.createScriptURL(name);
            script.onload = resolve;
            script.onerror = () => reject(new Error(`${name} was not found or not loaded`));
            document.head.append(script);
        });
    }

    // The smallest module there is: compiling it fails only where a policy forbids WebAssembly.
    const EMPTY_MODULE = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);

    // Why the browser cannot run the program, or null.
    function cannotRun() {
        if (location.protocol === 'file:') {
            return ['fromFile'];
        }
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            // A browser that has what came years after WebAssembly has turned it off.
            return [typeof structuredClone === 'function' ? 'wasmOff' : 'noWasm'];
        }
        try {
            new WebAssembly.Module(EMPTY_MODULE);
        } catch (error) {
            return ['wasmBlocked', error.message];
        }
        return null;
    }

    async function start() {
        const reason = cannotRun();
        if (reason) {
            return fail(...reason);
        }

        // The runtime's script runs while the fonts come in; a failure of either is said once
        // both are known, the font's first.
        const program = loadScript('varnel.js');
        program.catch(() => {});

        // The dialog's layout is measured in the dialog font: without it the field would not be
        // the desktop's size. A language written in a script of its own shows its texts in that
        // script's face, before the dialog font.
        try {
            for (const face of await window.varnelBegun.fonts) {
                document.fonts.add(face);
            }
            if (language.script) {
                document.documentElement.style.setProperty('--varnel-faces',
                                                           'VarnelText, VarnelDialog');
            }
        } catch (error) {
            return fail('noFont', error && error.message);
        }

        try {
            await program;
            if (typeof window.createVarnel !== 'function') {
                throw new Error('varnel.js does not define createVarnel');
            }
            await window.createVarnel({
                varnelRoot: desktop,
                varnelLanguages: browserLanguages,
                varnelFramed: framed,
                varnelMayTakeFocus: mayTakeFocus,
                onRuntimeInitialized: () => {
                    running = true;
                },
                onVarnelExit: ended,
                onVarnelError: programFailed,
                print: (text) => console.log(text),
                printErr: (text) => console.warn(text),
                locateFile: (path) => new URL(path, document.baseURI).href,
                // The module compiled as it came in (begin.js).
                instantiateWasm: (imports, instantiated) => {
                    window.varnelBegun.module
                        .then((module) => WebAssembly.instantiate(module, imports)
                            .then((instance) => instantiated(instance, module)))
                        .catch((error) => programFailed(error && error.message ? error.message
                                                                               : error));
                    return {};
                },
            });
        } catch (error) {
            // A program that has run and then failed has said so already; this is one that
            // never started. Without the page's policy, a script's address is refused as a
            // TypeError where Trusted Types are required.
            if (policyRefused && error instanceof TypeError) {
                return fail('noPolicy', policyRefused);
            }
            return fail('noModule', error && error.message ? error.message : error);
        }

        // Offline play is a bonus: whatever it does, the game plays on.
        if (typeof window.varnelKeepOffline === 'function') {
            window.varnelKeepOffline(scripts.createScriptURL('sw.js'));
        }
    }

    start();
})();
