#pragma once

#include "Subcommand.h"

namespace zentalo::cli {

// The text of --help: every subcommand of the table with its operands and
// summary, then what holds for all of them.
QString usage();

// Wrong usage: the message, then the usage text, on stderr; gives kUsage.
int usageError(QTextStream& err, const QString& message);

} // namespace zentalo::cli
