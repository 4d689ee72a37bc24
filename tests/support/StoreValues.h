#pragma once

#include "SettingsStore.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zentalo::test {

// Stored values as a test writes them down: "Section/Key" and the value.
using StoreValues = QList<QPair<QString, QString>>;

// Writes every value into `store`, in the order given.
inline void writeValues(SettingsStore& store, const StoreValues& values) {
    for (const auto& [where, value] : values)
        store.write(where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1),
                    value);
}

} // namespace zentalo::test
