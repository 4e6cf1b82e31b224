// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The third engine: WebKitGTK as Debian ships it, its MiniBrowser on an X server of its own
// (scripts/e2e-xvfb), driven by Debian's WebKitWebDriver over classic WebDriver (HTTP and JSON,
// with node's fetch: no browser downloaded, no engine option set). It plays one whole game as
// the Chromium tests' player does: by the roles and names a screen reader finds, and by what
// screenshots of the field show.
'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const net = require('node:net');
const path = require('node:path');
const {describe, it, before, after} = require('node:test');
const {REPO, LIVE, poll, serve, decodePng, find, blobs, longAxis} = require('./support');
const {TEXTS, APP_TITLE, MIDDLE} = require('./player');

const DRIVER = '/usr/bin/WebKitWebDriver';
const BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const texts = TEXTS.en;
// What WebDriver calls an element in its JSON.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// The clicks aimed at each ant in a round, before the player looks again.
const CLICKS_PER_ANT = 2;

// Each live ant of the look `after`: where it was and its velocity (image pixels a millisecond),
// from the nearest ant of the look `before` within the way an ant can run meanwhile (about 0.7
// pixels a millisecond); an ant without one is taken as standing.
function motions(before, after) {
    const elapsed = after.at - before.at;
    const earlier = before.live.map(longAxis);
    return after.live.map((ant) => {
        const {mx, my} = longAxis(ant);
        const distance = (other) => Math.hypot(other.mx - mx, other.my - my);
        const from = earlier.sort((a, b) => distance(a) - distance(b))[0];
        const moved = from && distance(from) <= elapsed + 20;
        return {x: mx, y: my, at: after.at, vx: moved ? (mx - from.mx) / elapsed : 0,
                vy: moved ? (my - from.my) / elapsed : 0};
    });
}

// Where an ant is at the time `at`, on its way, off the field's walls as it bounces.
function ahead(ant, at, width, height) {
    const bounce = (value, size) => {
        const folded = Math.abs(value) % (2 * size);
        return folded > size ? 2 * size - folded : folded;
    };
    return [bounce(ant.x + ant.vx * (at - ant.at), width - 1),
            bounce(ant.y + ant.vy * (at - ant.at), height - 1)];
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            server.close(() => resolve(port));
        });
    });
}

// WebKitWebDriver on a free port, on an X server of its own, in English; stop() ends the driver
// and the X server together.
async function startDriver() {
    const port = await freePort();
    const driver = childProcess.spawn(
        path.join(REPO, 'scripts', 'e2e-xvfb'), ['--screen', '1280x1024', DRIVER, `--port=${port}`],
        {
            detached: true, stdio: ['ignore', 'ignore', 'inherit'],
            env: {...process.env, LANGUAGE: 'en_US', LC_ALL: texts.locale.replace('-', '_') + '.UTF-8'},
        });
    const exited = new Promise((resolve) => driver.once('exit', resolve));
    const url = `http://127.0.0.1:${port}`;
    await poll('WebKitWebDriver', 30, async () => {
        assert.equal(driver.exitCode, null, `WebKitWebDriver ended with ${driver.exitCode}`);
        const status = await (await fetch(`${url}/status`)).json();
        return status.value.ready;
    });
    return {
        url,
        stop: async () => {
            if (driver.exitCode === null) {
                process.kill(-driver.pid, 'SIGTERM');
                await exited;
            }
        },
    };
}

// One WebDriver session: each command an HTTP request, failing with the driver's own message.
class Session {
    static async start(driverUrl, capabilities) {
        const session = new Session(driverUrl);
        const {sessionId} = await session.send('POST', '/session', {capabilities});
        session.base = `${driverUrl}/session/${sessionId}`;
        return session;
    }

    constructor(base) {
        this.base = base;
    }

    async send(method, route, body) {
        const response = await fetch(this.base + route, {
            method,
            headers: body ? {'Content-Type': 'application/json'} : {},
            body: body ? JSON.stringify(body) : undefined,
        });
        const {value} = await response.json();
        if (!response.ok) {
            throw new Error(`WebDriver ${method} ${route}: ${value.error}: ${value.message}`);
        }
        return value;
    }

    run(script, ...args) {
        return this.send('POST', '/execute/sync', {script, args});
    }

    // The element of `role` whose accessible name is `name`, inside `within` (an element or the
    // document), or null.
    byRole(role, name, within = null) {
        return this.run(`
            const [role, name, within] = arguments;
            const implicit = {button: 'BUTTON', dialog: 'DIALOG'};
            const nameOf = (element) => element.getAttribute('aria-label') ||
                (element.getAttribute('aria-labelledby') || '').split(' ')
                    .map((id) => document.getElementById(id)?.textContent || '').join(' ').trim() ||
                element.textContent.trim();
            return Array.from((within || document).querySelectorAll('*')).find((element) =>
                (element.getAttribute('role') || (element.tagName === implicit[role] && role)) ===
                    role && nameOf(element) === name && element.getClientRects().length > 0) ||
                null;`, role, name, within);
    }

    click(element) {
        return this.send('POST', `/element/${element[ELEMENT]}/click`, {});
    }

    // Left clicks at each point of the page's viewport (CSS pixels), one after the other, sent
    // as one chain of actions.
    clickAll(points) {
        const actions = points.flatMap(([x, y]) => [
            {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
            {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0},
        ]);
        return this.send('POST', '/actions', {
            actions: [{type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions}],
        });
    }

    async screenshot(element) {
        return decodePng(Buffer.from(
            await this.send('GET', `/element/${element[ELEMENT]}/screenshot`), 'base64'));
    }

    end() {
        return this.send('DELETE', '');
    }
}

describe('a game in WebKitGTK', () => {
    let driver, server, session;
    before(async () => {
        server = await serve();
        driver = await startDriver();
        session = await Session.start(driver.url, {
            alwaysMatch: {'webkitgtk:browserOptions': {binary: BROWSER, args: ['--automation']}},
        });
    });
    after(async () => {
        await session?.end();
        await driver?.stop();
        await server?.close();
    });

    it('is won with the mouse and left by Exit', async () => {
        await session.send('POST', '/url', {url: server.url});
        const {dialog, said} = await poll('the dialog "Ant"', 60, async () => {
            const said = await session.run(
                'return document.querySelector("[role=alert]")?.innerText || ""');
            const dialog = !said && await session.byRole('dialog', 'Ant');
            return (said || dialog) && {dialog, said};
        });
        assert.equal(said, '', 'the page says that the game cannot run');
        const button = (name) => session.byRole('button', texts[name], dialog);
        const buttons = async () => {
            const state = {};
            for (const name of ['start', 'stop', 'exit']) {
                const found = await button(name);
                state[name] = !!found && await session.run('return !arguments[0].disabled', found);
            }
            return JSON.stringify(state);
        };
        await poll('the buttons of an idle game', 60, async () =>
            await buttons() === '{"start":true,"stop":false,"exit":true}');

        // The field: the dialog's canvas outside its buttons (the caption's icon is one).
        const canvas = await session.run(
            'return arguments[0].querySelector("canvas:not(button *)")', dialog);
        const box = await session.run(`
            const box = arguments[0].getBoundingClientRect();
            return {x: box.x, y: box.y, width: box.width, height: box.height};`, canvas);
        // The field as a screenshot shows it, taken about halfway between the asking and the
        // answer.
        const look = async () => {
            let asked;
            let image;
            // WebKitWebDriver fails a screenshot now and then as it fails a chain of actions
            // (below), without a reason: the player looks again, a few times.
            for (let tries = 1; !image; tries++) {
                asked = Date.now();
                try {
                    image = await session.screenshot(canvas);
                } catch (error) {
                    if (!/unknown error: $/.test(error.message) || tries >= 3) {
                        throw error;
                    }
                }
            }
            image.at = (asked + Date.now()) / 2;
            image.scale = image.width / box.width;
            image.live = blobs(find(image, LIVE, [0, 0, image.width, image.height]), 3);
            return image;
        };
        await session.click(await button('start'));
        await poll('four live ants', 30, async () => (await look()).live.length >= 4);
        await poll('the buttons of a running game', 10, async () =>
            await buttons() === '{"start":false,"stop":true,"exit":false}');

        // WebDriver's clicks here take tens of milliseconds each, in which an ant runs tens of
        // pixels, so the player leads each ant: two looks give its velocity, and each click goes
        // where the ant will be when the click lands, at the pace the last round's clicks took.
        // No click where the closing box comes up, around the dialog's middle.
        const frame = await session.run(`
            const box = arguments[0].getBoundingClientRect();
            return [box.x + box.width / 2, box.y + box.height / 2];`, dialog);
        const closing = () => session.byRole('alertdialog', APP_TITLE);
        const deadline = Date.now() + 180_000;
        let pace = 80;
        let dropped = 0;
        while (!(await closing())) {
            assert.ok(Date.now() < deadline, 'ants still alive after three minutes of clicks');
            const before = await look();
            const after = await look();
            const ants = motions(before, after);
            const sent = Date.now();
            const clicks = [];
            for (let i = 0; i < CLICKS_PER_ANT * ants.length; i++) {
                const [x, y] = ahead(ants[i % ants.length], sent + (clicks.length + 0.5) * pace,
                                     after.width, after.height);
                const point = [box.x + (x + 0.5) / after.scale, box.y + (y + 0.5) / after.scale];
                if (Math.abs(point[0] - frame[0]) >= MIDDLE[0] ||
                    Math.abs(point[1] - frame[1]) >= MIDDLE[1]) {
                    clicks.push(point);
                }
            }
            if (clicks.length) {
                // WebKitWebDriver now and then fails a chain of input actions without a reason
                // ("unknown error" and no message): the player looks and aims again, a few times.
                try {
                    await session.clickAll(clicks);
                } catch (error) {
                    if (!/unknown error: $/.test(error.message) || ++dropped > 3) {
                        throw error;
                    }
                    continue;
                }
                pace = (Date.now() - sent) / clicks.length;
            }
        }
        const shown = await closing();
        assert.match(await session.run('return arguments[0].innerText', shown),
                     new RegExp(texts.closing));
        await session.click(await session.byRole('button', 'OK', shown));
        await poll('the buttons after the game', 10, async () =>
            await buttons() === '{"start":true,"stop":false,"exit":true}');

        await session.click(await button('exit'));
        await poll(`"${texts.ended}"`, 30, async () =>
            (await session.run('return document.body.innerText')).includes(texts.ended));
    });
});
