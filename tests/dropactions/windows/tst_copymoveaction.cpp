/*
 * Runs CopyMoveAction on a real pair of folders inside a temporary folder. Each test writes one
 * drop target's section through settings() and writeKeys, puts files in the source and the
 * destination, and runs the action on encoded source paths. It then checks the file contents, the
 * fake dialogs' messages, the recorded sounds and the count of resident flashes. init must run
 * before each test: it makes fresh folders and routes the host's flash callback into m_flashes.
 * Same-name questions go through the action's askSameName hook instead of a window, and modal
 * windows are closed from a zero-delay timer.
 */
#include "CopyMoveAction.h"
#include "DataPaths.h"
#include "DropTarget.h"
#include "DropTargetTest.h"
#include "FormFileProgress.h"
#include "FormFileStocker.h"
#include "NoticeWave.h"
#include "StoreKeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

// Lets an optional answer be a data column; an empty optional marks rows where no same-name
// question may be asked.
Q_DECLARE_METATYPE(std::optional<zentalo::SameNameAnswer>)

namespace {

using Keys = test::DropKeys;

// QVERIFY returns from this void helper on failure, so a file that cannot be opened fails the
// current test and nothing is written.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives "<missing>" for a file that cannot be opened, so one QCOMPARE checks both absence and
// contents; sameName_data uses the same text as its none value.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The copy/move action on real folders: each operation and same-name
// option, the error of a destination that is gone, and the notice given
// only when something arrived.
class TestCopyMoveAction : public QObject, protected test::DropTargetTest {
    Q_OBJECT

private:
    // Recreated in init for each test; resetting it removes the source, the destination and
    // everything the action wrote there.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_source;
    QString m_dest;
    // Counts calls of the host's flash callback; the notice rows expect 0 or 1.
    int m_flashes = 0;

    // A folder the drop lands in, the window's defaults otherwise.
    Keys settings(const Keys& extra = {}) {
        // The extra pairs are appended after these defaults, and writeKeys writes in list order,
        // so the extra pairs are written last. For example, settings({{Op3,"0"},{Op4,"1"}}) ends
        // by writing Op3 "0" and Op4 "1", which the rows use as a move.
        Keys keys{{storekeys::PathName, m_dest}, {storekeys::Op1, "1"}, {storekeys::Op2, "0"},
                  {storekeys::Op3, "1"},         {storekeys::Op4, "0"}, {storekeys::Op5, "0"},
                  {storekeys::Op6, "0"},         {storekeys::Op7, "1"}, {storekeys::Op8, "無効"}};
        keys += extra;
        return keys;
    }
    // Joins each name under m_source and turns it into the local 8-bit bytes that run takes.
    QList<QByteArray> dropped(const QStringList& names) {
        QList<QByteArray> paths;
        for (const QString& name : names)
            paths << QFile::encodeName(m_source + '/' + name);
        return paths;
    }

private Q_SLOTS:
    void init() {
        setUpServices();
        QVERIFY(paths::ensureProgramDir());
        m_dir = std::make_unique<QTemporaryDir>();
        m_source = m_dir->filePath("from");
        // The destination has a non-ASCII name, so every path the action handles goes through
        // encodeName.
        m_dest = m_dir->filePath("受け取り");
        QVERIFY(QDir().mkpath(m_source));
        QVERIFY(QDir().mkpath(m_dest));
        m_flashes = 0;
        // Every flash the action asks of the host lands in this counter.
        m_host->setResidentFlash([this] { ++m_flashes; });
    }
    void cleanup() {
        // The folder goes before the services are torn down.
        m_dir.reset();
        tearDownServices();
    }

    // A file of the destination's name, with each operation and each
    // same-name option; the question comes only with 確認.
    void sameName_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<std::optional<SameNameAnswer>>("answer"); // none: no question
        QTest::addColumn<QByteArray>("arrived");                   // a.txt in the destination
        QTest::addColumn<QByteArray>("renamed");                   // "a (2).txt" in the destination
        QTest::addColumn<bool>("sourceKept");
        QTest::addColumn<bool>("notice");
        using A = SameNameAnswer;
        // Empty because the defaults already select Op1 and Op3, which the rows treat as asking on
        // a same name and copying.
        const Keys copyAsk{};
        // The move rows flip the Op3/Op4 pair. The rename rows flip the Op1/Op2 pair, so no
        // question is asked and the new file becomes "a (2).txt".
        const Keys moveAsk{{storekeys::Op3, "0"}, {storekeys::Op4, "1"}};
        const Keys copyRename{{storekeys::Op1, "0"}, {storekeys::Op2, "1"}};
        const Keys moveRename{{storekeys::Op1, "0"},
                              {storekeys::Op2, "1"},
                              {storekeys::Op3, "0"},
                              {storekeys::Op4, "1"}};
        const QByteArray none = "<missing>";
        // Trace of "copy, replace": the question is answered Replace, so a.txt holds "new" and
        // there is no "a (2).txt". The source stays because this is a copy, and a notice follows
        // because something arrived.
        QTest::newRow("copy, replace")
            << copyAsk << std::optional(A::Replace) << QByteArray("new") << none << true << true;
        QTest::newRow("copy, replace all")
            << copyAsk << std::optional(A::ReplaceAll) << QByteArray("new") << none << true << true;
        // Skip and Cancel both leave "old" in place; nothing arrived, so there is no notice.
        QTest::newRow("copy, skip")
            << copyAsk << std::optional(A::Skip) << QByteArray("old") << none << true << false;
        QTest::newRow("copy, cancel")
            << copyAsk << std::optional(A::Cancel) << QByteArray("old") << none << true << false;
        QTest::newRow("copy, rename") << copyRename << std::optional<A>() << QByteArray("old")
                                      << QByteArray("new") << true << true;
        QTest::newRow("move, replace")
            << moveAsk << std::optional(A::Replace) << QByteArray("new") << none << false << true;
        // A skipped move leaves the source where it was.
        QTest::newRow("move, skip")
            << moveAsk << std::optional(A::Skip) << QByteArray("old") << none << true << false;
        QTest::newRow("move, rename") << moveRename << std::optional<A>() << QByteArray("old")
                                      << QByteArray("new") << false << true;
    }
    void sameName() {
        QFETCH(Keys, keys);
        QFETCH(std::optional<SameNameAnswer>, answer);
        QFETCH(QByteArray, arrived);
        QFETCH(QByteArray, renamed);
        QFETCH(bool, sourceKept);
        QFETCH(bool, notice);
        // Op8 is appended after the row's keys, so every row runs with the flash on and `notice`
        // alone decides whether it shows.
        writeKeys(DropTarget::LeftButton, settings(keys + Keys{{storekeys::Op8, "有効"}}));
        writeFile(m_source + "/a.txt", "new");
        writeFile(m_dest + "/a.txt", "old");
        CopyMoveAction action(*m_services, *m_host);
        QList<SameNameQuestion> questions;
        // Stands in for the question window. It records each question; rows that expect none
        // answer Cancel, so an unexpected question still ends the run and is caught by the size
        // check.
        action.askSameName = [&](QWidget*, const SameNameQuestion& q) {
            questions << q;
            return answer.value_or(SameNameAnswer::Cancel);
        };
        // run succeeds even when the user skips or cancels.
        QVERIFY(action.run(DropTarget::LeftButton, dropped({"a.txt"})));
        QCOMPARE(questions.size(), answer ? 1 : 0);
        if (answer)
            QCOMPARE(questions.constFirst().existing, QFile::encodeName(m_dest + "/a.txt"));
        QCOMPARE(readFile(m_dest + "/a.txt"), arrived);
        QCOMPARE(readFile(m_dest + "/a (2).txt"), renamed);
        QCOMPARE(QFile::exists(m_source + "/a.txt"), sourceKept);
        QCOMPARE(m_flashes, notice ? 1 : 0);
        // Every message the fake dialogs expected was shown, and no other box appeared.
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    // A folder and a file, copied then moved, arrive whole; a move empties
    // the source.
    void copiesAndMovesTrees_data() {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copiesAndMovesTrees() {
        QFETCH(bool, move);
        QVERIFY(QDir().mkpath(m_source + "/sub/deep"));
        // A file inside a nested folder, checked byte for byte after the transfer.
        writeFile(m_source + "/sub/deep/x.bin", QByteArray(70000, 'x'));
        writeFile(m_source + "/b.txt", "b");
        writeKeys(DropTarget::RightButton,
                  settings(move ? Keys{{storekeys::Op3, "0"}, {storekeys::Op4, "1"}} : Keys{}));
        CopyMoveAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::RightButton, dropped({"sub", "b.txt"})));
        QCOMPARE(readFile(m_dest + "/sub/deep/x.bin"), QByteArray(70000, 'x'));
        QCOMPARE(readFile(m_dest + "/b.txt"), QByteArray("b"));
        QCOMPARE(QFile::exists(m_source + "/b.txt"), !move);
        QCOMPARE(QFile::exists(m_source + "/sub"), !move);
        // done counts the two dropped items, not the files inside the folder.
        QCOMPARE(action.lastResult()->done.size(), 2);
    }

    // The folder of the drop target is unusable: the error box, then the
    // settings window of that same target; nothing is copied.
    void unusableFolder_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QString>("folder"); // relative to the temporary folder
        QTest::addColumn<QString>("heading");
        // "gone" is never created; the empty folder is written as an empty PathName; "from/a.txt"
        // is a file, not a folder.
        QTest::newRow("deleted, left button") << DropTarget::LeftButton << "gone"
                                              << "左ボタンのコピー・移動設定";
        QTest::newRow("not set, window") << DropTarget::Window << ""
                                         << "ボタン以外のコピー・移動設定";
        QTest::newRow("a file, right button") << DropTarget::RightButton << "from/a.txt"
                                              << "右ボタンのコピー・移動設定";
    }
    void unusableFolder() {
        QFETCH(DropTarget, target);
        QFETCH(QString, folder);
        QFETCH(QString, heading);
        writeFile(m_source + "/a.txt", "a");
        // An empty row writes an empty text, not the temporary folder itself.
        writeKeys(target, settings({{storekeys::PathName,
                                     folder.isEmpty() ? "" : m_dir->filePath(folder)}}));
        // The other targets have a good folder: only this one's settings open.
        for (DropTarget other :
             {DropTarget::Window, DropTarget::LeftButton, DropTarget::RightButton})
            if (other != target)
                writeKeys(other, settings());
        // The error box comes first; the settings window opens after it is answered.
        m_dialogs->expectMessage(CopyMoveAction::missingFolderText(), Dialogs::Answer::Ok);
        QString shownHeading;
        // Fires inside the settings window's modal loop once run opens it. It records the heading
        // and rejects the form, so run can return. If no FormFileStocker is modal, the heading
        // stays empty and the comparison fails.
        QTimer::singleShot(0, this, [&] {
            auto* form = qobject_cast<FormFileStocker*>(QApplication::activeModalWidget());
            if (!form)
                return;
            shownHeading = form->Heading->text();
            form->reject();
        });
        CopyMoveAction action(*m_services, *m_host);
        // run reports failure, and the source file stays untouched.
        QVERIFY(!action.run(target, dropped({"a.txt"})));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        const Dialogs::Message box = m_dialogs->messages().constFirst();
        QCOMPARE(
            box.text,
            QStringLiteral("ファイルのコピーまたは移動に失敗しました。次のエラーが考えられます！\n"
                           "\n"
                           "　・フォルダが見つからない\n"
                           "　・フォルダが設定されていない\n"
                           "　・ドライブが見つからない\n"
                           "\n"
                           "設定をやり直して下さい"));
        QCOMPARE(box.title, QStringLiteral("Windows ZENTALO＿コピー・移動"));
        QCOMPARE(box.icon, Dialogs::Icon::Critical);
        QVERIFY(box.foreground);
        QCOMPARE(shownHeading, heading);
        QVERIFY(QFile::exists(m_source + "/a.txt"));
        QCOMPARE(m_flashes, 0);
    }

    // After a success: the bell, the WAV file or no sound, then the flash
    // when 有効; the program's chime is drawn when the default file is
    // missing.
    void notice_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("wave");
        QTest::addColumn<int>("flashes");
        QTest::newRow("beep, flash")
            << Keys{{storekeys::Op5, "1"}, {storekeys::Op7, "0"}, {storekeys::Op8, "有効"}} << 1
            << false << 1;
        QTest::newRow("beep wins over wave")
            << Keys{{storekeys::Op5, "1"}, {storekeys::Op6, "1"}, {storekeys::Op7, "0"}} << 1
            << false << 0;
        QTest::newRow("wave") << Keys{{storekeys::Op6, "1"}, {storekeys::Op7, "0"}} << 0 << true
                              << 0;
        QTest::newRow("silent, flash") << Keys{{storekeys::Op8, "有効"}} << 0 << false << 1;
        QTest::newRow("silent, flash value unknown")
            << Keys{{storekeys::Op8, "on"}} << 0 << false << 0;
    }
    void notice() {
        QFETCH(Keys, keys);
        QFETCH(int, beeps);
        QFETCH(bool, wave);
        QFETCH(int, flashes);
        // The chime file is removed first, so the test can see whether the action writes it back.
        const QString chime = noticewave::defaultPath();
        QFile::remove(chime);
        // WaveName points at the default chime path for every row.
        writeKeys(DropTarget::Window, settings(keys + Keys{{storekeys::WaveName, chime}}));
        writeFile(m_source + "/a.txt", "a");
        CopyMoveAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::Window, dropped({"a.txt"})));
        // "beep wins over wave": Op5 and Op6 are both "1", giving one beep and nothing played.
        // "silent, flash value unknown": "on" is not 有効, so there is no flash.
        QCOMPARE(m_sound.beeps, beeps);
        QCOMPARE(m_sound.played, wave ? QStringList{chime} : QStringList{});
        // The chime file exists afterwards only in the wave row, so it is written only when it is
        // going to be played.
        QCOMPARE(QFile::exists(chime), wave);
        if (wave)
            QCOMPARE(readFile(chime), noticewave::chime());
        QCOMPARE(m_flashes, flashes);
    }

    // A user's own sound file that is missing is not replaced by the chime.
    void missingOwnWaveIsLeftAlone() {
        const QString own = m_dir->filePath("mine.wav");
        writeKeys(
            DropTarget::Window,
            settings({{storekeys::Op6, "1"}, {storekeys::Op7, "0"}, {storekeys::WaveName, own}}));
        writeFile(m_source + "/a.txt", "a");
        CopyMoveAction action(*m_services, *m_host);
        QVERIFY(action.run(DropTarget::Window, dropped({"a.txt"})));
        // The missing file is still handed to the sound player as is.
        QCOMPARE(m_sound.played, QStringList{own});
        // The missing file is not created.
        QVERIFY(!QFile::exists(own));
    }

    // A failed item is named with what was done; nothing arrived, so no
    // notice.
    void failureNamesTheFile() {
        writeKeys(DropTarget::Window, settings({{storekeys::Op8, "有効"}, {storekeys::Op5, "1"}}));
        m_dialogs->expectMessage("missing.txt", Dialogs::Answer::Ok);
        CopyMoveAction action(*m_services, *m_host);
        // run succeeds although its only item failed.
        QVERIFY(action.run(DropTarget::Window, dropped({"missing.txt"})));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QCOMPARE(m_dialogs->messages().constFirst().title,
                 QStringLiteral("Windows ZENTALO＿コピー・移動"));
        QCOMPARE(m_flashes, 0);
        // Op5 and Op8 are set, yet there is neither beep nor flash, because nothing arrived.
        QCOMPARE(m_sound.beeps, 0);
    }

    // A setting that is no number stops the action before anything moves,
    // with the store's text naming the key.
    void unreadableSettingIsTold() {
        // Op3 holds a text that is no number.
        writeKeys(DropTarget::Window, settings({{storekeys::Op3, "abc"}}));
        writeFile(m_source + "/a.txt", "a");
        m_dialogs->expectMessage("Op3", Dialogs::Answer::Ok);
        CopyMoveAction action(*m_services, *m_host);
        // run fails and nothing reaches the destination.
        QVERIFY(!action.run(DropTarget::Window, dropped({"a.txt"})));
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        QVERIFY(!QFile::exists(m_dest + "/a.txt"));
    }

    // Work that lasts: the progress window shows after half a second, and
    // its cancel button stops the work with the sources intact. Work that
    // is over at once never shows it.
    void progressWindow_data() {
        QTest::addColumn<int>("questionMs"); // how long the user thinks
        QTest::addColumn<bool>("shown");
        QTest::newRow("quick") << 0 << false;
        // 800 ms passes the half second, so the progress window is visible when the hook scans the
        // top-level windows.
        QTest::newRow("slow") << 800 << true;
    }
    void progressWindow() {
        QFETCH(int, questionMs);
        QFETCH(bool, shown);
        writeKeys(DropTarget::Window, settings({{storekeys::Op3, "0"}, {storekeys::Op4, "1"}}));
        writeFile(m_source + "/a.txt", "new");
        writeFile(m_source + "/b.txt", "b");
        writeFile(m_dest + "/a.txt", "old");
        CopyMoveAction action(*m_services, *m_host);
        bool visible = false;
        // Runs for a.txt, the first item, which has a same-name file in the destination. In the
        // slow row it clicks Cancel and then answers Replace; the old file must still stay whole.
        // In the quick row it answers Skip and b.txt is moved.
        action.askSameName = [&](QWidget*, const SameNameQuestion&) {
            QTest::qWait(questionMs);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<FormFileProgress*>(w);
                    progress && progress->isVisible()) {
                    visible = true;
                    progress->CancelButton->click();
                }
            return visible ? SameNameAnswer::Replace : SameNameAnswer::Skip;
        };
        QVERIFY(action.run(DropTarget::Window, dropped({"a.txt", "b.txt"})));
        QCOMPARE(visible, shown);
        QCOMPARE(action.lastResult()->cancelled, shown);
        // A cancel leaves every source where it was and the old file whole.
        QCOMPARE(readFile(m_dest + "/a.txt"), QByteArray("old"));
        QCOMPARE(QFile::exists(m_source + "/a.txt"), true);
        // b.txt stays in the source only when the work was cancelled before it.
        QCOMPARE(QFile::exists(m_source + "/b.txt"), shown);
        QCOMPARE(m_flashes, 0);
    }

    // The progress window as it looks half-way, saved for a look when the
    // tests are given a folder.
    void progressScreenshot() {
        FormFileProgress progress(FileOpKind::Copy);
        // The bar reads 431: the byte fraction 431,000,000 / 1,000,000,000 on a scale of 1000, not
        // the file count 412.
        progress.setProgress({412, 1000, 431'000'000, 1'000'000'000,
                              "/home/user/写真/2026/旅行/とても長いフォルダの名前/IMG_0412.JPG"});
        progress.show();
        QCOMPARE(progress.Bar->value(), 431);
        QVERIFY(progress.Files->text().contains("412"));
        QVERIFY(progress.Current->text().endsWith("IMG_0412.JPG"));
        // The image is saved only when ZENTALO_TEST_TMP names a folder that can be made.
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(progress.grab().save(dir + "/file-progress.png"));
    }

    // The same-name question names both items.
    void sameNameText() {
        const QString text = FormFileProgress::sameNameText(
            {QFile::encodeName("/from/a.txt"), QFile::encodeName("/to/a.txt"), false});
        QVERIFY(text.contains("/from/a.txt"));
        QVERIFY(text.contains("/to/a.txt"));
    }

    // Neither option of a pair set: no operation, nothing moves.
    void noOperationChosen() {
        // Both Op1 and Op2 are "0". run refuses, so nothing is copied and the flash set by 有効
        // never shows.
        writeKeys(
            DropTarget::Window,
            settings({{storekeys::Op1, "0"}, {storekeys::Op2, "0"}, {storekeys::Op8, "有効"}}));
        writeFile(m_source + "/a.txt", "a");
        CopyMoveAction action(*m_services, *m_host);
        QVERIFY(!action.run(DropTarget::Window, dropped({"a.txt"})));
        QVERIFY(!QFile::exists(m_dest + "/a.txt"));
        QCOMPARE(m_flashes, 0);
    }
};

// QTEST_MAIN supplies the application object that the widget tests need.
QTEST_MAIN(TestCopyMoveAction)
#include "tst_copymoveaction.moc"
