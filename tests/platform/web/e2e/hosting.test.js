// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game from any host, and as a guest of any page: served as plain files, with no header of
// its own and the service worker refused, it is won; put in a frame of another site's page
// (another origin, as a game portal or a blog post embeds it, with the one line of HTML that the
// README gives), it leaves the page's keyboard alone until the player gives it the focus, Tab
// leaves it at either end, and it is won; in sandboxed frames and sandboxed pages it plays where
// the host lets it read its files and says what the embedding page must add where it cannot; it
// plays without its offline helper, and at its folder's address without the slash.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {describe, it, before, after} = require('node:test');
const {SITE, poll, serve, launch, siteCopy} = require('./support');
const {host} = require('./host');
const {TEXTS, Player} = require('./player');

const texts = TEXTS.en;
// The frame's size that the README gives: the dialog whole, at one CSS pixel a logical pixel.
const FRAME = {width: 600, height: 500};

// Another site: a page with a frame of the game (sandboxed as `sandbox` says), served from
// another origin than the game's (localhost against the game's 127.0.0.1). The reader's comment
// box before the frame has the focus from the start; a link follows the frame.
function serveParent(gameUrl, {sandbox} = {}) {
    const sandboxed = sandbox === undefined ? '' : ` sandbox="${sandbox}"`;
    const page = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>A page with the game</title></head>
<body><p><label>Comment <input id="comment" autofocus></label></p>
<iframe src="${gameUrl}" width="${FRAME.width}" height="${FRAME.height}" title="Ant"${sandboxed}></iframe>
<p><a href="#more">Read more</a></p>
</body></html>`;
    const server = http.createServer((request, response) => {
        response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'}).end(page);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
        server.url = `http://localhost:${server.address().port}/`;
        resolve(server);
    }));
}

// Pages and frames that the game is a guest of: each plays, or says what the embedding page or the
// host must do.
const GUESTS = [
    {name: 'a sandboxed frame that keeps its origin', sandbox: 'allow-scripts allow-same-origin'},
    {
        name: 'a sandboxed frame without an origin, from a host that lets any origin read it',
        sandbox: 'allow-scripts', habits: {cors: true},
    },
    {
        name: 'a sandboxed frame without an origin, from a host that does not',
        sandbox: 'allow-scripts',
        says: /cannot load its files in this sandboxed frame\. The page that shows it must add allow-same-origin/,
    },
    {
        name: 'a page that its host sandboxes',
        habits: {headers: {'Content-Security-Policy': 'sandbox allow-scripts'}},
        says: /sandbox that this site puts it in\. The site must add allow-same-origin/,
    },
    {
        name: 'a page whose host lost its offline helper (offline.js)',
        spoil: (folder) => fs.rmSync(path.join(folder, 'offline.js')),
    },
];

// Whether the button of the game's named `name` has the keyboard's focus, in a page that has it.
const focusedButton = (player, name) => player.button(name).evaluate((button) =>
    button === document.activeElement && document.hasFocus());

// The element of the host page that has the focus, by its text or id.
const focusedInPage = (page) => page.evaluate(() =>
    document.hasFocus() && (document.activeElement.id || document.activeElement.textContent));

describe('the game from any host', () => {
    let browser, server;
    before(async () => {
        server = await serve();
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        await server?.close();
    });

    it('is won served as plain files, with the service worker refused', async () => {
        const context = await browser.newContext({locale: texts.locale, serviceWorkers: 'block'});
        try {
            const page = await context.newPage();
            await page.goto(server.url);
            const player = await new Player(page, texts).arrive();
            assert.equal(await page.evaluate(() => window.crossOriginIsolated), false);
            await player.winGame();
            assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null,
                         'a service worker answers the page');
        } finally {
            await context.close();
        }
    });

    it('is a guest in a frame of another site\'s page: the keyboard is the player\'s to give, ' +
       'Tab leaves it at either end, and it is won', async () => {
        const parent = await serveParent(server.url);
        const context = await browser.newContext({locale: texts.locale});
        try {
            const page = await context.newPage();
            await page.goto(parent.url);
            const frame = page.frameLocator('iframe[title="Ant"]');
            const player = await new Player(page, texts, {frame}).arrive();
            const dialog = await player.dialog.boundingBox();
            const box = await page.locator('iframe').boundingBox();
            assert.ok(dialog.x >= box.x && dialog.y >= box.y &&
                      dialog.x + dialog.width <= box.x + box.width &&
                      dialog.y + dialog.height <= box.y + box.height,
                      `the dialog ${JSON.stringify(dialog)} is not whole in the frame ` +
                      JSON.stringify(box));
            assert.equal(await player.canvas.evaluate((canvas) => canvas.offsetWidth),
                         Math.round((await player.canvas.boundingBox()).width),
                         'the dialog is scaled to fit the frame');

            // The game has loaded and given its default button the focus it would take (as its
            // look shows); the reader's comment box keeps it, and the reader's keys stay there.
            await poll('the default look on Exit', 30, () => player.button('exit').evaluate(
                (button) => button.classList.contains('varnel-default')));
            assert.equal(await focusedInPage(page), 'comment', 'the game took the focus');
            await page.keyboard.type('Nice game ');
            await page.keyboard.press('Enter');
            assert.equal(await page.locator('#comment').inputValue(), 'Nice game ');
            await player.expectButtons({start: true, stop: false, exit: true}, 'the reader\'s keys');

            // Tab from the comment box into the frame, to its first stop (Exit) and on to Start,
            // as a keyboard player goes; Enter presses Start, then Stop, which Start handed the
            // focus, and Stop hands it back to Start.
            for (const next of ['exit', 'start']) {
                await page.keyboard.press('Tab');
                await poll(`the focus on ${next}`, 10, () => focusedButton(player, next));
            }
            await page.keyboard.press('Enter');
            await player.expectButtons({start: false, stop: true, exit: false}, 'Enter on Start');
            await page.keyboard.press('Enter');
            await player.expectButtons({start: true, stop: false, exit: true}, 'Enter on Stop');
            await poll('the focus on Start', 10, () => focusedButton(player, 'start'));

            // Out of the frame after its last stop, back to it, and out before its first.
            const steps = [['Tab', 'Read more'], ['Shift+Tab', 'start'], ['Shift+Tab', 'exit'],
                           ['Shift+Tab', 'comment']];
            for (const [key, next] of steps) {
                await page.keyboard.press(key);
                await poll(`${key} to ${next}`, 10, () => next === 'exit' || next === 'start' ?
                    focusedButton(player, next) : focusedInPage(page).then((at) => at === next));
            }
            // The page gives the frame the focus: it goes to the control that had it last.
            await page.locator('iframe').focus();
            await poll('the focus back on Exit', 10, () => focusedButton(player, 'exit'));

            await player.winGame({answer: () => page.keyboard.press('Enter')});
        } finally {
            await context.close();
            parent.close();
        }
    });

    for (const guest of GUESTS) {
        it(`${guest.says ? 'says what to do' : 'plays'} in ${guest.name}`, async () => {
            const folder = guest.spoil ? siteCopy(guest.spoil) : SITE;
            const game = await host(folder, guest.habits);
            const parent = guest.sandbox ? await serveParent(game.url, {sandbox: guest.sandbox}) : null;
            const context = await browser.newContext({locale: texts.locale});
            try {
                const page = await context.newPage();
                await page.goto(parent ? parent.url : game.url);
                const frame = parent ? page.frameLocator('iframe[title="Ant"]') : page;
                const player = new Player(page, texts, {frame});
                const alert = frame.getByRole('alert');
                if (guest.says) {
                    await poll(`the message ${guest.says}`, 30, async () =>
                        guest.says.test((await alert.innerText()).replace(/\s+/g, ' ')));
                    assert.equal(await player.dialog.count(), 0, 'the dialog is shown beside it');
                } else {
                    await player.arrive();
                    await player.startGame();
                    assert.equal(await alert.count(), 0,
                                 `the page says: ${await alert.allInnerTexts()}`);
                }
            } finally {
                await context.close();
                parent?.close();
                await game.close();
                if (folder !== SITE) {
                    fs.rmSync(folder, {recursive: true});
                }
            }
        });
    }

    it('plays at its folder\'s address without the slash, on a host that serves it so too',
       async () => {
           const root = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-host-'));
           fs.cpSync(SITE, path.join(root, 'ant'), {recursive: true});
           const game = await host(root, {slashless: true});
           const context = await browser.newContext({locale: texts.locale});
           try {
               const page = await context.newPage();
               await page.goto(`${game.url}ant?from=news`);
               await new Player(page, texts).arrive().then((player) => player.startGame());
               assert.equal(new URL(page.url()).pathname + new URL(page.url()).search,
                            '/ant/?from=news');
           } finally {
               await context.close();
               await game.close();
               fs.rmSync(root, {recursive: true});
           }
       });
});
