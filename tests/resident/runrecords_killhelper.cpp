// Saves the kill test's runs from <first> on into the store and record folder
// given on the command line, so that the test can kill it part way. With
// ZENTALO_KILL_AT_PROGRESS=n it kills itself at the n-th progress line of the
// saves, which lands between two steps exactly.
#include "KillRuns.h"
#include "RunRecords.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    auto store = zentalo::SettingsStore::open(args[1]);
    zentalo::RunRecords records(*store, args[2]);
    const int killAt = qEnvironmentVariableIntValue("ZENTALO_KILL_AT_PROGRESS");
    int lines = 0;
    auto progress = [&](const QString&) {
        if (++lines == killAt)
            std::raise(SIGKILL);
    };
    const auto runs = zentalo::test::killRuns();
    for (size_t i = args[3].toUInt(); i < runs.size(); ++i)
        records.save(runs[i].start, runs[i].end, QString::fromUtf16(runs[i].comment), progress);
    return 0;
}
