// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

#include "platform/qt/StaticText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace qtbackend {

// Lays out, measures and paints the text of a static control in lines of the dialog face's height.
// A change of text or room goes through Fit, which measures with the same Shown and
// LayOutStaticLines that paintEvent draws with; if the two parted, the height would no longer
// match the painted lines. The rectangle's height is the lower bound of the control's height and
// its room the upper one.
QString WithoutAccessKeys(const QString& text, qsizetype* accessKey) {
    if (accessKey != nullptr) {
        *accessKey = -1;
    }
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it taken as it is: "A&&B &Copy" becomes "A&B
        // Copy" with access key 4. Only the first key counts, and a "&" at the very end stays.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            if (accessKey != nullptr && *accessKey < 0 && text[i] != u'&') {
                *accessKey = shown.size();
            }
        }
        shown += text[i];
    }
    return shown;
}

int LayOutStaticLines(QTextLayout& layout, int width) {
    QTextOption option = layout.textOption();
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QFont dialogFace = layout.font();
    // The last family of the list is taken as the dialog's own; an empty list falls back to
    // family().
    dialogFace.setFamilies(
        {dialogFace.families().value(dialogFace.families().size() - 1, dialogFace.family())});
    const QFontMetrics metrics(dialogFace);
    const int lineHeight = metrics.ascent() + metrics.descent();
    int height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Puts the baseline at the dialog face's ascent, whatever the line's own is. With ascent
        // 11 and descent 3, a second line whose ascent is 14 goes to y = 14 + 11 - 14 = 11, its
        // baseline at 25.
        line.setPosition(QPointF(0, height + metrics.ascent() - line.ascent()));
        height += lineHeight;
    }
    layout.endLayout();
    return height;
}

StaticText::StaticText(QWidget* parent, int rectHeight, bool accessKeys)
    : QLabel(parent), m_accessKeys(accessKeys), m_rectHeight(rectHeight), m_room(rectHeight) {
    // A static's text is never markup.
    setTextFormat(Qt::PlainText);
}

void StaticText::SetText(const QString& text) {
    setText(text);
    setAccessibleName(Shown());
    Fit();
}

void StaticText::SetRoom(int height) {
    // Never below the rectangle's height, as std::clamp in Fit needs its lower bound not to exceed
    // its upper.
    m_room = std::max(height, m_rectHeight);
    Fit();
}

void StaticText::Fit() {
    QTextLayout layout(Shown(), font(), this);
    const int frame = 2 * frameWidth();
    qreal need = LayOutStaticLines(layout, width() - frame);
    // A glyph may reach below the font's descent (IPAPGothic's parentheses do).
    const QFontMetricsF metrics(font(), this);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QRectF ink =
            metrics.tightBoundingRect(layout.text().mid(line.textStart(), line.textLength()));
        // The ink's bottom is measured from the baseline: a baseline at 25 with ink 4.2 below it
        // needs 29.2, which is rounded up to 30.
        need = std::max(need, line.y() + line.ascent() + ink.bottom());
    }
    resize(width(), std::clamp(static_cast<int>(std::ceil(need)) + frame, m_rectHeight, m_room));
}

QString StaticText::Shown(qsizetype* accessKey) const {
    // Here "&" is an ordinary character and there is no key to underline.
    if (!m_accessKeys) {
        if (accessKey != nullptr) {
            *accessKey = -1;
        }
        return text();
    }
    return WithoutAccessKeys(text(), accessKey);
}

void StaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    qsizetype accessKey = -1;
    QTextLayout layout(Shown(&accessKey), font(), this);
    // Set before the layout, which changes only the wrap mode of this option and so keeps the
    // alignment. Vertical alignment is dropped, since lines start at the top.
    layout.setTextOption(QTextOption(alignment() & Qt::AlignHorizontal_Mask));
    // The style decides whether access keys are underlined at all.
    if (accessKey >= 0 && style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) != 0) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        layout.setFormats({{static_cast<int>(accessKey), 1, underlined}});
    }
    LayOutStaticLines(layout, area.width());
    painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}

}  // namespace qtbackend
