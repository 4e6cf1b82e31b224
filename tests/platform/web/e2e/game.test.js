// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A whole game with the mouse, as a new player plays it in the program's own language: Start,
// four ants that move, each one killed where the screen shows it, the closing box once, Stop,
// and Exit to the page's end of the game, from which another game starts.
// VARNEL_WEB_SCREENSHOT=file saves a picture of the dialog with live and dead ants.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const {poll, servedSite} = require('./support');
const {TEXTS, Player} = require('./player');

describe('a game in the browser', () => {
    const site = servedSite();

    it('is won with the mouse, stopped, and left by Exit', async () => {
        const texts = TEXTS.ja;
        const page = await site.open({locale: texts.locale});
        const player = await new Player(page, texts).arrive();
        try {
            const first = await player.startGame();
            await player.checkFigures();

            // The right button kills nothing and, over the field, opens no menu.
            const target = first.live[0];
            await player.hit(first, target[Math.floor(target.length / 2)], 'right');
            const seen = (await player.look()).live.map(String).join();
            await poll('a new frame', 10,
                       async () => (await player.look()).live.map(String).join() !== seen);
            assert.equal((await player.look()).dead.length, 0, 'a right click killed an ant');
            assert.equal(await page.getByRole('menu').count(), 0,
                         'a right click over the field opened a menu');

            await player.killEveryAnt({picture: process.env.VARNEL_WEB_SCREENSHOT});
            const box = await player.closingBox();
            assert.match(await box.innerText(), new RegExp(texts.closing));
            assert.equal(await page.getByRole('alertdialog').count(), 1, 'more than one box');
            // A player clicks on as the last ant dies: the box keeps the focus, as a modal box
            // does on the desktop, and so the keys.
            const field = await player.canvas.boundingBox();
            await page.mouse.click(field.x + 5, field.y + 5);
            await poll('the focus in the closing box', 10, () =>
                box.evaluate((element) => element.contains(document.activeElement)));
            assert.deepEqual(await player.buttons(), {start: false, stop: true, exit: false},
                             'the buttons left the running state while the box is up');
            await page.keyboard.press('Escape');
            await poll('the closing box to go', 10, async () => !(await box.count()));
            await player.expectButtons({start: true, stop: false, exit: true}, 'after the game');
            assert.equal(await page.getByRole('alertdialog').count(), 0, 'a second closing box');

            // Stop leaves the ants where they are.
            await player.press('start');
            await player.expectButtons({start: false, stop: true, exit: false}, 'a second game');
            await player.press('stop');
            await player.expectButtons({start: true, stop: false, exit: true}, 'stopped');
            const stopped = await poll('the ants to stay after Stop', 10, async () => {
                const one = (await player.look()).live.map(String).join();
                const two = (await player.look()).live.map(String).join();
                return one && one === two && one;
            });
            assert.ok(stopped, 'no ants left on the field after Stop');

            await player.press('exit');
            const again = await player.expectEnded();
            await again.click();
            await new Player(page, texts).arrive();
            await player.expectButtons({start: true, stop: false, exit: true}, 'played again');
        } finally {
            await page.context().close();
        }
    });
});
