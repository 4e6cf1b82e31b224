// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog as a keyboard and a screen reader meet it: the system menu opened in each way the
// page offers, the About box closed in each way a box is, the focus going into the boxes and
// back, the buttons' tab order and Enter on them, and each way out of the program.
'use strict';

const assert = require('node:assert/strict');
const {describe, it, before, after} = require('node:test');
const {poll, servedSite} = require('./support');
const {TEXTS, Player} = require('./player');

const texts = TEXTS.en;

// How the system menu is opened, and how its About item and then the About box are answered.
const ABOUT = [
    {
        name: 'a click on the caption icon; the item clicked; Escape',
        open: (player) => player.dialog.locator('[aria-haspopup="menu"]').click(),
        choose: (item) => item.click(),
        close: (page) => page.keyboard.press('Escape'),
    },
    {
        name: 'a right click beside the field; Up and Enter; Enter',
        open: async (player) => {
            // Between the field and the label, at the field's left edge.
            const field = await player.canvas.boundingBox();
            await player.page.mouse.click(field.x + 2, field.y + field.height + 3,
                                          {button: 'right'});
        },
        choose: (item) => item.page().keyboard.press('ArrowUp').then(
            () => item.page().keyboard.press('Enter')),
        close: (page) => page.keyboard.press('Enter'),
    },
    {
        name: 'Shift+F10; the item clicked; the OK button clicked',
        open: (player) => player.page.keyboard.press('Shift+F10'),
        choose: (item) => item.click(),
        close: (page) => page.getByRole('dialog', {name: texts.about}).getByRole('button', {
            name: 'OK'}).click(),
    },
];

// Which element has the focus, by its role and name as a screen reader says it.
function focused(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        return element ? `${element.getAttribute('role') || element.tagName.toLowerCase()} ` +
                         `${element.getAttribute('aria-label') || element.textContent.trim()}` :
                         'nothing';
    });
}

describe('the dialog', () => {
    const site = servedSite();

    async function arrive() {
        const page = await site.open({locale: texts.locale});
        return new Player(page, texts).arrive();
    }

    for (const way of ABOUT) {
        it(`shows the About box through the system menu: ${way.name}`, async () => {
            const player = await arrive();
            const page = player.page;
            try {
                await player.button('exit').focus();
                await way.open(player);
                const menu = page.getByRole('menu');
                await poll('the system menu', 10, () => menu.isVisible());
                const items = await menu.getByRole('menuitem').allInnerTexts();
                assert.equal(items.length, 2, `the menu's items are ${JSON.stringify(items)}`);
                assert.match(items[0], texts.close);
                assert.match(items[1], texts.aboutItem);
                await way.choose(menu.getByRole('menuitem', {name: texts.aboutItem}));
                const about = page.getByRole('dialog', {name: texts.about, exact: true});
                await poll('the About box', 10, () => about.isVisible());
                assert.equal(await page.getByRole('menu').count(), 0, 'the menu stayed');
                await poll('the focus in the About box', 10, () =>
                    about.evaluate((element) => element.contains(document.activeElement)));
                await way.close(page);
                await poll('the About box to go', 10, async () => !(await about.count()));
                await poll('the focus back on Exit', 10, () =>
                    player.button('exit').evaluate((button) => button === document.activeElement));
            } finally {
                await page.context().close();
            }
        });
    }

    it('tabs between the enabled buttons; Enter presses the focused one; Escape ends it',
       async () => {
           const player = await arrive();
           const page = player.page;
           const on = (name) => poll(`the focus on ${name}`, 10, () =>
               player.button(name).evaluate((button) => button === document.activeElement))
               .catch(async (error) => {
                   throw new Error(`${error.message}; it is on ${await focused(page)}`);
               });
           try {
               // Exit is the first tab stop; Stop, disabled, is passed over.
               await on('exit');
               for (const [key, next] of [['Tab', 'start'], ['Tab', 'exit'], ['Shift+Tab', 'start']]) {
                   await page.keyboard.press(key);
                   await on(next);
               }
               await page.keyboard.press('Enter');
               await player.expectButtons({start: false, stop: true, exit: false}, 'Enter on Start');
               // Start, disabled with the focus, hands it on.
               await on('stop');
               await page.keyboard.press('Enter');
               await player.expectButtons({start: true, stop: false, exit: true}, 'Enter on Stop');
               await on('start');
               await page.keyboard.press('Escape');
               await player.expectEnded();
           } finally {
               await page.context().close();
           }
       });

    it('ends with the close box in the middle of a game', async () => {
        const player = await arrive();
        try {
            await player.startGame();
            await player.dialog.getByRole('button', {name: texts.close}).click();
            const again = await player.expectEnded();
            assert.ok(await again.isVisible());
        } finally {
            await player.page.context().close();
        }
    });
});
