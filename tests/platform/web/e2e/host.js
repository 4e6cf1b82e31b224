// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// A web host of a test's own, with the habits of real hosts that the game must live with: it
// serves a folder's files with the types a browser insists on and nothing the game asks for, and
// with the habits a test turns on, which it may change between two visits (host.habits):
//   redirectIndex  a folder's index.html answered by a redirect to the folder (clean URLs)
//   slashless      a folder served at its address without the slash too, not redirected there
//   inject         a snippet of HTML put into every page before </head> (a host's analytics)
//   cors           Access-Control-Allow-Origin: * on every file
//   headers        more headers on every page (a Content-Security-Policy)
// host.folder may change too: another release uploaded.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

function answer(host, request, response) {
    const {habits} = host;
    const url = new URL(request.url, 'http://host');
    const asked = decodeURIComponent(url.pathname);
    let file = path.join(host.folder, path.normalize(asked));
    if (!file.startsWith(host.folder)) {
        return response.writeHead(403).end();
    }
    const headers = {'Cache-Control': 'no-cache'};
    if (habits.cors) {
        headers['Access-Control-Allow-Origin'] = '*';
    }
    const redirect = (to) => response.writeHead(301, {...headers, Location: to + url.search}).end();
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) {
        if (!asked.endsWith('/') && !habits.slashless) {
            return redirect(`${asked}/`);
        }
        file = path.join(file, 'index.html');
    } else if (habits.redirectIndex && path.basename(asked) === 'index.html') {
        return redirect(asked.slice(0, -'index.html'.length));
    }
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) {
        return response.writeHead(404, headers).end();
    }
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    let body = fs.readFileSync(file);
    if (type.startsWith('text/html')) {
        Object.assign(headers, habits.headers);
        if (habits.inject) {
            body = Buffer.from(body.toString('utf8').replace('</head>', `${habits.inject}</head>`));
        }
    }
    response.writeHead(200, {...headers, 'Content-Type': type, 'Content-Length': body.length});
    response.end(request.method === 'HEAD' ? undefined : body);
}

// Serves `folder` on a free port of 127.0.0.1; resolves to the host, whose url ends with '/'.
function host(folder, habits = {}) {
    const served = {folder: path.resolve(folder), habits};
    const server = http.createServer((request, response) => answer(served, request, response));
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
        served.url = `http://127.0.0.1:${server.address().port}/`;
        served.close = () => new Promise((closed) => {
            server.closeAllConnections();
            server.close(closed);
        });
        resolve(served);
    }));
}

module.exports = {host};
