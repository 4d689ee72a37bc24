// zentalo status: the rows of the status view.

#include "Clock.h"
#include "DataPaths.h"
#include "OperatingStatus.h"
#include "SettingsStore.h"
#include "Subcommand.h"

namespace zentalo::cli {

// One "caption<TAB>value" line per row; the averaging-period line has no
// caption. The longest run shows as opening the view would show it, but only
// the resident program writes it back. Without a database nothing was ever
// saved: the rows of a first use.
int printStatus(const Invocation& call) {
    const auto store = SettingsStore::openReadOnly(paths::settingsFile());
    const auto status = OperatingStatus::look(*store, call.context.clock.now());
    for (const StatusRow& row : status.rows())
        call.out << row.caption << '\t' << row.value << '\n';
    return kSuccess;
}

} // namespace zentalo::cli
