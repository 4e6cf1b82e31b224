// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "packaging/icon_files.h"
#include "res/Icon.h"

namespace {

using platform::IconImage;

// Tests the icon encoders by decoding what they write with separate readers and comparing the
// pixels. PNG bytes go through ReadPng, which walks chunks and unpacks the image data, then
// ImageOf, which sets the size and checks row filters, and last a decoder for the pixel format;
// ICO bytes go through DecodeIco alone. The readers check as they go with EXPECT, so a bad field
// is reported and reading goes on, while at() throws if an offset leaves the data. Pixels are held
// as 0xAARRGGBB, rows from the top. The last tests compare the generated icons with the files in
// the source tree and with the images they come from.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} << 24 | std::uint32_t{b.at(at + 1)} << 16 |
           std::uint32_t{b.at(at + 2)} << 8 | b.at(at + 3);
}

// Widens to 32 bits before shifting, so LittleEndian32 can move the second half up by 16 without
// losing bits.
std::uint32_t LittleEndian16(const Bytes& b, std::size_t at) {
    return b.at(at) | std::uint32_t{b.at(at + 1)} << 8;
}

std::uint32_t LittleEndian32(const Bytes& b, std::size_t at) {
    return LittleEndian16(b, at) | LittleEndian16(b, at + 2) << 16;
}

// Returns length bytes from at. A length that runs past the end fails the expectation and is cut
// to what is there, so the caller gets a short result and not a read beyond the buffer. The start
// itself must lie within b.
Bytes Span(const Bytes& b, std::size_t at, std::size_t length) {
    EXPECT_LE(at + length, b.size());
    const auto first = static_cast<std::ptrdiff_t>(at);
    const auto last = static_cast<std::ptrdiff_t>(std::min(at + length, b.size()));
    return Bytes(b.begin() + first, b.begin() + last);
}

struct Png {
    std::vector<std::string> types;  // the chunks' types, in order
    Bytes header;                    // IHDR's data
    Bytes palette, alphas;           // PLTE's and tRNS's
    Bytes raw;                       // the image data, inflated
};

// Reads the chunks of a PNG whose image data is in stored deflate blocks (as EncodePng and
// EncodeTwoColourPng write it), checking every length and checksum on the way.
Png ReadPng(const Bytes& png) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(Span(png, 0, 8), signature);
    Png read;
    Bytes zlib;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12 bytes
    // more than its length says. IHDR, with 13 bytes of data, starts at 8 and the next chunk at 8
    // + 25 = 33. The CRC covers type and data but not the length.
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = BigEndian32(png, at);
        const Bytes typeAndData = Span(png, at + 4, 4 + length);
        EXPECT_EQ(BigEndian32(png, at + 8 + length), Crc32(typeAndData)) << "chunk CRC";
        const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
        const Bytes data(typeAndData.begin() + 4, typeAndData.end());
        read.types.push_back(type);
        if (type == "IHDR") {
            read.header = data;
        } else if (type == "PLTE") {
            read.palette = data;
        } else if (type == "tRNS") {
            read.alphas = data;
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks at any byte, so the pieces are
            // joined before any of it is parsed.
            zlib.insert(zlib.end(), data.begin(), data.end());
        }
        at += 12 + length;
    }

    // The first two bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721,
    // which is 31 * 991.
    EXPECT_EQ((zlib.at(0) * 256 + zlib.at(1)) % 31, 0) << "zlib header check";
    EXPECT_EQ(zlib.at(0) & 0x0F, 8) << "deflate";
    std::size_t at = 2;
    // Each stored block is one header byte, LEN, NLEN and then LEN raw bytes, hence the step of 5
    // + length. Bit 0 of the header marks the last block; the bits above it must be zero, both the
    // block type (0 is stored) and the padding up to the byte boundary.
    for (bool final = false; !final;) {
        final = zlib.at(at) & 1;
        EXPECT_EQ(zlib.at(at) >> 1, 0) << "stored block";
        const std::uint32_t length = LittleEndian16(zlib, at + 1);
        // NLEN is LEN with its 16 bits flipped, 0xFFFA for a length of 5. The mask drops the upper
        // half that ~ sets in the 32-bit value.
        EXPECT_EQ(LittleEndian16(zlib, at + 3), ~length & 0xFFFF) << "NLEN";
        const Bytes block = Span(zlib, at + 5, length);
        read.raw.insert(read.raw.end(), block.begin(), block.end());
        at += 5 + length;
    }
    // The checksum is of the inflated bytes, stored big-endian unlike the block lengths, and
    // nothing may follow its four bytes.
    EXPECT_EQ(BigEndian32(zlib, at), Adler32(read.raw));
    EXPECT_EQ(zlib.size(), at + 4);
    return read;
}

// Takes the size from IHDR and checks the row layout, but leaves pixels empty for the caller to
// append to. The stride is the bytes of pixel data in a row, without the filter byte that precedes
// them.
IconImage ImageOf(const Png& png, std::size_t stride) {
    IconImage image;
    image.width = static_cast<int>(BigEndian32(png.header, 0));
    image.height = static_cast<int>(BigEndian32(png.header, 4));
    EXPECT_EQ(png.raw.size(), (1 + stride) * image.height);
    for (int y = 0; y < image.height; ++y) {
        EXPECT_EQ(png.raw.at(y * (1 + stride)), 0) << "filter None";
    }
    return image;
}

// Reads back what EncodePng writes: 8-bit RGBA, filter None.
IconImage DecodePng(const Bytes& bytes) {
    const Png png = ReadPng(bytes);
    EXPECT_EQ(png.types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Bit depth 8 and colour type 6 (RGBA), then the standard compression and filter methods and
    // no interlacing.
    EXPECT_EQ(Span(png.header, 8, 5), (Bytes{8, 6, 0, 0, 0}));
    const std::size_t stride = 4 * std::size_t{BigEndian32(png.header, 0)};
    IconImage image = ImageOf(png, stride);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Skips the filter byte of each row above and of this one. In a 3 x 2 image the stride
            // is 12, so pixel (1, 1) starts at 13 + 1 + 4 = 18. The file has red, green, blue,
            // alpha; the packed pixel has alpha on top.
            const std::size_t p = y * (1 + stride) + 1 + std::size_t{4} * x;
            image.pixels.push_back(std::uint32_t{png.raw.at(p + 3)} << 24 |
                                   std::uint32_t{png.raw.at(p)} << 16 |
                                   std::uint32_t{png.raw.at(p + 1)} << 8 | png.raw.at(p + 2));
        }
    }
    return image;
}

// Reads back what EncodeTwoColourPng writes: a 1-bit palette of one or two colours, each with
// its alpha, filter None.
IconImage DecodeTwoColourPng(const Bytes& bytes) {
    const Png png = ReadPng(bytes);
    EXPECT_EQ(png.types, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    // Bit depth 1 and colour type 3, where each pixel is an index into PLTE.
    EXPECT_EQ(Span(png.header, 8, 5), (Bytes{1, 3, 0, 0, 0}));
    // PNG lets tRNS be shorter than the palette, but here it must give an alpha for each colour,
    // so its length serves as the colour count.
    const std::size_t colours = png.alphas.size();
    EXPECT_TRUE(colours == 1 || colours == 2);
    EXPECT_EQ(png.palette.size(), 3 * colours);
    // Rounds a row of bits up to whole bytes: 9 pixels take 2 bytes.
    const std::size_t stride = (std::size_t{BigEndian32(png.header, 0)} + 7) / 8;
    IconImage image = ImageOf(png, stride);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The leftmost pixel is the top bit of its byte. For x = 9 that is byte 1 of the row,
            // shifted right by 6.
            const std::size_t i = (png.raw.at(y * (1 + stride) + 1 + x / 8) >> (7 - x % 8)) & 1;
            EXPECT_LT(i, colours) << "a pixel beyond the palette";
            image.pixels.push_back(
                std::uint32_t{png.alphas.at(i)} << 24 | std::uint32_t{png.palette.at(3 * i)} << 16 |
                std::uint32_t{png.palette.at(3 * i + 1)} << 8 | png.palette.at(3 * i + 2));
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
    // The first image follows a 6-byte header and 16 bytes for each directory entry, so with three
    // images it starts at 54.
    std::size_t expectedOffset = 6 + 16 * count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t size = LittleEndian32(ico, entry + 8);
        const std::uint32_t offset = LittleEndian32(ico, entry + 12);
        EXPECT_EQ(offset, expectedOffset) << "images follow the directory, one after another";
        expectedOffset = offset + size;

        IconImage image;
        image.width = static_cast<int>(LittleEndian32(ico, offset + 4));
        // The bitmap header counts the rows of the colour data and of the mask together, twice the
        // height of the icon.
        image.height = static_cast<int>(LittleEndian32(ico, offset + 8)) / 2;
        // The directory has one byte for each side, in which 256 is written as 0.
        EXPECT_EQ(ico.at(entry), image.width % 256);
        EXPECT_EQ(ico.at(entry + 1), image.height % 256);
        EXPECT_EQ(LittleEndian16(ico, entry + 6), 32u);
        EXPECT_EQ(LittleEndian32(ico, offset), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(LittleEndian16(ico, offset + 12), 1u) << "planes";
        EXPECT_EQ(LittleEndian16(ico, offset + 14), 32u) << "bits per pixel";
        EXPECT_EQ(LittleEndian32(ico, offset + 16), 0u) << "BI_RGB";

        const std::size_t colour = offset + 40;
        const std::size_t mask = colour + std::size_t{4} * image.width * image.height;
        // Mask rows hold one bit a pixel and are padded to 4 bytes: 32 pixels take 4 bytes and 33
        // take 8.
        const std::size_t maskStride = std::size_t{4} * ((image.width + 31) / 32);
        EXPECT_EQ(mask + maskStride * image.height, offset + size);
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        for (int row = 0; row < image.height; ++row) {
            const int y = image.height - 1 - row;  // bottom-up
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t pixel =
                    LittleEndian32(ico, colour + std::size_t{4} * (row * image.width + x));
                const bool masked = ico.at(mask + row * maskStride + x / 8) & (0x80 >> (x % 8));
                // The mask is set just where alpha is zero; a half-transparent pixel stays
                // unmasked.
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
        // Multiplying scatters the index over 32 bits, and the shift keeps the top 24 as the
        // colour, clear of the alpha byte. Pixel 1 becomes 0xFF9E3779 and pixel 3 0x00DAA66D, so
        // an encoder that drops the colour of transparent pixels fails the round trip.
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
    // An empty input shows the starting values: a CRC of 0, but an Adler sum of 1, since its first
    // sum starts at one.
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

// At 160 x 120 each row is 1 + 640 bytes, 76920 in all, which takes two blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{16, 16},
                                         std::pair{160, 120}));

// Rows that end inside a byte, one colour alone, a half-transparent colour, and more than one
// stored block (600 x 900 at 1 bit: 76 bytes a row).
struct TwoColourCase {
    int width, height;
    std::uint32_t first, second;
};

class TwoColourPngRoundTrip : public testing::TestWithParam<TwoColourCase> {};

TEST_P(TwoColourPngRoundTrip, DecodesToThePixelsEncoded) {
    const auto [width, height, first, second] = GetParam();
    IconImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        // As 7 leaves 1 modulo 3, every third pixel along a row is second, and i / width shifts
        // the pattern from row to row. Pixel 0 gets second, so the encoder meets that colour
        // before first.
        image.pixels.push_back((i * 7 + i / width) % 3 == 0 ? second : first);
    }
    ExpectSameImage(DecodeTwoColourPng(EncodeTwoColourPng(image)), image);
}

INSTANTIATE_TEST_SUITE_P(Images, TwoColourPngRoundTrip,
                         testing::Values(TwoColourCase{1, 1, kIconGround, kIconGround},
                                         TwoColourCase{9, 3, kIconGround, kIconInk},
                                         TwoColourCase{17, 5, 0x80FF8000, 0xFF0000FF},
                                         TwoColourCase{600, 900, kIconInk, kIconGround}));

TEST(IconFiles, TwoColourPngRefusesAThirdColour) {
    // Three pixels with three colours; the encoder answers with empty bytes and not with a picture
    // that lacks one.
    const IconImage image{3, 1, {kIconInk, kIconGround, 0xFFFFFFFF}};
    EXPECT_TRUE(EncodeTwoColourPng(image).empty());
}

// 33 pixels across need two 32-bit words of mask a row.
TEST(IconFiles, IcoHoldsEveryImageInOrder) {
    // The widths cover a mask row that fills its word exactly, one that is mostly padding and one
    // that spills into a second word.
    const platform::IconResource icon = {{Pattern(32, 32), Pattern(3, 2), Pattern(33, 5)}};
    const platform::IconResource decoded = DecodeIco(EncodeIco(icon));
    ASSERT_EQ(decoded.images.size(), icon.images.size());
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
        SCOPED_TRACE("image #" + std::to_string(i));
        ExpectSameImage(decoded.images[i], icon.images[i]);
    }
}

TEST(IconFiles, CommittedFilesAreUpToDate) {
    const std::pair<std::string, std::vector<IconFile>> folders[] = {{"res/", MainIconFiles()},
                                                                     {"res/web/", WebIconFiles()}};
    for (const auto& [folder, files] : folders) {
        for (const IconFile& file : files) {
            const std::string name = folder + file.name;
            SCOPED_TRACE(name);
            // Binary mode keeps line-end bytes as they are, as the comparison is byte for byte.
            std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/" + name, std::ios::binary);
            // A missing file ends the test here, so files after it go unchecked, whereas a stale
            // one is reported and the loop goes on.
            ASSERT_TRUE(in) << name << " is missing; run make icons";
            const Bytes committed{std::istreambuf_iterator<char>(in), {}};
            // Comparing to a plain bool keeps a failure to the file's name, where EXPECT_EQ would
            // print the contents.
            EXPECT_TRUE(committed == file.bytes) << name << " is stale; run make icons";
        }
    }
}

TEST(IconFiles, WebIconsAreTheFigureAtTheSizesBrowsersAskFor) {
    const std::vector<IconFile> files = WebIconFiles();
    ASSERT_EQ(files.size(), 2u);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int size = i == 0 ? 192 : 512;
        EXPECT_EQ(files[i].name, "varnel-" + std::to_string(size) + ".png");
        ExpectSameImage(DecodeTwoColourPng(files[i].bytes), MakeIconImage(size));
    }
}

TEST(IconFiles, FilesHoldTheIconGroupsOwnImages) {
    const platform::IconResource icon = MakeMainIcon();
    const std::vector<IconFile> files = MainIconFiles();
    // One PNG for each image of the group, in the group's order, and the ICO last.
    ASSERT_EQ(files.size(), icon.images.size() + 1);
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
        const int size = icon.images[i].width;
        EXPECT_EQ(files[i].name, "varnel-" + std::to_string(size) + ".png");
        ExpectSameImage(DecodePng(files[i].bytes), icon.images[i]);
    }
    EXPECT_EQ(files.back().name, "varnel.ico");
    // The ICO is held against the same source images as the PNGs, so both formats must carry
    // identical pixels.
    const platform::IconResource fromIco = DecodeIco(files.back().bytes);
    ASSERT_EQ(fromIco.images.size(), icon.images.size());
    for (std::size_t i = 0; i < icon.images.size(); ++i) {
        ExpectSameImage(fromIco.images[i], icon.images[i]);
    }
}

}  // namespace
