#pragma once

#include "CommandLine.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <span>

namespace zentalo::cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

// Thrown by a subcommand whose operands make no sense; reported with the
// usage, like a wrong number of operands.
struct UsageError {
    QString message;
};

// What a subcommand gets: the operands after its words, the streams and
// the machine's services.
struct Invocation {
    const QStringList& operands;
    QTextStream& out;
    QTextStream& err;
    const CommandContext& context;
};

// One line of the command table. A subcommand is found by its words, then
// gets the operands that follow them once their count is within range. The
// dispatcher and the usage text both read the table.
struct Subcommand {
    QStringList words;
    QString operands; // for the usage text
    int minOperands;
    int maxOperands;
    QString summary;
    int (*run)(const Invocation& call);
};

// Every subcommand, in the order the usage text lists them.
std::span<const Subcommand> subcommands();

// The handlers, each in the file of its subcommand, named in the table of
// Subcommands.cpp.
int settingsGet(const Invocation& call);
int settingsSet(const Invocation& call);
int settingsList(const Invocation& call);
int settingsDelete(const Invocation& call);
int printStatus(const Invocation& call);
int printHistory(const Invocation& call);
int renderGraph(const Invocation& call);
int printLog(const Invocation& call);
int printTitles(const Invocation& call);
int printUsedFiles(const Invocation& call);
int printHolidays(const Invocation& call);
int printCalendar(const Invocation& call);
int listClips(const Invocation& call);
int getClip(const Invocation& call);
int addClip(const Invocation& call);
int convertText(const Invocation& call);
int addArchive(const Invocation& call);
int listArchive(const Invocation& call);
int testArchive(const Invocation& call);
int extractArchive(const Invocation& call);
int autostartOn(const Invocation& call);
int autostartOff(const Invocation& call);
int autostartStatus(const Invocation& call);
int printVersion(const Invocation& call);
int printHelp(const Invocation& call);

} // namespace zentalo::cli
