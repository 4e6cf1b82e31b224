// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A game left running in a page that the player does not look at (another tab in front) for a
// minute: the browser then stops the page's frames and slows its timers, and the game must
// neither pile up what it cannot show (its memory stays flat) nor lose its way (when the page
// shows again the ants run on, drawn, and the buttons are a running game's).
// Driven by puppeteer-core, which, unlike playwright, leaves a page in the background hidden as a
// browser does; Chromium's own keeping of background pages awake is switched off.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const {describe, it, before, after} = require('node:test');
const puppeteer = require('puppeteer-core');
const {LIVE, poll, serve, decodePng, find, blobs} = require('./support');
const {TEXTS} = require('./player');

const texts = TEXTS.en;
const HIDDEN_S = 60;
// What the page may gain in memory over the hidden minute: its scripts' heap and buffers less
// than two frames of the field (541 x 377 x 4 bytes), its renderer processes less than ten; a
// frame kept each second that the page cannot show would be sixty.
const SCRIPT_GROWTH = 2 * 541 * 377 * 4;
const RENDERER_GROWTH = 10 * 541 * 377 * 4;

const byRole = (role, name) => `::-p-aria([role="${role}"][name="${name}"])`;

// The memory (proportional set size, in bytes) of every renderer process under the browser's
// process `root`, from /proc.
function renderersMemory(root) {
    const parents = new Map();
    const renderers = [];
    for (const entry of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
            parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
            if (fs.readFileSync(`/proc/${entry}/cmdline`, 'latin1').includes('--type=renderer')) {
                renderers.push(Number(entry));
            }
        } catch {
            // gone meanwhile
        }
    }
    let bytes = 0;
    for (const pid of renderers) {
        let ancestor = parents.get(pid);
        while (ancestor > 1 && ancestor !== root) {
            ancestor = parents.get(ancestor);
        }
        if (ancestor === root) {
            const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'latin1');
            bytes += 1024 * Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]);
        }
    }
    return bytes;
}

describe('a game in a hidden page', () => {
    let browser, server;
    before(async () => {
        server = await serve();
        browser = await puppeteer.launch({
            executablePath: '/usr/bin/chromium', headless: true,
            args: ['--no-sandbox', '--disable-gpu', '--disable-quic',
                   `--lang=${texts.locale}`, '--accept-lang=' + texts.locale],
            ignoreDefaultArgs: ['--disable-background-timer-throttling',
                                '--disable-backgrounding-occluded-windows',
                                '--disable-renderer-backgrounding'],
        });
    });
    after(async () => {
        await browser?.close();
        await server?.close();
    });

    it(`runs for ${HIDDEN_S} s behind another tab in flat memory, and is right when shown`,
       async (t) => {
           const page = await browser.newPage();
           await page.goto(server.url);
           const dialog = await page.waitForSelector(byRole('dialog', 'Ant'), {timeout: 60_000});
           const enabled = async () => {
               const state = {};
               for (const name of ['start', 'stop', 'exit']) {
                   const button = await page.$(byRole('button', texts[name]));
                   state[name] = !!button && !(await button.evaluate((b) => b.disabled));
               }
               return JSON.stringify(state);
           };
           const canvas = await dialog.waitForSelector('canvas:not(button *)');
           const live = async () => {
               const image = decodePng(Buffer.from(await page.screenshot(
                   {clip: await canvas.boundingBox()})));
               return find(image, LIVE, [0, 0, image.width, image.height]);
           };
           await (await page.$(byRole('button', texts.start))).click();
           await poll('four live ants', 30, async () => blobs(await live(), 3).length >= 4);

           // The page's memory after a collection: the JavaScript heap and the buffers beside
           // it (images among them), the page's elements, and all that the renderer processes
           // hold (the module's memory among it, which V8 counts apart).
           const cdp = await page.createCDPSession();
           const memory = async () => {
               await cdp.send('HeapProfiler.collectGarbage');
               const heap = await cdp.send('Runtime.getHeapUsage');
               const {nodes} = await cdp.send('Memory.getDOMCounters');
               return {script: heap.usedSize + heap.backingStorageSize, nodes,
                       renderers: renderersMemory(browser.process().pid)};
           };
           const front = await browser.newPage();
           await front.bringToFront();
           await poll('the game\'s page hidden', 10,
                      () => page.evaluate(() => document.visibilityState === 'hidden'));
           const hiddenAt = Date.now();
           const samples = [await memory()];
           while (Date.now() - hiddenAt < HIDDEN_S * 1000) {
               await new Promise((resolve) => setTimeout(resolve, 10_000));
               samples.push(await memory());
           }
           assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
           t.diagnostic(`memory every 10 s: ${JSON.stringify(samples)}`);
           const [first, last] = [samples[0], samples.at(-1)];
           assert.ok(last.script - first.script <= SCRIPT_GROWTH &&
                     last.renderers - first.renderers <= RENDERER_GROWTH &&
                     last.nodes <= first.nodes + 20,
                     `the hidden page grew: ${JSON.stringify(samples)}`);

           await page.bringToFront();
           await front.close();
           await poll('the page shown', 10,
                      () => page.evaluate(() => document.visibilityState === 'visible'));
           const shown = (await live()).join(';');
           await poll('the ants to run on', 10, async () => (await live()).join(';') !== shown);
           assert.ok(blobs(await live(), 3).length >= 4, 'fewer than four live ants');
           assert.equal(await enabled(), '{"start":false,"stop":true,"exit":false}');
           await (await page.$(byRole('button', texts.stop))).click();
           await poll('the buttons of an idle game', 10, async () =>
               await enabled() === '{"start":true,"stop":false,"exit":true}');
           await page.close();
       });
});
