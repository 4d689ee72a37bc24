#pragma once

#include <QString>
#include <optional>

// Numbers as the program has always written them into its store: a double
// with up to 15 significant digits, "." as the point, no exponent for
// ordinary values ("37432.3784722222", "0.392534722222222"); integers plain.
namespace zentalo::vbtext {

QString formatDouble(double value);

// Parsing is as forgiving as the old reader was (blanks around, a sign, a
// fraction for integers rounded half to even) and no more: an empty text or
// letters give nullopt.
std::optional<double> parseDouble(const QString& text);
std::optional<qint16> parseInt16(const QString& text);
std::optional<qint32> parseInt32(const QString& text);

} // namespace zentalo::vbtext
