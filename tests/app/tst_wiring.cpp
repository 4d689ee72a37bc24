#include "DataPaths.h"
#include "FormLock.h"
#include "FormUseFailKeikoku.h"
#include "FormVirirArovo.h"
#include "FrmEditer.h"
#include "Help.h"
#include "HelpWindow.h"
#include "ModuleHost.h"
#include "ResidentProgram.h"
#include "SettingsStore.h"
#include "WindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QtTest>

using namespace zentalo;

namespace {

// The commands, steps and changes of the parts that are not built yet. Each
// leaves its menu items disabled; the check below also fails when one of
// them gets wired, so that this list stays true.
// One command a line, so that wiring one takes out its own line only.
// clang-format off
const QList<MenuCommand> kUnbuiltCommands{
};
// clang-format on
const QList<StartUpStep> kUnbuiltStartUpSteps{};
const QList<EndOfRunStep> kUnbuiltEndOfRunSteps{};
const QList<RecordChange> kUnbuiltChanges{};

// Windows that have no help of their own (the advice is a help itself).
bool withoutHelp(const QWidget* window) {
    return qobject_cast<const FrmEditer*>(window) || qobject_cast<const HelpWindow*>(window) ||
           qobject_cast<const FormUseFailKeikoku*>(window);
}

// The program's own windows on the screen, but the resident one.
QList<QWidget*> programWindows(const QWidget* resident) {
    QList<QWidget*> windows;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (widget != resident && widget->isVisible() &&
            QByteArray(widget->metaObject()->className()).startsWith("zentalo::"))
            windows << widget;
    }
    return windows;
}

// How many controls each window shows: a command that acts on a window
// already open (a mode that shows a panel) changes it.
QList<int> shownControls(const QList<QWidget*>& windows) {
    QList<int> counts;
    for (const QWidget* window : windows) {
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        counts << int(std::count_if(children.begin(), children.end(),
                                    [](const QWidget* w) { return w->isVisible(); }));
    }
    return counts;
}

// Dialogs that answer every question with what changes nothing, and count.
class AnsweringDialogs : public Dialogs {
public:
    Answer message(QWidget*, const Message& message) override {
        ++asked;
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::optional<QString> input(QWidget*, const QString&, const QString&,
                                 const QString&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<QColor> colour(QWidget*) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<QString> openFile(QWidget*, const FileOpen&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<QString> folder(QWidget*, const QString&, const QString&) override {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

} // namespace

// The whole program as main puts it together: every menu item, every help
// button of every window it opens, and every step of the start and the end
// of a run is wired to the part that carries it out.
class TestWiring : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyMenuItemIsWired();
    void everyCommandDoesSomething();
    void everyHelpButtonShowsItsTopic();
    void everyStepIsWired();
    void everyWindowClosesOnLockAndAtTheEnd();
    void residentFlashComesBack();

private:
    void start();
    // Runs every wired command; the windows they opened.
    QList<QWidget*> openEveryWindow();

    AnsweringDialogs m_answering;
    std::unique_ptr<ResidentProgram> m_program;
};

void TestWiring::init() {
    setUpServices();
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
    QVERIFY(paths::ensureProgramDir());
    m_answering.asked = 0;
    rebuildServices(m_answering);
}

void TestWiring::cleanup() {
    if (m_program) {
        for (QWidget* window : programWindows(&m_program->resident()))
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    m_program.reset();
    tearDownServices();
}

void TestWiring::start() {
    m_program = std::make_unique<ResidentProgram>(*m_services);
    m_program->menu().trayAvailable = [] { return true; };
    QVERIFY(m_program->start());
}

QList<QWidget*> TestWiring::openEveryWindow() {
    ModuleHost& host = m_program->host();
    for (MenuCommand command : kMenuCommands)
        host.run(command);
    return programWindows(&m_program->resident());
}

void TestWiring::everyMenuItemIsWired() {
    start();
    FormVirirArovoSet& set = m_program->menu();
    const ModuleHost& host = m_program->host();
    for (MenuCommand command : kMenuCommands) {
        const bool unbuilt = kUnbuiltCommands.contains(command);
        QVERIFY2(host.hasCommand(command) != unbuilt,
                 qPrintable(QStringLiteral("command %1 is %2")
                                .arg(int(command))
                                .arg(unbuilt ? QStringLiteral("wired but listed as unbuilt")
                                             : QStringLiteral("not wired"))));
    }

    // Every item of the menu and of the menus other windows pop up: an item
    // of another part is enabled exactly when that part is there; the
    // menu's own items are all enabled.
    QList<QMenu*> menus{set.MnuOption, set.MnuPast35Delete, set.MnuJobOrUseFail};
    int items = 0;
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            if (action->menu()) {
                menus << action->menu();
                continue;
            }
            ++items;
            const auto command = set.commandOf(action);
            const QString where = menu->title() + QStringLiteral(" > ") + action->text();
            if (command) {
                QVERIFY2(action->isEnabled() == !kUnbuiltCommands.contains(*command),
                         qPrintable(where));
            } else {
                QVERIFY2(action->isEnabled(), qPrintable(where));
            }
        }
    }
    QVERIFY(items > 0);
}

void TestWiring::everyCommandDoesSomething() {
    start();
    ModuleHost& host = m_program->host();
    for (MenuCommand command : kMenuCommands) {
        if (!host.hasCommand(command))
            continue;
        const int asked = m_answering.asked;
        const QList<QWidget*> before = programWindows(&m_program->resident());
        const QList<int> shownBefore = shownControls(before);
        QVERIFY(host.run(command));
        const QList<QWidget*> after = programWindows(&m_program->resident());
        QVERIFY2(m_answering.asked > asked || after != before ||
                     shownControls(after) != shownBefore,
                 qPrintable(QStringLiteral("command %1 did nothing").arg(int(command))));
    }
}

void TestWiring::everyHelpButtonShowsItsTopic() {
    start();
    QList<QWidget*> windows = openEveryWindow();
    m_program->menu().MnuLock_Click();
    QVERIFY(m_program->menu().lockWindow());
    windows << m_program->menu().lockWindow();
    QVERIFY(windows.size() >= 4);

    const QSet<int>& topics = m_program->host().helpTopics();
    for (int topic : topics)
        QVERIFY2(!HelpWindow::topicUrl(topic).isEmpty(),
                 qPrintable(QStringLiteral("topic %1 has no page").arg(topic)));
    for (QWidget* window : std::as_const(windows)) {
        if (withoutHelp(window))
            continue;
        const QString name = QString::fromLatin1(window->metaObject()->className());
        const auto buttons = window->findChildren<QAbstractButton*>(helpButtonName());
        QVERIFY2(buttons.size() == 1, qPrintable(name + QStringLiteral(" has no help button")));
        m_help.shown.clear();
        buttons.constFirst()->click();
        QVERIFY2(m_help.shown.size() == 1, qPrintable(name + QStringLiteral(": help not wired")));
        QVERIFY2(topics.contains(m_help.shown.constFirst()),
                 qPrintable(name + QStringLiteral(": topic %1 is no registered one")
                                       .arg(m_help.shown.constFirst())));
    }
}

void TestWiring::everyStepIsWired() {
    start();
    const ModuleHost& host = m_program->host();
    for (StartUpStep step :
         {StartUpStep::RecoverLostRun, StartUpStep::FileLostRun, StartUpStep::CloseEndedMonth,
          StartUpStep::LoadRecorders, StartUpStep::LoadClipHistory, StartUpStep::RefreshLongestRun,
          StartUpStep::ShowUseFailAdvice, StartUpStep::RunStarted, StartUpStep::StoreInitialised})
        QVERIFY2(host.hasStartUpStep(step) != kUnbuiltStartUpSteps.contains(step),
                 qPrintable(QStringLiteral("start-up step %1").arg(int(step))));
    for (EndOfRunStep step : {EndOfRunStep::AutoSaveRecorders, EndOfRunStep::SaveClipHistory,
                              EndOfRunStep::CloseClipWindow, EndOfRunStep::CloseJobRecorder,
                              EndOfRunStep::CloseUseFailRecorder, EndOfRunStep::SaveJobs,
                              EndOfRunStep::SaveUsedFiles, EndOfRunStep::TakeDiskSnapshot})
        QVERIFY2(host.hasEndOfRunStep(step) != kUnbuiltEndOfRunSteps.contains(step),
                 qPrintable(QStringLiteral("end-of-run step %1").arg(int(step))));
    for (RecordChange change :
         {RecordChange::RecordFiles, RecordChange::StatusFigures, RecordChange::MonthTotal,
          RecordChange::DeletingAll, RecordChange::AllDeleted})
        QVERIFY2(host.hasChangeHandler(change) != kUnbuiltChanges.contains(change),
                 qPrintable(QStringLiteral("record change %1").arg(int(change))));
    QCOMPARE(host.modules(), (QStringList{QStringLiteral("resident"), QStringLiteral("stats"),
                                          QStringLiteral("activity"), QStringLiteral("clipboard"),
                                          QStringLiteral("dropactions")}));
}

void TestWiring::everyWindowClosesOnLockAndAtTheEnd() {
    for (Closing when : {Closing::Lock, Closing::EndOfRun}) {
        start();
        QVERIFY(!openEveryWindow().isEmpty());
        m_services->help.showContents();
        m_program->host().closeWindows(when);
        QStringList left;
        for (const QWidget* window : programWindows(&m_program->resident()))
            left << QString::fromLatin1(window->metaObject()->className());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
        cleanup();
        init();
    }
}

// The notice of a drop action: the resident window's panel and time text
// trade colours for a moment and come back, also when a second notice comes
// during the first; the stored colour settings are not touched.
void TestWiring::residentFlashComesBack() {
    start();
    FormVirirArovo& resident = m_program->resident();
    const QColor text = resident.textColour();
    const QColor back = resident.backColour();
    QVERIFY(text != back);
    const qint32 textSetting = resident.textColourSetting();
    const auto shown = [&] {
        return std::pair{resident.Label2->palette().color(QPalette::WindowText),
                         resident.Label1->palette().color(QPalette::Window)};
    };
    m_program->host().flashResident();
    QCOMPARE(shown(), std::pair(back, text));
    m_program->host().flashResident();
    QCOMPARE(shown(), std::pair(back, text));
    QTRY_COMPARE_WITH_TIMEOUT(shown(), std::pair(text, back), 1000);
    QTest::qWait(150);
    QCOMPARE(shown(), std::pair(text, back));
    QCOMPARE(resident.textColourSetting(), textSetting);
}

QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
