#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// How the text commands go through a text line by line. A line ends at
// CR LF or at a lone CR; a lone LF stays inside its line; a text ending with
// CR LF has no empty line after it. Every output line is followed by CR LF,
// and when the source does not end with CR LF the result loses its last two
// characters. In memory: every character of the text is kept.
namespace zentalo::lineengine {

// The lines of `text` (none for an empty text).
QStringList split(const QString& text);

// The result of giving every line of `text` (with its index from 0) to
// `perLine`, which returns the output line or nothing to leave it out.
QString
apply(const QString& text,
      const std::function<std::optional<QString>(const QString& line, qsizetype index)>& perLine);

} // namespace zentalo::lineengine
