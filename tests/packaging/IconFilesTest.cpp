// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "packaging/icon_files.h"
#include "res/Icon.h"

namespace {

using platform::IconImage;

std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 |
           std::uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}

std::uint32_t LittleEndian16(const Bytes& b, std::size_t at) {
    return b.at(at) | std::uint32_t{b.at(at + 1)} << 8;
}

std::uint32_t LittleEndian32(const Bytes& b, std::size_t at) {
    return LittleEndian16(b, at) | LittleEndian16(b, at + 2) << 16;
}

Bytes Span(const Bytes& b, std::size_t at, std::size_t length) {
    EXPECT_LE(at + length, b.size());
    const auto first = static_cast<std::ptrdiff_t>(at);
    const auto last = static_cast<std::ptrdiff_t>(std::min(at + length, b.size()));
    return Bytes(b.begin() + first, b.begin() + last);
}

// Reads back what EncodePng writes (8-bit RGBA, stored deflate blocks, filter None), checking
// every field, length and checksum on the way.
IconImage DecodePng(const Bytes& png) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(Span(png, 0, 8), signature);
    IconImage image;
    Bytes zlib;
    std::vector<std::string> types;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = BigEndian32(png, at);
        const Bytes typeAndData = Span(png, at + 4, 4 + length);
        EXPECT_EQ(BigEndian32(png, at + 8 + length), Crc32(typeAndData)) << "chunk CRC";
        const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
        const Bytes data(typeAndData.begin() + 4, typeAndData.end());
        types.push_back(type);
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian32(data, 0));
            image.height = static_cast<int>(BigEndian32(data, 4));
            EXPECT_EQ(Span(data, 8, 5), (Bytes{8, 6, 0, 0, 0}));
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data.begin(), data.end());
        }
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    EXPECT_EQ((zlib.at(0) * 256 + zlib.at(1)) % 31, 0) << "zlib header check";
    EXPECT_EQ(zlib.at(0) & 0x0F, 8) << "deflate";
    Bytes raw;
    std::size_t at = 2;
    for (bool final = false; !final;) {
        final = zlib.at(at) & 1;
        EXPECT_EQ(zlib.at(at) >> 1, 0) << "stored block";
        const std::uint32_t length = LittleEndian16(zlib, at + 1);
        EXPECT_EQ(LittleEndian16(zlib, at + 3), ~length & 0xFFFF) << "NLEN";
        const Bytes block = Span(zlib, at + 5, length);
        raw.insert(raw.end(), block.begin(), block.end());
        at += 5 + length;
    }
    EXPECT_EQ(BigEndian32(zlib, at), Adler32(raw));
    EXPECT_EQ(zlib.size(), at + 4);

    const std::size_t stride = 1 + 4 * static_cast<std::size_t>(image.width);
    EXPECT_EQ(raw.size(), stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        EXPECT_EQ(raw.at(y * stride), 0) << "filter None";
        for (int x = 0; x < image.width; ++x) {
            const std::size_t p = y * stride + 1 + std::size_t{4} * x;
            image.pixels.push_back(std::uint32_t{raw.at(p + 3)} << 24 |
                                   std::uint32_t{raw.at(p)} << 16 |
                                   std::uint32_t{raw.at(p + 1)} << 8 | raw.at(p + 2));
        }
    }
    return image;
}

// Reads back an ICO of 32-bit bitmaps, checking the directory against the bitmaps and each AND
// mask against the alpha channel.
platform::IconResource DecodeIco(const Bytes& ico) {
    EXPECT_EQ(LittleEndian16(ico, 0), 0u);
    EXPECT_EQ(LittleEndian16(ico, 2), 1u) << "icon type";
    const std::uint32_t count = LittleEndian16(ico, 4);
    platform::IconResource icon;
    std::size_t expectedOffset = 6 + 16 * count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t size = LittleEndian32(ico, entry + 8);
        const std::uint32_t offset = LittleEndian32(ico, entry + 12);
        EXPECT_EQ(offset, expectedOffset) << "images follow the directory, one after another";
        expectedOffset = offset + size;

        IconImage image;
        image.width = static_cast<int>(LittleEndian32(ico, offset + 4));
        image.height = static_cast<int>(LittleEndian32(ico, offset + 8)) / 2;
        EXPECT_EQ(ico.at(entry), image.width % 256);
        EXPECT_EQ(ico.at(entry + 1), image.height % 256);
        EXPECT_EQ(LittleEndian16(ico, entry + 6), 32u);
        EXPECT_EQ(LittleEndian32(ico, offset), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(LittleEndian16(ico, offset + 12), 1u) << "planes";
        EXPECT_EQ(LittleEndian16(ico, offset + 14), 32u) << "bits per pixel";
        EXPECT_EQ(LittleEndian32(ico, offset + 16), 0u) << "BI_RGB";

        const std::size_t colour = offset + 40;
        const std::size_t mask = colour + std::size_t{4} * image.width * image.height;
        const std::size_t maskStride = std::size_t{4} * ((image.width + 31) / 32);
        EXPECT_EQ(mask + maskStride * image.height, offset + size);
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int row = 0; row < image.height; ++row) {
            const int y = image.height - 1 - row;  // bottom-up
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t pixel =
                    LittleEndian32(ico, colour + std::size_t{4} * (row * image.width + x));
                const bool masked = ico.at(mask + row * maskStride + x / 8) & (0x80 >> (x % 8));
                EXPECT_EQ(masked, (pixel >> 24) == 0) << "AND mask at " << x << ", " << y;
                image.pixels[y * image.width + x] = pixel;
            }
        }
        icon.images.push_back(image);
    }
    EXPECT_EQ(ico.size(), expectedOffset);
    return icon;
}

// Every pixel different, with opaque and transparent ones and every channel distinct.
IconImage Pattern(int width, int height) {
    IconImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t alpha = i % 3 == 0 ? 0 : 0xFF;
        image.pixels.push_back(alpha << 24 | static_cast<std::uint32_t>(i * 2654435761u) >> 8);
    }
    return image;
}

void ExpectSameImage(const IconImage& actual, const IconImage& expected) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.pixels, expected.pixels);
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(IconFiles, ChecksumsGiveTheirKnownValues) {
    EXPECT_EQ(Crc32(Text("")), 0u);
    EXPECT_EQ(Crc32(Text("123456789")), 0xCBF43926u);
    EXPECT_EQ(Adler32(Text("")), 1u);
    EXPECT_EQ(Adler32(Text("Wikipedia")), 0x11E60398u);
    // Large enough for both sums to wrap their modulus.
    EXPECT_EQ(Adler32(Bytes(100000, 0xFF)), 0x149A302Cu);
}

// 160 x 120 needs more than one stored block (at most 65535 bytes each).
class PngRoundTrip : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngRoundTrip, DecodesToThePixelsEncoded) {
    const auto [width, height] = GetParam();
    const IconImage image = Pattern(width, height);
    ExpectSameImage(DecodePng(EncodePng(image)), image);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{16, 16},
                                         std::pair{160, 120}));

// 33 pixels across need two 32-bit words of mask a row.
TEST(IconFiles, IcoHoldsEveryImageInOrder) {
    const platform::IconResource icon = {{Pattern(32, 32), Pattern(3, 2), Pattern(33, 5)}};
    const platform::IconResource decoded = DecodeIco(EncodeIco(icon));
    ASSERT_EQ(decoded.images.size(), icon.images.size());
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
        SCOPED_TRACE("image #" + std::to_string(i));
        ExpectSameImage(decoded.images[i], icon.images[i]);
    }
}

TEST(IconFiles, CommittedFilesAreUpToDate) {
    for (const IconFile& file : MainIconFiles()) {
        SCOPED_TRACE(file.name);
        std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/res/" + file.name, std::ios::binary);
        ASSERT_TRUE(in) << "res/" << file.name << " is missing; run make icons";
        const Bytes committed{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(committed == file.bytes) << "res/" << file.name << " is stale; run make icons";
    }
}

TEST(IconFiles, FilesHoldTheIconGroupsOwnImages) {
    const platform::IconResource icon = MakeMainIcon();
    const std::vector<IconFile> files = MainIconFiles();
    ASSERT_EQ(files.size(), icon.images.size() + 1);
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
        const int size = icon.images[i].width;
        EXPECT_EQ(files[i].name, "varnel-" + std::to_string(size) + ".png");
        ExpectSameImage(DecodePng(files[i].bytes), icon.images[i]);
    }
    EXPECT_EQ(files.back().name, "varnel.ico");
    const platform::IconResource fromIco = DecodeIco(files.back().bytes);
    ASSERT_EQ(fromIco.images.size(), icon.images.size());
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
        ExpectSameImage(fromIco.images[i], icon.images[i]);
    }
}

}  // namespace
