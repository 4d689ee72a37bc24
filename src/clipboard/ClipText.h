#pragma once

#include <QString>
#include <QStringList>

// What the history window works out from an entry's text: the counts of its
// details area and the quoted form of a quoted copy. Plain logic, so that the
// rules are tested without a window.
namespace zentalo::cliptext {

// The text box shows no more of an entry than this many characters.
inline constexpr int kShownCharacters = 30000;
// Texts over this many bytes are not counted in the details area.
inline constexpr qsizetype kCountLimit = 1000000;
// Texts over this many bytes are not quoted.
inline constexpr qsizetype kQuoteLimit = 100000;

// The counts of the details area. A CR LF pair ends a line; a lone CR or LF
// is a character like any other. Characters are counted as the user sees
// them: a character outside the Basic Multilingual Plane (an emoji) is one.
struct Counts {
    qsizetype lines = 1;      // CR LF pairs + 1
    qsizetype characters = 0; // every character but the CR LF pairs' CR
    qsizetype tabs = 0;
    qsizetype halfSpaces = 0; // U+0020
    qsizetype fullSpaces = 0; // U+3000
    // Neither line breaks, tabs nor spaces.
    qsizetype realCharacters = 0;

    bool operator==(const Counts&) const = default;
};
Counts count(const QString& text);

// The lines of a text as the text tools read them: a line ends at CR LF or
// at a lone CR; a lone LF stays inside its line; a break at the very end
// gives no empty line after it. An empty text has no lines.
QStringList splitLines(const QString& text);

// Each line of `text` behind `prefix`, each followed by CR LF. With
// `keepFinalBreak` false (the toolbar's quoted copy) a text that does not
// end with CR LF gives a result without the last CR LF either.
QString quoted(const QString& text, const QString& prefix, bool keepFinalBreak);

} // namespace zentalo::cliptext
