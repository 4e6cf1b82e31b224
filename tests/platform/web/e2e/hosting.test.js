// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The game from any host: served as plain files, with no header of its own and the service
// worker refused, it is won; put in a frame of another site's page (another origin, as a game
// portal or a blog post embeds it, with the one line of HTML that the README gives), it is won
// and its buttons answer the keyboard.
'use strict';

const assert = require('node:assert/strict');
const http = require('node:http');
const {describe, it, before, after} = require('node:test');
const {poll, serve, launch} = require('./support');
const {TEXTS, Player} = require('./player');

const texts = TEXTS.en;
// The frame's size that the README gives: the dialog whole, at one CSS pixel a logical pixel.
const FRAME = {width: 600, height: 500};

// Another site: one page around a frame of the game, served from another origin than the game's
// (localhost against the game's 127.0.0.1). A link before the frame is where Tab starts.
function serveParent(gameUrl) {
    const page = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>A page with the game</title></head>
<body><p><a href="#more">Read more</a></p>
<iframe src="${gameUrl}" width="${FRAME.width}" height="${FRAME.height}" title="Ant"></iframe>
</body></html>`;
    const server = http.createServer((request, response) => {
        response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'}).end(page);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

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

    it('is won in a frame of another site\'s page, and its buttons answer the keyboard',
       async () => {
           const parent = await serveParent(server.url);
           const context = await browser.newContext({locale: texts.locale});
           try {
               const page = await context.newPage();
               await page.goto(`http://localhost:${parent.address().port}/`);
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

               // From the page's link into the frame, then on to Start, as a keyboard player
               // goes.
               await page.getByRole('link', {name: 'Read more'}).focus();
               const start = player.button('start');
               await poll('the focus on Start', 20, async () => {
                   if (await start.evaluate((button) => button === document.activeElement &&
                                                        document.hasFocus())) {
                       return true;
                   }
                   await page.keyboard.press('Tab');
                   return false;
               });
               await page.keyboard.press('Enter');
               await player.expectButtons({start: false, stop: true, exit: false},
                                          'Enter on Start');
               await page.keyboard.press('Enter');  // on Stop, which Start handed the focus
               await player.expectButtons({start: true, stop: false, exit: true}, 'Enter on Stop');

               await player.winGame({answer: () => page.keyboard.press('Enter')});
           } finally {
               await context.close();
               parent.close();
           }
       });
});
