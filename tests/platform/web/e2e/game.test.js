// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A whole game with the mouse, as a new player plays it in the program's own language: Start,
// four ants that move, each one killed where the screen shows it, the closing box once, Stop,
// and Exit to the page's end of the game, from which another game starts.
// VARNEL_WEB_SCREENSHOT=file saves a picture of the dialog with live and dead ants.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const {poll, servedSite, aimPoints} = require('./support');
const {TEXTS, Player} = require('./player');

// A button of the mouse pressed or released through the browser's input (Chrome's DevTools
// protocol) at (x, y) CSS pixels, `buttons` those held after it, as the browser numbers them.
function mouse(cdp, type, [x, y], button, buttons) {
    return cdp.send('Input.dispatchMouseEvent', {type, x, y, button, buttons, clickCount: 1});
}

// Where a right click beside the field lands: between the field and the label, at its left.
async function besideField(player) {
    const field = await player.canvas.boundingBox();
    return [field.x + 2, field.y + field.height + 3];
}

// Presses of one button while the other is held reach the dialog as presses of their own, as on
// the desktop: the browser tells them as moves of the pointer.
const CHORDS = [
    {
        name: 'a left click on an ant while the right button is held kills it',
        check: async (player, cdp) => {
            await player.startGame();
            await mouse(cdp, 'mousePressed', await besideField(player), 'right', 2);
            const deadline = Date.now() + 60_000;
            let reach = 105;
            for (;;) {
                const image = await player.look();
                if (image.dead.length) {
                    break;
                }
                assert.ok(Date.now() < deadline, 'no ant killed by left clicks with the right held');
                const all = [0, 0, image.width, image.height];
                const sent = [];
                for (const point of image.live.flatMap((ant) => aimPoints(ant, all, image.scale,
                                                                           reach))) {
                    const at = player.at(image, point);
                    sent.push(mouse(cdp, 'mouseMoved', at, 'none', 2),
                              mouse(cdp, 'mousePressed', at, 'left', 3),
                              mouse(cdp, 'mouseReleased', at, 'left', 2));
                }
                await Promise.all(sent);
                const before = image.live.map(String).join();
                await poll('a new frame', 10, async () =>
                    (await player.look()).live.map(String).join() !== before);
                reach = Math.min(2 * reach, 420);
            }
        },
    },
    {
        name: 'a right release beside the field while the left button is held opens the menu',
        check: async (player, cdp) => {
            const at = await besideField(player);
            await mouse(cdp, 'mousePressed', at, 'left', 1);
            await mouse(cdp, 'mousePressed', at, 'right', 3);
            await mouse(cdp, 'mouseReleased', at, 'right', 1);
            const menu = player.page.getByRole('menu');
            await poll('the system menu', 10, () => menu.isVisible());
            await mouse(cdp, 'mouseReleased', at, 'left', 0);
        },
    },
];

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

    for (const chord of CHORDS) {
        it(chord.name, async () => {
            const texts = TEXTS.en;
            const page = await site.open({locale: texts.locale});
            try {
                const player = await new Player(page, texts).arrive();
                const cdp = await page.context().newCDPSession(page);
                await chord.check(player, cdp);
            } finally {
                await page.context().close();
            }
        });
    }
});
