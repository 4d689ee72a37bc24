#pragma once

#include "FormLock.h"
#include "FormVirirArovo.h"
#include "FormVirirArovoSet.h"
#include "WindowTest.h"

#include <QStringList>
#include <memory>

class QMenu;

namespace zentalo::test {

// The visible items of a menu, one line each, submenus indented below
// their item; "-" for a separator.
QStringList visibleTree(const QMenu* menu);

// The resident window with the owner of its menu, started on the shared
// window-test services: what the menu, the tray and the lock window act on.
// A test class calls setUpMenuOwner() in init() and tearDownMenuOwner() in
// cleanup(), and start() once it has stored what the start-up should find.
class MenuOwnerTest : public WindowTest {
protected:
    // The machine started at 09:00 on 25 June 2002, the program 5.4 s later.
    void setUpMenuOwner();
    void tearDownMenuOwner();

    // `tray`: whether the desktop has a tray to hide the window in.
    void start(bool tray = true);
    void put(const QString& key, const QString& value);
    QString get(const QString& key) const;
    // The lock window, opened by its menu command.
    FormLock* openLock();

    std::unique_ptr<FormVirirArovo> m_resident;
    std::unique_ptr<FormVirirArovoSet> m_set;
};

} // namespace zentalo::test
