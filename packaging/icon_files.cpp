// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "packaging/icon_files.h"

#include <algorithm>
#include <array>

#include "res/Icon.h"

namespace {

// Encodes icon pixels, held as 0xAARRGGBB with the top row first, into PNG and ICO bytes in
// memory. Both PNG encoders put a filter byte before each row, have StoredZlib wrap the rows with
// an Adler-32, and frame the parts through PutChunk, which adds length and CRC-32. The ICO encoder
// turns each image into a bitmap with a mask and records its size and offset in a directory that
// precedes the bitmaps. The last two functions pair the encoded bytes with file names and leave
// the writing to their caller.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            // The bit shifted out decides whether the constant is mixed in: n = 128 moves down to
            // 1 in seven steps, and the eighth gives 0xEDB88320.
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

void PutBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutLittleEndian16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLittleEndian32(Bytes& out, std::uint32_t value) {
    PutLittleEndian16(out, value & 0xFFFF);
    PutLittleEndian16(out, value >> 16);
}

void PutChunk(Bytes& png, const char (&type)[5], const Bytes& data) {
    PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    // An index, as the inserts may reallocate. It lies past the length, because the CRC covers the
    // type and the data only; IEND thus has length 0 and a CRC over its four letters.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBigEndian32(png, Crc32(std::span(png).subspan(start)));
}

// A zlib stream of stored blocks: PNG readers inflate any deflate stream, and an icon is small.
Bytes StoredZlib(const Bytes& raw) {
    constexpr std::size_t kMaxStored = 0xFFFF;
    Bytes out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary; 0x7801 % 31 == 0
    std::size_t offset = 0;
    // Runs once even for empty input, since a deflate stream needs a final block. 70000 bytes
    // become blocks of 65535 and 4465, and just the second is final.
    do {
        const std::size_t length = std::min(kMaxStored, raw.size() - offset);
        const bool final = offset + length == raw.size();
        out.push_back(final ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        PutLittleEndian16(out, static_cast<std::uint32_t>(length));
        // The length's complement, which lets a reader check it: 5 is followed by 0xFFFA.
        PutLittleEndian16(out, static_cast<std::uint32_t>(~length & 0xFFFF));
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    // Taken over the raw bytes, without the block headers.
    PutBigEndian32(out, Adler32(raw));
    return out;
}

bool IsTransparent(std::uint32_t pixel) {
    return (pixel >> 24) == 0;
}

// BITMAPINFOHEADER, the colour bitmap (BGRA) and the AND mask, both bottom-up: the layout of
// an image inside an ICO, whose header counts the two bitmaps in its height.
Bytes IcoBitmap(const platform::IconImage& image) {
    Bytes out;
    // Mask rows are padded to whole 32-bit words: a width of 48 needs 6 bytes and takes 8.
    const int maskStride = (image.width + 31) / 32 * 4;
    const auto colourBytes = static_cast<std::uint32_t>(image.width * image.height * 4);
    const auto maskBytes = static_cast<std::uint32_t>(maskStride * image.height);
    PutLittleEndian32(out, 40);
    PutLittleEndian32(out, static_cast<std::uint32_t>(image.width));
    PutLittleEndian32(out, static_cast<std::uint32_t>(image.height * 2));
    PutLittleEndian16(out, 1);   // planes
    PutLittleEndian16(out, 32);  // bits per pixel
    PutLittleEndian32(out, 0);   // BI_RGB
    PutLittleEndian32(out, colourBytes + maskBytes);
    for (int unused = 0; unused < 4; ++unused) {  // resolution, palette: none
        PutLittleEndian32(out, 0);
    }
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            // Low byte first turns 0xAARRGGBB into B, G, R, A. Four bytes a pixel leave the row
            // aligned without padding.
            PutLittleEndian32(out, image.pixels[y * image.width + x]);
        }
    }
    for (int y = image.height - 1; y >= 0; --y) {
        Bytes row(maskStride, 0);
        for (int x = 0; x < image.width; ++x) {
            // A set mask bit marks a fully transparent pixel; partial alpha leaves it clear. The
            // leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1.
            if (IsTransparent(image.pixels[y * image.width + x])) {
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data) {
    static constexpr auto kTable = MakeCrcTable();
    // Starting from all ones makes leading zero bytes change the result.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t byte : data) {
        c = kTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    // Reducing at every byte keeps both sums below the modulus, so neither overflows. The single
    // byte 0x61 gives a = b = 98, hence 0x00620062; no bytes give 1.
    for (std::uint8_t byte : data) {
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

Bytes EncodePng(const platform::IconImage& image) {
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

    Bytes raw;
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + image.width * 4));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter type None
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = image.pixels[y * image.width + x];
            // PNG wants alpha last, so the top byte moves to the end.
            raw.insert(raw.end(),
                       {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                        static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
        }
    }

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

Bytes EncodeTwoColourPng(const platform::IconImage& image) {
    // The palette in order of first appearance.
    std::vector<std::uint32_t> palette;
    for (std::uint32_t pixel : image.pixels) {
        if (std::find(palette.begin(), palette.end(), pixel) == palette.end()) {
            palette.push_back(pixel);
        }
    }
    // One bit a pixel can name only two palette entries.
    if (palette.size() > 2) {
        return {};
    }
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(),
                  {1, 3, 0, 0, 0});  // 1 bit, palette, deflate, no filter, no interlace
    Bytes colours, alphas;
    for (std::uint32_t argb : palette) {
        colours.insert(colours.end(),
                       {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                        static_cast<std::uint8_t>(argb)});
        alphas.push_back(static_cast<std::uint8_t>(argb >> 24));
    }

    // Rows start on a byte: a width of 10 takes 2 bytes, 192 takes 24.
    const std::size_t stride = (static_cast<std::size_t>(image.width) + 7) / 8;
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(image.height) * (1 + stride));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter type None
        const std::size_t row = raw.size();
        raw.resize(row + stride, 0);
        for (int x = 0; x < image.width; ++x) {
            // With at most two colours, whatever differs from the first is entry 1; a one-colour
            // image stays all zero bits.
            if (image.pixels[y * image.width + x] != palette.front()) {
                raw[row + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    // PNG requires the palette before tRNS, and both before the image data; alphas pair with
    // colours by index.
    PutChunk(png, "PLTE", colours);
    PutChunk(png, "tRNS", alphas);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

Bytes EncodeIco(const platform::IconResource& icon) {
    constexpr std::uint32_t kDirectorySize = 6, kEntrySize = 16;
    Bytes directory, images;
    PutLittleEndian16(directory, 0);  // reserved
    PutLittleEndian16(directory, 1);  // an icon, not a cursor
    PutLittleEndian16(directory, static_cast<std::uint32_t>(icon.images.size()));
    // Offsets count from the start of the file: three images put the first bitmap at 6 + 3 * 16 =
    // 54.
    const auto firstImage =
        kDirectorySize + kEntrySize * static_cast<std::uint32_t>(icon.images.size());
    for (const platform::IconImage& image : icon.images) {
        const Bytes bitmap = IcoBitmap(image);
        // A dimension of 256 is written as 0.
        directory.push_back(static_cast<std::uint8_t>(image.width));
        directory.push_back(static_cast<std::uint8_t>(image.height));
        directory.push_back(0);            // no palette
        directory.push_back(0);            // reserved
        PutLittleEndian16(directory, 1);   // planes
        PutLittleEndian16(directory, 32);  // bits per pixel
        PutLittleEndian32(directory, static_cast<std::uint32_t>(bitmap.size()));
        // Must come before the insert: images.size() is still the length of the earlier bitmaps,
        // which is where this one starts.
        PutLittleEndian32(directory, firstImage + static_cast<std::uint32_t>(images.size()));
        images.insert(images.end(), bitmap.begin(), bitmap.end());
    }
    directory.insert(directory.end(), images.begin(), images.end());
    return directory;
}

std::vector<IconFile> MainIconFiles() {
    const platform::IconResource icon = MakeMainIcon();
    std::vector<IconFile> files;
    for (const platform::IconImage& image : icon.images) {
        files.push_back({"varnel-" + std::to_string(image.width) + ".png", EncodePng(image)});
    }
    files.push_back({"varnel.ico", EncodeIco(icon)});
    return files;
}

std::vector<IconFile> WebIconFiles() {
    std::vector<IconFile> files;
    for (int size : {192, 512}) {
        // The figure must keep to two colours at these sizes: for more, the encoder returns no
        // bytes and the entry would be empty.
        files.push_back(
            {"varnel-" + std::to_string(size) + ".png", EncodeTwoColourPng(MakeIconImage(size))});
    }
    return files;
}
