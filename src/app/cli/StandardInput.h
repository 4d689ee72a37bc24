#pragma once

#include <QByteArray>
#include <optional>

namespace zentalo::cli {

// Everything on standard input up to its end, byte for byte (the commands
// that read a text decode it themselves); nothing on a read error.
std::optional<QByteArray> readStandardInput();

} // namespace zentalo::cli
