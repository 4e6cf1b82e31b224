// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// Static texts laid out as the original platform lays them out: from the top, broken between
// words at the control's width, each line one font height (ascent plus descent, without the
// font's leading) below the last. Where its lines, or the ink of their glyphs, need more height
// than its rectangle has, a static reaches down into the blank dialog below it, up to the next
// control or the dialog's edge, rather than cutting them: the templates' rectangles were made
// for a font whose ascent and descent are its size, and the faces here are taller for theirs
// (IPAPGothic's are 1.075 of it), so that two lines of it in a rectangle of 1.75 font heights
// would lose the bottom of the second, and some of its glyphs reach below its descent.
#pragma once

#include <QLabel>

class QTextLayout;

namespace qtbackend {

// "&x" marks an access key, "&&" is an ampersand: the text without the marks, and in `accessKey`
// (when given) the index of the key's letter in it, -1 when there is none.
QString WithoutAccessKeys(const QString& text, qsizetype* accessKey = nullptr);

// Lays out `layout`, its text and font set, in lines of `width` pixels broken between words, one
// font height apart; returns the height of its lines. With a script's face before the dialog's own
// (DialogFonts), the lines are the dialog face's, baseline and height: a face with a taller line
// would not fit the template's controls, whose heights were made for the dialog's face.
int LayOutStaticLines(QTextLayout& layout, int width);

// Keeps its text as the program gives it, access key marks and all (what QLabel::text returns);
// what shows, to the eye and to assistive technology, is Shown.
class StaticText : public QLabel {
public:
    // `rectHeight`: the height of the control's rectangle, never less than what it shows.
    // `accessKeys`: whether "&" marks an access key (a static without SS_NOPREFIX).
    StaticText(QWidget* parent, int rectHeight, bool accessKeys);

    // Instead of QLabel::setText, which would leave the accessible name behind.
    void SetText(const QString& text);

    // `height` pixels from its top are the control's to take, blank dialog below it included.
    void SetRoom(int height);
    // As tall as its lines and their ink need within its room, never shorter than its rectangle:
    // after a change of its text or its room.
    void Fit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What shows: the text without its access key marks where "&" marks one, and in `accessKey`
    // the index of the key's letter in it, -1 when there is none.
    QString Shown(qsizetype* accessKey = nullptr) const;

    bool m_accessKeys;
    int m_rectHeight;
    int m_room;
};

}  // namespace qtbackend
