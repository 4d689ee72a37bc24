#pragma once

#include "Subcommand.h"

namespace zentalo::cli {

// The text of --help: every subcommand of the table with its operands and
// summary, Qt's options, then what holds for all of them.
QString usage();

// The same text as the manual page zentalo(1), in roff (man macros), for
// `version` released on `date` (YYYY-MM-DD). Built from the same pieces as
// usage(), so the two never tell different stories.
QString manPage(const QString& version, const QString& date);

// Wrong usage: the message, then the usage text, on stderr; gives kUsage.
int usageError(QTextStream& err, const QString& message);

} // namespace zentalo::cli
