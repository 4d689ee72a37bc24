/*
 * Runs a per-line function over the lines cliptext::splitLines gives and joins the kept lines with
 * CR LF.
 */
#include "LineEngine.h"

#include "ClipText.h"

namespace zentalo::lineengine {

QStringList split(const QString& text) {
    return cliptext::splitLines(text);
}

QString
apply(const QString& text,
      const std::function<std::optional<QString>(const QString& line, qsizetype index)>& perLine) {
    static const QString crlf = QStringLiteral("\r\n");
    const QStringList lines = split(text);
    QString result;
    result.reserve(text.size() + text.size() / 8 + 16);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<QString> line = perLine(lines.at(i), i)) {
            result += *line;
            result += crlf;
        }
    }
    // Only a source ending in CR LF keeps the last pair: "a\r\nb" gives "a\r\nb\r\n", chopped to
    // "a\r\nb".
    if (!text.endsWith(crlf) && result.size() >= 2)
        result.chop(2);
    return result;
}

} // namespace zentalo::lineengine
