// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/win32/Icons.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace win32 {

namespace {

// By the image's pixels and size.
using IconKey = std::tuple<const std::uint32_t*, int, int>;

// The pixels' address stands for their contents, so an image must stay unchanged at its address
// until ReleaseIcons: other pixels of the same size there would get the old icon.
std::map<IconKey, HICON>& Cache() {
    static std::map<IconKey, HICON> icons;
    return icons;
}

HICON MakeIcon(const IconPixels& image) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // rows from the top
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // With these masks a pixel reads 0xAARRGGBB, alpha in the top byte, which the mask loop below
    // relies on.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (color == nullptr) {
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // Rows of 32-bit pixels need no padding, so one copy takes the whole image.
    std::memcpy(bits, image.pixels, count * sizeof(std::uint32_t));
    // The mask says where the ground shows through, for whoever draws without alpha: a set bit
    // is transparent. Rows of a monochrome bitmap are padded to 16 bits.
    const int stride = (image.width + 15) / 16 * 2;
    // A width of 17 gives a stride of 4 bytes: (17 + 15) / 16 * 2.
    std::vector<BYTE> mask(static_cast<std::size_t>(stride) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((image.pixels[static_cast<std::size_t>(y) * image.width + x] >> 24) == 0) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second
                // byte.
                mask[static_cast<std::size_t>(y) * stride + x / 8] |= 0x80 >> (x % 8);
            }
        }
    }
    HBITMAP monochrome = CreateBitmap(image.width, image.height, 1, 1, mask.data());
    ICONINFO info{TRUE, 0, 0, monochrome, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so these are deleted whether or not it succeeded.
    DeleteObject(monochrome);
    DeleteObject(color);
    return icon;
}

}  // namespace

HICON NativeIcon(const IconPixels& image) {
    auto [it, inserted] =
        Cache().try_emplace(IconKey{image.pixels, image.width, image.height}, nullptr);
    // A null from a failed MakeIcon is kept as well, and later calls return it without another
    // try.
    if (inserted) {
        it->second = MakeIcon(image);
    }
    return it->second;
}

// StopFrames destroys the frames first, so none of them still shows an icon destroyed here.
void ReleaseIcons() {
    for (const auto& [key, icon] : Cache()) {
        DestroyIcon(icon);
    }
    Cache().clear();
}

}  // namespace win32
