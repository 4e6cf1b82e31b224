// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// What the tests that drive a page through puppeteer-core (Firefox ESR, the hidden tab) share:
// elements found by their role and name, and the dialog's buttons as a player sees them.
'use strict';

const byRole = (role, name) => `::-p-aria([role="${role}"][name="${name}"])`;

// Which of Start, Stop and Exit are there and enabled, as JSON: {"start":true,...}.
async function buttonStates(page, texts) {
    const state = {};
    for (const name of ['start', 'stop', 'exit']) {
        const button = await page.$(byRole('button', texts[name]));
        state[name] = !!button && !(await button.evaluate((b) => b.disabled));
    }
    return JSON.stringify(state);
}

module.exports = {byRole, buttonStates};
