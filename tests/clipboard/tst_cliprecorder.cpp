#include "ClipKeys.h"
#include "ClipRecorder.h"
#include "DataPaths.h"
#include "FakeClipboard.h"
#include "FakeClock.h"
#include "FakeWindowSystem.h"
#include "SettingsStore.h"
#include "TempXdg.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace zentalo;

namespace {

QStringList textsOf(const QList<ClipEntry>& entries) {
    QStringList texts;
    for (const ClipEntry& entry : entries)
        texts << entry.text;
    return texts;
}

QStringList textsOf(const ClipHistory& history) {
    return textsOf(history.entries());
}

} // namespace

// The resident history: capture from the clipboard's notification, the
// options that steer it, and the copy on disk that follows every change.
class TestClipRecorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_xdg = std::make_unique<test::TempXdg>();
        QVERIFY(paths::ensureProgramDir());
        m_store = SettingsStore::open(paths::settingsFile());
        m_clipboard = std::make_unique<FakeClipboard>();
        m_recorder = makeRecorder();
    }
    void cleanup() {
        m_recorder.reset();
        m_clipboard.reset();
        m_store.reset();
        m_xdg.reset();
    }

    // Every new text on the clipboard becomes the top entry, with the title
    // in front as its source; the same text again adds nothing.
    void capturesChanges() {
        m_windows.activeTitle = QStringLiteral("メモ帳 - 無題");
        m_clipboard->offer(QStringLiteral("日本語のテキスト"));
        m_windows.activeTitle.clear();
        m_clipboard->offer(QStringLiteral("B"));
        m_clipboard->offer(QStringLiteral("B"));
        m_clipboard->offer(QStringLiteral("日本語のテキスト"));
        m_clipboard->offer(QString(), {QStringLiteral("image/png")});

        const ClipHistory& history = m_recorder->history();
        QCOMPARE(textsOf(history),
                 (QStringList{QStringLiteral("日本語のテキスト"), QStringLiteral("B"),
                              QStringLiteral("日本語のテキスト")}));
        QCOMPARE(history.entry(2).source, QStringLiteral("メモ帳 - 無題"));
        QCOMPARE(history.entry(1).source, QStringLiteral("不　明"));
        QCOMPARE(history.entry(0).stamp, QStringLiteral("02/06/25(火) 09:05:00"));
        // An image is no text: the last text known stays.
        QCOMPARE(history.lastClipText(), QStringLiteral("日本語のテキスト"));
    }

    // The row operations keep each row's text, slot and line together; the
    // model tester checks every signal the list view relies on.
    void rowOperations_data() {
        QTest::addColumn<QString>(
            "operations"); // letter and row: t(op) u(p) d(own) r(emove) c(lear)
        QTest::addColumn<QStringList>("expected");
        const QStringList start{"D", "C", "B", "A"};
        QTest::newRow("nothing") << "" << start;
        QTest::newRow("third to top") << "t2" << QStringList{"B", "D", "C", "A"};
        QTest::newRow("top to top") << "t0" << start;
        QTest::newRow("up") << "u1" << QStringList{"C", "D", "B", "A"};
        QTest::newRow("up at top") << "u0" << start;
        QTest::newRow("down") << "d1" << QStringList{"D", "B", "C", "A"};
        QTest::newRow("down at bottom") << "d3" << start;
        QTest::newRow("remove bottom") << "r3" << QStringList{"D", "C", "B"};
        QTest::newRow("remove outside") << "r4" << start;
        QTest::newRow("remove then capture") << "r1" << QStringList{"E", "D", "B", "A"};
        QTest::newRow("clear") << "c0" << QStringList{};
    }
    void rowOperations() {
        QFETCH(QString, operations);
        QFETCH(QStringList, expected);
        ClipHistory& history = m_recorder->history();
        QAbstractItemModelTester tester(&history,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char* text : {"A", "B", "C", "D"})
            m_clipboard->offer(QString::fromLatin1(text));
        for (qsizetype i = 0; i + 1 < operations.size(); i += 2) {
            const int row = operations.at(i + 1).digitValue();
            switch (operations.at(i).toLatin1()) {
            case 't':
                history.moveToTop(row);
                break;
            case 'u':
                history.moveUp(row);
                break;
            case 'd':
                history.moveDown(row);
                break;
            case 'r':
                history.remove(row);
                break;
            case 'c':
                history.clear();
                break;
            }
        }
        if (QTest::currentDataTag() == QByteArray("remove then capture"))
            m_clipboard->offer(QStringLiteral("E")); // takes the freed slot
        QCOMPARE(textsOf(history), expected);
        for (int row = 0; row < history.rows(); ++row) {
            const QModelIndex index = history.index(row);
            QCOMPARE(index.data().toString(), history.entry(row).text);
            QCOMPARE(history.entry(row).text,
                     history.data(index, ClipHistory::TextRole).toString());
        }
        if (QTest::currentDataTag() == QByteArray("remove then capture"))
            QCOMPARE(history.slot(0), 2); // B stays in 1, C's slot 2 was freed
    }

    // What the clipboard holds when the history loads is taken as a copy,
    // but only once the event loop runs: the load is part of the start-up,
    // which must not wait for a clipboard owner.
    void firstLookAfterTheStart() {
        m_clipboard->offer(QStringLiteral("起動前"));
        m_recorder = makeRecorder();
        QCOMPARE(m_recorder->history().rows(), 0);
        QTRY_COMPARE(textsOf(m_recorder->history()), QStringList{QStringLiteral("起動前")});
    }

    // A password manager's offer is never recorded, nor taken for known.
    void skipsSecrets() {
        m_clipboard->offer(QStringLiteral("before"));
        m_clipboard->offerSecret(QStringLiteral("hunter2"));
        QCOMPARE(textsOf(m_recorder->history()), QStringList{QStringLiteral("before")});
        QCOMPARE(m_recorder->history().lastClipText(), QStringLiteral("before"));
        QCOMPARE(m_recorder->saveNow(), QString());
        QVERIFY(!textsOf(m_recorder->store().load().entries).contains(QStringLiteral("hunter2")));
    }

    // Pausing stops listening and says so in Get; resuming takes what the
    // clipboard holds by then without waiting for another change.
    void pauseAndResume() {
        QSignalSpy icons(m_recorder.get(), &ClipRecorder::sizeIconChanged);
        m_recorder->setCapturing(false);
        QCOMPARE(m_store->read(sections::ClipBord, clipkeys::Get), QStringLiteral("1"));
        QCOMPARE(icons.last().at(0).value<clipcapture::SizeIcon>(), clipcapture::SizeIcon::Empty);
        m_clipboard->offer(QStringLiteral("while paused"));
        QCOMPARE(m_recorder->history().rows(), 0);

        // A restart keeps the pause.
        m_recorder = makeRecorder();
        QVERIFY(!m_recorder->capturing());
        m_clipboard->offer(QStringLiteral("still paused"));
        QCOMPARE(m_recorder->history().rows(), 0);

        m_recorder->setCapturing(true);
        QCOMPARE(m_store->read(sections::ClipBord, clipkeys::Get), QStringLiteral("0"));
        QCOMPARE(textsOf(m_recorder->history()), QStringList{QStringLiteral("still paused")});
    }

    // Over 500000 bytes nothing is taken while the limit is on; switched
    // off, the text on the clipboard is taken at once.
    void sizeLimit() {
        const QString large(250001, QChar(0x3042)); // 500002 bytes
        m_clipboard->offer(large);
        QCOMPARE(m_recorder->history().rows(), 0);
        QCOMPARE(m_recorder->sizeIcon(), clipcapture::SizeIcon::Text);
        m_recorder->setSizeLimit(false);
        QCOMPARE(m_store->read(sections::ClipBord, clipkeys::GetSize), QStringLiteral("3"));
        QCOMPARE(m_recorder->history().rows(), 1);
        QCOMPARE(m_recorder->history().bytes(0), qsizetype(500002));
    }

    // A copy from the history is known before it reaches the clipboard: it
    // is not captured again.
    void copyIsNotCapturedAgain() {
        m_clipboard->offer(QStringLiteral("A"));
        m_clipboard->offer(QStringLiteral("B"));
        m_recorder->clearClipboard();
        m_recorder->copyToClipboard(QStringLiteral("A"), QStringLiteral("A"));
        m_recorder->history().moveToTop(1);
        QCOMPARE(textsOf(m_recorder->history()),
                 (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(m_clipboard->ownsClipboard());
        QCOMPARE(m_clipboard->text(), QStringLiteral("A"));
    }

    // Lowering the limit drops the oldest entries at once.
    void lowerLimit() {
        for (int i = 0; i < 12; ++i)
            m_clipboard->offer(QString::number(i));
        m_recorder->setGetNum(5);
        QCOMPARE(textsOf(m_recorder->history()), (QStringList{"11", "10", "9", "8", "7"}));
        m_clipboard->offer(QStringLiteral("12"));
        QCOMPARE(m_recorder->history().rows(), 5);
        QCOMPARE(m_recorder->history().entry(4).text, QStringLiteral("8"));
    }

    // Every change reaches the disk within two seconds, without a save at
    // the end; a restart reads it back with the top text as the last known.
    void savesAsItGoes() {
        m_clipboard->offer(QStringLiteral("一"));
        m_clipboard->offer(QStringLiteral("二\r\n三"));
        QTRY_COMPARE_WITH_TIMEOUT(textsOf(m_recorder->store().load().entries),
                                  (QStringList{QStringLiteral("二\r\n三"), QStringLiteral("一")}),
                                  2000);
        m_recorder->history().moveDown(0);
        QTRY_COMPARE_WITH_TIMEOUT(textsOf(m_recorder->store().load().entries),
                                  (QStringList{QStringLiteral("一"), QStringLiteral("二\r\n三")}),
                                  2000);
        QTRY_VERIFY(!m_recorder->savePending());

        // (An empty clipboard: what it holds at a start is taken as a copy.)
        m_clipboard->clear();
        m_recorder = makeRecorder();
        QCOMPARE(textsOf(m_recorder->history()),
                 (QStringList{QStringLiteral("一"), QStringLiteral("二\r\n三")}));
        QCOMPARE(m_recorder->history().lastClipText(), QStringLiteral("一"));
        QCOMPARE(m_recorder->history().line(1), QStringLiteral("二(改)三"));
    }

    // DataSave 1: the history is neither read nor written as it goes; the
    // release empties the set.
    void notSaved() {
        m_clipboard->offer(QStringLiteral("kept"));
        QCOMPARE(m_recorder->saveNow(), QString());
        m_recorder->setSavesHistory(false);
        m_clipboard->offer(QStringLiteral("not kept"));
        QTest::qWait(ClipRecorder::kSaveDelayMs + 300);
        QCOMPARE(textsOf(m_recorder->store().load().entries), QStringList{QStringLiteral("kept")});

        m_clipboard->clear();
        m_recorder = makeRecorder();
        QCOMPARE(m_recorder->history().rows(), 0);
        QCOMPARE(m_recorder->saveNow(), QString());
        QCOMPARE(m_recorder->store().load().entries.size(), 0);
    }

    // A folder that cannot be written: one message naming it, the history
    // stays in memory, and the next change tries again.
    void unwritableFolder() {
        QFile blocker(paths::ProgramDir() + QStringLiteral("CLIPDATA"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
        blocker.close();
        QSignalSpy failed(m_recorder.get(), &ClipRecorder::saveFailed);
        m_clipboard->offer(QStringLiteral("one"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 3000);
        QVERIFY(failed.at(0).at(0).toString().contains(QStringLiteral("CLIPDATA")));
        m_clipboard->offer(QStringLiteral("two"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_recorder->savePending(), 3000);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(m_recorder->history().rows(), 2);

        QVERIFY(blocker.remove());
        m_clipboard->offer(QStringLiteral("three"));
        QTRY_COMPARE_WITH_TIMEOUT(m_recorder->store().load().entries.size(), 3, 3000);
    }

private:
    std::unique_ptr<ClipRecorder> makeRecorder() {
        m_recorder.reset();
        auto recorder = std::make_unique<ClipRecorder>(*m_store, m_clock, *m_clipboard, m_windows);
        recorder->load();
        return recorder;
    }

    std::unique_ptr<test::TempXdg> m_xdg;
    std::unique_ptr<SettingsStore> m_store;
    FakeClock m_clock;
    FakeWindowSystem m_windows;
    std::unique_ptr<FakeClipboard> m_clipboard;
    std::unique_ptr<ClipRecorder> m_recorder;
};

QTEST_GUILESS_MAIN(TestClipRecorder)
#include "tst_cliprecorder.moc"
