#pragma once

#include <QByteArray>
#include <QString>

namespace zentalo::cli {

// A field of a line-per-entry listing, written so that it stays one field
// of one line: \ tab line feed return as \\ \t \n \r, any other control
// character as \xHH.
QString escapeField(const QString& text);

// Bytes shown so that every one can be seen: ASCII as it is, any other byte
// as \xHH.
QString showBytes(const QByteArray& bytes);

} // namespace zentalo::cli
