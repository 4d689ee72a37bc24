// zentalo settings get | set | list | delete: the settings database, as the
// resident program reads and writes it.

#include "DataPaths.h"
#include "OutputEscaping.h"
#include "SettingsStore.h"
#include "Subcommand.h"

#include <memory>

namespace zentalo::cli {

namespace {

// The store to change, made when there is none yet.
std::unique_ptr<SettingsStore> openStore() {
    return SettingsStore::open(paths::settingsFile());
}

// The store for a look: never created, written or converted, so a look
// changes no byte of the database (an empty or absent one has no values).
std::unique_ptr<SettingsStore> lookAtStore() {
    return SettingsStore::openReadOnly(paths::settingsFile());
}

void requireName(const QString& name, const char* what) {
    if (name.trimmed().isEmpty())
        throw UsageError{QStringLiteral("%1 が空です。").arg(QLatin1String(what))};
}

} // namespace

int settingsGet(const Invocation& call) {
    const QString& section = call.operands[0];
    const QString& key = call.operands[1];
    const auto value = lookAtStore()->find(section, key);
    if (!value) {
        call.err << QStringLiteral("zentalo: キー「%1」「%2」はありません。").arg(section, key)
                 << '\n';
        return kFailure;
    }
    call.out << *value << '\n';
    return kSuccess;
}

int settingsSet(const Invocation& call) {
    requireName(call.operands[0], "SECTION");
    requireName(call.operands[1], "KEY");
    openStore()->write(call.operands[0], call.operands[1], call.operands[2]);
    return kSuccess;
}

int settingsList(const Invocation& call) {
    const auto entries = lookAtStore()->list(call.operands.value(0));
    for (const SettingsEntry& entry : entries) {
        call.out << escapeField(entry.section) << '\t' << escapeField(entry.key) << '\t'
                 << escapeField(entry.value) << '\n';
    }
    return kSuccess;
}

int settingsDelete(const Invocation& call) {
    const QStringList& operands = call.operands;
    const QString& section = operands[0];
    // Deleting what is not there changes nothing, not even an empty file.
    const bool there = operands.size() > 1 ? lookAtStore()->find(section, operands[1]).has_value()
                                           : lookAtStore()->hasSection(section);
    if (!there) {
        // Worded as the store words it, so the answer does not depend on
        // whether the database happens to exist yet.
        call.err
            << QStringLiteral("zentalo: ")
            << (operands.size() > 1
                    ? QStringLiteral("キー「%1」「%2」はありません。").arg(section, operands[1])
                    : QStringLiteral("セクション「%1」はありません。").arg(section))
            << '\n';
        return kFailure;
    }
    const auto store = openStore();
    if (operands.size() > 1)
        store->deleteKey(section, operands[1]);
    else
        store->deleteSection(section);
    return kSuccess;
}

} // namespace zentalo::cli
