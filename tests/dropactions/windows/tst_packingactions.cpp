/*
 * End-to-end tests of the drop actions that unpack LZH archives and pack dropped files into a new
 * LZH archive, run on real files in a temporary folder. Each test writes the store keys that pick
 * the action's options and queues, in order, the dialog answers it expects through m_dialogs. It
 * then runs ThawingAction or CompressAction and checks the files on disk and the folders
 * m_launcher was asked to open. Every test gets fresh services, a program folder and a desktop
 * inside the temporary directory, and cleanup fails it when any queued message was never shown.
 */
#include "ArchiveReader.h"
#include "CompressAction.h"
#include "DataPaths.h"
#include "LzhWriter.h"
#include "StoreKeys.h"
#include "ThawingAction.h"
#include "WindowTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

namespace {

using Keys = QList<std::pair<QString, QString>>;

// Creates missing parent folders first, so a nested fixture path is written in one call. QVERIFY
// in a void helper returns early and marks the test failed when the file cannot be opened.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // Gives a marker instead of an empty array for an unreadable file, so a failed QCOMPARE shows
    // the file is absent rather than empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList namesIn(const QString& archive) {
    QStringList names;
    for (const archiver::ArchiveEntry& entry : archiver::ArchiveReader(archive).list().entries)
        names << entry.name;
    // Sorted so that comparing with an expected list does not depend on the order in which the
    // archive stores its entries.
    names.sort();
    return names;
}

// The defaults the function-assignment window writes, and the desktop.
const Keys kThawing{{storekeys::ThawingOp1, "1"},
                    {storekeys::ThawingOp3, "1"},
                    {storekeys::ThawingOp7, "1"},
                    {storekeys::ThawingCheck1, "1"},
                    {storekeys::ThawingCheck2, "1"}};
// Only options set to "1" are listed here; tests that need another combination write single keys
// again after these.
const Keys kCompress{{storekeys::CompressOp1, "1"},    {storekeys::CompressOp4, "1"},
                     {storekeys::CompressOp7, "1"},    {storekeys::CompressCheck1, "1"},
                     {storekeys::CompressCheck2, "1"}, {storekeys::CompressCheck3, "1"}};

} // namespace

// Unpacking and packing dropped files end to end on real folders and real
// archives: the questions, the destinations, the messages, the folder shown.
class TestPackingActions : public QObject, protected WindowTest {
    Q_OBJECT

private:
    // Recreated in init and reset in cleanup, so each test starts in an empty folder that is
    // removed with its contents afterwards.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Desktop folder inside m_dir, stored under the Settings section in init; the default
    // destinations of both actions lie below it.
    QString m_desktop;

    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Writes every pair into the FileStocker section in list order, so a later list can change
    // keys an earlier one set.
    void writeKeys(const Keys& keys) {
        for (const auto& [key, value] : keys)
            m_store->write(sections::FileStocker, key, value);
    }
    // An LZH archive of one file and one folder with a file, made by our
    // writer (its readers are tested on their own).
    QByteArray makeLzh(const QString& name) {
        // The same content folder is rewritten for each archive made in one test. The returned
        // path is encoded with QFile::encodeName, the form the actions' run takes.
        writeFile(path("content/readme.txt"), "read me");
        writeFile(path("content/資料/表.txt"), "表の中身");
        const QByteArray archive = QFile::encodeName(path(name));
        QList<archiver::LzhItem> items =
            archiver::collectLzhItems(QFile::encodeName(path("content/readme.txt")));
        items += archiver::collectLzhItems(QFile::encodeName(path("content/資料")));
        const archiver::LzhWriteResult written =
            archiver::writeLzh(archive, items, archiver::LzhMethod::Lh5);
        // A failed write is only logged here, not turned into a test failure.
        if (!written.ok)
            qWarning() << written.error;
        return archive;
    }

private Q_SLOTS:
    // setUpServices must come first because m_store is used below, and m_dir must exist before
    // path() builds the desktop path.
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
        m_dir = std::make_unique<QTemporaryDir>();
        m_desktop = path("Desktop");
        QVERIFY(QDir().mkpath(m_desktop));
        m_store->write(sections::Settings, storekeys::Desktop, m_desktop);
    }
    void cleanup() {
        // Fails the test when a queued message was never shown; pending() names the ones left, for
        // the printed reason.
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        // The temporary folder is deleted before the services are torn down.
        m_dir.reset();
        tearDownServices();
    }

    // The defaults: asked once, unpacked into a folder named after the
    // archive on the desktop, which then opens.
    void unpacksWithTheDefaults() {
        writeKeys(kThawing);
        const QByteArray archive = makeLzh("report.lzh");
        m_dialogs->expectMessage(ThawingAction::askText(QFile::decodeName(archive)),
                                 Dialogs::Answer::Yes);
        ThawingAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::Window, {archive}));
        // The target folder is the archive's name without its extension: report.lzh unpacks into
        // Desktop/report.
        const QString into = m_desktop + "/report";
        QCOMPARE(readFile(into + "/readme.txt"), QByteArray("read me"));
        QCOMPARE(readFile(into + "/資料/表.txt"), QByteArray("表の中身"));
        // Exactly one folder is opened: the one just unpacked.
        QCOMPARE(m_launcher.opened, QStringList{into});
    }

    // Several archives: No skips one, Cancel ends the walk; a folder, a
    // wrong extension and a damaged LZH each get their own error and the
    // walk goes on. Without opening the folder a message names it.
    void walksEachArchive() {
        writeKeys(kThawing);
        // With these three keys changed, the test expects each archive to be unpacked beside
        // itself, for example first.LZH into path("first"), and a done message in place of opening
        // the folder.
        writeKeys({{storekeys::ThawingCheck2, "0"},
                   {storekeys::ThawingOp3, "0"},
                   {storekeys::ThawingOp4, "1"}});
        // The upper-case extension is still treated as LZH: it is asked about and unpacked.
        const QString first = QFile::decodeName(makeLzh("first.LZH"));
        const QString skipped = QFile::decodeName(makeLzh("skipped.lzh"));
        // A folder whose name ends in .lzh passes the extension check but is answered with the
        // not-an-archive error.
        QVERIFY(QDir().mkpath(path("a folder.lzh")));
        writeFile(path("notes.tgz"), "x");
        writeFile(path("damaged.lzh"), "this is no archive at all");
        const QString last = QFile::decodeName(makeLzh("last.lzh"));
        const QStringList dropped{
            first, skipped, path("a folder.lzh"), path("notes.tgz"), path("damaged.lzh"), last};
        // Expectations are queued in the exact order the action shows them. Every item is asked
        // about before it is checked, so even the folder and the wrong extension get the question
        // before their error.
        m_dialogs->expectMessage(ThawingAction::askText(first), Dialogs::Answer::Yes);
        m_dialogs->expectMessage(ThawingAction::doneText("first.LZH", path("first")),
                                 Dialogs::Answer::Ok);
        m_dialogs->expectMessage(ThawingAction::askText(skipped), Dialogs::Answer::No);
        m_dialogs->expectMessage(ThawingAction::askText(path("a folder.lzh")),
                                 Dialogs::Answer::Yes);
        m_dialogs->expectMessage(ThawingAction::notArchiveText(path("a folder.lzh")),
                                 Dialogs::Answer::Ok);
        m_dialogs->expectMessage(ThawingAction::askText(path("notes.tgz")), Dialogs::Answer::Yes);
        m_dialogs->expectMessage(ThawingAction::extensionText(path("notes.tgz")),
                                 Dialogs::Answer::Ok);
        m_dialogs->expectMessage(ThawingAction::askText(path("damaged.lzh")), Dialogs::Answer::Yes);
        m_dialogs->expectMessage(ThawingAction::notLzhText(path("damaged.lzh")),
                                 Dialogs::Answer::Ok);
        // Cancel on the last item ends the walk before it is unpacked, yet run still reports true
        // here after first.LZH was unpacked.
        m_dialogs->expectMessage(ThawingAction::askText(last), Dialogs::Answer::Cancel);
        QList<QByteArray> paths;
        for (const QString& p : dropped)
            paths << QFile::encodeName(p);
        ThawingAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::Window, paths));
        QCOMPARE(readFile(path("first/readme.txt")), QByteArray("read me"));
        QVERIFY(!QFileInfo::exists(path("skipped")));
        // path("last") would be the target beside the archive; its absence shows Cancel stopped
        // the unpacking.
        QVERIFY(!QFileInfo::exists(path("last")));
        // Nothing is opened when the option to show the folder is off.
        QVERIFY(m_launcher.opened.isEmpty());
    }

    // With one archive the question has no Cancel, and No ends the action.
    void singleArchiveNoEnds() {
        writeKeys(kThawing);
        const QByteArray archive = makeLzh("one.lzh");
        m_dialogs->expectMessage(ThawingAction::askText(QFile::decodeName(archive)),
                                 Dialogs::Answer::No);
        ThawingAction action(*m_services, *m_host);
        // run reports false when the only archive is declined.
        QVERIFY(!action.run(DropTarget::Window, {archive}));
        // With a single archive, the first message offers only Yes and No.
        QCOMPARE(m_dialogs->messages().constFirst().buttons, Dialogs::Buttons::YesNo);
        QVERIFY(!QFileInfo::exists(m_desktop + "/one"));
    }

    // The defaults: asked once, a folder with subfolders asked about, one
    // archive in a dated desktop folder holding both folders and the files,
    // the folder opened and the archive tested.
    void packsWithTheDefaults() {
        writeKeys(kCompress);
        writeFile(path("photos/a.jpg"), "a");
        writeFile(path("photos/sub/b.jpg"), "b");
        writeFile(path("flat/c.txt"), "c");
        writeFile(path("one.txt"), "1");
        writeFile(path("two.txt"), "2");
        // askText takes no argument: one question covers all four dropped items.
        m_dialogs->expectMessage(CompressAction::askText(), Dialogs::Answer::Yes);
        // Only photos is asked about because it has a subfolder; flat holds files only.
        m_dialogs->expectMessage(CompressAction::subfolderText(path("photos")),
                                 Dialogs::Answer::No);
        // The message reporting the archive test, expected after packing with the default options.
        m_dialogs->expectMessage(QStringLiteral(" は正常なLZH書庫です！ "), Dialogs::Answer::Ok);
        CompressAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::Window,
                           {QFile::encodeName(path("photos")), QFile::encodeName(path("one.txt")),
                            QFile::encodeName(path("flat")), QFile::encodeName(path("two.txt"))}));
        // lastArchive gives the encoded path of the archive just written.
        const QString archive = QFile::decodeName(action.lastArchive());
        // Only the prefix of the new desktop folder is compared, so the check does not depend on
        // when the test runs.
        QVERIFY(archive.startsWith(m_desktop + QStringLiteral("/[圧縮]")));
        QVERIFY(archive.endsWith(QLatin1String("/NEWFILE.LZH")));
        // "No" to the subfolders: photos/sub stays out.
        QCOMPARE(namesIn(archive), (QStringList{"flat/", "flat/c.txt", "one.txt", "photos/",
                                                "photos/a.jpg", "two.txt"}));
        // The opened folder is the one holding the archive, not the desktop itself.
        QCOMPARE(m_launcher.opened, QStringList{QFileInfo(archive).absolutePath()});
    }

    // Without the question and the folder shown, a message names the folder.
    void packsQuietly() {
        writeKeys(kCompress);
        // With every check and CompressOp1 off and CompressOp3 on, the test expects no question,
        // no archive test, a message instead of the folder and the -lh7- method.
        writeKeys({{storekeys::CompressCheck1, "0"},
                   {storekeys::CompressCheck2, "0"},
                   {storekeys::CompressCheck3, "0"},
                   {storekeys::CompressOp1, "0"},
                   {storekeys::CompressOp3, "1"}});
        writeFile(path("one.txt"), QByteArray(100000, 'x'));
        m_dialogs->expectMessage(QStringLiteral(" に圧縮しました！ "), Dialogs::Answer::Ok);
        CompressAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::Window, {QFile::encodeName(path("one.txt"))}));
        const archiver::ArchiveListing listing =
            archiver::ArchiveReader(QFile::decodeName(action.lastArchive())).list();
        QCOMPARE(listing.entries.size(), 1);
        // The method is read from the entry header of the single packed file.
        QCOMPARE(listing.entries[0].method, QStringLiteral("-lh7-"));
        QVERIFY(m_launcher.opened.isEmpty());
    }
};

QTEST_MAIN(TestPackingActions)
#include "tst_packingactions.moc"
