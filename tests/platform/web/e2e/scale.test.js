// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog at other pixel densities and on a phone: at devicePixelRatio 2 the field and the
// ants are twice as large in device pixels, and a click lands on the logical pixel that holds
// the device pixel clicked; the icons drawn from the image for the ratio; on a phone-sized touch
// screen the whole dialog shows, a tap on the field is the field's, a game is won by taps, and
// the player may pinch-zoom anywhere but on the field; and the dialog laid out the same where the
// browser's canvas gives no font box.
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

// The icon's images that the caption (16 CSS pixels) and the About box (32) show at each ratio:
// the nearest of 16, 20, 24, 32, 40, 48 and 64 pixels to their device pixels.
const ICONS = [
    {ratio: 1, caption: 16, about: 32},
    {ratio: 2, caption: 32, about: 64},
    {ratio: 3, caption: 48, about: 64},
];

describe('the icons', () => {
    const site = servedSite();

    // An icon's canvas: its image's pixels and the CSS pixels it is shown at.
    const sizes = (canvas) => canvas.evaluate((element) => [element.width, element.height,
                                                            element.offsetWidth]);

    for (const {ratio, caption, about} of ICONS) {
        it(`are drawn from the image for devicePixelRatio ${ratio}`, async () => {
            const page = await site.open({locale: texts.locale, deviceScaleFactor: ratio});
            try {
                const player = await new Player(page, texts).arrive();
                const icon = player.dialog.locator('[aria-haspopup="menu"] canvas');
                await poll('the caption\'s icon', 10, () => icon.isVisible());
                assert.deepEqual(await sizes(icon), [caption, caption, 16]);
                await page.keyboard.press('Shift+F10');
                await page.getByRole('menuitem', {name: texts.aboutItem}).click();
                const box = page.getByRole('dialog', {name: texts.about, exact: true});
                await poll('the About box', 10, () => box.isVisible());
                const image = box.locator('canvas:not(button *)');
                assert.deepEqual(await sizes(image), [about, about, 32]);
            } finally {
                await page.context().close();
            }
        });
    }
});

describe('a browser without the canvas\'s font box', () => {
    const site = servedSite();

    it('lays the dialog out as one with it', async () => {
        const layouts = [];
        for (const old of [false, true]) {
            const page = await site.open({locale: texts.locale});
            try {
                if (old) {
                    // As in Firefox before 116, which has no fontBoundingBoxAscent: the page is
                    // loaded again with the properties gone before anything of it runs.
                    await page.addInitScript(() => {
                        delete TextMetrics.prototype.fontBoundingBoxAscent;
                        delete TextMetrics.prototype.fontBoundingBoxDescent;
                    });
                    await page.reload();
                    assert.equal(await page.evaluate(() => 'fontBoundingBoxAscent' in
                                                           TextMetrics.prototype), false);
                }
                const player = await new Player(page, texts).arrive();
                layouts.push(await player.dialog.evaluate((dialog) => {
                    const rect = (element) => {
                        const box = element.getBoundingClientRect();
                        return [box.left, box.top, box.width, box.height].map(Math.round);
                    };
                    return [dialog, ...dialog.querySelectorAll('button, canvas')].map(rect);
                }));
            } finally {
                await page.context().close();
            }
        }
        assert.deepEqual(layouts[1], layouts[0]);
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

    it('zooms by a pinch anywhere but on the field', async () => {
        const page = await site.open({
            locale: texts.locale, viewport: {width: 360, height: 640}, hasTouch: true,
            isMobile: true, deviceScaleFactor: 3,
        });
        try {
            const player = await new Player(page, texts, {touch: true}).arrive();
            const cdp = await page.context().newCDPSession(page);
            // Two fingers put down 20 CSS pixels apart across the middle of the box and spread to
            // 200, through the browser's own input.
            const pinch = async (box) => {
                const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
                const fingers = (apart) => [{x: x - apart, y, id: 0}, {x: x + apart, y, id: 1}];
                const touch = (type, touchPoints) =>
                    cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
                await touch('touchStart', fingers(10));
                for (let apart = 15; apart <= 100; apart += 5) {
                    await touch('touchMove', fingers(apart));
                }
                await touch('touchEnd', []);
                // The frame that the gesture ends in.
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(
                    () => requestAnimationFrame(resolve))));
            };
            // The field's gestures are the game's: the gesture over, the page is as it was.
            await pinch(await player.canvas.boundingBox());
            assert.equal(await page.evaluate(() => visualViewport.scale), 1,
                         'a pinch on the field zoomed the page');
            // On the label, the buttons' row, the page zooms.
            await pinch(await player.dialog.getByText(texts.label, {exact: true}).boundingBox());
            await poll('the page zoomed in', 10,
                       () => page.evaluate(() => visualViewport.scale > 1.2));
        } finally {
            await page.context().close();
        }
    });
});
