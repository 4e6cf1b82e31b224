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
const {REPO, LIVE, DEAD, poll, serve, decodePng, find, blobs, aimPoints} = require('./support');
const {TEXTS, APP_TITLE, MIDDLE} = require('./player');

const DRIVER = '/usr/bin/WebKitWebDriver';
const BROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const texts = TEXTS.en;
// What WebDriver calls an element in its JSON.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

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
        const look = async () => {
            const image = await session.screenshot(canvas);
            const all = [0, 0, image.width, image.height];
            image.scale = image.width / box.width;
            image.live = blobs(find(image, LIVE, all), 3);
            image.dead = find(image, DEAD, all).length;
            return image;
        };
        await session.click(await button('start'));
        await poll('four live ants', 30, async () => (await look()).live.length >= 4);
        await poll('the buttons of a running game', 10, async () =>
            await buttons() === '{"start":false,"stop":true,"exit":false}');

        // As the Chromium player plays (player.js, killEveryAnt): each live ant aimed at along
        // its way, all the round's clicks sent at once, reaching farther while a round kills
        // none; no click where the closing box comes up, around the dialog's middle.
        const frame = await session.run(`
            const box = arguments[0].getBoundingClientRect();
            return [box.x + box.width / 2, box.y + box.height / 2];`, dialog);
        const closing = () => session.byRole('alertdialog', APP_TITLE);
        const deadline = Date.now() + 180_000;
        const nearest = 105, farthest = 420;
        let reach = nearest;
        while (!(await closing())) {
            assert.ok(Date.now() < deadline, 'ants still alive after three minutes of clicks');
            const image = await look();
            const clicks = image.live
                .flatMap((ant) => aimPoints(ant, [0, 0, image.width, image.height], image.scale,
                                            reach))
                .map(([x, y]) => [box.x + (x + 0.5) / image.scale, box.y + (y + 0.5) / image.scale])
                .filter(([x, y]) => Math.abs(x - frame[0]) >= MIDDLE[0] ||
                                     Math.abs(y - frame[1]) >= MIDDLE[1]);
            if (clicks.length) {
                await session.clickAll(clicks);
            }
            reach = (await look()).dead > image.dead ? nearest : Math.min(2 * reach, farthest);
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
