// Saves the kill test's history sets into the program folder given on the
// command line, round after round, so that the test can kill it part way.
// With ZENTALO_KILL_AT_STEP=n it kills itself after the n-th step of the
// saves (a file written, moved or removed), which lands between two steps
// exactly; with <rounds> 0 it saves until it is killed.
#include "ClipKillSets.h"
#include "ClipStore.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const zentalo::ClipStore store(args[1]);
    const int rounds = args[2].toInt();
    const int killAt = qEnvironmentVariableIntValue("ZENTALO_KILL_AT_STEP");
    int steps = 0;
    auto step = [&] {
        if (++steps == killAt)
            std::raise(SIGKILL);
    };
    QList<QList<zentalo::ClipEntry>> sets;
    for (int k = 0; k < zentalo::test::kKillSetCount; ++k)
        sets.append(zentalo::test::killSet(k));
    for (int i = 0; rounds == 0 || i < rounds * zentalo::test::kKillSetCount; ++i) {
        if (!store.save(sets[i % sets.size()], step).isEmpty())
            return 1;
    }
    return 0;
}
