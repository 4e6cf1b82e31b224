// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Begins, from the page's head, the downloads that the game's start waits for, all at once: the
// fonts of the program's language (language.js chooses it) and the program's module, compiled as
// it streams in (only a streamed application/wasm response has its compiled code kept by the
// browser for the next visit). boot.js takes both once the page is parsed, checks first whether
// the browser can run the program at all, and says what failed: nothing here reports anything.
'use strict';

(() => {
    const browserLanguages = Array.from(navigator.languages || [navigator.language || '']);
    const language = window.varnelChooseLanguage(browserLanguages);

    // The fonts of a language (platform/web/CMakeLists.txt cuts them): the dialog's, and the face
    // of its script where it has one of its own, by family.
    const fonts = {VarnelDialog: `dialog-font-${language.name}.woff2`};
    if (language.script) {
        fonts.VarnelText = `text-font-${language.name}.woff2`;
    }

    // A promise whose failure is boot.js's to report, and nobody's until boot.js takes it.
    const held = (promise) => {
        promise.catch(() => {});
        return promise;
    };

    const loadFonts = () => {
        if (typeof FontFace !== 'function' || !document.fonts) {
            throw new Error('this browser cannot load web fonts');
        }
        return Promise.all(Object.entries(fonts).map(([family, url]) =>
            new FontFace(family, `url(${url})`).load().catch(
                (error) => Promise.reject(new Error(`${url}: ${error && error.message}`)))));
    };

    const compileModule = async () => {
        const answer = await fetch('varnel.wasm', {credentials: 'same-origin'});
        if (!answer.ok) {
            throw new Error(`varnel.wasm: ${answer.status} ${answer.statusText}`);
        }
        if (typeof WebAssembly.compileStreaming === 'function' &&
            /^application\/wasm\b/.test(answer.headers.get('Content-Type') || '')) {
            return WebAssembly.compileStreaming(answer);
        }
        // A host that sends the module as another type: compiled once it is all in.
        return WebAssembly.compile(await answer.arrayBuffer());
    };

    // Each started only where it can be: boot.js finds out why not, and says so.
    const started = (begin) => {
        try {
            return held(Promise.resolve(begin()));
        } catch (error) {
            return held(Promise.reject(error));
        }
    };

    window.varnelBegun = {
        browserLanguages,
        language,
        fonts: started(loadFonts),
        module: location.protocol === 'file:' || typeof WebAssembly !== 'object'
            ? null : started(compileModule),
    };
})();
