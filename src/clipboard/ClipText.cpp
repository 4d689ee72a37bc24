/*
 * Counts the characters, lines and kinds of space in clipboard text, and splits and quotes it by
 * lines: a CR followed by LF is one break, and a surrogate pair is one character.
 */
#include "ClipText.h"

namespace zentalo::cliptext {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

Counts count(const QString& text) {
    Counts c;
    qsizetype breaks = 0;
    qsizetype characters = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        // A surrogate pair counts as one character and is never taken for a break, tab or space.
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++characters;
            ++i;
            continue;
        }
        ++characters;
        if (ch == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++breaks;
        else if (ch == QLatin1Char('\t'))
            ++c.tabs;
        else if (ch == QLatin1Char(' '))
            ++c.halfSpaces;
        else if (ch == QChar(0x3000))
            ++c.fullSpaces;
    }
    // For "a\r\nb", four characters are seen and one break, giving 2 lines, 3 characters and 2
    // real ones: the CRLF counts as one character but not as a real one.
    c.lines = breaks + 1;
    c.characters = characters - breaks;
    c.realCharacters = characters - 2 * breaks - c.halfSpaces - c.fullSpaces - c.tabs;
    return c;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Any CR ends a line and a following LF is skipped with it; a lone LF stays inside the
        // line.
        if (text.at(i) != QLatin1Char('\r'))
            continue;
        lines << text.mid(start, i - start);
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A trailing break adds no empty line, so "a\r\n" gives one line and empty text gives none.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString quoted(const QString& text, const QString& prefix, bool keepFinalBreak) {
    QString result;
    for (const QString& line : splitLines(text))
        result += prefix + line + kCrLf;
    // The break after the last line stays only when the text itself ended with CRLF or
    // keepFinalBreak is set.
    if (!keepFinalBreak && !text.endsWith(kCrLf) && result.endsWith(kCrLf))
        result.chop(kCrLf.size());
    return result;
}

} // namespace zentalo::cliptext
