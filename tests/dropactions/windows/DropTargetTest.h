#pragma once

#include "DropTarget.h"
#include "SettingsStore.h"
#include "StoreKeys.h"
#include "WindowTest.h"

#include <QAbstractButton>
#include <QStringList>
#include <initializer_list>
#include <utility>

Q_DECLARE_METATYPE(zentalo::DropTarget)

namespace zentalo::test {

// Keys of a drop target's section and their stored texts, in writing order.
using DropKeys = QList<std::pair<QString, QString>>;

// The window-test fixture with the store seen as the drop targets' sections:
// what the settings windows and the actions of one target read and write.
class DropTargetTest : protected WindowTest {
protected:
    void writeKeys(DropTarget target, const DropKeys& keys) {
        for (const auto& [key, value] : keys)
            m_store->write(dropSection(target), key, value);
    }
    // A key as stored, "<absent>" when it is not.
    QString stored(DropTarget target, QLatin1StringView key) {
        return m_store->read(dropSection(target), key, QStringLiteral("<absent>"));
    }
};

// The object names of the checked buttons among `buttons`, in the order
// given, joined by spaces: the options a window shows as chosen.
inline QString checkedNames(std::initializer_list<const QAbstractButton*> buttons) {
    QStringList names;
    for (const QAbstractButton* b : buttons)
        if (b->isChecked())
            names << b->objectName();
    return names.join(u' ');
}

} // namespace zentalo::test
