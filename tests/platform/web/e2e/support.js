// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the web tests share: the site served as `make web-run` serves it, Debian's Chromium driven
// by playwright-core, and the player's eyes: screenshots decoded to pixels, ants found by colour.
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const {before, after} = require('node:test');
const zlib = require('node:zlib');
const {chromium} = require('playwright-core');

const REPO = path.resolve(__dirname, '..', '..', '..', '..');
// The tests' site that `make web-test` puts together: the page of `make web` beside the program
// built with the runtime's and Asyncify's assertions, so that a frame Asyncify missed traps.
const SITE = process.env.VARNEL_WEB_SITE || path.join(REPO, 'build-web', 'site-tests');
const PAGE = path.join(REPO, 'platform', 'web', 'page');
const FIXTURES = path.join(__dirname, 'fixtures');

// The field's and the ants' colours, as the layer's raster paints them.
const FIELD = [0xfa, 0xfa, 0xfa];
const LIVE = [0x26, 0x26, 0x26];
const DEAD = [0x8c, 0x8c, 0x8c];
// An ant's figure, end to end along its heading, in logical pixels: three discs 4 across,
// centred 0, 5 and 10 ahead of the ant.
const FIGURE_LENGTH = 14;

// Polls `probe` until it returns something truthy, and returns that; fails naming `what` once
// `seconds` have passed. The deadlines are generous: a loaded machine is slow, not wrong.
async function poll(what, seconds, probe) {
    const deadline = Date.now() + seconds * 1000;
    let last;
    for (;;) {
        try {
            const seen = await probe();
            if (seen) {
                return seen;
            }
        } catch (error) {
            last = error;
        }
        if (Date.now() > deadline) {
            throw new Error(`waited ${seconds} s for ${what}` + (last ? `: ${last.message}` : ''));
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// Starts scripts/web-serve on a free port (or on `port`, to serve another folder at the same
// origin) and returns its address and a way to stop it.
async function serve(folder = SITE, {port = 0} = {}) {
    assert.ok(fs.existsSync(path.join(folder, 'index.html')),
              `no page in ${folder}: build it with make web`);
    const args = [path.join(REPO, 'scripts', 'web-serve'), '--port', String(port), folder];
    const server = childProcess.spawn('python3', args, {stdio: ['ignore', 'pipe', 'inherit']});
    const lines = readline.createInterface({input: server.stdout});
    const url = await new Promise((resolve, reject) => {
        server.once('exit', (code) => reject(new Error(`web-serve ended with status ${code}`)));
        lines.on('line', (line) => {
            const found = /^web-serve: (http:\/\/\S+)$/.exec(line);
            if (found) {
                resolve(found[1]);
            }
        });
    });
    server.removeAllListeners('exit');
    return {
        url,
        close: () => new Promise((resolve) => {
            if (server.exitCode !== null) {
                return resolve();
            }
            server.once('exit', resolve);
            server.kill('SIGTERM');
        }),
    };
}

// Debian's Chromium, headless, with a fresh profile of its own (playwright makes one per launch)
// and nothing that reaches beyond this machine.
function launch() {
    return chromium.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
}

// A page in a context of its own, its console kept for the failure messages.
async function openPage(browser, url, contextOptions = {}) {
    const context = await browser.newContext(contextOptions);
    const page = await context.newPage();
    page.consoleLines = [];
    page.on('console', (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => page.consoleLines.push(`pageerror: ${error.message}`));
    await page.goto(url);
    return page;
}

// A site of the page shell beside a stand-in for the program (a fixture of fixtures/), and the
// fonts unless `font` is false: for the ways a start can fail that the real build cannot
// be made to show.
function fixtureSite(module, {font = true} = {}) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-web-'));
    for (const name of fs.readdirSync(PAGE)) {
        fs.copyFileSync(path.join(PAGE, name), path.join(folder, name));
    }
    if (module) {
        fs.copyFileSync(path.join(FIXTURES, module), path.join(folder, 'varnel.js'));
    }
    // The game's languages as the build writes them, and a font under each name of the site's.
    fs.copyFileSync(path.join(SITE, 'languages.js'), path.join(folder, 'languages.js'));
    if (font) {
        for (const name of fs.readdirSync(SITE).filter((file) => file.endsWith('.woff2'))) {
            fs.copyFileSync(fixtureFont(), path.join(folder, name));
        }
    }
    return folder;
}

// A copy of the site as built, with `spoil` done to it (given the copy's folder).
function siteCopy(spoil) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-site-'));
    fs.cpSync(SITE, folder, {recursive: true});
    spoil(folder);
    return folder;
}

// Puts a Content Security Policy into the page of the site in `folder`, as a host's page carries
// it.
function addPolicy(folder, policy) {
    const page = path.join(folder, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace(
        '<meta charset="utf-8">',
        `<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="${policy}">`));
}

// A real web font (IPAPGothic cut to a few glyphs), made once per run.
let madeFont;
function fixtureFont() {
    if (!madeFont) {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'varnel-font-'));
        process.on('exit', () => fs.rmSync(folder, {recursive: true, force: true}));
        madeFont = path.join(folder, 'f.woff2');
        childProcess.execFileSync('pyftsubset', [
            '/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf', '--text=Ant', '--flavor=woff2',
            `--output-file=${madeFont}`,
        ]);
    }
    return madeFont;
}

// --- Screenshots as pixels -------------------------------------------------------------------

// Decodes a PNG of 8-bit RGB or RGBA, not interlaced (what Chromium writes), to RGB.
function decodePng(buffer) {
    assert.equal(buffer.toString('latin1', 1, 4), 'PNG', 'not a PNG');
    let width = 0, height = 0, channels = 0;
    const compressed = [];
    for (let at = 8; at < buffer.length;) {
        const length = buffer.readUInt32BE(at);
        const type = buffer.toString('latin1', at + 4, at + 8);
        const body = buffer.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8, 13);
            channels = {2: 3, 6: 4}[colour];
            assert.ok(depth === 8 && channels && interlace === 0,
                      `a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}`);
        } else if (type === 'IDAT') {
            compressed.push(body);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    // Undoes each row's filter in place, the row's filter byte left before it.
    const raw = zlib.inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    for (let y = 0; y < height; y++) {
        const row = y * (stride + 1) + 1;
        const up = row - (stride + 1);
        const filter = raw[row - 1];
        if (filter === 1) {
            for (let i = channels; i < stride; i++) {
                raw[row + i] += raw[row + i - channels];
            }
        } else if (filter === 2 && y > 0) {
            for (let i = 0; i < stride; i++) {
                raw[row + i] += raw[up + i];
            }
        } else if (filter === 3) {
            for (let i = 0; i < stride; i++) {
                const a = i >= channels ? raw[row + i - channels] : 0;
                raw[row + i] += (a + (y > 0 ? raw[up + i] : 0)) >> 1;
            }
        } else if (filter === 4) {
            for (let i = 0; i < stride; i++) {
                const a = i >= channels ? raw[row + i - channels] : 0;
                const b = y > 0 ? raw[up + i] : 0;
                const c = i >= channels && y > 0 ? raw[up + i - channels] : 0;
                const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
                raw[row + i] += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
        } else if (filter > 4) {
            throw new Error(`PNG filter ${filter}`);
        }
    }
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0, p = 0; y < height; y++) {
        for (let x = 0, i = y * (stride + 1) + 1; x < width; x++, i += channels, p += 3) {
            rgb[p] = raw[i];
            rgb[p + 1] = raw[i + 1];
            rgb[p + 2] = raw[i + 2];
        }
    }
    return {width, height, rgb};
}

// The pixels of `colour` inside box = [left, top, right, bottom) of the image, as [x, y].
function find(image, colour, [left, top, right, bottom]) {
    const found = [];
    for (let y = Math.max(top, 0); y < Math.min(bottom, image.height); y++) {
        for (let x = Math.max(left, 0); x < Math.min(right, image.width); x++) {
            const i = (y * image.width + x) * 3;
            if (image.rgb[i] === colour[0] && image.rgb[i + 1] === colour[1] &&
                image.rgb[i + 2] === colour[2]) {
                found.push([x, y]);
            }
        }
    }
    return found;
}

// The smallest box [left, top, right, bottom) around the points, null for none.
function bounds(points) {
    if (points.length === 0) {
        return null;
    }
    const box = [Infinity, Infinity, -Infinity, -Infinity];
    for (const [x, y] of points) {
        box[0] = Math.min(box[0], x);
        box[1] = Math.min(box[1], y);
        box[2] = Math.max(box[2], x + 1);
        box[3] = Math.max(box[3], y + 1);
    }
    return box;
}

// Groups pixels lying within `reach` of each other: the three discs of one ant.
function blobs(points, reach) {
    const remaining = new Set(points.map(([x, y]) => `${x},${y}`));
    const groups = [];
    for (const seed of points) {
        if (!remaining.delete(`${seed[0]},${seed[1]}`)) {
            continue;
        }
        const group = [seed], todo = [seed];
        while (todo.length) {
            const [x, y] = todo.pop();
            for (let dx = -reach; dx <= reach; dx++) {
                for (let dy = -reach; dy <= reach; dy++) {
                    const key = `${x + dx},${y + dy}`;
                    if (remaining.delete(key)) {
                        group.push([x + dx, y + dy]);
                        todo.push([x + dx, y + dy]);
                    }
                }
            }
        }
        groups.push(group);
    }
    return groups;
}

// The figure's middle and the direction of its long axis, in radians.
function longAxis(group) {
    const n = group.length;
    const mx = group.reduce((s, p) => s + p[0], 0) / n;
    const my = group.reduce((s, p) => s + p[1], 0) / n;
    let sxx = 0, syy = 0, sxy = 0;
    for (const [x, y] of group) {
        sxx += (x - mx) ** 2;
        syy += (y - my) ** 2;
        sxy += (x - mx) * (y - my);
    }
    return {mx, my, axis: 0.5 * Math.atan2(2 * sxy, sxx - syy)};
}

// How many pixels the figure spans along its long axis.
function figureLength(group) {
    const {mx, my, axis} = longAxis(group);
    const along = group.map(([x, y]) => (x - mx) * Math.cos(axis) + (y - my) * Math.sin(axis));
    return Math.max(...along) - Math.min(...along) + 1;
}

// Where a round of clicks aims at one ant: its figure's middle and points along its long axis
// either way (the head is not told from the tail), `reach` logical pixels at most, 15 apart, as
// its hit box reaches 15 pixels around it. The ant runs about 7 pixels every 10 ms and the
// browser cannot be paused as a program can, so by the time a screenshot has been taken, read
// and answered, the ant is on along its way: a hundred pixels or more on a loaded machine.
const AIM_STEP = 15;

// The points to click for one ant, in the image's pixels, those inside box.
function aimPoints(group, box, scale, reach) {
    const {mx, my, axis} = longAxis(group);
    const [left, top, right, bottom] = box;
    const points = [];
    for (let along = 0; along <= reach; along += AIM_STEP) {
        for (const way of along ? [1, -1] : [1]) {
            const x = Math.round(mx + way * along * scale * Math.cos(axis));
            const y = Math.round(my + way * along * scale * Math.sin(axis));
            if (x >= left && x < right && y >= top && y < bottom) {
                points.push([x, y]);
            }
        }
    }
    return points;
}

// The site served and a browser, shared by the tests of one describe block: made before them and
// closed after them. open() opens a page of the site in a browser context of its own.
function servedSite() {
    const site = {};
    before(async () => {
        site.server = await serve();
        site.browser = await launch();
    });
    after(async () => {
        await site.browser?.close();
        await site.server?.close();
    });
    site.open = (contextOptions) => openPage(site.browser, site.server.url, contextOptions);
    return site;
}

module.exports = {
    REPO, SITE, PAGE, FIELD, LIVE, DEAD, FIGURE_LENGTH,
    poll, serve, launch, openPage, servedSite, fixtureSite, siteCopy, addPolicy,
    decodePng, find, bounds, blobs, longAxis, figureLength, aimPoints,
};
