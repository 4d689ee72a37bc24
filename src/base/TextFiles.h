#pragma once

#include <QString>
#include <optional>

// Reading the program's text records. Records written here are UTF-8; those
// carried over from a Windows installation are in the Japanese code page
// (CP932), so a file that is not valid UTF-8 is read as CP932.
namespace zentalo::TextFiles {

// The text of the bytes: UTF-8 when they are valid UTF-8 (a leading byte
// order mark is dropped), CP932 otherwise.
QString decode(const QByteArray& bytes);

// The whole file decoded as above; nullopt when it cannot be opened or read.
std::optional<QString> readText(const QString& path);

// The file's lines, each ended by CR LF, as the viewers show them whatever
// line ends the file has; a last line without an end gets one.
std::optional<QString> readLines(const QString& path);

} // namespace zentalo::TextFiles
