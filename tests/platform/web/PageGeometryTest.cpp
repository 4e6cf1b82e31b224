// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/styles.h"
#include "platform/web/PageGeometry.h"

namespace {

using webbackend::ClientPointAt;
using webbackend::FitScale;

// The scale at which the dialog (its client area 565 x 380 in its frame) fits a phone held
// upright, 360 CSS pixels wide.
const double kPhoneScale = 360.0 / 567.0;

TEST(PageGeometry, APointerMapsBackToTheLogicalPixelItIsOnByDividingAndTruncating) {
    const struct {
        double x, y, scale;
        POINT expected;
    } cases[] = {
        {0, 0, 1, {0, 0}},
        {10.999, 3.5, 1, {10, 3}},
        // Device pixels 21 and 22 at ratio 2 (10.5 and 11 CSS pixels): logical 10 and 11.
        {10.5, 10.5, 1, {10, 10}},
        {11, 11, 1, {11, 11}},
        // Ratio 3: the three device pixels of logical 7 are at 7, 7.333 and 7.667.
        {7.6667, 7.3333, 1, {7, 7}},
        // Left of or above the area, as a captured pointer may be: outside, not on its edge.
        {-0.25, 5, 1, {-1, 5}},
        {5, -3, 1, {5, -3}},
        // A window shown at half its size: each CSS pixel holds two logical ones.
        {5, 5.49, 0.5, {10, 10}},
        {5.5, 5.51, 0.5, {11, 11}},
        // The dialog fitted to a phone: logical 100 begins at 100 x scale.
        {100 * kPhoneScale + 1e-9, 100 * kPhoneScale - 1e-9, kPhoneScale, {100, 99}},
        {540.99 * kPhoneScale, 376.5 * kPhoneScale, kPhoneScale, {540, 376}},
        // A scale the page never gives (nothing to divide by) leaves the offset as it is.
        {12.7, 4.2, 0, {12, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClientPointAt(c.x, c.y, c.scale), c.expected)
            << "at (" << c.x << ", " << c.y << ") scale " << c.scale;
    }
}

TEST(PageGeometry, AWindowShrinksUniformlyToFitTheViewportAndNeverGrows) {
    const struct {
        double viewportWidth, viewportHeight, outerWidth, outerHeight, expected;
    } cases[] = {
        {1280, 800, 567, 406, 1},           // room enough: its own size
        {567, 406, 567, 406, 1},            // exactly its size
        {360, 640, 567, 406, kPhoneScale},  // a phone upright: the width decides
        {800, 203, 567, 406, 0.5},          // a short viewport: the height decides
        {283.5, 101.5, 567, 406, 0.25},     // both short: the smaller scale
        {0, 0, 567, 406, 1},                // a page not laid out yet: no scale
    };
    for (const auto& c : cases) {
        const double scale =
            FitScale(c.viewportWidth, c.viewportHeight, c.outerWidth, c.outerHeight);
        EXPECT_DOUBLE_EQ(scale, c.expected) << c.viewportWidth << " x " << c.viewportHeight;
        if (c.viewportWidth > 0) {
            EXPECT_LE(c.outerWidth * scale, c.viewportWidth + 1e-9);
            EXPECT_LE(c.outerHeight * scale, c.viewportHeight + 1e-9);
        }
    }
}

platform::ControlLayout Control(RECT rect, DWORD style) {
    platform::ControlLayout control;
    control.rect = rect;
    control.style = style;
    return control;
}

TEST(PageGeometry, TheCanvasCoversTheHiddenControlsWhereTheProgramDrawsItself) {
    const platform::ControlLayout button = Control({400, 390, 480, 412}, WS_VISIBLE | WS_TABSTOP);
    const platform::ControlLayout label = Control({12, 392, 300, 410}, WS_VISIBLE);
    const platform::ControlLayout field = Control({12, 11, 553, 388}, 0);
    const platform::ControlLayout mark = Control({600, 0, 610, 5}, WS_DISABLED);

    EXPECT_EQ(webbackend::CanvasRect({button, field, label}), (RECT{12, 11, 553, 388}));
    EXPECT_EQ(webbackend::CanvasRect({field, mark}), (RECT{12, 0, 610, 388}));
    const RECT none = webbackend::CanvasRect({button, label});
    EXPECT_TRUE(IsRectEmpty(&none));
    const RECT nothing = webbackend::CanvasRect({});
    EXPECT_TRUE(IsRectEmpty(&nothing));
}

// A client area of 5 x 3 pixels, each 0x00RRGGBB with R = 16 x x + y, G = 0x80 + y, B = x, and
// a byte of alpha that the canvas must not take: every pixel is opaque on screen.
std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 5; ++x) {
            pixels.push_back(((x + y) % 2 != 0 ? 0x00000000u : 0xFF000000u) | ((16 * x + y) << 16) |
                             ((0x80 + y) << 8) | x);
        }
    }
    return pixels;
}

std::vector<std::uint8_t> Rgba(std::initializer_list<POINT> points) {
    std::vector<std::uint8_t> rgba;
    for (POINT pt : points) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(16 * pt.x + pt.y),
                                 static_cast<std::uint8_t>(0x80 + pt.y),
                                 static_cast<std::uint8_t>(pt.x), 0xFF});
    }
    return rgba;
}

TEST(PageGeometry, APresentPutsTheChangedPixelsThatTheCanvasShowsAsOpaqueRgbaRows) {
    const std::vector<std::uint32_t> pixels = Pixels();
    const SIZE client{5, 3};
    const struct {
        const char* what;
        RECT canvas, changed, expectedRect;
        std::vector<std::uint8_t> expectedRgba;
    } cases[] = {
        {"inside the canvas",
         {1, 0, 5, 3},
         {2, 1, 4, 3},
         {2, 1, 4, 3},
         Rgba({{2, 1}, {3, 1}, {2, 2}, {3, 2}})},
        {"across its left edge", {1, 0, 5, 3}, {0, 0, 2, 2}, {1, 0, 2, 2}, Rgba({{1, 0}, {1, 1}})},
        {"beyond the client area", {0, 0, 9, 9}, {4, 2, 8, 8}, {4, 2, 5, 3}, Rgba({{4, 2}})},
        {"beside the canvas", {1, 0, 3, 3}, {3, 0, 5, 3}, {0, 0, 0, 0}, {}},
        {"no canvas", {0, 0, 0, 0}, {0, 0, 5, 3}, {0, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        const RECT patch = webbackend::PatchRect(client, c.canvas, c.changed);
        EXPECT_EQ(patch, c.expectedRect) << c.what;
        std::vector<std::uint8_t> rgba(std::size_t{4} * (patch.right - patch.left) *
                                       (patch.bottom - patch.top));
        webbackend::CopyPatchRgba(pixels.data(), client, patch, rgba.data());
        EXPECT_EQ(rgba, c.expectedRgba) << c.what;
    }
}

}  // namespace
