/*
 * Drives the copy/move settings window of one drop target through a shared test fixture. Each case
 * writes keys into a target's section of the fake store, builds FormFileStocker on the fixture's
 * services, then reads the radio buttons and boxes back or presses a button and checks what was
 * stored, played, opened or shown. The fake dialogs record calls, and an answer must be queued
 * with an expect call before the click that asks for it. init and cleanup give every case fresh
 * services, so a section written by one case is not seen by the next.
 */
#include "DataPaths.h"
#include "DropTarget.h"
#include "DropTargetTest.h"
#include "FormFileStocker.h"
#include "NoticeWave.h"
#include "StoreKeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

namespace {

using Keys = test::DropKeys;

} // namespace

// The copy/move settings of one drop target: what the window shows of the
// stored keys, exactly what "OK" writes, and the buttons around the paths.
class TestFormFileStocker : public QObject, protected test::DropTargetTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpServices(); }
    void cleanup() { tearDownServices(); }

    // The keys select the options; values the keys do not know leave a
    // group as designed (コピー, 確認, Wave音, カラー反転 ticked, 表示しない).
    void loadsOptions_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("checked"); // object names of the chosen options
        QTest::addColumn<bool>("flash");

        // Read against okStoresExactValues, the keys pair up: Op1/Op2 pick Copy or Move, Op3/Op4
        // Ask or AutoRename, Op5/Op6/Op7 Beep, Wave or Silent, Op8 the flash box as 有効 or 無効, and
        // Op9/Op10 ShowTip or HideTip; this row is exactly what the first OK row writes.
        QTest::newRow("defaults of the window section")
            << Keys{{storekeys::Op1, "1"}, {storekeys::Op2, "0"},    {storekeys::Op3, "1"},
                    {storekeys::Op4, "0"}, {storekeys::Op5, "0"},    {storekeys::Op6, "1"},
                    {storekeys::Op7, "0"}, {storekeys::Op8, "有効"}, {storekeys::Op9, "0"},
                    {storekeys::Op10, "1"}}
            << "Copy Ask Wave HideTip" << true;
        // Op2, Op4 and Op10 are left out, so the first key of each pair decides: Op1=0 gives Move,
        // Op3=0 AutoRename, Op9=1 ShowTip, and Op5 and Op6 at 0 with Op7=1 give Silent.
        QTest::newRow("the other choice of every group")
            << Keys{{storekeys::Op1, "0"}, {storekeys::Op3, "0"}, {storekeys::Op5, "0"},
                    {storekeys::Op6, "0"}, {storekeys::Op7, "1"}, {storekeys::Op8, "無効"},
                    {storekeys::Op9, "1"}}
            << "Move AutoRename Silent ShowTip" << false;
        // Op5 and Op6 are both 1 and Beep is expected, so the earlier sound key wins; Op1 and Op3
        // are absent and read as 0, hence Move and AutoRename.
        QTest::newRow("beep wins over wave") << Keys{{storekeys::Op5, "1"}, {storekeys::Op6, "1"}}
                                             << "Move AutoRename Beep HideTip" << true;
        // With every key absent, Move and AutoRename follow from the zeros, and the flash box is
        // still expected ticked although Op8 is absent.
        QTest::newRow("absent keys read as 0; no sound key set gives Wave音")
            << Keys{} << "Move AutoRename Wave HideTip" << true;
        // Op1=2 and Op3=-1 fall back to Copy and Ask, Op5=7 is not 1 so Op7=1 gives Silent, and
        // Op8=yes still ticks the flash box; of the values tried, only 無効 unticks it.
        QTest::newRow("odd values leave the groups as designed")
            << Keys{{storekeys::Op1, "2"}, {storekeys::Op3, "-1"},  {storekeys::Op5, "7"},
                    {storekeys::Op7, "1"}, {storekeys::Op8, "yes"}, {storekeys::Op9, "5"}}
            << "Copy Ask Silent HideTip" << true;
        // Non-numeric Op1, Op3 and Op9 fall back just as odd numbers do; no sound key is set, so
        // Wave is expected, and 無効 clears the flash box.
        QTest::newRow("text where a number belongs is one more odd value")
            << Keys{{storekeys::Op1, "abc"},
                    {storekeys::Op3, "x"},
                    {storekeys::Op9, "?"},
                    {storekeys::Op8, "無効"}}
            << "Copy Ask Wave HideTip" << false;
    }
    void loadsOptions() {
        QFETCH(Keys, keys);
        QFETCH(QString, checked);
        QFETCH(bool, flash);
        writeKeys(DropTarget::LeftButton, keys);
        // The form reads the section when it is built, so the keys must be written before this
        // line.
        FormFileStocker form(*m_services, DropTarget::LeftButton);
        QStringList chosen;
        // Listed in the window's order, so the joined names can be compared with the data column
        // as one string.
        for (QRadioButton* r : {form.Copy, form.Move, form.Ask, form.AutoRename, form.Beep,
                                form.Wave, form.Silent, form.ShowTip, form.HideTip})
            if (r->isChecked())
                chosen << r->objectName();
        QCOMPARE(chosen.join(' '), checked);
        QCOMPARE(form.Flash->isChecked(), flash);
    }

    // Each target reads its own section and says which it is.
    void headingAndSectionPerTarget_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QString>("heading");
        QTest::newRow("window") << DropTarget::Window << "ボタン以外のコピー・移動設定";
        QTest::newRow("left") << DropTarget::LeftButton << "左ボタンのコピー・移動設定";
        QTest::newRow("right") << DropTarget::RightButton << "右ボタンのコピー・移動設定";
    }
    void headingAndSectionPerTarget() {
        QFETCH(DropTarget, target);
        QFETCH(QString, heading);
        // Each section gets its own path ending in its context name, so the folder the form shows
        // proves which section it read.
        for (DropTarget t : {DropTarget::Window, DropTarget::LeftButton, DropTarget::RightButton})
            writeKeys(t, {{storekeys::PathName, QStringLiteral("/dest/") + dropContextName(t)}});
        FormFileStocker form(*m_services, target);
        QCOMPARE(form.windowTitle(), QStringLiteral("コピー・移動"));
        QCOMPARE(form.Heading->text(), heading);
        QCOMPARE(form.folderPath(), QStringLiteral("/dest/") + dropContextName(target));
    }

    // "OK" writes every key, in the texts the other parts read.
    void okStoresExactValues_data() {
        QTest::addColumn<QString>("choose"); // object names of the options to pick
        QTest::addColumn<bool>("flash");
        QTest::addColumn<QStringList>("values"); // Op1 .. Op10

        QTest::newRow("copy, ask, wave, flash, hide")
            << "Copy Ask Wave HideTip" << true
            << QStringList{"1", "0", "1", "0", "0", "1", "0", "有効", "0", "1"};
        QTest::newRow("move, rename, beep, no flash, show")
            << "Move AutoRename Beep ShowTip" << false
            << QStringList{"0", "1", "0", "1", "1", "0", "0", "無効", "1", "0"};
        QTest::newRow("silent") << "Copy Ask Silent HideTip" << true
                                << QStringList{"1", "0", "1", "0", "0", "0", "1", "有効", "0", "1"};
    }
    void okStoresExactValues() {
        QFETCH(QString, choose);
        QFETCH(bool, flash);
        QFETCH(QStringList, values);
        // Neither chooser is used in this case, so OK must write these two paths back unchanged.
        writeKeys(DropTarget::RightButton, {{storekeys::PathName, "/home/a/受け取り"},
                                            {storekeys::WaveName, "/x/ding.wav"}});
        FormFileStocker form(*m_services, DropTarget::RightButton);
        // Each name must be the object name of one of the form's radio buttons, since the pointer
        // found is used without a check.
        for (const QString& name : choose.split(' '))
            form.findChild<QRadioButton*>(name)->setChecked(true);
        form.Flash->setChecked(flash);
        form.Ok->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        const QList<QLatin1StringView> ops{
            storekeys::Op1, storekeys::Op2, storekeys::Op3, storekeys::Op4, storekeys::Op5,
            storekeys::Op6, storekeys::Op7, storekeys::Op8, storekeys::Op9, storekeys::Op10};
        // ops and values run in step: values[i] is the text expected under ops[i], e.g. Op8 holds
        // 有効 or 無効 rather than a number.
        for (int i = 0; i < ops.size(); ++i)
            QCOMPARE(stored(DropTarget::RightButton, ops[i]), values[i]);
        QCOMPARE(stored(DropTarget::RightButton, storekeys::PathName), "/home/a/受け取り");
        QCOMPARE(stored(DropTarget::RightButton, storekeys::WaveName), "/x/ding.wav");
        // The other targets are left alone.
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::Window)));
    }

    void cancelStoresNothing() {
        FormFileStocker form(*m_services, DropTarget::Window);
        // A folder is chosen and Move is ticked before Cancel, so both a changed path and a
        // changed option are shown to be dropped.
        m_dialogs->expectFolder(QStringLiteral("/chosen"));
        form.ChooseFolder->click();
        form.Move->setChecked(true);
        form.Cancel->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!m_store->hasSection(dropSection(DropTarget::Window)));
    }

    // The choosers: a choice replaces the path (stored in full), a cancel
    // keeps it; a long path is shown shortened in the middle.
    void choosers_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("expected");
        // Long enough that the folder box cannot show it whole, which brings in the middle
        // shortening checked below.
        const QString longPath =
            QStringLiteral("/home/user/とても長いフォルダの名前がいくつも続く/") +
            QString(40, 'x') + QStringLiteral("/最後のフォルダ");
        QTest::newRow("folder chosen") << true << std::optional<QString>("/new") << "/new";
        QTest::newRow("long folder") << true << std::optional<QString>(longPath) << longPath;
        // An empty optional stands for the user cancelling the chooser, so the path stays the
        // stored /old.
        QTest::newRow("folder cancelled") << true << std::optional<QString>() << "/old";
        QTest::newRow("wave chosen") << false << std::optional<QString>("/s/a.wav") << "/s/a.wav";
        QTest::newRow("wave cancelled") << false << std::optional<QString>() << "/old";
    }
    void choosers() {
        QFETCH(bool, folder);
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, expected);
        writeKeys(DropTarget::Window,
                  {{storekeys::PathName, "/old"}, {storekeys::WaveName, "/old"}});
        FormFileStocker form(*m_services, DropTarget::Window);
        if (folder) {
            m_dialogs->expectFolder(answer);
            form.ChooseFolder->click();
        } else {
            m_dialogs->expectOpenFile(answer);
            form.ChooseWave->click();
        }
        // Fails, naming the answers still queued, when the click did not open the chooser the case
        // prepared.
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        const QString path = folder ? form.folderPath() : form.wavePath();
        const QString shown = folder ? form.shownFolder() : form.shownWave();
        QCOMPARE(path, expected);
        const QLabel* box = folder ? form.FolderBox : form.WaveBox;
        QVERIFY(box->fontMetrics().horizontalAdvance(shown) <= box->width());
        // When shortened, the shown text must be a head and a tail of the full path joined by the
        // ellipsis character U+2026: the part before it starts the path and the part after it ends
        // it.
        if (shown != expected) {
            QVERIFY(shown.contains(QChar(0x2026)));
            QVERIFY(expected.startsWith(shown.section(QChar(0x2026), 0, 0)));
            QVERIFY(expected.endsWith(shown.section(QChar(0x2026), 1)));
        }
        // Whatever the box shows, its tooltip and the stored key hold the full path.
        QCOMPARE(box->toolTip(), expected);
        form.Ok->click();
        QCOMPARE(stored(DropTarget::Window, folder ? storekeys::PathName : storekeys::WaveName),
                 expected);
    }

    // "WAVE テスト" plays the path in the box; the default sound is drawn
    // first when it is missing, a missing file of the user's is left so.
    void waveTest_data() {
        QTest::addColumn<bool>("defaultPath");
        QTest::newRow("the program's sound") << true;
        QTest::newRow("the user's sound") << false;
    }
    void waveTest() {
        QFETCH(bool, defaultPath);
        // The program directory must exist for the user's path to be made; the file is then
        // removed so both rows start with it missing.
        QVERIFY(paths::ensureProgramDir());
        const QString path = defaultPath ? noticewave::defaultPath()
                                         : QDir(paths::ProgramDir()).filePath("mine.wav");
        QFile::remove(path);
        writeKeys(DropTarget::Window, {{storekeys::WaveName, path}});
        FormFileStocker form(*m_services, DropTarget::Window);
        form.TestWave->click();
        // In both rows the path in the box is what is played; afterwards the default sound exists
        // again while the user's file is still absent.
        QCOMPARE(m_sound.played, QStringList{path});
        QCOMPARE(QFile::exists(path), defaultPath);
    }

    void helpShowsItsTopic() {
        FormFileStocker form(*m_services, DropTarget::Window);
        form.HelpButton->click();
        QCOMPARE(m_help.shown, QList<int>{41});
    }

    // The window of each target, saved for a look when the tests are given
    // a folder; every caption fits its control.
    void screenshots_data() {
        QTest::addColumn<DropTarget>("target");
        QTest::addColumn<QString>("file");
        QTest::newRow("window") << DropTarget::Window << "file-stocker.png";
        QTest::newRow("left") << DropTarget::LeftButton << "file-stocker-left.png";
    }
    void screenshots() {
        QFETCH(DropTarget, target);
        QFETCH(QString, file);
        // A long folder path and a set of options give the window its fullest look, and the folder
        // box has to shorten this path.
        writeKeys(target, {{storekeys::PathName, "/home/user/ドキュメント/受け取ったファイル/" +
                                                     QString(30, 'x') + "/2026年の分"},
                           {storekeys::WaveName, "/home/user/.local/share/zentalo/001.WAV"},
                           {storekeys::Op1, "1"},
                           {storekeys::Op3, "1"},
                           {storekeys::Op6, "1"},
                           {storekeys::Op8, "有効"}});
        FormFileStocker form(*m_services, target);
        form.show();
        for (QAbstractButton* b : form.findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty())
                continue;
            // A push button may use its width less 8 pixels, any other button less 18; e.g. a
            // radio button 120 wide leaves 102 for its caption.
            const int room = qobject_cast<QPushButton*>(b) ? b->width() - 8 : b->width() - 18;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room, qPrintable(b->text()));
        }
        // Without ZENTALO_TEST_TMP, or when the folder cannot be made, no picture is saved and the
        // case still passes.
        const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(form.grab().save(dir + '/' + file));
    }

    // Opening the folder: a folder that exists goes to the desktop; a
    // missing one, or one the desktop could not be asked to open, is named.
    void openFolder_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("launcherWorks");
        QTest::addColumn<QString>("message"); // after the path; empty: none
        QTest::newRow("opens") << true << true << QString();
        QTest::newRow("missing") << false << true << " が見つかりません。";
        QTest::newRow("desktop refuses") << true << false << " を開けません。";
    }
    void openFolder() {
        QFETCH(bool, exists);
        QFETCH(bool, launcherWorks);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // dir.path() exists while the QTemporaryDir lives; the gone path inside it is never
        // created.
        const QString path = exists ? dir.path() : dir.filePath("gone");
        writeKeys(DropTarget::Window, {{storekeys::PathName, path}});
        m_launcher.works = launcherWorks;
        // A message is queued only for the failing rows, and allAnswered below checks that the
        // queued one was really asked for.
        if (!message.isEmpty())
            m_dialogs->expectMessage(path + message, Dialogs::Answer::Ok);
        FormFileStocker form(*m_services, DropTarget::Window);
        form.OpenFolder->click();
        QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
        // A missing folder never reaches the launcher; a refusing launcher is still asked, so its
        // path is recorded as well.
        QCOMPARE(m_launcher.opened, exists ? QStringList{path} : QStringList{});
        if (!message.isEmpty()) {
            // The last message shown is checked for its text, its title and the critical icon.
            const Dialogs::Message shown = m_dialogs->messages().constLast();
            QCOMPARE(shown.text, path + message);
            QCOMPARE(shown.title, QStringLiteral("Windows ZENTALO＿コピー・移動"));
            QCOMPARE(shown.icon, Dialogs::Icon::Critical);
        }
    }
};

QTEST_MAIN(TestFormFileStocker)
#include "tst_formfilestocker.moc"
