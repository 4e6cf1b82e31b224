#include "platform/qt/DialogFont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace qtbackend {

void InsertDialogFontSubstitutions() {
    QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP", "Sans Serif"});
}

QFont DialogFont(const platform::DialogTemplate& dialogTemplate, int dpi) {
    QFont font(QString::fromStdString(dialogTemplate.faceName));
    font.setPixelSize(
        MulDiv(dialogTemplate.pointSize != 0 ? dialogTemplate.pointSize : 9, dpi, 72));
    if (dialogTemplate.weight != 0) {
        font.setWeight(QFont::Weight(dialogTemplate.weight));
    }
    font.setItalic(dialogTemplate.italic != 0);
    return font;
}

SIZE BaseUnits(const QFont& font) {
    QFontMetrics metrics(font);
    int advance = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return SIZE{(advance / 26 + 1) / 2, metrics.height()};
}

int ScreenDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

}  // namespace qtbackend
