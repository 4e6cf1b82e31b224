// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The second engine: Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi (no
// browser downloaded), plays one whole game as the Chromium tests' player does: by the
// accessibility tree's names and by what screenshots of the field show; and where the engines
// differ: the focus on a press on the caption, and the mouse's buttons pressed together. And a
// game left alone for a minute, here where the clock is fine enough to fall between two readings
// of the program's scheduler: it runs on with no page event to wake it.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const puppeteer = require('puppeteer-core');
const {LIVE, DEAD, poll, serve, decodePng, find, blobs, aimPoints} = require('./support');
const {byRole, buttonStates} = require('./puppeteer-page');
const {TEXTS, APP_TITLE, MIDDLE} = require('./player');

const FIREFOX = '/usr/bin/firefox-esr';
const texts = TEXTS.en;

// An element by its role and accessible name, as a screen reader finds it.

describe('a game in Firefox', () => {
    let browser, server;
    before(async () => {
        server = await serve();
        browser = await puppeteer.launch({
            browser: 'firefox', executablePath: FIREFOX, headless: true,
            extraPrefsFirefox: {'intl.accept_languages': texts.locale},
        });
    });
    after(async () => {
        await browser?.close();
        await server?.close();
    });

    it('is won with the mouse and left by Exit', async () => {
        const page = await browser.newPage();
        await page.goto(server.url);
        const dialog = await page.waitForSelector(byRole('dialog', 'Ant'), {timeout: 60_000});
        assert.ok(dialog, 'no dialog "Ant"');
        const enabled = () => buttonStates(page, texts);
        await poll('the buttons of an idle game', 60, async () =>
            await enabled() === '{"start":true,"stop":false,"exit":true}');

        // The field: the dialog's canvas outside its buttons (the caption's icon is one).
        const canvas = await dialog.waitForSelector('canvas:not(button *)');
        const look = async () => {
            const box = await canvas.boundingBox();
            const image = decodePng(Buffer.from(await page.screenshot({clip: box})));
            image.box = box;
            image.live = blobs(find(image, LIVE, [0, 0, image.width, image.height]), 3);
            return image;
        };
        await (await page.$(byRole('button', texts.start))).click();
        await poll('four live ants', 30, async () => (await look()).live.length >= 4);
        await poll('the buttons of a running game', 10, async () =>
            await enabled() === '{"start":false,"stop":true,"exit":false}');

        // As the Chromium player plays (player.js, killEveryAnt): each live ant aimed at along
        // its way, all the round's clicks sent at once, reaching farther while a round kills
        // none; no click where the closing box comes up, around the dialog's middle.
        const closing = byRole('alertdialog', APP_TITLE);
        const frame = await dialog.boundingBox();
        const [midX, midY] = [frame.x + frame.width / 2, frame.y + frame.height / 2];
        const deadline = Date.now() + 180_000;
        const nearest = 105, farthest = 420;
        let reach = nearest;
        while (!(await page.$(closing))) {
            assert.ok(Date.now() < deadline, 'ants still alive after three minutes of clicks');
            const image = await look();
            const clicks = image.live
                .flatMap((ant) => aimPoints(ant, [0, 0, image.width, image.height], 1, reach))
                .map(([x, y]) => [image.box.x + x + 0.5, image.box.y + y + 0.5])
                .filter(([x, y]) => Math.abs(x - midX) >= MIDDLE[0] ||
                                     Math.abs(y - midY) >= MIDDLE[1]);
            await Promise.all(clicks.map(([x, y]) => page.mouse.click(x, y)));
            const dead = find(await look(), DEAD, [0, 0, image.width, image.height]).length;
            reach = dead > find(image, DEAD, [0, 0, image.width, image.height]).length ?
                nearest : Math.min(2 * reach, farthest);
        }
        const box = await page.$(closing);
        assert.match(await box.evaluate((element) => element.innerText), new RegExp(texts.closing));
        await (await box.$(byRole('button', 'OK'))).click();
        await poll('the buttons after the game', 10, async () =>
            await enabled() === '{"start":true,"stop":false,"exit":true}');

        await (await page.$(byRole('button', texts.exit))).click();
        await poll(`"${texts.ended}"`, 30, async () =>
            (await page.evaluate(() => document.body.innerText)).includes(texts.ended));
    });

    it('runs on for a minute with the pointer still: the field keeps coming', async () => {
        const page = await browser.newPage();
        try {
            await page.goto(server.url);
            await page.waitForSelector(byRole('dialog', 'Ant'), {timeout: 60_000});
            // Every present of the field (the only canvas that wide), and the longest time
            // between two, as the page puts them on the canvas.
            await page.evaluate(() => {
                const put = CanvasRenderingContext2D.prototype.putImageData;
                const seen = {count: 0, last: 0, longestGap: 0};
                window.varnelPresents = seen;
                CanvasRenderingContext2D.prototype.putImageData = function(...args) {
                    if (this.canvas.width >= 100) {
                        const now = performance.now();
                        seen.longestGap = Math.max(seen.longestGap, now - seen.last);
                        seen.count++;
                        seen.last = now;
                    }
                    return put.apply(this, args);
                };
            });
            await (await page.$(byRole('button', texts.start))).click();
            await poll('the game\'s first frames', 30, () =>
                page.evaluate(() => window.varnelPresents.count > 10));
            await page.evaluate(() => Object.assign(window.varnelPresents,
                                                    {count: 0, last: performance.now(), longestGap: 0}));
            // Nothing for a minute: no move of the pointer, no key, no click.
            await new Promise((resolve) => setTimeout(resolve, 60_000));
            const seen = await page.evaluate(() => ({...window.varnelPresents,
                                                     sinceLast: performance.now() - window.varnelPresents.last}));
            // A game shows 50 frames a second; a sleep that never woke would stop them for good.
            assert.ok(seen.count >= 60, `${seen.count} frames in a minute`);
            assert.ok(Math.max(seen.longestGap, seen.sinceLast) < 5000,
                      `the field stood still for ${Math.round(Math.max(seen.longestGap, seen.sinceLast))} ms`);
        } finally {
            await page.close();
        }
    });

    it('opens the system menu by a right release while the left button is held', async () => {
        const page = await browser.newPage();
        try {
            await page.goto(server.url);
            const dialog = await page.waitForSelector(byRole('dialog', 'Ant'), {timeout: 60_000});
            const field = await (await dialog.waitForSelector('canvas:not(button *)')).boundingBox();
            // Between the field and the label, at the field's left edge.
            await page.mouse.move(field.x + 2, field.y + field.height + 3);
            await page.mouse.down({button: 'left'});
            await page.mouse.down({button: 'right'});
            await page.mouse.up({button: 'right'});
            await poll('the system menu', 10, async () => !!(await page.$('[role="menu"]')));
            await page.mouse.up({button: 'left'});
        } finally {
            await page.close();
        }
    });

    it('keeps the focus on Start through a click on the caption, so that Enter starts a game',
       async () => {
           const page = await browser.newPage();
           try {
               await page.goto(server.url);
               await page.waitForSelector(byRole('dialog', 'Ant'), {timeout: 60_000});
               const start = await page.waitForSelector(byRole('button', texts.start));
               const onStart = () => start.evaluate((button) => button === document.activeElement);
               await poll('the focus on Exit', 30, () => page.$eval(byRole('button', texts.exit),
                   (button) => button === document.activeElement));
               await page.keyboard.press('Tab');
               await poll('the focus on Start', 10, onStart);
               await (await page.waitForSelector('::-p-text(Ant)')).click();
               await poll('the focus still on Start', 10, onStart);
               await page.keyboard.press('Enter');
               await poll('a game to start', 10, () => page.$eval(byRole('button', texts.stop),
                   (button) => !button.disabled));
           } finally {
               await page.close();
           }
       });
});
