#pragma once

#include "CommandLine.h"
#include "FakeClock.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace zentalo::test {

// What `zentalo ARGS` gave: its exit status (none: the resident program is
// to start) and what it wrote to its two streams.
struct CommandResult {
    std::optional<int> code;
    QString out;
    QString err;
};

// Runs the command line in this process, as main runs it.
inline CommandResult runCommand(const QStringList& args) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // 25 June 2002 09:05:00: "this month" is June 2002 whatever the day the
    // test runs on.
    const FakeClock clock;
    const auto code = runCommandLine({clock}, args, outStream, errStream);
    return {code, out, err};
}

} // namespace zentalo::test
