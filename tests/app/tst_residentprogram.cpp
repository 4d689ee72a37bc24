#include "DataPaths.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeUserFolders.h"
#include "FormComment.h"
#include "FormCommentSave.h"
#include "FormDataDelete.h"
#include "FormLock.h"
#include "FormVirirArovoDate.h"
#include "HelpWindow.h"
#include "OleDate.h"
#include "PictureButton.h"
#include "ResidentProgram.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace zentalo;
using Answer = Dialogs::Answer;

namespace {

const QDateTime kBoot(QDate(2002, 6, 25), QTime(9, 0));
const QString kZero = QStringLiteral("00時間00分00秒");
const QString kWarning = QStringLiteral("一度データを削除すると修復することはできません。");

QString at(int y, int mo, int d, int h = 0) {
    return QString::number(ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, 0))), 'f', 10);
}

// The program's windows of one kind that are on the screen.
template <typename Window> QList<Window*> shown() {
    QList<Window*> windows;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            windows << window;
    }
    return windows;
}

// What the event loop would do next: closed windows go.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The resident program as main builds it, with fake services: the windows
// the menu opens, how they hand over to each other, and the lock over them.
class TestResidentProgram : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void statusViewShowsTheValuesAfterADeletion_data();
    void statusViewShowsTheValuesAfterADeletion();
    void deletionWindowHelpAndClose();
    void lockClosesEveryOtherWindow();

private:
    void put(const QString& where, const QString& value) {
        m_store->write(where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1),
                       value);
    }
    void start();

    std::unique_ptr<ResidentProgram> m_program;
};

void TestResidentProgram::init() {
    setUpServices(kBoot.addMSecs(5400), 5400);
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
    QVERIFY(paths::ensureProgramDir());
}

void TestResidentProgram::cleanup() {
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    // Every window but the resident one (whose closing ends the run) goes
    // while the store is still there for their settings.
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* widget : all) {
        if (m_program && widget != &m_program->resident() && widget->isVisible())
            widget->close();
    }
    deleteClosedWindows();
    m_program.reset();
    tearDownServices();
}

void TestResidentProgram::start() {
    m_program = std::make_unique<ResidentProgram>(*m_services);
    // The offscreen platform has no tray; the icon's state is still kept.
    m_program->menu().trayAvailable = [] { return true; };
    QVERIFY(m_program->start());
    QVERIFY(m_program->resident().isVisible());
}

void TestResidentProgram::statusViewShowsTheValuesAfterADeletion_data() {
    QTest::addColumn<int>("button"); // of the six sections, top to bottom
    QTest::addColumn<bool>("viewOpen");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("report");

    const QString lastStart = QStringLiteral("02/06/24(月) 00:00:00");
    const QString noData = QStringLiteral("データがありません。");
    QTest::newRow("longest run") << 2 << true << int(OperatingStatus::Longest)
                                 << QStringLiteral("26時間03分07秒") << kZero
                                 << QStringLiteral("本当に最長稼動時間を削除しますか？")
                                 << QStringLiteral("最長稼動時間を削除しました");
    QTest::newRow("averaging period")
        << 1 << true << int(OperatingStatus::Total) << QStringLiteral("60時間00分00秒") << kZero
        << QStringLiteral("本当に任意期間データを削除しますか？")
        << QStringLiteral("任意期間データを削除しました。");
    QTest::newRow("one month") << 5 << true << int(OperatingStatus::ThisMonth)
                               << QStringLiteral("36時間00分00秒") << kZero
                               << QStringLiteral("本当に2002年6月の累積稼動時間をクリアしますか？")
                               << QStringLiteral("2002年6月の累積稼動時間をクリアしました。");
    QTest::newRow("all data") << 3 << true << int(OperatingStatus::LastStart) << lastStart << noData
                              << QStringLiteral("本当にすべてのデータを削除しますか？")
                              << QStringLiteral("すべてのデータを削除しました。");
    // From the menu, with no status view open: the deletion shows one.
    QTest::newRow("all data, no view open")
        << 3 << false << int(OperatingStatus::LastStart) << lastStart << noData
        << QStringLiteral("本当にすべてのデータを削除しますか？")
        << QStringLiteral("すべてのデータを削除しました。");
    QTest::newRow("longest run, no view open")
        << 2 << false << int(OperatingStatus::Longest) << QStringLiteral("26時間03分07秒") << kZero
        << QStringLiteral("本当に最長稼動時間を削除しますか？")
        << QStringLiteral("最長稼動時間を削除しました");
}

void TestResidentProgram::statusViewShowsTheValuesAfterADeletion() {
    QFETCH(int, button);
    QFETCH(bool, viewOpen);
    QFETCH(int, row);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, question);
    QFETCH(QString, report);
    put(QStringLiteral("Settings/KIDOU_LastTime1"), at(2002, 6, 24, 0));
    put(QStringLiteral("Settings/KIDOU_EndTime"), at(2002, 6, 24, 12));
    put(QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("1.0855"));
    put(QStringLiteral("Data/2002_6"), QStringLiteral("1.5"));
    put(QStringLiteral("Data/KIDOU_Average"), QStringLiteral("2.5"));
    put(QStringLiteral("Data/KIDOU_AverageDivideTime"), QStringLiteral("4"));
    put(QStringLiteral("Data/KIDOU_AverageStartDay"), at(2002, 6, 1));
    put(QStringLiteral("Data/KIDOU_DataKeepDay"), at(2002, 6, 24));
    start();
    FormVirirArovoSet& menu = m_program->menu();

    QPointer<FormVirirArovoDate> old;
    if (viewOpen) {
        menu.MnuKadouJyoukyou->trigger();
        QCOMPARE(shown<FormVirirArovoDate>().size(), 1);
        old = shown<FormVirirArovoDate>().constFirst();
        QCOMPARE(old->Value[row]->text(), before);
        // The view's button opens the deletion window without the menu's warning.
        old->DeleteButton->click();
    } else {
        m_dialogs->expectMessage(kWarning, Answer::Ok);
        menu.MnuDataDelete->trigger();
        QVERIFY(shown<FormVirirArovoDate>().isEmpty());
    }
    QCOMPARE(shown<FormDataDelete>().size(), 1);
    FormDataDelete* deletion = shown<FormDataDelete>().constFirst();

    m_dialogs->expectMessage(question, Answer::Yes);
    m_dialogs->expectMessage(report, Answer::Ok);
    deletion->deleteButton[button]->click();

    // One view on the screen, made afresh with the values as they are now,
    // and still there once the closed one is gone.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<FormVirirArovoDate*> views = shown<FormVirirArovoDate>();
        QCOMPARE(views.size(), 1);
        QVERIFY(views.constFirst() != old.data());
        QCOMPARE(views.constFirst()->Value[row]->text(), after);
        deleteClosedWindows();
    }
    QVERIFY(!old);
}

void TestResidentProgram::deletionWindowHelpAndClose() {
    start();
    FormVirirArovoSet& menu = m_program->menu();
    FormVirirArovo& resident = m_program->resident();
    m_dialogs->expectMessage(kWarning, Answer::Ok);
    menu.MnuDataDelete->trigger();
    QCOMPARE(shown<FormDataDelete>().size(), 1);
    FormDataDelete* deletion = shown<FormDataDelete>().constFirst();

    deletion->helpButton->click();
    QCOMPARE(shown<HelpWindow>().size(), 1);
    QCOMPARE(shown<HelpWindow>().constFirst()->currentPage(),
             HelpWindow::topicUrl(FormDataDelete::kHelpTopic));
    shown<HelpWindow>().constFirst()->close();

    // Closing shows the resident window also out of the tray, whose icon stays.
    menu.MnuShowHide_Click();
    QTRY_VERIFY_WITH_TIMEOUT(!resident.isVisible(), 2000);
    deletion->closeButton->click();
    QVERIFY(!deletion->isVisible());
    QVERIFY(resident.isVisible());
    QVERIFY(menu.inTray());
    QVERIFY(menu.trayIcon().isVisible());
}

void TestResidentProgram::lockClosesEveryOtherWindow() {
    start();
    FormVirirArovoSet& menu = m_program->menu();
    FormVirirArovo& resident = m_program->resident();
    menu.MnuKadouJyoukyou->trigger();
    QCOMPARE(shown<FormVirirArovoDate>().size(), 1);
    shown<FormVirirArovoDate>().constFirst()->DeleteButton->click();
    QCOMPARE(shown<FormDataDelete>().size(), 1);
    // What the deletion window does after its "閉じる".
    const std::function<void()> handBack = shown<FormDataDelete>().constFirst()->showResident;
    QVERIFY(handBack);
    m_program->showComment();
    HelpWindow::showTopic(FormDataDelete::kHelpTopic);
    QCOMPARE(shown<FormComment>().size(), 1);
    QCOMPARE(shown<HelpWindow>().size(), 1);

    menu.MnuLock_Click();
    FormLock* lock = menu.lockWindow();
    QVERIFY(lock);
    for (int digit : {4, 0, 7, 1})
        lock->digitKey(digit);
    lock->Command1->click();
    QVERIFY(menu.locked());

    // Nothing but the resident window is left, and that goes to the tray.
    QVERIFY(shown<FormVirirArovoDate>().isEmpty());
    QVERIFY(shown<FormDataDelete>().isEmpty());
    QVERIFY(shown<FormComment>().isEmpty());
    QVERIFY(shown<HelpWindow>().isEmpty());
    QTRY_VERIFY(!menu.lockWindow());
    QTRY_VERIFY_WITH_TIMEOUT(!resident.isVisible(), 2000);

    // A window handing back to the resident window shows nothing while locked.
    handBack();
    menu.showResident();
    QVERIFY(!resident.isVisible());
    QVERIFY(menu.inTray());
}

QTEST_MAIN(TestResidentProgram)
#include "tst_residentprogram.moc"
