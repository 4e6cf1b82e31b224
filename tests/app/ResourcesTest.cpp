// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx.h"
#include "res/Icon.h"
#include "res/Varnel.h"
#include "res/Version.h"
#include "res/resource.h"

namespace {

using platform::DialogItemTemplate;
using platform::DialogTemplate;

// Checks the program's built-in resources (two dialog templates, the string table, the version
// block and the icon) against literal values, so that a change to a resource has to be made here
// as well. Each dialog test looks up its template, compares the frame itself and hands a list of
// these expected controls to ExpectControls. The icon is tested by pixels instead, once per size,
// against the discs that define its figure.
struct Control {
    const char* className;
    int id;
    std::string text;
    UINT resourceId;
    short x, y, cx, cy;
    DWORD style;
};

// Controls are matched by position, not by id, so `expected` must follow the template's order. A
// wrong count ends the function before an index can run past the shorter list. Extended style and
// help id have no place in Control because they must be zero for each control of both dialogs.
void ExpectControls(const DialogTemplate& dlg, const std::vector<Control>& expected) {
    ASSERT_EQ(dlg.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("control #" + std::to_string(i + 1));
        const DialogItemTemplate& item = dlg.items[i];
        const Control& want = expected[i];
        EXPECT_EQ(item.className, want.className);
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.text, want.text);
        EXPECT_EQ(item.resourceId, want.resourceId);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.helpId, 0u);
    }
}

// Addresses are compared, so an equal copy of the table would fail. The test registers nothing
// itself.
TEST(Resources, AreInForceBeforeMainRuns) {
    EXPECT_EQ(&platform::Resources(), &VarnelResources());
}

TEST(Resources, MainDialogTemplate) {
    const auto& dialogs = VarnelResources().dialogs;
    ASSERT_TRUE(dialogs.contains(IDD_ANT_DIALOG));
    const DialogTemplate& dlg = dialogs.at(IDD_ANT_DIALOG);
    EXPECT_TRUE(dlg.extended);
    EXPECT_EQ(dlg.style, 0x90C800C0u);
    EXPECT_EQ(dlg.exStyle, WS_EX_APPWINDOW);
    EXPECT_EQ(dlg.helpId, 0u);
    EXPECT_EQ(dlg.x, 0);
    EXPECT_EQ(dlg.y, 0);
    EXPECT_EQ(dlg.cx, 323);
    EXPECT_EQ(dlg.cy, 276);
    EXPECT_EQ(dlg.caption, "Ant");
    EXPECT_EQ(dlg.pointSize, 9);
    EXPECT_EQ(dlg.weight, 0);
    EXPECT_EQ(dlg.italic, 0);
    EXPECT_EQ(dlg.charset, 1);
    EXPECT_EQ(dlg.faceName, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    ExpectControls(
        dlg,
        {
            {"BUTTON", 1, "\u7D42\u4E86", 0, 268, 246, 48, 23, button | BS_DEFPUSHBUTTON},
            {"STATIC", 1000, "----", 0, 7, 7, 309, 232,
             WS_CHILD | WS_DISABLED | WS_BORDER | WS_GROUP | SS_LEFT},
            {"BUTTON", 1005, "\u958B\u59CB", 0, 166, 246, 48, 23, button | BS_PUSHBUTTON},
            {"STATIC", -1,
             "\u52D5\u304F\u87FB\u3055\u3093\u3092\u53F3\u30AF\u30EA\u30C3\u30AF\u3067\u3057\u3068"
             "\u3081\u3066\u304F\u3060\u3055\u3044\u3002\u5168\u90E8\u3057\u3068\u3081\u305F\u3089"
             "\u30AF\u30EA\u30A2",
             0, 7, 249, 133, 14, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT},
            {"BUTTON", 1006, "\u505C\u6B62", 0, 215, 246, 48, 23, button | BS_PUSHBUTTON},
        });
    // ExpectControls has already compared the whole style; testing this bit alone lets a failure
    // say which property was lost.
    EXPECT_EQ(dlg.items[1].style & WS_VISIBLE, 0u) << "the field is never shown";
}

// A template that is not extended has no fields for help id, weight, italic or charset, so those
// are not compared here.
TEST(Resources, AboutBoxTemplate) {
    const auto& dialogs = VarnelResources().dialogs;
    ASSERT_TRUE(dialogs.contains(IDD_ABOUTBOX));
    const DialogTemplate& dlg = dialogs.at(IDD_ABOUTBOX);
    EXPECT_FALSE(dlg.extended);
    EXPECT_EQ(dlg.style, 0x80C800C0u);
    EXPECT_EQ(dlg.exStyle, 0u);
    EXPECT_EQ(dlg.cx, 235);
    EXPECT_EQ(dlg.cy, 55);
    EXPECT_EQ(dlg.caption, "Varnel\u306E\uFF8A\uFF9E\uFF70\uFF7C\uFF9E\uFF6E\uFF9D\u60C5\u5831");
    EXPECT_EQ(dlg.pointSize, 9);
    EXPECT_EQ(dlg.faceName, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    const DWORD text = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
    // The icon is a static with empty text that names its image through resourceId; the other
    // controls have text and a resource id of 0.
    ExpectControls(
        dlg, {
                 {"STATIC", -1, "", IDR_MAINFRAME, 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
                 {"STATIC", -1, "Varnel Version 1.0", 0, 40, 10, 119, 8, text | SS_NOPREFIX},
                 {"STATIC", -1, "Copyright (C) 2026 Varnel", 0, 40, 25, 119, 8, text},
                 {"BUTTON", 1, "OK", 0, 178, 7, 50, 14,
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
             });
}

// The size check keeps other strings out of the program's own table: IDS_ALLKILLED, for one,
// exists only in translations.
TEST(Resources, StringTableNamesTheAboutItem) {
    const auto& strings = VarnelResources().strings;
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings.at(IDS_ABOUTBOX),
              "Varnel \u306E\uFF8A\uFF9E\uFF70\uFF7C\uFF9E\uFF6E\uFF9D\u60C5\u5831(&A)...");
}

// Windows uses the low four bits of a WM_SYSCOMMAND id itself, and its predefined commands start
// at 0xF000. An id of 0x0010 would pass, 0x0011 would not.
TEST(Resources, SystemMenuCommandFitsTheSystemMenu) {
    EXPECT_EQ(IDM_ABOUTBOX & 0x000F, 0);
    EXPECT_LT(IDM_ABOUTBOX, 0xF000);
}

TEST(Resources, VersionBlockKeysInOrder) {
    const VersionBlock& v = VarnelVersion();
    // The same version appears again as text under FileVersion and ProductVersion below, so the
    // numbers and the strings change together.
    EXPECT_EQ(v.fileVersion, (std::array<WORD, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.productVersion, (std::array<WORD, 4>{1, 0, 0, 1}));
    EXPECT_EQ(v.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(v.fileOS, 4u);
    EXPECT_EQ(v.fileType, 1u);
    EXPECT_EQ(v.stringBlock, "041104b0");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Comments", ""},
        {"CompanyName", ""},
        {"FileDescription", "Varnel MFC \uFF71\uFF8C\uFF9F\uFF98\uFF79\uFF70\uFF7C\uFF6E\uFF9D"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "Varnel"},
        {"LegalCopyright", "Copyright (C) 2026 Varnel"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Varnel.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Varnel \uFF71\uFF8C\uFF9F\uFF98\uFF79\uFF70\uFF7C\uFF6E\uFF9D"},
        {"ProductVersion", "1, 0, 0, 1"},
        {"SpecialBuild", ""},
    };
    // Order counts, and empty values must be present: the translation test pairs the version
    // strings of two languages by index.
    EXPECT_EQ(v.strings, expected);
    // This is the pair that stringBlock spells in hexadecimal: 0411 is the language and 04b0 is
    // 1200, the code page.
    EXPECT_EQ(v.translations, (std::vector<std::pair<WORD, WORD>>{{0x0411, 1200}}));
}

class IconFigure : public testing::TestWithParam<int> {};

TEST_P(IconFigure, ThreeBlackDiscsOnATransparentGround) {
    const int size = GetParam();
    const platform::IconImage* image = platform::FindIconImage(IDR_MAINFRAME, size);
    ASSERT_NE(image, nullptr);
    // An image of another size would make the row arithmetic below, which uses `size` as the
    // stride, read the wrong pixels.
    ASSERT_EQ(image->width, size);
    ASSERT_EQ(image->height, size);
    // Takes a point on the 32 x 32 grid in which the discs are given and truncates it to a pixel.
    // At size 16 the scale is 0.5, so 31 becomes 15.5 and then 15, the last column.
    auto at = [&](double x, double y) {
        const double scale = size / 32.0;
        return image->pixels[int(y * scale) * size + int(x * scale)];
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("disc " + std::to_string(i));
        const IconDisc& d = kIconDiscs[i];
        EXPECT_EQ(at(d.x, d.y), kIconInk);
        // Overlapping: the way from one centre to the next never leaves the ink.
        if (i < 2) {
            const IconDisc& e = kIconDiscs[i + 1];
            EXPECT_EQ(at((d.x + e.x) / 2, (d.y + e.y) / 2), kIconInk);
        }
        // This point lies about 2.1 radii from the centre (1.5 times the square root of 2), clear
        // of its own disc; it must miss the other two as well.
        EXPECT_EQ(at(d.x + 1.5 * d.radius, d.y - 1.5 * d.radius), kIconGround);
    }
    // The two passes reach all four corners: (0, 0) and (0, 31), then (31, 31) and (31, 0).
    for (double corner : {0.0, 31.0}) {
        EXPECT_EQ(at(corner, corner), kIconGround);
        EXPECT_EQ(at(corner, 31.0 - corner), kIconGround);
    }
    // No ink strays from the figure, and a disc is about ten pixels across at 32 x 32.
    const double scale = size / 32.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t p = image->pixels[y * size + x];
            // Just two colours are allowed, so a smoothed edge with blended pixels would fail.
            ASSERT_TRUE(p == kIconInk || p == kIconGround) << std::hex << p;
            if (p != kIconInk) {
                continue;
            }
            bool inDisc = false;
            for (const IconDisc& d : kIconDiscs) {
                // A pixel is judged by its centre, taken back to the 32 x 32 grid: at size 64,
                // column 21 gives 21.5 / 2 = 10.75.
                inDisc |= std::hypot((x + 0.5) / scale - d.x, (y + 0.5) / scale - d.y) <= d.radius;
            }
            EXPECT_TRUE(inDisc) << x << "," << y;
        }
    }
    // The row through the first centre crosses that disc alone.
    int across = 0;
    for (int x = 0; x < size; ++x) {
        across += at(x / scale, kIconDiscs[0].y) == kIconInk;
    }
    // The one pixel of tolerance absorbs rounding at the disc's edges: 5 are expected at size 16
    // and 20 at size 64.
    EXPECT_NEAR(across, 10 * scale, 1);
}

// A size added to kMainIconSizes gets its own run of the figure test, but the list in the next
// test must be extended by hand.
INSTANTIATE_TEST_SUITE_P(EverySize, IconFigure, testing::ValuesIn(kMainIconSizes));

// The title bar's sizes at 100, 125, 150 and 200 % (16 to 32) and the task bar's (32 to 64).
TEST(Resources, IconGroupHoldsAnImageForEveryScale) {
    const auto& icons = VarnelResources().icons;
    ASSERT_TRUE(icons.contains(IDR_MAINFRAME));
    std::vector<int> sizes;
    for (const auto& image : icons.at(IDR_MAINFRAME).images) {
        sizes.push_back(image.width);
    }
    // Comparing vectors fixes the order too, largest first. The two ranges share 32, which leaves
    // seven sizes.
    EXPECT_EQ(sizes, (std::vector<int>{64, 48, 40, 32, 24, 20, 16}));
}

}  // namespace
