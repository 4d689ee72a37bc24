#include "OutputEscaping.h"

namespace zentalo::cli {

namespace {

QString hexByte(unsigned value) {
    return QLatin1String("\\x") + QString::number(value, 16).rightJustified(2, u'0').toUpper();
}

} // namespace

// One line per entry must stay one line, and a tab must stay a separator:
// whatever a value holds, `cut -f3` and `while read` see it whole. Other
// control characters (an escape sequence, a form feed, a NUL) would act on
// the terminal or the reader instead of being seen, so they are written as
// \xHH too.
QString escapeField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        default:
            if (c.category() == QChar::Other_Control)
                escaped += hexByte(c.unicode());
            else
                escaped += c;
        }
    }
    return escaped;
}

QString showBytes(const QByteArray& bytes) {
    QString shown;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x20 && b < 0x7F)
            shown += QLatin1Char(byte);
        else
            shown += hexByte(b);
    }
    return shown;
}

} // namespace zentalo::cli
