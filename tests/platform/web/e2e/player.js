// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A player at the page: finds the dialog and its buttons as a screen reader names them, looks at
// the field in screenshots and clicks (or taps) the ants where it sees them.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {FIELD, LIVE, DEAD, FIGURE_LENGTH, poll, decodePng, find, bounds, blobs, figureLength,
       aimPoints} = require('./support');

// What each language's player reads, by the browser's locale.
const TEXTS = {
    ja: {
        locale: 'ja-JP', start: '開始', stop: '停止', exit: '終了',
        label: '動く蟻さんを右クリックでしとめてください。全部しとめたらクリア',
        closing: '全滅させました', about: 'Varnelのﾊﾞｰｼﾞｮﾝ情報', aboutItem: /^Varnel のﾊﾞｰｼﾞｮﾝ情報/,
        close: /^閉じる/, ended: 'ゲームは終了しました。', again: 'もう一度遊ぶ',
    },
    en: {
        locale: 'en-US', start: 'Start', stop: 'Stop', exit: 'Exit',
        label: 'Left-click the moving ants. Get them all!',
        closing: 'You got them all!', about: 'About Varnel', aboutItem: /^About Varnel/,
        close: /^Close/, ended: 'The game has ended.', again: 'Play again',
    },
};

// A message box's caption: the application's title, the program's name.
const APP_TITLE = 'varnel';
// Half the width and the height of the room that the closing box takes, in CSS pixels: it is
// about 200 x 140 in either language.
const MIDDLE = [120, 80];

// The game in `page`, or in a frame of it (`frame`, a FrameLocator): the page takes the
// screenshots and the input, at the page's coordinates, and the frame holds the game's elements.
class Player {
    constructor(page, texts, {touch = false, frame = page} = {}) {
        this.page = page;
        this.frame = frame;
        this.texts = texts;
        this.touch = touch;
        this.dialog = frame.getByRole('dialog', {name: 'Ant', exact: true});
        // The field's canvas, not the caption icon's inside its button.
        this.canvas = this.dialog.locator('canvas:not(button *)');
    }

    // Waits for the game's dialog, as a new player waits for the page to load.
    async arrive() {
        await poll('the dialog "Ant"', 60, () => this.dialog.isVisible());
        await poll('the field', 30, () => this.canvas.isVisible());
        return this;
    }

    button(name) {
        return this.dialog.getByRole('button', {name: this.texts[name], exact: true});
    }

    async buttons() {
        const state = {};
        for (const name of ['start', 'stop', 'exit']) {
            state[name] = await this.button(name).isEnabled();
        }
        return state;
    }

    async expectButtons(wanted, what) {
        let seen;
        await poll(`the buttons ${JSON.stringify(wanted)} (${what})`, 10, async () => {
            seen = await this.buttons();
            return JSON.stringify(seen) === JSON.stringify(wanted);
        }).catch((error) => {
            throw new Error(`${error.message}; they are ${JSON.stringify(seen)}`);
        });
    }

    async press(name) {
        const button = this.button(name);
        if (this.touch) {
            await button.tap();
        } else {
            await button.click();
        }
    }

    // The field as the screen shows it: a screenshot of the canvas's box in device pixels, the
    // box in CSS pixels, and how many device pixels one of the field's logical pixels covers.
    async look() {
        // The dialog stays where it is put: its place is asked for once.
        this.place ??= [await this.canvas.boundingBox(),
                        await this.canvas.evaluate((canvas) => canvas.offsetWidth)];
        const [box, logicalWidth] = this.place;
        const image = decodePng(await this.page.screenshot({clip: box}));
        image.box = box;
        image.scale = image.width / logicalWidth;
        const reach = Math.max(2, Math.round(3 * image.scale));
        const all = [0, 0, image.width, image.height];
        image.live = blobs(find(image, LIVE, all), reach);
        image.dead = blobs(find(image, DEAD, all), reach);
        return image;
    }

    // Where the middle of the pixel (x, y) of an image that look() took is, in CSS pixels.
    at(image, [x, y]) {
        return [image.box.x + (x + 0.5) * image.box.width / image.width,
                image.box.y + (y + 0.5) * image.box.height / image.height];
    }

    // Clicks or taps the pixel (x, y) of an image that look() took.
    async hit(image, point, button = 'left') {
        const at = this.at(image, point);
        if (this.touch) {
            await this.page.touchscreen.tap(...at);
        } else {
            await this.page.mouse.click(...at, {button});
        }
    }

    // Clicks or taps the pixels of an image that look() took, one after the other as fast as
    // the browser takes them: the input is sent at once, in order, and answered as a whole.
    async hitAll(image, points) {
        this.input ??= await this.page.context().newCDPSession(this.page);
        const sent = [];
        for (const point of points) {
            const [x, y] = this.at(image, point);
            if (this.touch) {
                sent.push(this.input.send('Input.dispatchTouchEvent',
                                          {type: 'touchStart', touchPoints: [{x, y}]}),
                          this.input.send('Input.dispatchTouchEvent',
                                          {type: 'touchEnd', touchPoints: []}));
            } else {
                for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
                    sent.push(this.input.send('Input.dispatchMouseEvent', {
                        type, x, y, button: type === 'mouseMoved' ? 'none' : 'left',
                        buttons: type === 'mousePressed' ? 1 : 0, clickCount: 1,
                    }));
                }
            }
        }
        await Promise.all(sent);
    }

    // A game begins: four ants come, and they move.
    async startGame() {
        await this.expectButtons({start: true, stop: false, exit: true}, 'idle');
        await this.press('start');
        const first = await poll('four live ants', 30, async () => {
            const image = await this.look();
            return image.live.length >= 4 && image;
        });
        const before = livePixels(first);
        await poll('the ants to move', 10, async () => livePixels(await this.look()) !== before);
        await this.expectButtons({start: false, stop: true, exit: false}, 'running');
        return first;
    }

    // The ants' figures are as large against the field as at one device pixel per logical pixel.
    async checkFigures() {
        const lengths = [];
        for (let i = 0; i < 3; i++) {
            const image = await this.look();
            lengths.push(...image.live.map(figureLength));
            this.scale = image.scale;
        }
        lengths.sort((a, b) => a - b);
        const length = lengths[Math.floor(lengths.length / 2)];
        const wanted = FIGURE_LENGTH * this.scale;
        assert.ok(Math.abs(length - wanted) <= 0.15 * wanted,
                  `the ants' figures are ${length} device pixels long, not ${wanted}`);
    }

    // Aims at each live ant and clicks it until the closing box is up: each round clicks every
    // ant seen along its way, and looks again. An ant runs about 7 pixels every 10 ms, and the
    // screen shows where it was when the screenshot was taken; while a round kills none, the
    // next reaches farther along the ants' ways, as far as the time between a look and the
    // clicks lets them run. With `picture`, the dialog is saved once as both kinds of ant show.
    //
    // The closing box comes up over the middle of the dialog while the last clicks of a round
    // are still on their way, and a click on its OK button would answer it for the player; so
    // no click goes where the box will be: MIDDLE CSS pixels each way around the dialog's
    // centre, as a box shows at its own size whatever the dialog's scale. Returns the rounds
    // it took.
    async killEveryAnt({picture} = {}) {
        const box = this.frame.getByRole('alertdialog');
        const dialog = await this.dialog.boundingBox();
        const [x, y] = [dialog.x + dialog.width / 2, dialog.y + dialog.height / 2];
        this.middle = [x - MIDDLE[0], y - MIDDLE[1], x + MIDDLE[0], y + MIDDLE[1]];
        const [left, top, right, bottom] = this.middle;
        const deadline = Date.now() + 180_000;
        const nearest = 105, farthest = 420;
        let reach = nearest;
        let rounds = 0;
        let image = await this.look();
        while (image) {
            assert.ok(Date.now() < deadline, `ants still alive after ${rounds} rounds of clicks`);
            if (picture && image.dead.length && image.live.length) {
                await this.savePicture(picture);
                picture = null;
            }
            const all = [0, 0, image.width, image.height];
            const aims = image.live.flatMap((ant) => aimPoints(ant, all, image.scale, reach))
                .filter((point) => {
                    const [x, y] = this.at(image, point);
                    return x < left || x >= right || y < top || y >= bottom;
                });
            await this.hitAll(image, aims);
            rounds++;
            const before = livePixels(image), dead = deadPixels(image);
            image = await poll('the clicks to show', 10, async () => {
                if (await box.count()) {
                    return 'the closing box';
                }
                const next = await this.look();
                return livePixels(next) !== before && next;
            });
            if (typeof image === 'string') {
                break;
            }
            reach = deadPixels(image) > dead ? nearest : Math.min(2 * reach, farthest);
        }
        return rounds;
    }

    // The closing box, which must have come up where no click of killEveryAnt() went.
    async closingBox() {
        const box = this.frame.getByRole('alertdialog', {name: APP_TITLE, exact: true});
        await poll('the closing box', 10, () => box.isVisible());
        const shown = await box.boundingBox();
        const [left, top, right, bottom] = this.middle;
        assert.ok(shown.x >= left && shown.y >= top && shown.x + shown.width <= right &&
                  shown.y + shown.height <= bottom,
                  `the closing box at ${JSON.stringify(shown)} is not inside ${this.middle}`);
        return box;
    }

    // A whole game to the closing box, answered by its OK button (or by `answer`, given the box),
    // back to the buttons of an idle game.
    async winGame({answer = (box) => box.getByRole('button', {name: 'OK', exact: true}).click()} =
                  {}) {
        await this.startGame();
        await this.killEveryAnt();
        const box = await this.closingBox();
        assert.match(await box.innerText(), new RegExp(this.texts.closing));
        await answer(box);
        await poll('the closing box to go', 10, async () => !(await box.count()));
        await this.expectButtons({start: true, stop: false, exit: true}, 'after the game');
    }

    // The program has ended: the page says so, without the dialog, and offers another game.
    async expectEnded() {
        const notice = this.frame.getByRole('status');
        await poll(`"${this.texts.ended}"`, 30,
                   async () => (await notice.innerText()).includes(this.texts.ended));
        assert.equal(await this.frame.getByRole('dialog').count(), 0, 'the dialog is still shown');
        return this.frame.getByRole('button', {name: this.texts.again, exact: true});
    }

    // The dialog as the player sees it, as a PNG file.
    async savePicture(file) {
        fs.writeFileSync(file, await this.dialog.screenshot());
    }
}

function livePixels(image) {
    return find(image, LIVE, [0, 0, image.width, image.height]).join(';');
}

function deadPixels(image) {
    return find(image, DEAD, [0, 0, image.width, image.height]).length;
}

// The plain field's box in an image: every pixel of the field's colour, one rectangle.
function fieldBox(image) {
    return bounds(find(image, FIELD, [0, 0, image.width, image.height]));
}

module.exports = {TEXTS, APP_TITLE, MIDDLE, Player, fieldBox};
