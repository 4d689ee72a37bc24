/*
 * Builds the resident window and the owner of its menu on the window-test services, and flattens
 * menus into lines the tests can compare.
 */
#include "MenuOwnerTest.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace zentalo::test {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QDateTime kBoot(QDate(2002, 6, 25), QTime(9, 0));

// Hidden actions are skipped together with their submenus, and each submenu level adds two spaces
// of indent.
void flatten(const QMenu* menu, const QString& indent, QStringList& out) {
    const auto actions = menu->actions();
    for (const QAction* action : actions) {
        if (!action->isVisible())
            continue;
        if (action->isSeparator()) {
            out << indent + QStringLiteral("-");
            continue;
        }
        out << indent + action->text();
        if (action->menu())
            flatten(action->menu(), indent + QStringLiteral("  "), out);
    }
}

} // namespace

QStringList visibleTree(const QMenu* menu) {
    QStringList out;
    flatten(menu, QString(), out);
    return out;
}

void MenuOwnerTest::setUpMenuOwner() {
    setUpServices(kBoot.addMSecs(5400), 5400);
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
}

// m_set holds a reference to m_resident, so it is destroyed first, and both go before the services
// they were built on.
void MenuOwnerTest::tearDownMenuOwner() {
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    m_set.reset();
    m_resident.reset();
    tearDownServices();
}

// m_set is built on m_resident, so the resident comes first, and the tray answer is set before
// startUp() so the start-up already sees it.
void MenuOwnerTest::start(bool tray) {
    m_resident = std::make_unique<FormVirirArovo>(*m_services, *m_host);
    m_set = std::make_unique<FormVirirArovoSet>(*m_services, *m_host, *m_resident);
    // The offscreen platform has no tray; the icon's state is still kept.
    m_set->trayAvailable = [tray] { return tray; };
    QVERIFY(m_resident->startUp());
}

void MenuOwnerTest::put(const QString& key, const QString& value) {
    m_store->write(kSettings, key, value);
}

QString MenuOwnerTest::get(const QString& key) const {
    return m_store->read(kSettings, key);
}

FormLock* MenuOwnerTest::openLock() {
    m_set->MnuLock_Click();
    FormLock* lock = m_set->lockWindow();
    return lock;
}

} // namespace zentalo::test
