#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace zentalo {

class Clock;

// What a subcommand may use of the machine besides the files: handed in by
// the program's main, by a test as fakes.
struct CommandContext {
    const Clock& clock;
    // The program `autostart on` makes the desktop start; empty: this one.
    QString programFile = {};
};

// `zentalo` with a subcommand: a Unix tool over the same files as the
// resident program, usable while it runs.
//
// `args` are the words after the program name, once Qt has taken its own
// options (-platform, -session, ...) out. Writes plain UTF-8 text to `out`
// and messages to `err`, and gives the exit status: 0 done, 1 failed (an
// absent value, a database that cannot be used), 2 wrong usage. Gives nullopt
// when `args` is empty: the resident program is to start.
std::optional<int> runCommandLine(const CommandContext& context, const QStringList& args,
                                  QTextStream& out, QTextStream& err);

// The same for the words as the system passed them (argv after the program
// name). Each must be UTF-8: a word that is not is wrong usage (2), never
// read as something close to it.
std::optional<int> runCommandLine(const CommandContext& context, const QList<QByteArray>& args,
                                  QTextStream& out, QTextStream& err);

// Wrong usage found before any subcommand (an unknown option): `message`
// and the usage text on `err`; gives the exit status for wrong usage.
int reportWrongUsage(const QString& message, QTextStream& err);

} // namespace zentalo
