// zentalo history: the last 35 saved runs.

#include "DataPaths.h"
#include "Formats.h"
#include "RunHistory.h"
#include "SettingsStore.h"
#include "Subcommand.h"

namespace zentalo::cli {

// One "k<TAB>start<TAB>end<TAB>duration" line per slot, newest first, all 35;
// an empty slot is "k" and three empty fields, a start or end never recorded
// an empty field. A value that does not parse shows as an empty slot, as the
// graph shows it, and is named on stderr; the status is then 1, so that a
// script does not take the list for the whole truth.
int printHistory(const Invocation& call) {
    const auto store = SettingsStore::openReadOnly(paths::settingsFile());
    const RunHistory::Snapshot history = RunHistory::read(*store);
    auto stamp = [](double date) { return date == 0 ? QString() : FormatStamp(date); };
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        const RunEntry& run = history.run(k);
        call.out << k << '\t';
        if (!run.isEmpty())
            call.out << stamp(run.start) << '\t' << stamp(run.end) << '\t'
                     << FormatDuration(run.duration);
        else
            call.out << "\t\t";
        call.out << '\n';
    }
    for (const UnreadableValue& bad : history.unreadable)
        call.err << QStringLiteral("zentalo: 読み取れない値を空のデータとして扱いました: "
                                   "[%1] %2 = \"%3\"")
                        .arg(bad.section, bad.key, bad.text)
                 << '\n';
    return history.unreadable.isEmpty() ? kSuccess : kFailure;
}

} // namespace zentalo::cli
