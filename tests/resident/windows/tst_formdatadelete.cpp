/*
 * Tests the data-deletion window and its static menu commands against a temporary program folder
 * and the settings store. init fixes the clock, so the window's year and month fields start at
 * June 2002, and creates the program directory. Each test queues the exact questions and reports
 * on the fake dialogs in the order they must appear, with the answers to return. cleanup fails the
 * test if any queued dialog was never shown. The checks then read the disk, the store, and counts
 * kept by change handlers or by endProcess.
 */
#include "ColourButton.h"
#include "DataPaths.h"
#include "FormDataDelete.h"
#include "RecordDeletion.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "WindowTest.h"

#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

using namespace zentalo;
using Answer = Dialogs::Answer;

// The deletion window and the menu's deletion commands: what goes from disk
// and from the store, and every question and report the user sees.
class TestFormDataDelete : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void deleteAllFilesWithOnlyMonthLogs();
    void menuCommandsReportByKind_data();
    void menuCommandsReportByKind();
    void deleteMonthWithoutTotal();
    void deleteAllDataKeepsSettings();
    void initialiseEmptiesTheStore();
    void systemColoursAreKeptUnlessChosen();

private:
    void writeFile(const QString& relative, const QByteArray& bytes);
};

void TestFormDataDelete::init() {
    // Sets the fake clock to 25 June 2002 at 09:00, which sets the window's default year and
    // month.
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(9, 0)), 5400);
    QVERIFY(paths::ensureProgramDir());
}

void TestFormDataDelete::cleanup() {
    // Fails with the list of pending dialogs if any expected message was never shown.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

// Appends relative directly to the program directory, creates any missing parent folders, and
// writes the given bytes.
void TestFormDataDelete::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString path = paths::ProgramDir() + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Deletes the month logs and the total log but leaves unrelated files; the job folder exists but
// is empty, so its kind reports that no files were created.
void TestFormDataDelete::deleteAllFilesWithOnlyMonthLogs() {
    writeFile(QStringLiteral("2002_6.LOG"), "x");
    writeFile(QStringLiteral("累積稼動.log"), "x");
    writeFile(QStringLiteral("keep.txt"), "x");
    QDir().mkpath(paths::ProgramDir() + QStringLiteral("稼動内容"));
    FormDataDelete window(*m_services, *m_host);
    int calendar = 0;
    // Counts RecordFiles change notices; deleting every file sends exactly one.
    m_host->addChangeHandler(RecordChange::RecordFiles, [&] { ++calendar; });
    m_dialogs->expectMessage(QStringLiteral("本当にすべてのﾌｧｲﾙを削除しますか？"), Answer::Yes);
    m_dialogs->expectMessage(
        QStringLiteral("すべての稼動状況ファイル・累積稼動状況ファイルを削除しました。"),
        Answer::Ok);
    m_dialogs->expectMessage(QStringLiteral("稼動内容ファイルは作成されていませんでした。"),
                             Answer::Ok);
    m_dialogs->expectMessage(QStringLiteral("使用ファイルは作成されていませんでした。"),
                             Answer::Ok);
    m_dialogs->expectMessage(QStringLiteral("ディスク容量ファイルは作成されていませんでした。"),
                             Answer::Ok);
    window.deleteAllFiles();
    QCOMPARE(QDir(paths::ProgramDir()).entryList(QDir::Files),
             QStringList{QStringLiteral("keep.txt")});
    QVERIFY(QFileInfo::exists(paths::ProgramDir() + QStringLiteral("稼動内容")));
    QCOMPARE(calendar, 1);
    // The first confirmation defaults to No.
    QCOMPARE(m_dialogs->messages().first().defaultAnswer, Answer::No);
}

// Each row runs a command three times: declined, accepted with a file present, and accepted with
// nothing left.
void TestFormDataDelete::menuCommandsReportByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("reportWhenNone");
    // The file is a symbolic link to a record file elsewhere.
    QTest::addColumn<bool>("link");
    const QString none =
        QStringLiteral("すでにファイルは削除されたか、ファイルは作成されていませんでした。");
    // For logs, the report is the same whether or not a file was found.
    QTest::newRow("logs") << int(RecordDeletion::FileKind::Logs) << QStringLiteral("2002_6.log")
                          << QStringLiteral("本当にすべての稼動状況ファイルを削除しますか？")
                          << QStringLiteral("すべての稼動状況ファイルを削除しました。")
                          << QStringLiteral("すべての稼動状況ファイルを削除しました。") << false;
    QTest::newRow("jobs in a folder of other case")
        << int(RecordDeletion::FileKind::Jobs) << QStringLiteral("稼動内容/2002_6.job")
        << QStringLiteral("本当にすべての稼動内容ファイルを削除しますか？")
        << QStringLiteral("すべての稼動内容ファイルを削除しました。") << none << false;
    QTest::newRow("used files") << int(RecordDeletion::FileKind::UsedFiles)
                                << QStringLiteral("使用FAIL/a.UFA")
                                << QStringLiteral("本当にすべての使用ファイルを削除しますか？")
                                << QStringLiteral("すべての使用ファイルを削除しました。") << none
                                << false;
    QTest::newRow("disk") << int(RecordDeletion::FileKind::DiskSnapshots)
                          << QStringLiteral("disk容量/a.DCA")
                          << QStringLiteral("本当にすべてのディスク容量ファイルを削除しますか？")
                          << QStringLiteral("すべてのディスク容量ファイルを削除しました。") << none
                          << false;
    // A symbolic link is not deleted, and neither is the file it points to, so even the first
    // accepted run reports that nothing was found.
    QTest::newRow("a link among the used files stays, and so does its target")
        << int(RecordDeletion::FileKind::UsedFiles) << QStringLiteral("使用FAIL/link.UFA")
        << QStringLiteral("本当にすべての使用ファイルを削除しますか？") << none << none << true;
}

void TestFormDataDelete::menuCommandsReportByKind() {
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, question);
    QFETCH(QString, report);
    QFETCH(QString, reportWhenNone);
    QFETCH(bool, link);
    const auto fileKind = RecordDeletion::FileKind(kind);
    // A declined question deletes nothing and shows no report; this runs before the file exists.
    m_dialogs->expectMessage(question, Answer::No);
    FormDataDelete::deleteFilesCommand(*m_services, nullptr, fileKind);

    const QString path = paths::ProgramDir() + file;
    // A record file outside the folder, with a name the deletion matches.
    const QString target = m_xdg->dataHome() + QStringLiteral("/elsewhere.UFA");
    if (link) {
        // Writes and removes a temporary file only to create the kind's folder.
        writeFile(file + QStringLiteral(".tmp"), "x"); // makes the folder
        QFile::remove(path + QStringLiteral(".tmp"));
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("x");
        out.close();
        // QFile::link makes path a link pointing at target.
        QVERIFY(QFile::link(target, path));
    } else {
        writeFile(file, "x");
    }
    m_dialogs->expectMessage(question, Answer::Yes);
    m_dialogs->expectMessage(report, Answer::Ok);
    FormDataDelete::deleteFilesCommand(*m_services, nullptr, fileKind);
    // For a plain file both checks give false, because the file is gone; for a link both give
    // true, because the link is still there.
    QCOMPARE(QFileInfo(path).isSymLink(), link);
    QCOMPARE(QFileInfo::exists(path), link);
    if (link)
        QVERIFY(QFileInfo::exists(target));

    m_dialogs->expectMessage(question, Answer::Yes);
    m_dialogs->expectMessage(reportWhenNone, Answer::Ok);
    // The third run finds nothing and expects the none report.
    FormDataDelete::deleteFilesCommand(*m_services, nullptr, fileKind);
}

// Only May 2002 has a total, so clearing the default June finds nothing and sends no MonthTotal
// change; clearing May removes the key and sends one change.
void TestFormDataDelete::deleteMonthWithoutTotal() {
    m_store->write(QStringLiteral("Data"), QStringLiteral("2002_5"), QStringLiteral("1.5"));
    FormDataDelete window(*m_services, *m_host);
    int reopened = 0;
    m_host->addChangeHandler(RecordChange::MonthTotal, [&] { ++reopened; });
    QCOMPARE(window.yearBox->value(), 2002);
    QCOMPARE(window.monthBox->value(), 6);
    m_dialogs->expectMessage(QStringLiteral("本当に2002年6月の累積稼動時間をクリアしますか？"),
                             Answer::Yes);
    m_dialogs->expectMessage(
        QStringLiteral("すでにデータは削除されたか、データは作成されていませんでした。"),
        Answer::Ok);
    window.deleteMonth();
    QCOMPARE(reopened, 0);

    window.monthBox->setValue(5);
    m_dialogs->expectMessage(QStringLiteral("本当に2002年5月の累積稼動時間をクリアしますか？"),
                             Answer::Yes);
    m_dialogs->expectMessage(QStringLiteral("2002年5月の累積稼動時間をクリアしました。"),
                             Answer::Ok);
    window.deleteMonth();
    QVERIFY(!m_store->find(QStringLiteral("Data"), QStringLiteral("2002_5")));
    QCOMPARE(reopened, 1);
}

void TestFormDataDelete::deleteAllDataKeepsSettings() {
    m_store->write(QStringLiteral("Data"), QStringLiteral("KIDOU_MostLongTime"),
                   QStringLiteral("0.5"));
    m_store->write(QStringLiteral("Job_3"), QStringLiteral("x"), QStringLiteral("1"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_EndTime"),
                   QStringLiteral("37432.5"));
    m_store->write(QStringLiteral("Settings"), QStringLiteral("Editer_Top"), QStringLiteral("300"));
    FormDataDelete window(*m_services, *m_host);
    // The stored 0.5 is shown as 12 hours, so the value is read as days: 0.5 × 24 = 12.
    QCOMPARE(
        window.description[2]->text(),
        QStringLiteral("１回の稼動時間が最も長かった 12時間00分00 秒という記録を削除します。"));
    m_dialogs->expectMessage(QStringLiteral("本当にすべてのデータを削除しますか？"), Answer::Yes);
    m_dialogs->expectMessage(QStringLiteral("すべてのデータを削除しました。"), Answer::Ok);
    // Removes the Data and Job_3 sections and Settings/KIDOU_EndTime, but keeps other settings
    // such as Editer_Top.
    window.deleteAllData();
    QVERIFY(!m_store->hasSection(QStringLiteral("Data")));
    QVERIFY(!m_store->hasSection(QStringLiteral("Job_3")));
    QVERIFY(!m_store->find(QStringLiteral("Settings"), QStringLiteral("KIDOU_EndTime")));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("Editer_Top")),
             QStringLiteral("300"));

    // With Data gone, asking to delete the longest run only reports that none is recorded.
    m_dialogs->expectMessage(QStringLiteral("最長稼動時間は記録されていません。"), Answer::Ok);
    window.deleteLongestRun();
}

// A No leaves endProcess uncalled; a Yes empties the whole store, calls endProcess once, and
// leaves files on disk.
void TestFormDataDelete::initialiseEmptiesTheStore() {
    writeFile(QStringLiteral("2002_6.LOG"), "x");
    m_store->write(QStringLiteral("Settings"), QStringLiteral("Editer_Top"), QStringLiteral("300"));
    FormDataDelete window(*m_services, *m_host);
    int ended = 0;
    window.endProcess = [&] { ++ended; };
    m_dialogs->expectMessage(QStringLiteral("本当にプログラムを初期化しますか？"), Answer::No);
    window.initialise();
    QCOMPARE(ended, 0);
    m_dialogs->expectMessage(QStringLiteral("本当にプログラムを初期化しますか？"), Answer::Yes);
    m_dialogs->expectMessage(QStringLiteral("初期化に成功しました。プログラムを終了します。"),
                             Answer::Ok);
    window.initialise();
    QCOMPARE(ended, 1);
    QVERIFY(m_store->list().isEmpty());
    QVERIFY(QFileInfo::exists(paths::ProgramDir() + QStringLiteral("2002_6.LOG")));
}

void TestFormDataDelete::systemColoursAreKeptUnlessChosen() {
    // 0x80000000 | index: the desktop's window text (8) and window (5) colours.
    const QString text = QString::number(qint32(0x80000008));
    const QString window = QString::number(qint32(0x80000005));
    const QString settings = QStringLiteral("Settings");
    m_store->write(settings, QStringLiteral("KIDOU_DataDelete_BColor"), window);
    for (const char* key :
         {"KIDOU_DataDelete_RColor", "KIDOU_DataDelete_HColor", "KIDOU_DataDelete_ShapeColor"})
        m_store->write(settings, QLatin1String(key), text);

    {
        FormDataDelete deletion(*m_services, *m_host);
        // The fake colour dialog returns red for the next colour request.
        m_dialogs->expectColour(QColor(255, 0, 0));
        deletion.colourButton[2]->click(); // the frames
        deletion.writeSettings();
    }
    QCOMPARE(m_store->read(settings, QStringLiteral("KIDOU_DataDelete_RColor")), text);
    QCOMPARE(m_store->read(settings, QStringLiteral("KIDOU_DataDelete_HColor")), text);
    // Keys whose buttons were not used keep their system-colour values; only the changed frame
    // colour is written, as "255".
    QCOMPARE(m_store->read(settings, QStringLiteral("KIDOU_DataDelete_BColor")), window);
    QCOMPARE(m_store->read(settings, QStringLiteral("KIDOU_DataDelete_ShapeColor")),
             QStringLiteral("255"));
}

QTEST_MAIN(TestFormDataDelete)
#include "tst_formdatadelete.moc"
