#include "Fonts.h"

#include <QStringList>

namespace zentalo::fonts {

namespace {

QFont make(const QStringList& families, QFont::StyleHint hint, qreal pointSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont mincho(qreal pointSize, bool bold) {
    static const QStringList families = {QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"),
                                         QStringLiteral("IPAexMincho"),
                                         QStringLiteral("Noto Serif CJK JP")};
    return make(families, QFont::Serif, pointSize, bold);
}

QFont gothic(qreal pointSize, bool bold) {
    static const QStringList families = {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
                                         QStringLiteral("Noto Sans Mono CJK JP")};
    return make(families, QFont::SansSerif, pointSize, bold);
}

QFont fixedSys(qreal pointSize) {
    // "monospace" is fontconfig's name for the desktop's chosen fixed font;
    // the hint and the pitch carry the choice on a system without it.
    QFont font = make({QStringLiteral("monospace")}, QFont::TypeWriter, pointSize, false);
    font.setFixedPitch(true);
    return font;
}

} // namespace zentalo::fonts
