// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The icon group written as files for other systems: PNG images for the Linux desktop's icon
// theme and one ICO with every image for the Windows build. The bytes depend on nothing but the
// pixels, so the committed files can be checked against a fresh encoding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/resources.h"

using Bytes = std::vector<std::uint8_t>;

// A PNG of 8-bit RGBA, its image data in stored (uncompressed) deflate blocks.
Bytes EncodePng(const platform::IconImage& image);

// A PNG of an image of at most two colours (each with its alpha) as a 1-bit palette: an
// eighth of EncodePng's bytes at 32 bits a pixel, for the web's large icons, which every player
// downloads. Empty for an image of more colours.
Bytes EncodeTwoColourPng(const platform::IconImage& image);

// An ICO holding each image as a 32-bit bitmap with its AND mask, in the group's order.
Bytes EncodeIco(const platform::IconResource& icon);

// The checksums that PNG and zlib streams carry.
std::uint32_t Crc32(std::span<const std::uint8_t> data);
std::uint32_t Adler32(std::span<const std::uint8_t> data);

struct IconFile {
    std::string name;  // in res/, or res/web/ for the web's
    Bytes bytes;
};

// What `make icons` writes into res/: varnel-<size>.png for each image of the group, largest
// first, then varnel.ico.
std::vector<IconFile> MainIconFiles();

// What `make icons` writes into res/web/ for the web page's manifest: varnel-192.png and
// varnel-512.png, the figure drawn at the sizes that browsers ask an installable page for.
std::vector<IconFile> WebIconFiles();
