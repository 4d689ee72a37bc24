#include "DataPaths.h"
#include "FakeClock.h"
#include "FakeRecentDocuments.h"
#include "FakeWindowSystem.h"
#include "Recorder.h"
#include "SettingsStore.h"
#include "TempXdg.h"
#include "UsedFileSource.h"
#include "WindowTitleSource.h"

#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;

namespace {

using Window = WindowSystem::Window;
using Options = RecorderSource::Options;

Window window(const QString& title, const QString& className = QStringLiteral("xterm"),
              quint64 owner = 0, bool shown = true) {
    static quint64 next = 0x1000;
    Window w;
    w.id = ++next;
    w.title = title;
    w.className = className;
    w.instanceName = className.toLower();
    w.owner = owner;
    w.shown = shown;
    return w;
}

QDateTime local(int h, int m, int s) {
    return QDateTime(QDate(2002, 6, 25), QTime(h, m, s));
}

RecentDocuments::Document used(const QString& path, const QDateTime& when) {
    return {path, when.toUTC(), QDateTime()};
}

struct Fixture {
    test::TempXdg xdg;
    std::unique_ptr<SettingsStore> store;
    FakeClock clock{local(9, 0, 0), 0};
    FakeWindowSystem windows;
    FakeRecentDocuments documents;
    Fixture() {
        paths::ensureProgramDir();
        store = SettingsStore::open(paths::settingsFile());
    }
    std::unique_ptr<Recorder> titles() {
        auto recorder = std::make_unique<Recorder>(*store, clock, kJobRecorder, paths::ProgramDir(),
                                                   std::make_unique<WindowTitleSource>(windows));
        recorder->load();
        return recorder;
    }
    std::unique_ptr<Recorder> files() {
        auto recorder =
            std::make_unique<Recorder>(*store, clock, kUseFailRecorder, paths::ProgramDir(),
                                       std::make_unique<UsedFileSource>(documents));
        recorder->load();
        return recorder;
    }
    QString stored(const QString& section, const QString& key) const {
        return store->read(section, key);
    }
};

} // namespace

class TestRecorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleFilters_data();
    void titleFilters();
    void programTable_data();
    void programTable();
    void titlesRecordedOnceInStackingOrder();
    void avoidErrorsComparesFourCharacters();
    void ownWindowIsNeverRecorded();
    void usedFilesBetweenTwoLooks();
    void usedFileRecordOnce();
    void usedFilesStopAtTheWarning();
    void workingCopyFollowsChangesOnly();
    void switchesAndIntervalAreStored();
    void titleWarningOncePerLoading();
};

void TestRecorder::titleFilters_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<Options>("options");
    QTest::addColumn<bool>("passes");
    const Options none{};
    const Options folders{true, false, false, false};
    const Options owned{false, false, true, false};
    const Options browsers{false, false, false, true};
    QTest::newRow("plain") << window(QStringLiteral("端末")) << none << true;
    QTest::newRow("hidden") << window(QStringLiteral("端末"), QStringLiteral("xterm"), 0, false)
                            << none << false;
    QTest::newRow("empty title") << window(QString()) << none << false;
    QTest::newRow("desktop") << window(QStringLiteral("Program Manager")) << none << false;
    Window panel = window(QStringLiteral("panel"), QStringLiteral("trayer"));
    panel.desktopItself = true;
    QTest::newRow("panel") << panel << owned << false;
    QTest::newRow("download done")
        << window(QStringLiteral("ダウンロードが完了しました")) << none << false;
    QTest::newRow("dialog") << window(QStringLiteral("開く"), QStringLiteral("gedit"), 7) << none
                            << false;
    QTest::newRow("dialog, owned on")
        << window(QStringLiteral("開く"), QStringLiteral("gedit"), 7) << owned << true;
    QTest::newRow("file manager") << window(QStringLiteral("ドキュメント"),
                                            QStringLiteral("Thunar"))
                                  << none << false;
    QTest::newRow("file manager, folders on")
        << window(QStringLiteral("ドキュメント"), QStringLiteral("Thunar")) << folders << true;
    QTest::newRow("browser") << window(QStringLiteral("ニュース — Mozilla Firefox"),
                                       QStringLiteral("firefox-esr"))
                             << none << false;
    QTest::newRow("browser, browsers on")
        << window(QStringLiteral("ニュース"), QStringLiteral("Chromium")) << browsers << true;
    // Owned windows recorded takes browsers with them.
    QTest::newRow("browser, owned on")
        << window(QStringLiteral("ニュース"), QStringLiteral("Chromium")) << owned << true;
}

void TestRecorder::titleFilters() {
    QFETCH(Window, window);
    QFETCH(Options, options);
    QFETCH(bool, passes);
    QCOMPARE(WindowTitleSource::passes(window, options), passes);
}

void TestRecorder::programTable_data() {
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("program");
    using P = WindowTitleSource::Program;
    QTest::newRow("nautilus") << "org.gnome.Nautilus"
                              << "Org.gnome.Nautilus" << int(P::FileManager);
    QTest::newRow("dolphin") << "dolphin"
                             << "dolphin" << int(P::FileManager);
    QTest::newRow("firefox") << "Navigator"
                             << "firefox" << int(P::WebBrowser);
    QTest::newRow("chrome") << "google-chrome"
                            << "Google-chrome" << int(P::WebBrowser);
    QTest::newRow("editor") << "gedit"
                            << "Gedit" << int(P::Other);
    QTest::newRow("no class") << ""
                              << "" << int(P::Other);
}

void TestRecorder::programTable() {
    QFETCH(QString, instance);
    QFETCH(QString, className);
    QFETCH(int, program);
    Window w;
    w.instanceName = instance;
    w.className = className;
    QCOMPARE(int(WindowTitleSource::programOf(w)), program);
}

void TestRecorder::titlesRecordedOnceInStackingOrder() {
    Fixture f;
    auto recorder = f.titles();
    QVERIFY(recorder->recording());
    const QString big(64 * 1024, QChar(u'漢'));
    f.windows.setWindows({window(QStringLiteral("上")), window(QStringLiteral("下")),
                          window(QStringLiteral("上")), window(QStringLiteral("Report")),
                          window(QStringLiteral("report")), window(QStringLiteral("one\r\ntwo")),
                          window(big)});
    recorder->tick();
    recorder->tick();
    QCOMPARE(recorder->list().items(),
             (QStringList{QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("Report"),
                          QStringLiteral("report"), QStringLiteral("one two"), big}));
    QCOMPARE(recorder->list().last(), big);

    // A window list that cannot be had records nothing, and keeps the list.
    f.windows.setAvailability(WindowSystem::Availability::Unavailable);
    recorder->tick();
    QCOMPARE(recorder->list().size(), 6);
}

void TestRecorder::avoidErrorsComparesFourCharacters() {
    Fixture f;
    auto recorder = f.titles();
    recorder->setOption(WindowTitleSource::AvoidErrors, true);
    QCOMPARE(f.stored(QStringLiteral("Settings"), QStringLiteral("KIDOU_Job_Check2Value")), "1");
    f.windows.setWindows({window(QStringLiteral("報告書類A - Writer")),
                          window(QStringLiteral("報告書類B - Writer")),
                          window(QStringLiteral("abc")), window(QStringLiteral("abcd")),
                          window(QStringLiteral("abc"))});
    recorder->tick();
    QCOMPARE(recorder->list().items(),
             (QStringList{QStringLiteral("報告書類A - Writer"), QStringLiteral("abc"),
                          QStringLiteral("abcd")}));
}

void TestRecorder::ownWindowIsNeverRecorded() {
    Fixture f;
    Window own = window(QStringLiteral("稼動内容"));
    Recorder recorder(
        *f.store, f.clock, kJobRecorder, paths::ProgramDir(),
        std::make_unique<WindowTitleSource>(f.windows, [&own] { return QSet<quint64>{own.id}; }));
    recorder.load();
    f.windows.setWindows({own, window(QStringLiteral("端末"))});
    recorder.tick();
    QCOMPARE(recorder.list().items(), QStringList{QStringLiteral("端末")});
}

void TestRecorder::usedFilesBetweenTwoLooks() {
    Fixture f;
    auto recorder = f.files();
    // Opened before the recorder looked first: not this run's.
    f.documents.setDocuments({used(QStringLiteral("/home/u/old.txt"), local(8, 59, 0))});
    f.clock.setNow(local(9, 0, 1));
    recorder->tick();
    QVERIFY(recorder->list().isEmpty());

    // Opened, and opened again later: two items, in the order of use, the
    // name without its folder, every character kept.
    f.documents.setDocuments({used(QStringLiteral("/home/u/b.odt"), local(9, 0, 5)),
                              used(QStringLiteral("/home/u/報告書①.odt"), local(9, 0, 3)),
                              used(QStringLiteral("/home/u/Makefile"), local(9, 0, 4))});
    f.clock.setNow(local(9, 0, 6));
    recorder->tick();
    f.documents.setDocuments({used(QStringLiteral("/home/u/報告書①.odt"), local(10, 30, 15))});
    // Set in the future by a clock: recorded once the time has come.
    f.clock.setNow(local(10, 30, 14));
    recorder->tick();
    QCOMPARE(recorder->list().size(), 3);
    f.clock.setNow(local(10, 30, 16));
    recorder->tick();
    QCOMPARE(recorder->list().items(),
             (QStringList{QStringLiteral("09:00:03   報告書①.odt"),
                          QStringLiteral("09:00:04   Makefile"), QStringLiteral("09:00:05   b.odt"),
                          QStringLiteral("10:30:15   報告書①.odt")}));
    QCOMPARE(recorder->list().last(), QStringLiteral("報告書①.odt"));

    // A missing list records nothing and breaks nothing.
    f.documents.setState(RecentDocuments::State::Missing);
    f.clock.setNow(local(10, 31, 0));
    recorder->tick();
    QCOMPARE(recorder->list().size(), 4);
}

void TestRecorder::usedFileRecordOnce() {
    Fixture f;
    auto recorder = f.files();
    recorder->setOption(UsedFileSource::RecordOnce, true);
    const QString longName = QString(61, QLatin1Char('x')) + QStringLiteral(".txt");
    f.documents.setDocuments({used(QStringLiteral("/d/a.txt"), local(9, 0, 1)),
                              used(QStringLiteral("/d/") + longName, local(9, 0, 1))});
    f.clock.setNow(local(9, 0, 2));
    recorder->tick();
    f.documents.setDocuments({used(QStringLiteral("/d/a.txt"), local(9, 5, 0)),
                              used(QStringLiteral("/d/") + longName, local(9, 5, 0))});
    f.clock.setNow(local(9, 5, 1));
    recorder->tick();
    // The long name matches nothing under the record-once test.
    QCOMPARE(recorder->list().items(), (QStringList{QStringLiteral("09:00:01   a.txt"),
                                                    QStringLiteral("09:00:01   ") + longName,
                                                    QStringLiteral("09:05:00   ") + longName}));
}

void TestRecorder::usedFilesStopAtTheWarning() {
    Fixture f;
    auto recorder = f.files();
    QSignalSpy warned(recorder.get(), &Recorder::warningReached);
    QList<RecentDocuments::Document> documents;
    for (int i = 0; i < 2000; ++i)
        documents << used(QStringLiteral("/d/%1.txt").arg(i), local(9, 0, 1));
    f.documents.setDocuments(documents);
    f.clock.setNow(local(9, 0, 2));
    recorder->tick();
    QCOMPARE(recorder->list().size(), 2000);
    QCOMPARE(warned.size(), 1);
    QVERIFY(!recorder->recording());
    QCOMPARE(f.stored(QStringLiteral("Settings"), QStringLiteral("KIDOU_UseFail_RecordFlag")), "1");
    // Switched on again, it goes on without a second warning.
    recorder->setRecording(true);
    f.documents.setDocuments({used(QStringLiteral("/d/more.txt"), local(9, 0, 3))});
    f.clock.setNow(local(9, 0, 4));
    recorder->tick();
    QCOMPARE(recorder->list().size(), 2001);
    QCOMPARE(warned.size(), 1);
}

void TestRecorder::workingCopyFollowsChangesOnly() {
    Fixture f;
    auto recorder = f.titles();
    recorder->setWorkingCopyDelay(20);
    f.windows.setWindows({window(QStringLiteral("端末"))});
    recorder->tick();
    QCOMPARE(f.stored(QStringLiteral("Job_0"), QStringLiteral("0")), QString());
    QTRY_COMPARE(f.stored(QStringLiteral("Job_0"), QStringLiteral("0")), QStringLiteral("端末"));
    QCOMPARE(f.stored(QStringLiteral("Job_0"), QStringLiteral("EndSoft")), QStringLiteral("端末"));
    QVERIFY(recorder->workingCopyCurrent());

    // Ticks that find nothing new write nothing.
    f.store->write(QStringLiteral("Job_0"), QStringLiteral("0"), QStringLiteral("marker"));
    recorder->tick();
    recorder->tick();
    QTest::qWait(60);
    QCOMPARE(f.stored(QStringLiteral("Job_0"), QStringLiteral("0")), QStringLiteral("marker"));

    // The user's deletion is kept too; unloading writes what is behind.
    recorder->setWorkingCopyDelay(60 * 1000);
    recorder->clear();
    QVERIFY(!recorder->workingCopyCurrent());
    recorder->unload();
    QCOMPARE(f.stored(QStringLiteral("Job_0"), QStringLiteral("0")), QString());

    // Loading again brings back what was written.
    f.store->write(QStringLiteral("Job_0"), QStringLiteral("1"), QStringLiteral("later"));
    auto again = f.titles();
    QCOMPARE(again->list().items(), QStringList{QStringLiteral("later")});
}

void TestRecorder::switchesAndIntervalAreStored() {
    Fixture f;
    f.store->write(QStringLiteral("Settings"), QStringLiteral("Job_TimerInterval"),
                   QStringLiteral("7"));
    f.store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Job_RecordFlag"),
                   QStringLiteral("1"));
    f.store->write(QStringLiteral("Settings"), QStringLiteral("KIDOU_Job_Check3Value"),
                   QStringLiteral("1"));
    auto recorder = f.titles();
    QCOMPARE(recorder->intervalSeconds(), 7);
    QVERIFY(!recorder->recording());
    QVERIFY(recorder->option(WindowTitleSource::OwnedWindows));
    QVERIFY(!recorder->option(WindowTitleSource::Folders));

    QSignalSpy switched(recorder.get(), &Recorder::recordingChanged);
    recorder->setRecording(true);
    QVERIFY(recorder->recording());
    QCOMPARE(switched.size(), 1);
    QCOMPARE(f.stored(QStringLiteral("Settings"), QStringLiteral("KIDOU_Job_RecordFlag")), "0");
    recorder->setIntervalSeconds(75);
    QCOMPARE(recorder->intervalSeconds(), 60);
    QCOMPARE(f.stored(QStringLiteral("Settings"), QStringLiteral("Job_TimerInterval")), "60");
}

void TestRecorder::titleWarningOncePerLoading() {
    Fixture f;
    auto recorder = f.titles();
    QSignalSpy warned(recorder.get(), &Recorder::warningReached);
    QList<Window> windows;
    for (int i = 0; i < 499; ++i)
        windows << window(QStringLiteral("window %1").arg(i));
    f.windows.setWindows(windows);
    recorder->tick();
    QCOMPARE(warned.size(), 0);
    windows << window(QStringLiteral("the 500th"));
    windows << window(QStringLiteral("the 501st"));
    f.windows.setWindows(windows);
    recorder->tick();
    QCOMPARE(warned.size(), 1);
    // Recording goes on, and the warning is not given again.
    QVERIFY(recorder->recording());
    windows << window(QStringLiteral("the 502nd"));
    f.windows.setWindows(windows);
    recorder->tick();
    QCOMPARE(recorder->list().size(), 502);
    QCOMPARE(warned.size(), 1);
}

QTEST_GUILESS_MAIN(TestRecorder)
#include "tst_recorder.moc"
