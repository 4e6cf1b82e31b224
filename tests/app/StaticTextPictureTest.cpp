// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The program's static texts as the screen shows them, in every language: every line whole. The
// reference is the same control given all the height it could want, which draws its glyphs whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>

#include "platform/afx.h"
#include "platform/qt/QtBackend.h"
#include "res/Varnel.h"
#include "res/resource.h"

namespace {

// For each row of the image, whether it holds any ink: a pixel far from the dialog's face.
std::vector<bool> InkRows(const QImage& image) {
    const int face = qGray(QApplication::palette().color(QPalette::Window).rgb());
    std::vector<bool> rows(static_cast<std::size_t>(image.height()), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - face) > 64) {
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

struct Shown {
    QImage image;  // the control as it shows
    QImage whole;  // the same control, given room for all it has to show
};

Shown Picture(QLabel& label) {
    Shown shown;
    shown.image = label.grab().toImage();
    const QSize size = label.size();
    label.resize(size.width(), size.height() * 4);
    shown.whole = label.grab().toImage();
    label.resize(size);
    return shown;
}

TEST(StaticTexts, EveryLineOfEveryStaticInEveryLanguageShowsWhole) {
    for (const platform::ResourceLanguage& language : platform::ResourceLanguages()) {
        const platform::UiLanguageOverride run(language.id);
        for (UINT id : {IDD_ANT_DIALOG, IDD_ABOUTBOX}) {
            CDialog dlg(id);
            ASSERT_TRUE(dlg.Create(id));
            QWidget* dialog = qtbackend::WidgetOf(dlg.m_hWnd);
            int statics = 0;
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isHidden() || label->text().isEmpty()) {
                    continue;
                }
                ++statics;
                SCOPED_TRACE(language.name + std::string(" ") + std::to_string(id) + " \"" +
                             label->text().toStdString() + "\"");
                const Shown shown = Picture(*label);
                const std::vector<bool> whole = InkRows(shown.whole);
                for (int y = shown.image.height(); y < shown.whole.height(); ++y) {
                    EXPECT_FALSE(whole[static_cast<std::size_t>(y)])
                        << "ink at row " << y << " of a static " << shown.image.height()
                        << " pixels high";
                }
                EXPECT_TRUE(shown.image == shown.whole.copy(shown.image.rect()));
            }
            EXPECT_GT(statics, 0);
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
    QLabel* label = nullptr;
    for (QLabel* each : qtbackend::WidgetOf(dlg.m_hWnd)->findChildren<QLabel*>()) {
        if (each->text().toStdString() == text) {
            label = each;
        }
    }
    ASSERT_NE(label, nullptr);
    const std::vector<bool> rows = InkRows(Picture(*label).image);
    const std::vector<int> bands = InkBands(rows);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1], bands[0]);
    EXPECT_FALSE(rows.back()) << "the ink reaches the bottom edge";
    dlg.DestroyWindow();
}

}  // namespace
