/*
 * Checks RecordDeletion inside a temporary XDG tree. deleteFiles removes the files of one FileKind
 * below the program folder and reports deleted and failed counts in an Outcome. deleteAllData
 * removes the record sections and two run-time keys from the store but leaves other settings and
 * every file. make builds each row's files before the call, and the checks after it look at what
 * is left on disk and in the store.
 */
#include "DataPaths.h"
#include "RecordDeletion.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QDir>
#include <QtTest>

using namespace zentalo;
using RecordDeletion::FileKind;

// Lets FileKind be used as a QTest data column.
Q_DECLARE_METATYPE(zentalo::RecordDeletion::FileKind)

// Removing the records: which files of a kind go and which stay, and which
// parts of the store go with "all data".
class TestRecordDeletion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void deletesOnlyTheFilesOfTheKind_data();
    void deletesOnlyTheFilesOfTheKind();
    void linksStayAndSoDoTheirTargets();
    void deleteAllDataKeepsSettingsAndRecordFiles();

private:
    // A file (or, for a name ending in '/', a folder) below the program folder.
    static void make(const QString& relative);

    std::unique_ptr<test::TempXdg> m_xdg;
};

void TestRecordDeletion::init() {
    m_xdg = std::make_unique<test::TempXdg>();
    // The program folder must exist before make places files below it.
    QVERIFY(paths::ensureProgramDir());
}

void TestRecordDeletion::cleanup() {
    m_xdg.reset();
}

// A name ending in '/' makes a folder; any other name gets its parent folders and then a file
// holding one byte.
void TestRecordDeletion::make(const QString& relative) {
    const QString path = paths::ProgramDir() + relative;
    if (relative.endsWith(u'/')) {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

void TestRecordDeletion::deletesOnlyTheFilesOfTheKind_data() {
    QTest::addColumn<FileKind>("kind");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QStringList>("kept");
    // Logs are matched by extension in any case at the top level only; a .log.bak file, a folder
    // named like a log and a log in a subfolder all stay.
    QTest::newRow("logs") << FileKind::Logs
                          << QStringList{QStringLiteral("2002_6.LOG"),
                                         QStringLiteral("累積稼動.log"), QStringLiteral("a.Log")}
                          << QStringList{QStringLiteral("keep.txt"), QStringLiteral("a.log.bak"),
                                         QStringLiteral("old.log/"),
                                         QStringLiteral("稼動内容/2002_6.log")};
    // Folders and extensions in another case than the program writes them,
    // as records copied from another system may have.
    QTest::newRow("jobs") << FileKind::Jobs
                          << QStringList{QStringLiteral("稼動内容/2002_6.job"),
                                         QStringLiteral("稼動内容/2002_7.JOB")}
                          << QStringList{QStringLiteral("2002_6.job"),
                                         QStringLiteral("稼動内容/2002_6.log")};
    // Used-file records go only from their own folder and only with exactly that extension, in any
    // case, so a.UFA.txt and the .DCA file stay.
    QTest::newRow("used files") << FileKind::UsedFiles
                                << QStringList{QStringLiteral("使用FAIL/a.UFA"),
                                               QStringLiteral("使用FAIL/b.ufa")}
                                << QStringList{QStringLiteral("使用FAIL/a.UFA.txt"),
                                               QStringLiteral("使用FAIL/a.DCA")};
    // A .DCA goes only from its own folder; the same extension at the top level stays, and so does
    // a .UFA in that folder.
    QTest::newRow("disk snapshots")
        << FileKind::DiskSnapshots << QStringList{QStringLiteral("disk容量/a.DCA")}
        << QStringList{QStringLiteral("disk容量/a.UFA"), QStringLiteral("a.DCA")};
    // With no folder of the kind, nothing is deleted and nothing fails.
    QTest::newRow("no folder of the kind")
        << FileKind::Jobs << QStringList{} << QStringList{QStringLiteral("2002_6.job")};
}

void TestRecordDeletion::deletesOnlyTheFilesOfTheKind() {
    QFETCH(FileKind, kind);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, kept);
    for (const QString& name : deleted + kept)
        make(name);

    const RecordDeletion::Outcome outcome = RecordDeletion::deleteFiles(kind, paths::ProgramDir());
    QCOMPARE(outcome.deleted, deleted.size());
    QCOMPARE(outcome.failed, 0);
    // In every row done() is true exactly when at least one file was deleted.
    QCOMPARE(outcome.done(), !deleted.isEmpty());
    for (const QString& name : deleted)
        QVERIFY2(!QFileInfo::exists(paths::ProgramDir() + name), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo::exists(paths::ProgramDir() + name), qPrintable(name));

    // Nothing left to delete: not done.
    const RecordDeletion::Outcome again = RecordDeletion::deleteFiles(kind, paths::ProgramDir());
    // A second pass finds nothing, so it reports no deletions and not done.
    QCOMPARE(again.deleted, 0);
    QVERIFY(!again.done());
}

// The folder is made as 使用Fail, another case than in the used-files row, so the deletion still
// looks in it.
void TestRecordDeletion::linksStayAndSoDoTheirTargets() {
    // A record file outside the program folder, reached through a link
    // whose name the deletion matches.
    const QString target = m_xdg->dataHome() + QStringLiteral("/elsewhere.UFA");
    QFile out(target);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("x");
    out.close();
    make(QStringLiteral("使用Fail/"));
    const QString link = paths::ProgramDir() + QStringLiteral("使用Fail/link.UFA");
    // On Unix QFile::link makes a symbolic link, whose name ends in .UFA.
    QVERIFY(QFile::link(target, link));

    const RecordDeletion::Outcome outcome =
        RecordDeletion::deleteFiles(FileKind::UsedFiles, paths::ProgramDir());
    // Neither the link nor its target is removed, and the link is not counted.
    QCOMPARE(outcome.deleted, 0);
    QVERIFY(!outcome.done());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(target));
}

// Fills every section that "all data" covers, including numbered and _Temp Job and UseFail
// sections, and keys in Settings and Option that must survive.
void TestRecordDeletion::deleteAllDataKeepsSettingsAndRecordFiles() {
    make(QStringLiteral("2002_6.LOG"));
    // The settings file lies inside the temporary tree, so the real settings are never touched.
    auto store = SettingsStore::open(paths::settingsFile());
    const QString settings = QStringLiteral("Settings");
    const QStringList data{
        QStringLiteral("Data"),     QStringLiteral("PastDate"),     QStringLiteral("Job"),
        QStringLiteral("Job_Temp"), QStringLiteral("Job_0"),        QStringLiteral("Job_10"),
        QStringLiteral("UseFail"),  QStringLiteral("UseFail_Temp"), QStringLiteral("UseFail_3")};
    for (const QString& section : data)
        store->write(section, QStringLiteral("x"), QStringLiteral("1"));
    store->write(settings, QStringLiteral("KIDOU_EndTime"), QStringLiteral("37432.5"));
    store->write(settings, QStringLiteral("KIDOU_LastTime1"), QStringLiteral("37432.4"));
    store->write(settings, QStringLiteral("Editer_Top"), QStringLiteral("300"));
    store->write(QStringLiteral("Option"), QStringLiteral("x"), QStringLiteral("1"));

    // The data sections and the two KIDOU keys go, while Option, Editer_Top and the log file on
    // disk stay.
    RecordDeletion::deleteAllData(*store);
    for (const QString& section : data)
        QVERIFY2(!store->hasSection(section), qPrintable(section));
    QVERIFY(store->hasSection(QStringLiteral("Option")));
    QVERIFY(!store->find(settings, QStringLiteral("KIDOU_EndTime")));
    QVERIFY(!store->find(settings, QStringLiteral("KIDOU_LastTime1")));
    QCOMPARE(store->read(settings, QStringLiteral("Editer_Top")), QStringLiteral("300"));
    QVERIFY(QFileInfo::exists(paths::ProgramDir() + QStringLiteral("2002_6.LOG")));

    // Once more with nothing left to delete: the absent items are skipped.
    RecordDeletion::deleteAllData(*store);
    // The second call meets only missing sections and keys and leaves the remaining setting as it
    // was.
    QCOMPARE(store->read(settings, QStringLiteral("Editer_Top")), QStringLiteral("300"));
}

QTEST_GUILESS_MAIN(TestRecordDeletion)
#include "tst_recorddeletion.moc"
