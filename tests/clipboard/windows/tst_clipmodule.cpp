#include "ClipKeys.h"
#include "ClipModule.h"
#include "ClipRecorder.h"
#include "ClipStore.h"
#include "DataPaths.h"
#include "FormClip.h"
#include "ModuleHost.h"
#include "WindowTest.h"

#include <QAction>
#include <QMenu>
#include <QtTest>
#include <memory>

using namespace zentalo;
using namespace zentalo::test;

namespace {

QStringList textsOf(const QList<ClipEntry>& entries) {
    QStringList texts;
    for (const ClipEntry& entry : entries)
        texts << entry.text;
    return texts;
}

ClipEntry saved(const QString& text) {
    return {text, QStringLiteral("02/06/25(火) 09:00:00"), QStringLiteral("不　明")};
}

} // namespace

// The clipboard history's place in the program: loaded hidden at the
// start, shown by its command, released by its key or its menu, saved and
// unloaded at the end of the run, and the question on a damaged set.
class TestClipModule : public QObject, protected WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
        m_module = std::make_unique<ClipModule>(*m_services, *m_host);
    }
    void cleanup() {
        m_module.reset();
        tearDownServices();
    }

    // The start loads the history hidden; it captures from then on, and the
    // command shows what it captured.
    void startUpLoadsHidden() {
        QCOMPARE(ClipStore().save({saved(QStringLiteral("前回"))}), QString());
        m_store->writeInt(sections::ClipBord, storekeys::Stationed, 1);
        m_host->runStartUpStep(StartUpStep::LoadClipHistory);
        QVERIFY(m_module->recorder());
        QVERIFY(!m_module->window());
        // Every load makes the history resident again.
        QCOMPARE(m_store->readInt(sections::ClipBord, storekeys::Stationed), 0);

        m_clipboard->offer(QStringLiteral("今回"));
        QVERIFY(m_host->run(MenuCommand::ClipHistory));
        QVERIFY(m_module->window() && m_module->window()->isVisible());
        QCOMPARE(textsOf(m_module->recorder()->history().entries()),
                 (QStringList{QStringLiteral("今回"), QStringLiteral("前回")}));
    }

    // The module shares the menu "クリップボード変換", whose items run their
    // command on the row selected in the window.
    void conversionMenu() {
        QMenu* menu = m_host->menu(ModuleHost::SharedMenu::ClipConvert);
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("クリップボード変換"));
        m_host->runStartUpStep(StartUpStep::LoadClipHistory);
        m_clipboard->offer(QStringLiteral("abc"));
        m_clipboard->offer(QStringLiteral("other"));
        QVERIFY(m_host->run(MenuCommand::ClipHistory));
        FormClip* window = m_module->window();
        window->selectRow(1);
        auto* upper = menu->findChild<QAction*>(QStringLiteral("MnuOomoji"));
        QVERIFY(upper);
        upper->trigger();
        QTRY_VERIFY(!window->commandRunning());
        QCOMPARE(
            textsOf(m_module->recorder()->history().entries()),
            (QStringList{QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("other")}));
    }

    // The release key keeps the history unloaded at the next start, the
    // menu's "常駐解除" does not; both save and let go of it.
    void release_data() {
        QTest::addColumn<bool>("stationed");
        QTest::newRow("release key") << true;
        QTest::newRow("list menu") << false;
    }
    void release() {
        QFETCH(bool, stationed);
        m_host->run(MenuCommand::ClipHistory);
        m_clipboard->offer(QStringLiteral("残す"));
        Q_EMIT m_module->window()->releaseRequested(stationed);
        QVERIFY(!m_module->recorder());
        QTRY_VERIFY(!m_module->window());
        QCOMPARE(m_store->readInt(sections::ClipBord, storekeys::Stationed), stationed ? 1 : 0);
        QCOMPARE(textsOf(ClipStore().load().entries), QStringList{QStringLiteral("残す")});
        // Unloaded, nothing is captured.
        m_clipboard->offer(QStringLiteral("聞かない"));
        m_host->run(MenuCommand::ClipHistory);
        // Loaded again, it takes what the clipboard holds as a new text, once
        // the event loop runs.
        QTRY_COMPARE(textsOf(m_module->recorder()->history().entries()),
                     (QStringList{QStringLiteral("聞かない"), QStringLiteral("残す")}));
    }

    // The end of the run saves (when the resident program asks) and
    // unloads; a folder that cannot be written is named for the user.
    void endOfRun() {
        m_host->runStartUpStep(StartUpStep::LoadClipHistory);
        m_clipboard->offer(QStringLiteral("終わりに"));
        EndOfRunContext context;
        m_host->runEndOfRunStep(EndOfRunStep::SaveClipHistory, context);
        m_host->runEndOfRunStep(EndOfRunStep::CloseClipWindow, context);
        QVERIFY(!m_module->recorder());
        QVERIFY(context.unwritable.isEmpty());
        QCOMPARE(textsOf(ClipStore().load().entries), QStringList{QStringLiteral("終わりに")});

        m_host->runStartUpStep(StartUpStep::LoadClipHistory);
        QDir(ClipStore().folder()).removeRecursively();
        QFile blocker(ClipStore().folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A save as it goes fails: said once, and the history stays.
        m_dialogs->expectMessage(QStringLiteral("CLIPDATA"), Dialogs::Answer::Ok);
        m_clipboard->offer(QStringLiteral("書けない"));
        QTRY_VERIFY2_WITH_TIMEOUT(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()), 3000);
        QCOMPARE(m_module->recorder()->history().rows(), 2);
        m_host->runEndOfRunStep(EndOfRunStep::SaveClipHistory, context);
        QCOMPARE(context.unwritable, QStringList{ClipStore().folder()});
    }

    // A damaged set: Yes empties the store and shows an empty history; No
    // keeps what could be read.
    void damagedSet_data() {
        QTest::addColumn<bool>("empty");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void damagedSet() {
        QFETCH(bool, empty);
        QCOMPARE(ClipStore().save({saved(QStringLiteral("一")), saved(QStringLiteral("二"))}),
                 QString());
        QVERIFY(QFile::remove(ClipStore().folder() + QStringLiteral("/DATA_2.DAT")));
        m_dialogs->expectMessage(QStringLiteral("保存されている履歴数に不正があります。"),
                                 empty ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        m_host->runStartUpStep(StartUpStep::LoadClipHistory);
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QCOMPARE(textsOf(m_module->recorder()->history().entries()),
                 empty ? QStringList() : QStringList{QStringLiteral("一")});
        QCOMPARE(m_module->window() && m_module->window()->isVisible(), empty);
        QCOMPARE(ClipStore().load().entries.isEmpty(), empty);
    }

private:
    std::unique_ptr<ClipModule> m_module;
};

QTEST_MAIN(TestClipModule)
#include "tst_clipmodule.moc"
