// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog at other pixel densities and on a phone: at devicePixelRatio 2 the field and the
// ants are twice as large in device pixels, and a click lands on the logical pixel that holds
// the device pixel clicked; on a phone-sized touch screen the whole dialog shows, and a game is
// won by taps.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const {poll, serve, launch, openPage} = require('./support');
const {TEXTS, APP_TITLE, Player, fieldBox, longAxis, bounds, find, LIVE, DEAD} = require('./player');

const texts = TEXTS.en;

// Opens the system menu beside the field and the About box from it, and closes the box: the
// program has then handled every input given before, and painted what they changed, as a
// modal box waits for its input with the program otherwise idle.
async function roundTrip(player) {
    const page = player.page;
    const field = await player.canvas.boundingBox();
    await page.mouse.click(field.x + 2, field.y + field.height + 3, {button: 'right'});
    const item = page.getByRole('menuitem', {name: texts.aboutItem});
    await poll('the system menu', 10, () => item.isVisible());
    await item.click();
    const about = page.getByRole('dialog', {name: texts.about, exact: true});
    await poll('the About box', 10, () => about.isVisible());
    await page.keyboard.press('Escape');
    await poll('the About box to go', 10, async () => !(await about.count()));
}

// Whether the ant whose figure lay in box shows dead.
async function deadAt(player, box) {
    const image = await player.look();
    return find(image, DEAD, box).length > 0 && find(image, LIVE, box).length === 0;
}

describe('the pixel density', () => {
    let browser, server;
    before(async () => {
        server = await serve();
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        await server?.close();
    });

    it('scales the field and the ants without changing the game', async () => {
        const widths = {};
        for (const deviceScaleFactor of [1, 2]) {
            const page = await openPage(browser, server.url,
                                        {locale: texts.locale, deviceScaleFactor});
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

    it('lands a click on the logical pixel that holds the device pixel clicked', async () => {
        // The ants stand still once the game is stopped, and a click still kills. An ant is
        // approached from the left one device pixel at a time: the first pixel of its hit box
        // is a whole logical pixel, so the first device pixel that kills it is the first of
        // the two that make that logical pixel (an even one). A pointer mapped by rounding
        // kills it from the odd pixel before.
        const page = await openPage(browser, server.url,
                                    {locale: texts.locale, deviceScaleFactor: 2});
        try {
            const player = await new Player(page, texts).arrive();
            await player.startGame();
            await player.press('stop');
            await player.expectButtons({start: true, stop: false, exit: true}, 'stopped');
            const image = await poll('the ants to stand still', 10, async () => {
                const one = await player.look();
                const two = await player.look();
                return one.live.map(String).join() === two.live.map(String).join() && two;
            });
            // The ant that heads most nearly up or down, far enough from the left wall: its
            // hit box, 15 logical pixels either side of it, begins about 15 to the left.
            const candidates = image.live
                .map((group) => ({group, box: bounds(group), ...longAxis(group)}))
                .filter(({box}) => box[0] > 2 * 24)
                .sort((a, b) => Math.abs(Math.cos(a.axis)) - Math.abs(Math.cos(b.axis)));
            assert.ok(candidates.length, 'no ant far enough from the left wall');
            const {box, mx, my} = candidates[0];
            const look = [box[0] - 2, box[1] - 2, box[2] + 2, box[3] + 2];
            const y = Math.round(my);
            const from = Math.floor(mx) - 2 * 18;
            let killer = null;
            for (let x = from; x <= Math.ceil(mx) && killer === null; x++) {
                await player.hit(image, [x, y]);
                await roundTrip(player);
                if (await deadAt(player, look)) {
                    killer = x;
                }
            }
            assert.notEqual(killer, null, 'the ant never died');
            assert.ok(killer > from, 'the ant died at the first pixel tried: start farther out');
            assert.equal(killer % 2, 0,
                         `device pixel ${killer}, the second of its logical pixel, killed the ant`);
        } finally {
            await page.context().close();
        }
    });
});

describe('a phone', () => {
    let browser, server;
    before(async () => {
        server = await serve();
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        await server?.close();
    });

    it('shows the whole dialog and plays by taps', async () => {
        const viewport = {width: 360, height: 640};
        const page = await openPage(browser, server.url, {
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
            await player.killEveryAnt();
            const box = page.getByRole('alertdialog', {name: APP_TITLE, exact: true});
            await poll('the closing box', 10, () => box.isVisible());
            assert.match(await box.innerText(), new RegExp(texts.closing));
            await box.getByRole('button', {name: 'OK'}).tap();
            await poll('the closing box to go', 10, async () => !(await box.count()));
            await player.expectButtons({start: true, stop: false, exit: true}, 'after the game');
        } finally {
            await page.context().close();
        }
    });
});
