#pragma once

#include "TextCommands.h"

// The commands of the group "その他" (and the column deletion that "削除系"
// lists too): reverse, replace, sort, character count, column delete and
// column extract. Each is a textcommands::Function of the table.
namespace zentalo::textcommands {

// From the last character to the first, CR and LF swapped on the way, a
// final CR LF kept at the end.
Outcome reverse(const QString& text, const Arguments& arguments);
// answers: the text searched, its replacement (at most 30000 replaced).
Outcome replace(const QString& text, const Arguments& arguments);
// The lines ordered by their first 120 characters (lower-cased unless
// caseSensitive); descending writes the same order backwards.
Outcome sortLines(const QString& text, const Arguments& arguments);
// Each distinct character with the number of its occurrences.
Outcome countCharacters(const QString& text, const Arguments& arguments);
// answers: the start column and the count, 1 to 1000 each.
Outcome deleteColumns(const QString& text, const Arguments& arguments);
Outcome extractColumns(const QString& text, const Arguments& arguments);

} // namespace zentalo::textcommands
