// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog at other pixel densities and on a phone: at devicePixelRatio 2 the field and the
// ants are twice as large in device pixels, and a click lands on the logical pixel that holds
// the device pixel clicked; on a phone-sized touch screen the whole dialog shows, a tap on the
// field is the field's, and a game is won by taps.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const {poll, servedSite} = require('./support');
const {TEXTS, Player, fieldBox} = require('./player');

const texts = TEXTS.en;

describe('the pixel density', () => {
    const site = servedSite();

    it('scales the field and the ants without changing the game', async () => {
        const widths = {};
        for (const deviceScaleFactor of [1, 2]) {
            const page = await site.open({locale: texts.locale, deviceScaleFactor});
            try {
                const player = await new Player(page, texts).arrive();
                const field = await poll('the plain field', 10,
                                         async () => fieldBox(await player.look()));
                const image = await player.look();
                assert.deepEqual(field, [0, 0, image.width, image.height],
                                 'the field does not fill its canvas');
                widths[deviceScaleFactor] = [field[2] - field[0], field[3] - field[1]];
                await player.startGame();
                await player.checkFigures();
            } finally {
                await page.context().close();
            }
        }
        assert.deepEqual(widths[2], widths[1].map((size) => 2 * size),
                         `the field is ${widths[1]} device pixels at 1, ${widths[2]} at 2`);
    });

    it('maps a device pixel back to the logical pixel that holds it', async () => {
        // A right click beside the field opens the system menu, over it none. The device pixel
        // just left of the field, and the one just above it, are the second halves of the
        // logical pixels beside it: truncated they stay beside the field and open the menu;
        // rounded or taken as the next logical pixel they would be over it.
        const page = await site.open({locale: texts.locale, deviceScaleFactor: 2});
        try {
            const player = await new Player(page, texts).arrive();
            const image = await player.look();
            assert.equal(image.scale, 2);
            const edges = [['left', [-1, image.height >> 1]], ['top', [image.width >> 1, -1]]];
            for (const [edge, point] of edges) {
                await player.hit(image, point, 'right');
                const menu = page.getByRole('menu');
                await poll(`the system menu from the device pixel ${edge} of the field`, 10,
                           () => menu.isVisible());
                await page.keyboard.press('Escape');
                await poll('the menu to go', 10, async () => !(await menu.count()));
            }
        } finally {
            await page.context().close();
        }
    });
});

describe('a phone', () => {
    const site = servedSite();

    it('shows the whole dialog and plays by taps', async () => {
        const viewport = {width: 360, height: 640};
        const page = await site.open({
            locale: texts.locale, viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
        });
        try {
            const player = new Player(page, texts, {touch: true});
            await player.arrive();
            const shown = await player.dialog.boundingBox();
            assert.ok(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= viewport.width &&
                      shown.y + shown.height <= viewport.height,
                      `the dialog at ${JSON.stringify(shown)} does not fit ${viewport.width} x ` +
                      `${viewport.height}`);
            // Scaled down as a whole: as wide for its height as it is unscaled.
            const [width, height] = await player.dialog.evaluate(
                (dialog) => [dialog.offsetWidth, dialog.offsetHeight]);
            assert.ok(shown.width < width, `the dialog is ${shown.width} wide, unscaled ${width}`);
            assert.ok(Math.abs(shown.width / shown.height - width / height) < 0.01,
                      `scaled to ${shown.width} x ${shown.height} from ${width} x ${height}`);
            // Nothing of the page scrolls out from under it.
            assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]),
                             [0, 0, 1]);

            await player.startGame();
            // A tap on the field's last row, just above Stop, is the field's: a mobile browser
            // moves a tap that lands near a button onto the button, unless the field takes taps.
            const field = await player.canvas.boundingBox();
            const stop = await player.button('stop').boundingBox();
            await page.touchscreen.tap(stop.x + stop.width / 2, field.y + field.height - 1);
            for (let frame = 0; frame < 2; frame++) {
                const seen = (await player.look()).live.map(String).join();
                await poll('the game to go on after a tap at the field\'s edge', 10, async () =>
                    (await player.look()).live.map(String).join() !== seen);
            }
            assert.deepEqual(await player.buttons(), {start: false, stop: true, exit: false},
                             'a tap on the field\'s edge pressed a button');
            await player.killEveryAnt();
            const box = await player.closingBox();
            assert.match(await box.innerText(), new RegExp(texts.closing));
            await box.getByRole('button', {name: 'OK'}).tap();
            await poll('the closing box to go', 10, async () => !(await box.count()));
            await player.expectButtons({start: true, stop: false, exit: true}, 'after the game');

            // A double tap on the label neither zooms nor selects its text; the page has not
            // moved under all the taps of the game either.
            const label = player.dialog.getByText(texts.label, {exact: true});
            const spot = await label.boundingBox();
            for (let tap = 0; tap < 2; tap++) {
                await page.touchscreen.tap(spot.x + spot.width / 2, spot.y + spot.height / 2);
            }
            await player.press('start');
            await player.expectButtons({start: false, stop: true, exit: false}, 'after the taps');
            assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale,
                                                        getSelection().toString()]),
                             [0, 0, 1, '']);
        } finally {
            await page.context().close();
        }
    });
});
