// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Measures the game's page against the floor page (platform/web/bench/floor/) in headless
// Chromium (Debian's, driven by playwright-core): the two take turns, each loaded afresh into a
// context of its own, and for each it measures
//   - the time from the navigation to the first frame of the field (the field's canvas showing
//     the field's colour, seen by the page at each animation frame), and where it went: the
//     page's scripts run, the files arrived, the first canvas made;
//   - the same on a second visit in the same context, once the game has run: the files then
//     come from the browser's caches (the game's from its service worker's),
//   - the bytes that the server sent for the first load, compressed as a host compresses them,
//     the service worker's own downloads included,
//   - the CPU time of all the browser's processes during a game of four ants, over the same
//     number of seconds for both,
//   - then the frames shown a second: the animation frames in which the field's canvas had been
//     drawn on since the one before (countFrames, the one count for every page here).
// Then the game with a crowd (bench/crowd/ built for the web: the game's page with the crowd's
// module in place of the game's), at 3,000 and 10,000 ants: the frames shown a second, the
// longest task (PerformanceObserver "longtask": the browser's tasks over 50 ms) with the pointer
// still, and the time from a click on the field to the next frame shown.
// It prints the medians and the ratios, and fails when a goal is missed: CPU <= 1.2 x the
// floor's, first frame <= 1.5 x the floor's on either visit, the page <= 400 KB compressed, in
// each of the game's languages; the crowd's frames, tasks and clicks as CROWD_GOALS says.
//   node run.js [site folder] [crowd module folder]
//       (build-web/site and build-web/bench/crowd/module; BENCH_RUNS=5, BENCH_WINDOW_S=10,
//        BENCH_CROWD_RUNS=3, BENCH_CROWD_WINDOW_S=10, BENCH_CROWDS=3000,10000)
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const vm = require('node:vm');
const zlib = require('node:zlib');

const REPO = path.resolve(__dirname, '..', '..', '..');
const {chromium} = require(path.join(REPO, 'tests', 'platform', 'web', 'e2e', 'node_modules',
                                     'playwright-core'));

const SITE = path.resolve(process.argv[2] || path.join(REPO, 'build-web', 'site'));
const CROWD = path.resolve(process.argv[3] ||
                           path.join(REPO, 'build-web', 'bench', 'crowd', 'module'));
const FLOOR = path.join(__dirname, 'floor');
const RUNS = Number(process.env.BENCH_RUNS || 5);
const WINDOW_S = Number(process.env.BENCH_WINDOW_S || 10);
const CROWD_RUNS = Number(process.env.BENCH_CROWD_RUNS || 3);
const CROWD_WINDOW_S = Number(process.env.BENCH_CROWD_WINDOW_S || 10);
const CROWDS = (process.env.BENCH_CROWDS || '3000,10000').split(',').map(Number);
const CLICKS = 5;
const GOALS = {cpu: 1.2, firstFrame: 1.5, pageKB: 400};
// By the crowd's size: at least these frames a second, no task longer (ms), and every click
// answered by a frame within (ms).
const CROWD_GOALS = {
    3000: {fps: 45, longestTask: 50, click: null},
    10000: {fps: 20, longestTask: 100, click: 100},
};

const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.woff2': 'font/woff2',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
// What a host compresses: text and the module, not the font or the images (compressed already).
const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest']);

const etag = (body) => `"${crypto.createHash('sha1').update(body).digest('hex')}"`;

// A static server as a plain host is one: gzip where the browser accepts it, each file compressed
// once, before the runs (as a host keeps it: compressing the module on each request would hold
// up the page's other files for tens of milliseconds), validators so that a second download of
// an unchanged file is a 304. It counts the bytes that it writes, headers and all.
// A path's first folder with the file wins: the crowd's module, then the game's site.
function startServer() {
    const folders = {'/game/': [SITE], '/floor/': [FLOOR], '/crowd/': [CROWD, SITE]};
    const compressed = new Map();  // by ETag
    for (const folder of new Set(Object.values(folders).flat())) {
        for (const name of fs.readdirSync(folder)) {
            if (COMPRESSED.has(path.extname(name))) {
                const body = fs.readFileSync(path.join(folder, name));
                compressed.set(etag(body), zlib.gzipSync(body, {level: 9}));
            }
        }
    }
    const sockets = new Set();
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://host');
        const prefix = Object.keys(folders).find((p) => url.pathname.startsWith(p));
        const name = prefix && (url.pathname.slice(prefix.length) || 'index.html');
        const file = name && !name.includes('..') &&
            folders[prefix].map((folder) => path.join(folder, name))
                .find((candidate) => fs.existsSync(candidate) && fs.statSync(candidate).isFile());
        if (!file) {
            response.writeHead(404).end();
            return;
        }
        const body = fs.readFileSync(file);
        const type = path.extname(file);
        const tag = etag(body);
        const headers = {
            'Content-Type': TYPES[type] || 'application/octet-stream',
            'Cache-Control': 'no-cache',
            'ETag': tag,
        };
        if (request.headers['if-none-match'] === tag) {
            response.writeHead(304, headers).end();
            return;
        }
        if (COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
            headers['Content-Encoding'] = 'gzip';
            response.writeHead(200, headers).end(compressed.get(tag));
        } else {
            response.writeHead(200, headers).end(body);
        }
    });
    server.on('connection', (socket) => sockets.add(socket));
    let closed = 0;
    server.on('connection', (socket) => socket.on('close', () => {
        closed += socket.bytesWritten;
        sockets.delete(socket);
    }));
    server.sent = () => closed + [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0);
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The CPU time (user and system, in seconds) of all the descendants of a process (the browser
// that this runner started, and every process of its), from /proc, by the kind of process that
// Chromium names in its command line (browser, renderer, gpu-process, utility, zygote).
function treeCpuSeconds(root) {
    const parents = new Map(), times = new Map(), kinds = new Map();
    for (const entry of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(entry)) {
            continue;
        }
        let stat, command;
        try {
            stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
            command = fs.readFileSync(`/proc/${entry}/cmdline`, 'latin1');
        } catch {
            continue;  // gone meanwhile
        }
        // The command may hold spaces and parentheses: the fields follow its last ')'.
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const pid = Number(entry);
        parents.set(pid, Number(fields[1]));
        times.set(pid, Number(fields[11]) + Number(fields[12]));
        const kind = /--type=([a-z-]+)/.exec(command);
        kinds.set(pid, kind ? kind[1] : 'browser');
    }
    const byKind = {total: 0};
    for (const [pid, time] of times) {
        for (let p = parents.get(pid); p > 1; p = parents.get(p)) {
            if (p === root) {
                const seconds = time / 100;  // USER_HZ
                byKind.total += seconds;
                byKind[kinds.get(pid)] = (byKind[kinds.get(pid)] || 0) + seconds;
                break;
            }
        }
    }
    return byKind;
}

// Seen by each page: the frames shown, counted at the field's canvas (the largest), the same way
// for every page here. Each drawing call on a 2D canvas notes its time; an animation frame shows
// the field anew when the field was drawn on since the frame before. Also each click on the field
// and the first frame shown after the page has taken it (its answer), and the browser's tasks
// over 50 ms. Animation frames are asked for only while counting or a click waits for its answer,
// as they cost the page something.
function countFrames() {
    window.varnelField = () => {
        let field = null;
        for (const canvas of document.querySelectorAll('canvas')) {
            if (canvas.width >= 100 && (!field || canvas.width * canvas.height >
                                        field.width * field.height)) {
                field = canvas;
            }
        }
        return field;
    };
    const drawing = CanvasRenderingContext2D.prototype;
    for (const name of ['putImageData', 'drawImage', 'fillRect', 'clearRect']) {
        const original = drawing[name];
        drawing[name] = function(...args) {
            this.canvas.varnelDrawnAt = performance.now();
            return original.apply(this, args);
        };
    }
    const longTasks = [];
    new PerformanceObserver((list) => longTasks.push(...list.getEntries()))
        .observe({type: 'longtask', buffered: true});
    const clicks = [];  // {at: the event's time, takenAt, answer: ms to the frame, or null}
    let counting = null;
    let lastLook = 0;
    let looking = false;
    const look = () => {
        const field = window.varnelField();
        const drawnAt = field && field.varnelDrawnAt !== undefined ? field.varnelDrawnAt : -1;
        const now = performance.now();
        if (counting && drawnAt > lastLook) {
            counting.frames++;
        }
        for (const click of clicks) {
            if (click.answer === null && drawnAt > click.takenAt) {
                click.answer = now - click.at;
            }
        }
        lastLook = now;
        looking = counting !== null || clicks.some((click) => click.answer === null);
        if (looking) {
            requestAnimationFrame(look);
        }
    };
    const keepLooking = () => {
        if (!looking) {
            looking = true;
            lastLook = performance.now();
            requestAnimationFrame(look);
        }
    };
    window.addEventListener('pointerdown', (event) => {
        if (event.target === window.varnelField()) {
            clicks.push({at: event.timeStamp, takenAt: performance.now(), answer: null});
            keepLooking();
        }
    }, true);
    window.varnelCount = {
        start() {
            counting = {since: performance.now(), frames: 0};
            keepLooking();
        },
        // The frames shown a second since start, and the longest task that ended after it.
        stop() {
            const {since, frames} = counting;
            counting = null;
            const tasks = longTasks.filter((task) => task.startTime + task.duration > since);
            return {fps: frames / ((performance.now() - since) / 1000), longTasks: tasks.length,
                    longestTask: Math.max(0, ...tasks.map((task) => task.duration))};
        },
        clicks: () => clicks.map((click) => click.answer),
    };
}

// The crowd's size, for its module's main: the page's call of createVarnel, given the arguments.
function giveArguments(args) {
    let create;
    Object.defineProperty(window, 'createVarnel', {
        configurable: true,
        get: () => create,
        set: (made) => {
            create = (options) => made({...options, arguments: args});
        },
    });
}

// Seen by each page at every animation frame (after countFrames, which finds the field): the time
// of the first frame in which the field's canvas shows the field's colour in its middle; and the
// times at which a WebAssembly module was asked for, compiled (where the page compiles it before
// it instantiates it) and instantiated, and the first canvas was put in the page.
function watchFirstFrame() {
    for (const name of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
        const original = WebAssembly[name];
        const instantiates = name.startsWith('instantiate');
        WebAssembly[name] = (...args) => {
            window.varnelModuleAsked ??= performance.now();
            return original.apply(WebAssembly, args).then((made) => {
                if (instantiates) {
                    window.varnelModuleReady ??= performance.now();
                } else {
                    window.varnelModuleCompiled ??= performance.now();
                }
                return made;
            });
        };
    }
    new MutationObserver((records, observer) => {
        if (records.some((record) => Array.from(record.addedNodes).some((node) =>
            node.nodeType === 1 && (node.matches('canvas') || node.querySelector('canvas'))))) {
            window.varnelFirstCanvas = performance.now();
            observer.disconnect();
        }
    }).observe(document, {childList: true, subtree: true});
    const look = () => {
        const field = window.varnelField();
        if (field) {
            const pixel = field.getContext('2d').getImageData(field.width >> 1, field.height >> 1,
                                                               1, 1).data;
            if (pixel[0] === 0xfa && pixel[1] === 0xfa && pixel[2] === 0xfa) {
                window.varnelFirstFrame = performance.now();
                return;
            }
        }
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
}

async function poll(what, seconds, probe) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const seen = await probe();
        if (seen) {
            return seen;
        }
        if (Date.now() > deadline) {
            throw new Error(`waited ${seconds} s for ${what}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
}

// A load of the page to its first frame: when that came, and when the steps before it did, in
// ms after the navigation.
async function load(page, url, which) {
    await page.goto(url);
    const firstFrame = await poll(`the first frame of ${which}`, 60,
                                  () => page.evaluate(() => window.varnelFirstFrame));
    const timeline = await page.evaluate(() => {
        const [navigation] = performance.getEntriesByType('navigation');
        const steps = {'page arrived': navigation.responseEnd,
                       'scripts run': navigation.domContentLoadedEventEnd};
        for (const entry of performance.getEntriesByType('resource')) {
            if (/\.(js|wasm|woff2)$/.test(entry.name)) {
                steps[`${entry.name.replace(/.*\//, '')} arrived`] = entry.responseEnd;
            }
        }
        steps['module asked for'] = window.varnelModuleAsked;
        steps['module compiled'] = window.varnelModuleCompiled;
        steps['module instantiated'] = window.varnelModuleReady;
        steps['first canvas'] = window.varnelFirstCanvas;
        steps['first frame'] = window.varnelFirstFrame;
        return Object.entries(steps).filter(([, at]) => at !== undefined)
            .sort((a, b) => a[1] - b[1]).map(([step, at]) => `${step} ${Math.round(at)}`).join(', ');
    });
    return {firstFrame, timeline};
}

// One fresh load of a page, a game of four ants on it, and a second visit.
const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

async function measure(browser, server, which) {
    const context = await browser.newContext({locale: 'ja-JP'});
    try {
        await context.addInitScript(countFrames);
        await context.addInitScript(watchFirstFrame);
        const page = await context.newPage();
        const url = `http://127.0.0.1:${server.address().port}/${which}/`;
        const before = server.sent();
        const {firstFrame, timeline} = await load(page, url, which);
        if (which === 'game') {
            await page.getByRole('button', {name: '開始', exact: true}).click();
        }
        // Settle: the start of the game, the service worker's download of the site.
        await sleep(2);
        const cpuBefore = treeCpuSeconds(process.pid);
        await sleep(WINDOW_S);
        const cpuAfter = treeCpuSeconds(process.pid);
        const bytes = server.sent() - before;
        // Where the time went: the CPU of each kind of process.
        const cpuByKind = {};
        for (const [kind, seconds] of Object.entries(cpuAfter)) {
            cpuByKind[kind] = (seconds - (cpuBefore[kind] || 0)) / WINDOW_S;
        }
        // Frames are counted after the CPU's window, as asking for animation frames costs some.
        await page.evaluate(() => window.varnelCount.start());
        await sleep(WINDOW_S);
        const {fps} = await page.evaluate(() => window.varnelCount.stop());
        const second = await load(page, url, which);
        return {firstFrame, timeline, secondFrame: second.firstFrame,
                secondTimeline: second.timeline, cpu: cpuByKind.total, cpuByKind, bytes, fps};
    } finally {
        await context.close();
    }
}

// A page that has not answered for this long is frozen: its figures say so.
const FROZEN_S = 120;

class Frozen extends Error {}

// What the page answers, unless it has been frozen for FROZEN_S.
function answered(promise) {
    let timer;
    const frozen = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Frozen()), FROZEN_S * 1000);
    });
    return Promise.race([promise, frozen]).finally(() => clearTimeout(timer));
}

// A game with a crowd of `ants`: its frames and long tasks over a window with the pointer still,
// then clicks on the field, each answered by the next frame shown.
async function measureCrowd(browser, server, ants) {
    const context = await browser.newContext({locale: 'ja-JP', serviceWorkers: 'block'});
    try {
        await context.addInitScript(countFrames);
        await context.addInitScript(watchFirstFrame);
        await context.addInitScript(giveArguments, [String(ants)]);
        const page = await context.newPage();
        await load(page, `http://127.0.0.1:${server.address().port}/crowd/`, 'the crowd');
        await page.getByRole('button', {name: '開始', exact: true}).click({timeout: FROZEN_S * 1000});
        await sleep(2);
        await answered(page.evaluate(() => window.varnelCount.start()));
        await sleep(CROWD_WINDOW_S);
        const seen = await answered(page.evaluate(() => window.varnelCount.stop()));
        const field = await answered(page.evaluate(() => {
            const {x, y, width, height} = window.varnelField().getBoundingClientRect();
            return {x, y, width, height};
        }));
        const clicks = [];
        for (let i = 0; i < CLICKS; i++) {
            await answered(page.mouse.click(field.x + field.width * (i + 1) / (CLICKS + 1),
                                            field.y + field.height / 4));
            clicks.push(await poll(`the frame after click ${i + 1}`, FROZEN_S, () => answered(
                page.evaluate((n) => window.varnelCount.clicks()[n] ?? false, i))));
            await sleep(0.5);
        }
        return {...seen, clicks};
    } catch (error) {
        if (error instanceof Frozen || error.name === 'TimeoutError') {
            return {frozen: true, fps: 0, longTasks: 1, longestTask: Infinity, clicks: [Infinity]};
        }
        throw error;
    } finally {
        await context.close();
    }
}

// The bytes of a first load of the game's page in a browser set to `locale`, the service worker's
// download of the site included: each language's page fetches its own fonts.
async function firstLoadBytes(browser, server, locale) {
    const context = await browser.newContext({locale});
    try {
        await context.addInitScript(countFrames);
        await context.addInitScript(watchFirstFrame);
        const page = await context.newPage();
        const before = server.sent();
        await load(page, `http://127.0.0.1:${server.address().port}/game/`, 'game');
        await sleep(2);
        return server.sent() - before;
    } finally {
        await context.close();
    }
}

// The game's languages, as the page has them.
function gameLanguages() {
    const context = vm.createContext({});
    context.self = context;
    vm.runInContext(fs.readFileSync(path.join(SITE, 'languages.js'), 'utf8'), context);
    return context.varnelLanguages.map((language) => language.name);
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

async function main() {
    if (!fs.existsSync(path.join(SITE, 'index.html'))) {
        throw new Error(`no page in ${SITE}: build it with make web`);
    }
    if (CROWDS.length > 0 && !fs.existsSync(path.join(CROWD, 'varnel.wasm'))) {
        throw new Error(`no crowd module in ${CROWD}: build it with make bench-web`);
    }
    const server = await startServer();
    const browser = await chromium.launch({
        executablePath: '/usr/bin/chromium', headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const results = {game: [], floor: []};
    const crowds = new Map(CROWDS.map((ants) => [ants, []]));
    const languageBytes = {};
    try {
        for (let run = 0; run < RUNS; run++) {
            // Turns alternate which goes first, so that neither always meets a warmer machine.
            const order = run % 2 === 0 ? ['game', 'floor'] : ['floor', 'game'];
            for (const which of order) {
                const result = await measure(browser, server, which);
                results[which].push(result);
                const kinds = Object.entries(result.cpuByKind).filter(([k]) => k !== 'total')
                    .map(([k, v]) => `${k} ${(100 * v).toFixed(1)}`).join(', ');
                console.log(`run ${run + 1} ${which}: first frame ${result.firstFrame.toFixed(0)} ms ` +
                            `(${result.timeline}), CPU ${(100 * result.cpu).toFixed(1)} % of a ` +
                            `core (${kinds}), ${(result.bytes / 1024).toFixed(1)} KB; ` +
                            `${result.fps.toFixed(1)} frames shown a second; second ` +
                            `visit's first frame ${result.secondFrame.toFixed(0)} ms ` +
                            `(${result.secondTimeline})`);
            }
        }
        if (RUNS > 0) {
            for (const language of gameLanguages()) {
                languageBytes[language] = await firstLoadBytes(browser, server, language);
            }
        }
        for (let run = 0; run < CROWD_RUNS; run++) {
            for (const ants of CROWDS) {
                const result = await measureCrowd(browser, server, ants);
                crowds.get(ants).push(result);
                if (result.frozen) {
                    console.log(`crowd run ${run + 1}, ${ants} ants: the page froze, no answer ` +
                                `within ${FROZEN_S} s`);
                    continue;
                }
                console.log(`crowd run ${run + 1}, ${ants} ants: ${result.fps.toFixed(1)} frames ` +
                            `shown a second, ${result.longTasks} tasks over 50 ms, the longest ` +
                            `${result.longestTask.toFixed(0)} ms; clicks answered in ` +
                            `${result.clicks.map((ms) => ms.toFixed(0)).join(', ')} ms`);
            }
        }
    } finally {
        await browser.close();
        server.close();
    }

    let missed = false;
    if (RUNS > 0) {
        const of = (which, key) => median(results[which].map((r) => r[key]));
        const rows = [
            ['first frame after navigation (ms)', of('game', 'firstFrame'),
             of('floor', 'firstFrame'), GOALS.firstFrame],
            ['first frame of a second visit (ms)', of('game', 'secondFrame'),
             of('floor', 'secondFrame'), GOALS.firstFrame],
            ['CPU of all the browser\'s processes (% of a core)', 100 * of('game', 'cpu'),
             100 * of('floor', 'cpu'), GOALS.cpu],
            ['bytes on first load (KB, compressed)', of('game', 'bytes') / 1024,
             of('floor', 'bytes') / 1024, 'bytes'],
            ['frames shown a second, 4 ants', of('game', 'fps'), of('floor', 'fps'), null],
        ];
        console.log(`\n${RUNS} runs of each, ${WINDOW_S} s of a game each, medians:`);
        console.log('| measure | game | floor | ratio | goal |');
        console.log('|---|---|---|---|---|');
        for (const [name, game, floor, goal] of rows) {
            const ratio = game / floor;
            let ok = true;
            let wanted = '';
            if (goal === 'bytes') {
                ok = game <= GOALS.pageKB;
                wanted = `game <= ${GOALS.pageKB} KB`;
            } else if (goal !== null) {
                ok = ratio <= goal;
                wanted = `<= ${goal} x`;
            }
            missed ||= !ok;
            console.log(`| ${name} | ${game.toFixed(1)} | ${floor.toFixed(1)} | ` +
                        `${ratio.toFixed(2)} | ${wanted}${ok ? '' : ' MISSED'} |`);
        }
        console.log('\nThe first load in each language (KB, compressed):');
        console.log('| language | first load | goal |');
        console.log('|---|---|---|');
        for (const [language, bytes] of Object.entries(languageBytes)) {
            const ok = bytes / 1024 <= GOALS.pageKB;
            missed ||= !ok;
            console.log(`| ${language} | ${(bytes / 1024).toFixed(1)} | <= ${GOALS.pageKB} KB` +
                        `${ok ? '' : ' MISSED'} |`);
        }
    }
    if (CROWD_RUNS > 0 && CROWDS.length > 0) {
        // The frames: the median run's; the tasks and the clicks: the worst of every run.
        console.log(`\nthe crowd, ${CROWD_RUNS} runs of ${CROWD_WINDOW_S} s each, ${CLICKS} ` +
                    'clicks each:');
        console.log('| ants | frames shown a second (median) | longest task (ms) | ' +
                    'slowest click to its frame (ms) | goal |');
        console.log('|---|---|---|---|---|');
        for (const [ants, runs] of crowds) {
            const fps = median(runs.map((r) => r.fps));
            const longest = Math.max(...runs.map((r) => r.longestTask));
            const slowest = Math.max(...runs.flatMap((r) => r.clicks));
            const goal = CROWD_GOALS[ants];
            let ok = true;
            let wanted = '';
            if (goal) {
                ok = fps >= goal.fps && longest <= goal.longestTask &&
                    (goal.click === null || slowest <= goal.click);
                wanted = `>= ${goal.fps} frames, no task over ${goal.longestTask} ms` +
                    (goal.click === null ? '' : `, clicks within ${goal.click} ms`);
            }
            missed ||= !ok;
            const ms = (value) => (value === Infinity ? `frozen over ${FROZEN_S} s` :
                value.toFixed(0));
            console.log(`| ${ants} | ${fps.toFixed(1)} | ` +
                        `${longest > 0 ? ms(longest) : 'none over 50'} | ${ms(slowest)} | ` +
                        `${wanted}${ok ? '' : ' MISSED'} |`);
        }
    }
    process.exitCode = missed ? 1 : 0;
}

main().catch((error) => {
    console.error(`bench-web: ${error.message}`);
    process.exitCode = 2;
});
