// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The dialog as a keyboard and a screen reader meet it: the system menu opened in each way the
// page offers, the About box closed in each way a box is, the focus going into the boxes and
// back, the buttons' tab order, the arrows and Enter on them, the focus kept where the player put
// it by a press on the frame or the menu, what the accessibility tree says, and each way out of
// the program.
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

// Polls until the focus is on the player's button `name`, saying where it is if it never comes.
function focusOn(player, name) {
    return poll(`the focus on ${name}`, 10, () =>
        player.button(name).evaluate((button) => button === document.activeElement))
        .catch(async (error) => {
            throw new Error(`${error.message}; it is on ${await focused(player.page)}`);
        });
}

// Whether the button looks like the default one, the one Enter presses.
function looksDefault(player, name) {
    return player.button(name).evaluate((button) => button.classList.contains('varnel-default'));
}

// What the player does after tabbing to Start: each leaves the focus, and the default look, on
// Start, so that Enter starts a game and never presses Exit, which ends the program.
const KEEPS_FOCUS = [
    {
        name: 'a click on the caption\'s title',
        act: (player) => player.dialog.getByText('Ant', {exact: true}).click(),
    },
    {
        name: 'a click on the frame\'s border',
        act: async (player) => {
            const frame = await player.dialog.boundingBox();
            // The left border: its one pixel begins at the frame's edge.
            await player.page.mouse.click(frame.x, frame.y + frame.height / 2);
        },
    },
    {
        name: 'a click on the client area beside the field',
        act: async (player) => {
            const field = await player.canvas.boundingBox();
            await player.page.mouse.click(field.x + 2, field.y + field.height + 3);
        },
    },
    {
        name: 'the system menu opened, gone through and closed',
        act: async (player) => {
            await player.page.keyboard.press('Shift+F10');
            const menu = player.page.getByRole('menu');
            await poll('the system menu', 10, () => menu.isVisible());
            await player.page.keyboard.press('ArrowDown');
            // The menu's focus is the menu's: the dialog's default look stays on Start.
            assert.ok(await looksDefault(player, 'start'), 'Start lost the default look');
            await player.page.keyboard.press('Escape');
            await poll('the menu to go', 10, async () => !(await menu.count()));
        },
    },
];

// The arrows between the enabled buttons of the idle dialog (Exit, Start: Stop is disabled), round
// and round; Enter then presses the button they moved to.
const ARROWS = [
    {from: 'exit', key: 'ArrowRight', to: 'start'},
    {from: 'exit', key: 'ArrowDown', to: 'start'},
    {from: 'start', key: 'ArrowRight', to: 'exit'},
    {from: 'start', key: 'ArrowLeft', to: 'exit'},
    {from: 'exit', key: 'ArrowUp', to: 'start'},
    {from: 'start', key: 'ArrowUp', to: 'exit'},
];

// The nodes of the page's accessibility tree, as Chromium gives them to a screen reader, that have
// `role` and `name`: each with its description and its properties by name.
async function axNodes(page, role, name) {
    const cdp = await page.context().newCDPSession(page);
    try {
        const {nodes} = await cdp.send('Accessibility.getFullAXTree');
        return nodes.filter((node) => !node.ignored && node.role?.value === role &&
                                      node.name?.value === name)
            .map((node) => ({
                description: node.description?.value,
                ...Object.fromEntries((node.properties || []).map((p) => [p.name, p.value.value])),
            }));
    } finally {
        await cdp.detach();
    }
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
                // The browser keeps Alt+F4 for itself: the menu neither shows nor announces it.
                assert.ok(!items.some((item) => /Alt\+F4/.test(item)),
                          `the menu's items are ${JSON.stringify(items)}`);
                assert.equal(await menu.locator('[aria-keyshortcuts]').count(), 0);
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

    for (const way of KEEPS_FOCUS) {
        it(`keeps the focus on the button tabbed to: ${way.name}`, async () => {
            const player = await arrive();
            try {
                await focusOn(player, 'exit');
                await player.page.keyboard.press('Tab');
                await focusOn(player, 'start');
                await way.act(player);
                await focusOn(player, 'start');
                await poll('the default look on Start', 10, () => looksDefault(player, 'start'));
                await player.page.keyboard.press('Enter');
                await player.expectButtons({start: false, stop: true, exit: false},
                                           'Enter after the press');
            } finally {
                await player.page.context().close();
            }
        });
    }

    it('moves the focus between the buttons with the arrows', async () => {
        const player = await arrive();
        const page = player.page;
        try {
            for (const {from, key, to} of ARROWS) {
                await player.button(from).focus();
                await focusOn(player, from);
                await page.keyboard.press(key);
                await focusOn(player, to);
                await poll(`the default look on ${to}`, 10, () => looksDefault(player, to));
            }
            // Enter presses the button the arrows moved to; in a game, Stop is the only one.
            await player.button('exit').focus();
            await page.keyboard.press('ArrowLeft');
            await focusOn(player, 'start');
            await page.keyboard.press('Enter');
            await player.expectButtons({start: false, stop: true, exit: false}, 'Enter on Start');
            await focusOn(player, 'stop');
            for (const key of ['ArrowRight', 'ArrowLeft']) {
                await page.keyboard.press(key);
                await focusOn(player, 'stop');
            }
        } finally {
            await page.context().close();
        }
    });

    it('tells a screen reader of the field, whether it moves, and the menu button\'s state',
       async () => {
           const player = await arrive();
           const page = player.page;
           const field = (description) => poll(`the field "${description}"`, 10, async () => {
               const nodes = await axNodes(page, 'image', 'Field');
               return nodes.length === 1 && nodes[0].description === description;
           });
           const menuButton = (expanded) => poll(`the menu button expanded ${expanded}`, 10,
               async () => {
                   const nodes = await axNodes(page, 'button', 'System menu');
                   return nodes.length === 1 && nodes[0].expanded === expanded &&
                          nodes[0].hasPopup === 'menu';
               });
           try {
               assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
               await field('still');
               await player.press('start');
               await field('moving');
               await player.press('stop');
               await field('still');
               await menuButton(false);
               await player.dialog.locator('[aria-haspopup="menu"]').click();
               await menuButton(true);
               await page.keyboard.press('Escape');
               await menuButton(false);
           } finally {
               await page.context().close();
           }
       });

    it("speaks the loading notice in the program's language before the program runs",
       async () => {
           for (const [locale, notice] of [['en-US', 'en-US: Loading the game…'],
                                           ['fi-FI', 'en-US: Loading the game…'],
                                           ['ko-KR', 'ko-KR: 게임을 불러오는 중…']]) {
               const context = await site.browser.newContext({locale});
               const page = await context.newPage();
               try {
                   // A program that never starts: the page stays as it loads.
                   await page.route('**/varnel.js', (route) => route.fulfill({
                       contentType: 'text/javascript',
                       body: 'function createVarnel() { return new Promise(() => {}); }',
                   }));
                   await page.goto(site.server.url);
                   const said = () => page.evaluate(() => {
                       const text = document.getElementById('notice-text');
                       return `${text.lang}: ${text.textContent}`;
                   });
                   await poll(`the notice "${notice}"`, 30, async () => await said() === notice);
                   // The root is the program's to set.
                   assert.equal(await page.evaluate(() => document.documentElement.lang), 'mul');
               } finally {
                   await context.close();
               }
           }
       });

    it('tabs between the enabled buttons; Enter presses the focused one; Escape ends it',
       async () => {
           const player = await arrive();
           const page = player.page;
           const on = (name) => focusOn(player, name);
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
