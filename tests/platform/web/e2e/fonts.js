// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The characters that a web font of the site has glyphs for: its character map (cmap), read from
// the WOFF2 file itself, so that a test can hold the text that a page shows against the fonts it
// shows it in. WOFF2 keeps the cmap untransformed in its Brotli stream.
'use strict';

const fs = require('node:fs');
const zlib = require('node:zlib');

// The tags that a WOFF2 table directory names by index (the first of its list of known tags).
const CMAP_INDEX = 0;
const TRANSFORMED_BY_DEFAULT = new Set([10, 11]);  // glyf, loca: transform 0 is theirs

function base128(bytes, at) {
    let value = 0;
    for (let i = 0; i < 5; ++i) {
        const byte = bytes[at.offset++];
        value = (value * 128) + (byte & 0x7f);
        if ((byte & 0x80) === 0) {
            return value;
        }
    }
    throw new Error('a UIntBase128 longer than five bytes');
}

// The cmap table's bytes.
function cmapTable(file) {
    const font = fs.readFileSync(file);
    if (font.toString('latin1', 0, 4) !== 'wOF2') {
        throw new Error(`${file} is not a WOFF2 font`);
    }
    const tables = font.readUInt16BE(12);
    const at = {offset: 48};
    let start = 0;
    let found = null;
    for (let i = 0; i < tables; ++i) {
        const flags = font[at.offset++];
        const index = flags & 0x3f;
        if (index === 63) {
            at.offset += 4;
        }
        const version = flags >> 6;
        const length = base128(font, at);
        const transformed = TRANSFORMED_BY_DEFAULT.has(index) ? version !== 3 : version !== 0;
        const stored = transformed ? base128(font, at) : length;
        if (index === CMAP_INDEX) {
            found = {start, length: stored};
        }
        start += stored;
    }
    if (!found) {
        throw new Error(`${file} has no cmap`);
    }
    const stream = zlib.brotliDecompressSync(font.subarray(at.offset, at.offset + font.readUInt32BE(20)));
    return stream.subarray(found.start, found.start + found.length);
}

// Every code point that `file` maps to a glyph, from its Unicode subtables (formats 4 and 12).
function coverage(file) {
    const cmap = cmapTable(file);
    const covered = new Set();
    const subtables = cmap.readUInt16BE(2);
    for (let i = 0; i < subtables; ++i) {
        const offset = cmap.readUInt32BE(4 + (i * 8) + 4);
        const format = cmap.readUInt16BE(offset);
        if (format === 4) {
            const segments = cmap.readUInt16BE(offset + 6) / 2;
            const ends = offset + 14;
            const starts = ends + (segments * 2) + 2;
            const deltas = starts + (segments * 2);
            const ranges = deltas + (segments * 2);
            for (let s = 0; s < segments; ++s) {
                const first = cmap.readUInt16BE(starts + (s * 2));
                const last = cmap.readUInt16BE(ends + (s * 2));
                const delta = cmap.readUInt16BE(deltas + (s * 2));
                const range = cmap.readUInt16BE(ranges + (s * 2));
                for (let c = first; c <= last && c !== 0xffff; ++c) {
                    let glyph;
                    if (range === 0) {
                        glyph = (c + delta) & 0xffff;
                    } else {
                        const where = ranges + (s * 2) + range + ((c - first) * 2);
                        glyph = cmap.readUInt16BE(where);
                        glyph = glyph === 0 ? 0 : (glyph + delta) & 0xffff;
                    }
                    if (glyph !== 0) {
                        covered.add(c);
                    }
                }
            }
        } else if (format === 12) {
            const groups = cmap.readUInt32BE(offset + 12);
            for (let g = 0; g < groups; ++g) {
                const group = offset + 16 + (g * 12);
                const last = cmap.readUInt32BE(group + 4);
                for (let c = cmap.readUInt32BE(group); c <= last; ++c) {
                    covered.add(c);
                }
            }
        }
    }
    return covered;
}

module.exports = {coverage};
