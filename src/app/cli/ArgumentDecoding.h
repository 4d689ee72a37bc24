#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace zentalo::cli {

// The words as the system passed them, read as strict UTF-8: a word with a
// byte sequence that is not UTF-8 (Latin-1, Shift_JIS, cut off, overlong, an
// encoded surrogate) gives nullopt and `badWord` holds it, so nothing is
// ever taken for a guessed text.
std::optional<QStringList> decodeArguments(const QList<QByteArray>& args, QByteArray* badWord);

} // namespace zentalo::cli
