// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's static texts as the screen shows them, in every language: every line whole. The
// reference is the same control given all the height it could want, which draws its glyphs whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx.h"
#include "platform/qt/ScreenProbe.h"
#include "res/Varnel.h"
#include "res/resource.h"

namespace {

int Gray(std::uint32_t rgb) {
    return static_cast<int>(
        (((rgb >> 16) & 0xFF) * 11 + ((rgb >> 8) & 0xFF) * 16 + (rgb & 0xFF) * 5) / 32);
}

// For each row of the picture, whether it holds any ink: a pixel far from the dialog's face.
std::vector<bool> InkRows(const qtbackend::DevicePixels& picture) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const int faceGray = Gray((std::uint32_t{GetRValue(face)} << 16) |
                              (std::uint32_t{GetGValue(face)} << 8) | GetBValue(face));
    std::vector<bool> rows(static_cast<std::size_t>(picture.height), false);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel =
                picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            if (std::abs(Gray(pixel) - faceGray) > 64) {
                rows[static_cast<std::size_t>(y)] = true;
                break;
            }
        }
    }
    return rows;
}

// The heights of the bands of ink rows, top to bottom: one per line of text.
std::vector<int> InkBands(const std::vector<bool>& rows) {
    std::vector<int> bands;
    bool inBand = false;
    for (bool ink : rows) {
        if (ink && !inBand) {
            bands.push_back(0);
        }
        if (ink) {
            ++bands.back();
        }
        inBand = ink;
    }
    return bands;
}

// The rows that both pictures have, the same.
bool SameRows(const qtbackend::DevicePixels& shown, const qtbackend::DevicePixels& roomy) {
    return shown.width == roomy.width && shown.height <= roomy.height &&
           std::equal(shown.pixels.begin(), shown.pixels.end(), roomy.pixels.begin());
}

constexpr int kMoreHeight = 100;

TEST(StaticTexts, EveryLineOfEveryStaticInEveryLanguageShowsWhole) {
    for (const platform::ResourceLanguage& language : platform::ResourceLanguages()) {
        const platform::UiLanguageOverride run(language.id);
        for (UINT id : {IDD_ANT_DIALOG, IDD_ABOUTBOX}) {
            CDialog dlg(id);
            ASSERT_TRUE(dlg.Create(id));
            const std::vector<qtbackend::StaticPicture> statics =
                qtbackend::GrabStaticTexts(dlg.m_hWnd, kMoreHeight);
            EXPECT_FALSE(statics.empty());
            for (const qtbackend::StaticPicture& picture : statics) {
                SCOPED_TRACE(language.name + " " + std::to_string(id) + " \"" + picture.text +
                             "\"");
                const std::vector<bool> roomy = InkRows(picture.roomy);
                for (int y = picture.shown.height; y < picture.roomy.height; ++y) {
                    EXPECT_FALSE(roomy[static_cast<std::size_t>(y)])
                        << "ink at row " << y << " of a static " << picture.shown.height
                        << " pixels high";
                }
                EXPECT_TRUE(SameRows(picture.shown, picture.roomy));
            }
            dlg.DestroyWindow();
        }
    }
}

// The label beside the buttons wraps to two lines in Japanese, each of full-height kanji and kana:
// the second line's ink is as tall as the first's, none of it cut at the bottom.
TEST(StaticTexts, TheJapaneseLabelShowsItsSecondLineInFull) {
    const platform::UiLanguageOverride run(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    CDialog dlg(IDD_ANT_DIALOG);
    ASSERT_TRUE(dlg.Create(IDD_ANT_DIALOG));
    const std::string text = VarnelResources().dialogs.at(IDD_ANT_DIALOG).items.at(3).text;
    std::vector<bool> rows;
    for (const qtbackend::StaticPicture& picture : qtbackend::GrabStaticTexts(dlg.m_hWnd, 0)) {
        if (picture.text == text) {
            rows = InkRows(picture.shown);
        }
    }
    ASSERT_FALSE(rows.empty()) << "no static shows the label";
    const std::vector<int> bands = InkBands(rows);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1], bands[0]);
    EXPECT_FALSE(rows.back()) << "the ink reaches the bottom edge";
    dlg.DestroyWindow();
}

}  // namespace
