/*
 * Measures text in code-page columns and pads each field to a multiple of 14 columns to build the
 * log lines.
 */
#include "MonthLog.h"

#include "Formats.h"

namespace zentalo::monthlog {

int columns(const QString& text) {
    int n = 0;
    for (const char32_t c : text.toUcs4()) {
        // Counted as half-width: ASCII, the half-width katakana block, the yen sign and the
        // overline.
        const bool half = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || c == 0xA5 || c == 0x203E;
        n += half ? 1 : 2;
    }
    return n;
}

QString padToField(const QString& text) {
    const int used = columns(text) % kFieldWidth;
    // An exact multiple still gains a whole field: 28 columns becomes 42, and 12 becomes 14.
    return text + QString(kFieldWidth - used, QLatin1Char(' '));
}

QString line(double start, double end, const QString& field3, const QString& comment) {
    // A stamp is 21 columns wide because the weekday counts two, so the end stamp starts at column
    // 28.
    return padToField(padToField(padToField(FormatStamp(start)) + FormatStamp(end)) + field3) +
           QStringLiteral("    ") + comment;
}

QString closingLine(const QString& monthKey, const QString& totalText) {
    return padToField(padToField(monthKey) + QLatin1Char(' ')) + totalText;
}

} // namespace zentalo::monthlog
