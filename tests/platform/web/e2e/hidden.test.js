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
const {describe, it, before, after} = require('node:test');
const puppeteer = require('puppeteer-core');
const {LIVE, poll, serve, decodePng, find, blobs} = require('./support');
const {byRole, buttonStates} = require('./puppeteer-page');
const {TEXTS} = require('./player');

const texts = TEXTS.en;
const HIDDEN_S = 60;
// What the page may gain in memory over the hidden minute, in frames of the field (541 x 377 x 4
// bytes): its scripts' heap and buffers less than two; the module's memory, which grows in
// steps, less than ten. A frame kept each second that the page cannot show would be sixty.
const FRAME_BYTES = 541 * 377 * 4;
const SCRIPT_GROWTH = 2 * FRAME_BYTES;
const MODULE_GROWTH = 10 * FRAME_BYTES;


// Kept by the page from its start, for the test: the memories of the WebAssembly instances it
// makes (the module's), which V8 counts apart from its heap.
function keepModuleMemories() {
    const memories = window.varnelTestMemories = [];
    const keep = (made) => {
        const instance = made.instance || made;
        memories.push(...Object.values(instance.exports).filter(
            (value) => value instanceof WebAssembly.Memory));
        return made;
    };
    for (const name of ['instantiate', 'instantiateStreaming']) {
        const original = WebAssembly[name];
        WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keep);
    }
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
           await page.evaluateOnNewDocument(keepModuleMemories);
           await page.goto(server.url);
           const dialog = await page.waitForSelector(byRole('dialog', 'Ant'), {timeout: 60_000});
           const enabled = () => buttonStates(page, texts);
           const canvas = await dialog.waitForSelector('canvas:not(button *)');
           const live = async () => {
               const image = decodePng(Buffer.from(await page.screenshot(
                   {clip: await canvas.boundingBox()})));
               return find(image, LIVE, [0, 0, image.width, image.height]);
           };
           await (await page.$(byRole('button', texts.start))).click();
           await poll('four live ants', 30, async () => blobs(await live(), 3).length >= 4);

           // The page's memory after a collection: the JavaScript heap and the buffers beside
           // it (images among them), the module's memory, and the page's elements.
           const cdp = await page.createCDPSession();
           const memory = async () => {
               await cdp.send('HeapProfiler.collectGarbage');
               const heap = await cdp.send('Runtime.getHeapUsage');
               const {nodes} = await cdp.send('Memory.getDOMCounters');
               const module = await page.evaluate(() => window.varnelTestMemories.reduce(
                   (sum, memory) => sum + memory.buffer.byteLength, 0));
               return {script: heap.usedSize + heap.backingStorageSize, module, nodes};
           };
           assert.ok((await memory()).module > 0, 'the module\'s memory was not found');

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
                     last.module - first.module <= MODULE_GROWTH &&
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
