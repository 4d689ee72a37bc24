/*
 * Exercises the window-title recorder window through the RecorderWindowTest base. Each slot seeds
 * the settings store and the saved records with put, writeWorkingCopy or writeSavedRun, then opens
 * the window with open(Kind::Job). It drives the window with mouse clicks and checks three things
 * against each other: the widgets, the recorder held in m_recorder, and the store read back with
 * get. Each question the window asks is answered by an answer queued beforehand on m_dialogs with
 * expectMessage, and every message shown is read back from messages() in the order it appeared.
 */
#include "ButtonTips.h"
#include "FormJob.h"
#include "PictureButton.h"
#include "RecorderPanel.h"
#include "RecorderSettings.h"
#include "RecorderWindowTest.h"
#include "Twips.h"
#include "WindowTitleSource.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

// Lets WindowSystem::Availability serve as a column type for QTest::addColumn and QFETCH in
// desktopNote's data table.
Q_DECLARE_METATYPE(zentalo::WindowSystem::Availability)

namespace {

// Start and end of the run written into saved slot 3; categoryDeletions checks that both come back
// unchanged after a deletion, whichever list the deletion touched.
constexpr double kSavedStart = 37432.3784722222;
constexpr double kSavedEnd = 37432.7784722222;

// The browser deletion's question, compared word for word with the dialog. Its second line states
// the rule: a title counts when it ends in the browser name, either alone or followed by the
// offline-work suffix. So rows 0 and 1 of kTitles qualify, and row 2, which only contains the
// name, does not.
const QString kBrowserQuestion = QStringLiteral(
    "インターネットと思われるものをすべて削除します。よろしいですか？\n(末尾文字列が｛Microsoft "
    "Internet Explorer｝または｛Microsoft Internet Explorer - "
    "[オフライン作業]｝であればインターネットと判断します)");
// The folder question: a title counts when its third character is a backslash. Rows 3 and 4 of
// kTitles qualify; row 5 has only two characters and stays.
const QString kFolderQuestion =
    QStringLiteral("フォルダと思われるものをすべて削除します。よろしいですか？\n"
                   "(左から３文字目が {\\} であれば、フォルダと判断します)");
// The help question: a title counts when it ends in the help word or in the help-author suffix.
// Rows 6, 7 and 8 of kTitles are expected to go, row 7 ending in the half-width form of the word.
// Row 9, which only starts with the word, stays.
const QString kHelpQuestion = QStringLiteral(
    "ヘルプと思われるものをすべて削除します。よろしいですか？\n(末尾文字列が、{ヘルプ} "
    "または｛ (ﾍﾙﾌﾟ作成者) ｝であればヘルプと判断します)");

// Titles of every kind, and titles that come close to one without being it.
const QStringList kTitles{
    "Yahoo! JAPAN - Microsoft Internet Explorer",
    "ニュース - Microsoft Internet Explorer - [オフライン作業]",
    "Microsoft Internet Explorer の設定",
    "C:\\WINDOWS",
    "D:\\",
    "C:",
    "メモ帳のヘルプ",
    "Excel ﾍﾙﾌﾟ",
    "manual (ﾍﾙﾌﾟ作成者)",
    "ヘルプの使い方",
};

} // namespace

// The window of the window titles: its four options, its three deletions of
// one kind of title each, and its note on what the desktop lets it see.
class TestFormJob : public QObject, protected RecorderWindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Each data row is wrapped in setUpRecorderTest and tearDownRecorderTest from the
    // RecorderWindowTest base.
    void init() { setUpRecorderTest(); }
    void cleanup() { tearDownRecorderTest(); }

    void optionBoxes_data();
    void optionBoxes();
    void labelsDoNotTick();
    void categoryDeletions_data();
    void categoryDeletions();
    void categoryTips();
    void desktopNote_data();
    void desktopNote();
};

// The on-screen order of the boxes differs from the key numbering: box 1 is stored under
// Check3Value and box 2 under Check2Value. For that reason each row names the box, its caption,
// its WindowTitleSource option and its key together.
void TestFormJob::optionBoxes_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("key");

    QTest::newRow("opened folders")
        << 0 << "開いたフォルダも記録" << int(WindowTitleSource::Folders)
        << "Settings/KIDOU_Job_Check1Value";
    QTest::newRow("owned windows")
        << 1 << "子ウィンドウも記録" << int(WindowTitleSource::OwnedWindows)
        << "Settings/KIDOU_Job_Check3Value";
    QTest::newRow("avoid errors") << 2 << "エラーを回避" << int(WindowTitleSource::AvoidErrors)
                                  << "Settings/KIDOU_Job_Check2Value";
    QTest::newRow("browsers") << 3 << "Internet Explorerを記録" << int(WindowTitleSource::Browsers)
                              << "Settings/KIDOU_Job_Check4Value";
}

void TestFormJob::optionBoxes() {
    QFETCH(int, box);
    QFETCH(QString, label);
    QFETCH(int, option);
    QFETCH(QString, key);
    // Every other box is ticked in the store, so the boxes open as stored.
    put({{"Settings/KIDOU_Job_Check1Value", "1"},
         {"Settings/KIDOU_Job_Check2Value", "0"},
         {"Settings/KIDOU_Job_Check3Value", "0"},
         {"Settings/KIDOU_Job_Check4Value", "1"}});
    FormRecorder* w = open(Kind::Job);
    QCOMPARE(w->SettingsColumn->OptionBoxes.size(), 4);
    QCOMPARE(w->SettingsColumn->OptionLabels[box]->text(), label);
    // Box, recorder and store must agree, and here "1" means ticked. For example, box 2 (avoid
    // errors, Check2Value "0") opens unticked and box 3 (Check4Value "1") opens ticked.
    const bool stored = m_recorder->option(option);
    QCOMPARE(w->SettingsColumn->OptionBoxes[box]->isChecked(), stored);
    QCOMPARE(stored, get(key) == QLatin1String("1"));

    const bool avoidErrors = option == WindowTitleSource::AvoidErrors;
    // Two clicks per row. The first flips the box away from its stored state and the second brings
    // it back, so every row checks both directions and ends as it began. Each click must write "1"
    // or "0" to the store at once and reach the recorder.
    for (const bool on : {!stored, stored}) {
        // The warning is queued only before the click that switches avoid errors on. The store
        // holds "0" for it, so that is the first click.
        if (on && avoidErrors)
            m_dialogs->expectMessage(
                QStringLiteral("エラーの回避が設定されました。この設定が行わ"
                               "れると、先頭４文字が同じ項目は記録されません！"),
                Dialogs::Answer::Ok);
        QTest::mouseClick(w->SettingsColumn->OptionBoxes[box], Qt::LeftButton);
        QCOMPARE(get(key), on ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(m_recorder->option(option), on);
    }
    if (avoidErrors) {
        // Only switching on warns.
        QCOMPARE(m_dialogs->messages().size(), 1);
        // Besides its text, the warning must carry the warning icon and the program's title, and
        // it must come to the foreground.
        const Dialogs::Message& warning = m_dialogs->messages()[0];
        QCOMPARE(warning.icon, Dialogs::Icon::Warning);
        QCOMPARE(warning.title, QStringLiteral("Windows ZENTALO"));
        QVERIFY(warning.foreground);
    }
}

// Clicking the caption beside a box must not toggle it. With nothing put in the store, every box
// and option is expected to stay off after its label is clicked.
void TestFormJob::labelsDoNotTick() {
    FormRecorder* w = open(Kind::Job);
    for (int i = 0; i < w->SettingsColumn->OptionLabels.size(); ++i) {
        QTest::mouseClick(w->SettingsColumn->OptionLabels[i], Qt::LeftButton);
        QVERIFY(!w->SettingsColumn->OptionBoxes[i]->isChecked());
        QVERIFY(!m_recorder->option(i));
    }
}

// which picks the category button (0 browsers, 1 folders, 2 help). run picks the tab (0 the
// current list, 3 the saved run written into slot 3). gone lists the kTitles rows expected to
// vanish for the given answer.
void TestFormJob::categoryDeletions_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("run");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QList<int>>("gone"); // rows of kTitles

    const int yes = int(Dialogs::Answer::Yes);
    QTest::newRow("browsers, current list")
        << 0 << 0 << kBrowserQuestion << yes << QList<int>{0, 1};
    QTest::newRow("folders, saved run") << 1 << 3 << kFolderQuestion << yes << QList<int>{3, 4};
    QTest::newRow("help, current list") << 2 << 0 << kHelpQuestion << yes << QList<int>{6, 7, 8};
    QTest::newRow("help, saved run") << 2 << 3 << kHelpQuestion << yes << QList<int>{6, 7, 8};
    // Answering No removes nothing, here on the saved run.
    QTest::newRow("browsers, refused")
        << 0 << 3 << kBrowserQuestion << int(Dialogs::Answer::No) << QList<int>{};
}

void TestFormJob::categoryDeletions() {
    QFETCH(int, which);
    QFETCH(int, run);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(QList<int>, gone);
    // The same ten titles go into both the current list and saved slot 3, so one gone list fits
    // either tab. The last title, row 9, survives every category.
    writeWorkingCopy(Kind::Job, kTitles, kTitles.last());
    writeSavedRun(Kind::Job, 3, kTitles, kSavedStart, kSavedEnd);
    FormRecorder* w = open(Kind::Job);
    QCOMPARE(w->CategoryButtons.size(), 3);
    QTest::mouseClick(w->Tab[run], Qt::LeftButton);
    // The current list shows in List1 and the saved run in List2.
    QListWidget* list = run == 0 ? w->List1 : w->List2;
    // A tick on a title that stays is kept.
    tick(list, 9);

    // The expected survivors are kTitles minus the gone rows. For help, rows 6, 7 and 8 go and
    // seven rows remain, so the tick placed on row 9 must now sit on row 6, the last row.
    QStringList left = kTitles;
    for (int row : std::as_const(gone))
        left.removeOne(kTitles[row]);
    m_dialogs->expectMessage(question, Dialogs::Answer(answer));
    QTest::mouseClick(w->CategoryButtons[which], Qt::LeftButton);
    QCOMPARE(m_dialogs->messages()[0].text, question);
    // The question's default answer must be No.
    QCOMPARE(m_dialogs->messages()[0].defaultAnswer, Dialogs::Answer::No);
    QCOMPARE(rows(list), left);
    QCOMPARE(ticked(list), QList<int>{int(left.size()) - 1});
    // Only the list on the chosen tab may change. Deleting from the current list leaves slot 3
    // whole, deleting from slot 3 leaves the recorder's list whole, and the slot's start and end
    // stay either way.
    const RecorderRecords::SavedRun saved = m_recorder->records().savedRun(3);
    QCOMPARE(saved.start, kSavedStart);
    QCOMPARE(saved.end, kSavedEnd);
    if (run == 0) {
        QCOMPARE(m_recorder->list().items(), left);
        // The count follows the new size; for example, it reads 記録項目数：8 after the two browser rows
        // go.
        QCOMPARE(w->Panel->CountLabel->text(), QStringLiteral("記録項目数：%1").arg(left.size()));
        QCOMPARE(saved.items, kTitles);
    } else {
        QCOMPARE(saved.items, left);
        QCOMPARE(w->Panel->HistoryCount->text(), QString::number(left.size()));
        QCOMPARE(m_recorder->list().items(), kTitles);
    }
}

// Each category button has its own tip, placed 600 twips below the button's top-left corner. enter
// starts the tip, and show is called directly.
void TestFormJob::categoryTips() {
    FormRecorder* w = open(Kind::Job);
    const QStringList texts{"インターネットエクスプローラーを削除", "開いたフォルダを削除",
                            "ヘルプを削除"};
    for (int i = 0; i < 3; ++i) {
        PictureButton* key = w->CategoryButtons[i];
        enter(key);
        w->Tips->show();
        QCOMPARE(w->Tips->label()->text(), texts[i]);
        QCOMPARE(w->Tips->label()->pos(), key->mapToGlobal(twips::point(0, 600)));
    }
}

// Full availability shows no note; each of the two reduced cases has its own text.
void TestFormJob::desktopNote_data() {
    QTest::addColumn<WindowSystem::Availability>("availability");
    QTest::addColumn<QString>("note");

    QTest::newRow("X11 session") << WindowSystem::Availability::Full << QString();
    QTest::newRow("Wayland session")
        << WindowSystem::Availability::X11ProgramsOnly
        << "Wayland のプログラムのウィンドウは記録されません（X11 のプログラムのみ記録します）。";
    QTest::newRow("no window list")
        << WindowSystem::Availability::Unavailable
        << "この画面環境ではウィンドウの一覧を取得できないため、稼動内容は記録されません。";
}

void TestFormJob::desktopNote() {
    QFETCH(WindowSystem::Availability, availability);
    QFETCH(QString, note);
    // Availability is set before open, and the note is checked right after opening.
    m_windowSystem.setAvailability(availability);
    FormRecorder* w = open(Kind::Job);
    QCOMPARE(w->Panel->NoticeLabel->isVisible(), !note.isEmpty());
    QCOMPARE(w->Panel->NoticeLabel->text(), note);
    // The note stands in the history view too.
    QTest::mouseClick(w->Tab[5], Qt::LeftButton);
    QCOMPARE(w->Panel->NoticeLabel->isVisible(), !note.isEmpty());
}

QTEST_MAIN(TestFormJob)
#include "tst_formjob.moc"
