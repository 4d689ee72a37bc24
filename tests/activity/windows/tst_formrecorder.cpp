/*
 * Covers what the two recorder windows share, running each check against Kind::Job or
 * Kind::UseFail and that recorder's own keys. Each slot seeds the settings store with put,
 * writeWorkingCopy, writeSavedRun or writeAutoSave, then opens the window with open. It drives the
 * window with clicks, presses or direct calls, and compares the widgets, the recorder in
 * m_recorder and the store read back with get. Dialog answers are queued on m_dialogs before the
 * action that raises them, then read back from messages() afterwards. The key helper turns the
 * button names used in the data tables into the window's PictureButton members, so one row can
 * point at any button.
 */
#include "ButtonTips.h"
#include "FormRecorder.h"
#include "Help.h"
#include "PictureButton.h"
#include "RecorderPanel.h"
#include "RecorderSettings.h"
#include "RecorderWindowTest.h"
#include "Twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

namespace {

constexpr double kSavedStart = 37432.3784722222; // 02/06/25(火) 09:05:00
constexpr double kSavedEnd = 37432.7784722222;   // 02/06/25(火) 18:41:00
// Red marks a switch that is on and dark grey one that is off, in both RecordingWord and SaveWord.
const QColor kRed(255, 0, 0);
const QColor kDarkGrey(64, 64, 64);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);
// Default text colour of both lists when the store holds none; the matching default background is
// black.
const QColor kDefaultFore(192, 192, 0);
// The count caption comes before the number in CountLabel, and stands alone in HistoryCountCaption
// next to HistoryCount.
const QString kCountJob = QStringLiteral("記録項目数：");
const QString kCountUseFail = QStringLiteral("使用ファイル数：");

QString countCaption(Kind kind) {
    return kind == Kind::Job ? kCountJob : kCountUseFail;
}

// Reads a label's text colour from the WindowText role of its palette.
QColor textColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

} // namespace

// What the two recorder windows share: the tabs of the current list and
// the saved runs, the panel that tells about them, the switches, the
// copying and deleting, the colours, the tips and the closing, each over
// the keys of its own recorder.
class TestFormRecorder : public QObject, protected RecorderWindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpRecorderTest(); }
    void cleanup() { tearDownRecorderTest(); }

    void opensAsTheStoreSays_data();
    void opensAsTheStoreSays();
    void historyTabs_data();
    void historyTabs();
    void currentTabFollowsTheSwitch();
    void restoreFromAutoSave_data();
    void restoreFromAutoSave();
    void switches_data();
    void switches();
    void recorderStoppingItselfShows();
    void closing_data();
    void closing();
    void copying_data();
    void copying();
    void deleting_data();
    void deleting();
    void reactionTime_data();
    void reactionTime();
    void listColours_data();
    void listColours();
    void tickAppendsRows();
    void listFollowsOtherChanges();
    void tips_data();
    void tips();
    void autoSavePreview_data();
    void autoSavePreview();
    void helpAndFileMenu_data();
    void helpAndFileMenu();
    void panelInResidentColours();

private:
    PictureButton* key(const QString& name) const;
};

// Maps the button names used in the data tables to the window's buttons. std::map::at throws
// std::out_of_range for a name not listed, so a misspelt name in a data row fails the slot. The
// map is rebuilt from m_window on each call.
PictureButton* TestFormRecorder::key(const QString& name) const {
    FormRecorder* w = m_window.get();
    const std::map<QString, PictureButton*> keys{
        {QStringLiteral("restore"), w->RestoreButton},
        {QStringLiteral("record"), w->RecordButton},
        {QStringLiteral("save"), w->SaveButton},
        {QStringLiteral("file"), w->FileButton},
        {QStringLiteral("help"), w->HelpButton},
        {QStringLiteral("close"), w->CloseButton},
        {QStringLiteral("copy all"), w->CopyAllButton},
        {QStringLiteral("copy ticked"), w->CopyTickedButton},
        {QStringLiteral("delete all"), w->DeleteAllButton},
        {QStringLiteral("delete ticked"), w->DeleteTickedButton},
        {QStringLiteral("back"), w->BackColourButton},
        {QStringLiteral("fore"), w->ForeColourButton},
    };
    return keys.at(name);
}

void TestFormRecorder::opensAsTheStoreSays_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<StoreValues>("values");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("saving");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QPoint>("pos"); // null: centred, not looked at

    // With nothing stored the window shows: a 1-second interval, recording and saving on, a black
    // background, kDefaultFore text, no items and an empty last item.
    QTest::newRow("window titles, nothing stored")
        << Kind::Job << StoreValues{} << QStringList{} << QString() << 1 << true << true
        << QColor(Qt::black) << kDefaultFore << QPoint();
    // Stored Top 750 and Left 1500 twips come out as y 50 and x 100 pixels, 15 twips to the pixel.
    // RecordFlag and SaveFlag "1" mean off. Colours are stored as one integer with red in the low
    // byte: navy (0,0,128) is 128×65536 = 8388608, and yellow (255,255,0) is 255 + 255×256 =
    // 65535.
    QTest::newRow("used files, all stored")
        << Kind::UseFail << StoreValues{{"Settings/UseFail_TimerInterval", "7"},
                                        {"Settings/KIDOU_UseFail_RecordFlag", "1"},
                                        {"Settings/KIDOU_UseFail_SaveFlag", "1"},
                                        {"Settings/KIDOU_UseFail_BackColor", "8388608"},
                                        {"Settings/KIDOU_UseFail_ForeColor", "65535"},
                                        {"Settings/KIDOU_UseFail_Top", "750"},
                                        {"Settings/KIDOU_UseFail_Left", "1500"},
                                        {"UseFail_0/0", "09:05:00   報告書.odt"},
                                        {"UseFail_0/1", "09:06:10   予定.ods"},
                                        {"UseFail_0/EndSoft", "予定.ods"}}
        << QStringList{"09:05:00   報告書.odt", "09:06:10   予定.ods"} << QString("予定.ods") << 7
        << false << false << kNavy << kYellow << QPoint(100, 50);
    // Damaged values are the defaults; the window still opens.
    QTest::newRow("window titles, damaged switches and colours")
        << Kind::Job
        << StoreValues{{"Settings/KIDOU_Job_SaveFlag", "x"},
                       {"Settings/KIDOU_Job_BackColor", "blue"},
                       {"Settings/KIDOU_Job_Top", "top"}}
        << QStringList{} << QString() << 1 << true << true << QColor(Qt::black) << kDefaultFore
        << QPoint();
}

void TestFormRecorder::opensAsTheStoreSays() {
    QFETCH(Kind, kind);
    QFETCH(StoreValues, values);
    QFETCH(QStringList, items);
    QFETCH(QString, last);
    QFETCH(int, interval);
    QFETCH(bool, recording);
    QFETCH(bool, saving);
    QFETCH(QColor, back);
    QFETCH(QColor, fore);
    QFETCH(QPoint, pos);
    put(values);
    FormRecorder* w = open(kind);

    // The window opens at 600×400 on the current run, with List1 shown and List2 hidden.
    QCOMPARE(w->size(), QSize(600, 400));
    QCOMPARE(w->run(), FormRecorder::kCurrentRun);
    QVERIFY(w->List1->isVisible());
    QVERIFY(!w->List2->isVisible());
    QCOMPARE(rows(w->List1), items);
    QCOMPARE(w->Panel->StartLabel->text(), QStringLiteral("起動日時：02/06/25(火) 09:05:00"));
    QCOMPARE(w->Panel->CountLabel->text(), countCaption(kind) + QString::number(items.size()));
    // The last item comes from the EndSoft key of the working copy, 予定.ods in the second row.
    QCOMPARE(w->Panel->LastLabel->text(), last);
    // The value shows as soon as the window is there.
    QCOMPARE(w->SettingsColumn->HScroll1->value(), interval);
    QCOMPARE(w->SettingsColumn->IntervalLabel->text(), QString::number(interval));
    // Recording is read from the recorder, saving from the window itself.
    QCOMPARE(m_recorder->recording(), recording);
    QCOMPARE(textColour(w->SettingsColumn->RecordingWord), recording ? kRed : kDarkGrey);
    QCOMPARE(w->saving(), saving);
    QCOMPARE(textColour(w->SettingsColumn->SaveWord), saving ? kRed : kDarkGrey);
    for (QListWidget* list : {w->List1, w->List2}) {
        QCOMPARE(list->palette().color(QPalette::Base), back);
        QCOMPARE(list->palette().color(QPalette::Text), fore);
    }
    if (!pos.isNull())
        QCOMPARE(w->pos(), pos);
    // Opening must raise no dialog, even over damaged values.
    QVERIFY(m_dialogs->messages().isEmpty());
}

// run is the tab index: slot 1 is the last saved run and slot 10 the oldest. Times are day numbers
// with the time of day as a fraction, so the duration is end minus start. For example, kSavedEnd −
// kSavedStart = 0.4 days = 9 h 36 min, and 37401.25 − 37400.5 = 0.75 days = 18 h.
void TestFormRecorder::historyTabs_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("run");
    QTest::addColumn<bool>("held"); // the slot ever held a run
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QStringList>("texts"); // start, end, duration, count

    // A slot never written shows No Data for both times, a zero duration and a count of 0.
    QTest::newRow("window titles, a slot that never held a run")
        << Kind::Job << 4 << false << QStringList{} << 0.0 << 0.0
        << QStringList{"起動日時：No Data", "終了日時：No Data", "稼動時間：00時間00分00秒", "0"};
    QTest::newRow("window titles, the last saved run")
        << Kind::Job << 1 << true << QStringList{"エディタ", "C:\\WINDOWS"} << kSavedStart
        << kSavedEnd
        << QStringList{"起動日時：02/06/25(火) 09:05:00", "終了日時：02/06/25(火) 18:41:00",
                       "稼動時間：09時間36分00秒", "2"};
    QTest::newRow("used files, the oldest run, over midnight")
        << Kind::UseFail << 10 << true << QStringList{"12:00:00   a.odt"} << 37400.5 << 37401.25
        << QStringList{"起動日時：02/05/24(金) 12:00:00", "終了日時：02/05/25(土) 06:00:00",
                       "稼動時間：18時間00分00秒", "1"};
    // Emptied after the save: the slot still tells when its run was.
    QTest::newRow("used files, a run whose items were deleted")
        << Kind::UseFail << 2 << true << QStringList{} << kSavedStart << kSavedEnd
        << QStringList{"起動日時：02/06/25(火) 09:05:00", "終了日時：02/06/25(火) 18:41:00",
                       "稼動時間：09時間36分00秒", "0"};
}

void TestFormRecorder::historyTabs() {
    QFETCH(Kind, kind);
    QFETCH(int, run);
    QFETCH(bool, held);
    QFETCH(QStringList, items);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QStringList, texts);
    // A slot that never held a run is simply not written. An emptied slot is written with its
    // times but no items.
    if (held)
        writeSavedRun(kind, run, items, start, end);
    // A single current item lets the return to the current tab be checked by its count of 1.
    writeWorkingCopy(kind, {"今の項目"}, "今の項目");
    FormRecorder* w = open(kind);

    QTest::mouseClick(w->Tab[run], Qt::LeftButton);
    QCOMPARE(w->run(), run);
    QVERIFY(w->List2->isVisible());
    QVERIFY(!w->List1->isVisible());
    QCOMPARE(rows(w->List2), items);
    QCOMPARE(w->Panel->HistoryStart->text(), texts[0]);
    QCOMPARE(w->Panel->HistoryEnd->text(), texts[1]);
    QCOMPARE(w->Panel->HistoryDuration->text(), texts[2]);
    QCOMPARE(w->Panel->HistoryCountCaption->text(), countCaption(kind));
    QCOMPARE(w->Panel->HistoryCount->text(), texts[3]);
    // The current view's texts and the last item are gone.
    for (QLabel* label :
         {w->Panel->StartLabel, w->Panel->CountLabel, w->Panel->LastCaption, w->Panel->LastLabel})
        QVERIFY(!label->isVisible());

    // Returning to the current tab restores its view: List1, the count and the last item come
    // back, and the history labels hide again.
    QTest::mouseClick(w->Tab[FormRecorder::kCurrentRun], Qt::LeftButton);
    QCOMPARE(w->run(), FormRecorder::kCurrentRun);
    QVERIFY(w->List1->isVisible());
    QVERIFY(!w->List2->isVisible());
    QCOMPARE(w->Panel->CountLabel->text(), countCaption(kind) + QStringLiteral("1"));
    QVERIFY(w->Panel->LastLabel->isVisible());
    QVERIFY(!w->Panel->HistoryEnd->isVisible());
}

void TestFormRecorder::currentTabFollowsTheSwitch() {
    FormRecorder* w = open(Kind::Job);
    QVERIFY(m_recorder->recording());
    QTest::mouseClick(w->Tab[3], Qt::LeftButton);
    // Switched off elsewhere meanwhile (the command line, another window).
    put({{"Settings/KIDOU_Job_RecordFlag", "1"}});
    // While a saved tab shows, the changed flag is not picked up yet.
    QVERIFY(m_recorder->recording());
    // Returning to the current tab reads the switch again, and "1" means off, so recording stops
    // and its word turns dark grey.
    QTest::mouseClick(w->Tab[FormRecorder::kCurrentRun], Qt::LeftButton);
    QVERIFY(!m_recorder->recording());
    QCOMPARE(textColour(w->SettingsColumn->RecordingWord), kDarkGrey);
}

// saved left empty means no auto-save is written. message is the single dialog expected from the
// restore key, and answer is the reply given to it.
void TestFormRecorder::restoreFromAutoSave_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("saved"); // empty: never auto-saved
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("last");

    const QString noAutoSave = QStringLiteral(" [自動保存ファイル] は作られていません。");
    const QString jobQuestion =
        QStringLiteral("今回の稼動内容を [自動保存ファイル] と書き換えます。よろしいですか？");
    const QString useFailQuestion =
        QStringLiteral("今回の使用ファイルを [自動保存ファイル] と書き換えます。よろしいですか？");
    // Without an auto-save there is only a warning answered with OK, and the list keeps its one
    // item 今.
    QTest::newRow("window titles, never auto-saved")
        << Kind::Job << QStringList{} << noAutoSave << int(Dialogs::Answer::Ok) << QStringList{"今"}
        << QString("今");
    QTest::newRow("window titles, refused")
        << Kind::Job << QStringList{"前1", "前2"} << jobQuestion << int(Dialogs::Answer::No)
        << QStringList{"今"} << QString("今");
    // On Yes, both the items and the last item come from the auto-save, whose last item is written
    // as 前の最後.
    QTest::newRow("window titles, restored")
        << Kind::Job << QStringList{"前1", "前2"} << jobQuestion << int(Dialogs::Answer::Yes)
        << QStringList{"前1", "前2"} << QString("前の最後");
    QTest::newRow("used files, restored")
        << Kind::UseFail << QStringList{"08:00:00   前.odt"} << useFailQuestion
        << int(Dialogs::Answer::Yes) << QStringList{"08:00:00   前.odt"} << QString("前の最後");
    QTest::newRow("used files, never auto-saved")
        << Kind::UseFail << QStringList{} << noAutoSave << int(Dialogs::Answer::Ok)
        << QStringList{"今"} << QString("今");
}

void TestFormRecorder::restoreFromAutoSave() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, saved);
    QFETCH(QString, message);
    QFETCH(int, answer);
    QFETCH(QStringList, items);
    QFETCH(QString, last);
    writeWorkingCopy(kind, {"今"}, "今");
    if (!saved.isEmpty())
        writeAutoSave(kind, saved, "前の最後");
    FormRecorder* w = open(kind);

    m_dialogs->expectMessage(message, Dialogs::Answer(answer));
    QTest::mouseClick(w->RestoreButton, Qt::LeftButton);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->messages()[0].text, message);
    if (saved.isEmpty()) {
        QCOMPARE(m_dialogs->messages()[0].icon, Dialogs::Icon::Warning);
    } else {
        QCOMPARE(m_dialogs->messages()[0].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(m_dialogs->messages()[0].defaultAnswer, Dialogs::Answer::No);
    }
    // Recorder, list and panel must agree after the answer. After No, or with no auto-save, they
    // still show the working copy.
    QCOMPARE(m_recorder->list().items(), items);
    QCOMPARE(m_recorder->list().last(), last);
    QCOMPARE(rows(w->List1), items);
    QCOMPARE(w->Panel->CountLabel->text(), countCaption(kind) + QString::number(items.size()));
    QCOMPARE(w->Panel->LastLabel->text(), last);
}

void TestFormRecorder::switches_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("tips"); // on, off

    QTest::newRow("window titles, recording")
        << Kind::Job << "record"
        << "Settings/KIDOU_Job_RecordFlag" << QStringList{"記録中", "記録を中断しました"};
    QTest::newRow("window titles, saving")
        << Kind::Job << "save"
        << "Settings/KIDOU_Job_SaveFlag" << QStringList{"保存します", "保存しません"};
    QTest::newRow("used files, recording")
        << Kind::UseFail << "record"
        << "Settings/KIDOU_UseFail_RecordFlag" << QStringList{"記録中", "記録を中断しました"};
    QTest::newRow("used files, saving")
        << Kind::UseFail << "save"
        << "Settings/KIDOU_UseFail_SaveFlag" << QStringList{"保存します", "保存しません"};
}

void TestFormRecorder::switches() {
    QFETCH(Kind, kind);
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QStringList, tips);
    FormRecorder* w = open(kind);
    PictureButton* toggle = this->key(button);
    QLabel* word = button == QLatin1String("record") ? w->SettingsColumn->RecordingWord
                                                     : w->SettingsColumn->SaveWord;
    // Recording lives in the recorder and saving in the window, so this reads whichever one
    // belongs to the row's button.
    const auto on = [&] {
        return button == QLatin1String("record") ? m_recorder->recording() : w->saving();
    };

    // Both switches start on, so the first click turns the switch off and writes "1", and the
    // second turns it on again and writes "0". The store keeps the inverse of the switch. After
    // each click, the word's colour and the tip text must follow the new state.
    for (const bool expectOn : {false, true}) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(get(key), expectOn ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(on(), expectOn);
        QCOMPARE(textColour(word), expectOn ? kRed : kDarkGrey);
        enter(toggle);
        w->Tips->show();
        QCOMPARE(w->Tips->label()->text(), tips[expectOn ? 0 : 1]);
        w->hideTips();
    }
}

void TestFormRecorder::recorderStoppingItselfShows() {
    // The used-file recorder stops by itself at its warning size; the
    // window shows it as if the user had switched it off.
    FormRecorder* w = open(Kind::UseFail);
    m_recorder->setRecording(false);
    QCOMPARE(textColour(w->SettingsColumn->RecordingWord), kDarkGrey);
    enter(w->RecordButton);
    w->Tips->show();
    // The tip follows the recorder's state even when the recorder changed itself rather than being
    // clicked.
    QCOMPARE(w->Tips->label()->text(), QStringLiteral("記録を中断しました"));
}

void TestFormRecorder::closing_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("items");
    // Here "not asked" means no answer is queued.
    QTest::addColumn<int>("answer"); // -1: not asked
    QTest::addColumn<bool>("unload");

    const int notAsked = -1;
    // While recording, closing only hides the window and never asks, whatever the count.
    QTest::newRow("recording, many items: hides") << Kind::Job << true << 300 << notAsked << false;
    // When not recording, the question starts at 300 items: 299 unloads without asking.
    QTest::newRow("not recording, 299 items: unloads")
        << Kind::UseFail << false << 299 << notAsked << true;
    QTest::newRow("not recording, 300 items, yes: unloads")
        << Kind::Job << false << 300 << int(Dialogs::Answer::Yes) << true;
    QTest::newRow("not recording, 300 items, no: stays")
        << Kind::UseFail << false << 300 << int(Dialogs::Answer::No) << false;
}

void TestFormRecorder::closing() {
    QFETCH(Kind, kind);
    QFETCH(bool, recording);
    QFETCH(int, items);
    QFETCH(int, answer);
    QFETCH(bool, unload);
    // list.last() needs at least one item, so every row has one or more.
    QStringList list;
    for (int i = 0; i < items; ++i)
        list << QStringLiteral("項目%1").arg(i);
    writeWorkingCopy(kind, list, list.last());
    // RecordFlag "0" means recording and "1" means stopped.
    put({{QStringLiteral("Settings/KIDOU_%1_RecordFlag").arg(prefix(kind)),
          recording ? "0" : "1"}});
    FormRecorder* w = open(kind);
    // The position (100,50) in pixels must be stored as Top 750 and Left 1500 twips, whichever way
    // the close goes.
    w->move(100, 50);
    QSignalSpy unloading(w, &FormRecorder::unloadRequested);

    if (answer >= 0)
        m_dialogs->expectMessage(
            QStringLiteral("項目数が３００以上記録されていますが、記録を中断した状態で閉じた場合、"
                           "次に開いた時３００項目までした記録されていません。よろしいですか？"),
            Dialogs::Answer(answer));
    QTest::mouseClick(w->CloseButton, Qt::LeftButton);
    // unloadRequested is emitted only on an unload. The window stays visible only when it was not
    // recording and the question got No.
    QCOMPARE(unloading.size(), unload ? 1 : 0);
    QCOMPARE(w->isVisible(), !recording && !unload);
    // The window never lets go of the recorder itself.
    QCOMPARE(m_recorder->list().size(), items);
    QCOMPARE(m_recorder->recording(), recording);
    QCOMPARE(get(QStringLiteral("Settings/KIDOU_%1_Top").arg(prefix(kind))), QStringLiteral("750"));
    QCOMPARE(get(QStringLiteral("Settings/KIDOU_%1_Left").arg(prefix(kind))),
             QStringLiteral("1500"));
}

// The working list holds a, b, c and saved slot 2 holds p, q. Ticks are row indices in the shown
// list. Each copied item ends in CRLF, the last one included.
void TestFormRecorder::copying_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("run");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("all of the current list") << Kind::Job << 0 << QList<int>{1} << "copy all"
                                             << "a\r\nb\r\nc\r\n";
    QTest::newRow("all of a saved run") << Kind::UseFail << 2 << QList<int>{} << "copy all"
                                        << "p\r\nq\r\n";
    QTest::newRow("the ticked items of the current list")
        << Kind::UseFail << 0 << QList<int>{0, 2} << "copy ticked"
        << "a\r\nc\r\n";
    QTest::newRow("the ticked items of a saved run")
        << Kind::Job << 2 << QList<int>{1} << "copy ticked"
        << "q\r\n";
    // With nothing ticked, a message is shown and the clipboard keeps the text set before.
    QTest::newRow("nothing ticked: nothing copied")
        << Kind::Job << 0 << QList<int>{} << "copy ticked"
        << "before";
}

void TestFormRecorder::copying() {
    QFETCH(Kind, kind);
    QFETCH(int, run);
    QFETCH(QList<int>, ticks);
    QFETCH(QString, button);
    QFETCH(QString, clipboard);
    writeWorkingCopy(kind, {"a", "b", "c"}, "c");
    writeSavedRun(kind, 2, {"p", "q"}, kSavedStart, kSavedEnd);
    FormRecorder* w = open(kind);
    // Seeds the clipboard so that the nothing-ticked row can show it was left alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(w->Tab[run], Qt::LeftButton);
    QListWidget* list = run == 0 ? w->List1 : w->List2;
    for (int row : ticks)
        tick(list, row);

    if (clipboard == QLatin1String("before"))
        m_dialogs->expectMessage(QStringLiteral("何も選択されていませんでした"),
                                 Dialogs::Answer::Ok);
    // The copies come at the press.
    QTest::mousePress(key(button), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Once the press has acted, the key must not be left in its pressed state.
    QVERIFY(!key(button)->isDown());
    QTest::mouseRelease(key(button), Qt::LeftButton);
    // Copying leaves the ticks where they were.
    QCOMPARE(ticked(list), ticks);
}

// The working list holds a to d and saved slot 2 holds p, q, r. left is the rows expected in the
// shown list after the answer.
void TestFormRecorder::deleting_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("run");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");

    const QString all = QStringLiteral("すべて削除してよろしいですか？");
    const QString some = QStringLiteral("選択された項目を削除してよろしいですか？");
    const QString none = QStringLiteral("何も選択されていません!!");
    const int yes = int(Dialogs::Answer::Yes);
    const int no = int(Dialogs::Answer::No);
    const int ok = int(Dialogs::Answer::Ok);
    QTest::newRow("all of the current list")
        << Kind::Job << 0 << QList<int>{} << "delete all" << all << yes << QStringList{};
    QTest::newRow("all of the current list, refused")
        << Kind::UseFail << 0 << QList<int>{1} << "delete all" << all << no
        << QStringList{"a", "b", "c", "d"};
    QTest::newRow("all of a saved run")
        << Kind::UseFail << 2 << QList<int>{} << "delete all" << all << yes << QStringList{};
    QTest::newRow("the ticked items of the current list")
        << Kind::Job << 0 << QList<int>{1, 3} << "delete ticked" << some << yes
        << QStringList{"a", "c"};
    QTest::newRow("the ticked items of a saved run")
        << Kind::UseFail << 2 << QList<int>{0, 2} << "delete ticked" << some << yes
        << QStringList{"q"};
    QTest::newRow("the ticked items of a saved run, refused")
        << Kind::Job << 2 << QList<int>{0} << "delete ticked" << some << no
        << QStringList{"p", "q", "r"};
    // Deleting ticked items with none ticked only informs the user, with an OK answer.
    QTest::newRow("nothing ticked") << Kind::Job << 0 << QList<int>{} << "delete ticked" << none
                                    << ok << QStringList{"a", "b", "c", "d"};
}

void TestFormRecorder::deleting() {
    QFETCH(Kind, kind);
    QFETCH(int, run);
    QFETCH(QList<int>, ticks);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    writeWorkingCopy(kind, {"a", "b", "c", "d"}, "d");
    writeSavedRun(kind, 2, {"p", "q", "r"}, kSavedStart, kSavedEnd);
    FormRecorder* w = open(kind);
    QTest::mouseClick(w->Tab[run], Qt::LeftButton);
    QListWidget* list = run == 0 ? w->List1 : w->List2;
    for (int row : ticks)
        tick(list, row);

    // Every row answers exactly one dialog, whether a question or a notice.
    m_dialogs->expectMessage(message, Dialogs::Answer(answer));
    QTest::mouseClick(key(button), Qt::LeftButton);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->messages()[0].text, message);
    QCOMPARE(rows(list), left);
    const RecorderRecords::SavedRun saved = m_recorder->records().savedRun(2);
    // The saved run's times stay whatever goes.
    QCOMPARE(saved.start, kSavedStart);
    QCOMPARE(saved.end, kSavedEnd);
    if (run == 0) {
        QCOMPARE(m_recorder->list().items(), left);
        QCOMPARE(w->Panel->CountLabel->text(), countCaption(kind) + QString::number(left.size()));
        // The last item stays d while any item remains, even when d itself was deleted, as in the
        // a, c row. It empties only with the list.
        QCOMPARE(m_recorder->list().last(), left.isEmpty() ? QString() : QStringLiteral("d"));
        QCOMPARE(w->Panel->LastLabel->text(), m_recorder->list().last());
        QCOMPARE(saved.items, (QStringList{"p", "q", "r"}));
    } else {
        // Written back at once, all 300 keys.
        QCOMPARE(saved.items, left);
        // The key just past the remaining items must read empty. For example, after deleting rows
        // 0 and 2 of p, q, r, only q is left and key 1 of slot 2 reads empty.
        QCOMPARE(get(prefix(kind) + QStringLiteral("_2/") + QString::number(left.size())),
                 QString());
        QCOMPARE(w->Panel->HistoryCount->text(), QString::number(left.size()));
        QCOMPARE(m_recorder->list().items(), (QStringList{"a", "b", "c", "d"}));
    }
}

void TestFormRecorder::reactionTime_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("window titles") << Kind::Job;
    QTest::newRow("used files") << Kind::UseFail;
}

void TestFormRecorder::reactionTime() {
    QFETCH(Kind, kind);
    FormRecorder* w = open(kind);
    const QString key = QStringLiteral("Settings/%1_TimerInterval").arg(prefix(kind));
    // Setting the bar writes the label, the recorder's interval and the store together.
    w->SettingsColumn->HScroll1->setValue(12);
    QCOMPARE(w->SettingsColumn->IntervalLabel->text(), QStringLiteral("12"));
    QCOMPARE(m_recorder->intervalSeconds(), 12);
    QCOMPARE(get(key), QStringLiteral("12"));
    // The large step is five seconds, and the bar ends at a minute.
    w->SettingsColumn->HScroll1->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(get(key), QStringLiteral("17"));
    // The slider clamps values outside its range: 90 becomes the 60 maximum, and 0 later becomes
    // the 1 minimum.
    w->SettingsColumn->HScroll1->setValue(90);
    QCOMPARE(get(key), QStringLiteral("60"));
    QCOMPARE(w->SettingsColumn->IntervalLabel->text(), QStringLiteral("60"));
    w->SettingsColumn->HScroll1->setValue(0);
    QCOMPARE(get(key), QStringLiteral("1"));
}

// A chosen colour applies to both lists. The cancelled row expects nothing written and the
// defaults kept.
void TestFormRecorder::listColours_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("chosen"); // invalid: cancelled
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<QColor>("fore");

    QTest::newRow("window titles, background")
        << Kind::Job << "back" << kNavy << "Settings/KIDOU_Job_BackColor"
        << "8388608" << kNavy << kDefaultFore;
    QTest::newRow("used files, text")
        << Kind::UseFail << "fore" << kYellow << "Settings/KIDOU_UseFail_ForeColor"
        << "65535" << QColor(Qt::black) << kYellow;
    QTest::newRow("cancelled") << Kind::Job << "fore" << QColor() << "Settings/KIDOU_Job_ForeColor"
                               << "<absent>" << QColor(Qt::black) << kDefaultFore;
}

void TestFormRecorder::listColours() {
    QFETCH(Kind, kind);
    QFETCH(QString, button);
    QFETCH(QColor, chosen);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QColor, back);
    QFETCH(QColor, fore);
    FormRecorder* w = open(kind);
    m_dialogs->expectColour(chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt);
    // The dialog comes at the press.
    QTest::mousePress(this->key(button), Qt::LeftButton);
    // The queued colour must already have been taken after the press alone, before any release.
    QVERIFY(m_dialogs->allAnswered());
    QTest::mouseRelease(this->key(button), Qt::LeftButton);
    QCOMPARE(get(key), stored);
    QCOMPARE(w->listBack(), back);
    QCOMPARE(w->listFore(), fore);
    for (QListWidget* list : {w->List1, w->List2}) {
        QCOMPARE(list->palette().color(QPalette::Base), back);
        QCOMPARE(list->palette().color(QPalette::Text), fore);
    }
}

void TestFormRecorder::tickAppendsRows() {
    using Window = WindowSystem::Window;
    m_windowSystem.setWindows({Window{1, "エディタ", 0, true, "editor", "Editor"}});
    FormRecorder* w = open(Kind::Job);
    // m_recorder->tick() records the windows set on m_windowSystem; here the single editor window
    // becomes one row.
    m_recorder->tick();
    QCOMPARE(rows(w->List1), QStringList{"エディタ"});
    tick(w->List1, 0);
    QListWidgetItem* first = w->List1->item(0);

    // Ticks only add rows: the rows there stay as they are, ticks and all.
    m_windowSystem.setWindows({Window{1, "エディタ", 0, true, "editor", "Editor"},
                               Window{2, "メール", 0, true, "mail", "Mail"}});
    m_recorder->tick();
    QCOMPARE(rows(w->List1), (QStringList{"エディタ", "メール"}));
    // It is the same item object, so the row was not rebuilt and keeps its tick.
    QCOMPARE(w->List1->item(0), first);
    QCOMPARE(ticked(w->List1), QList<int>{0});
    QCOMPARE(w->Panel->CountLabel->text(), kCountJob + QStringLiteral("2"));
    QCOMPARE(w->Panel->LastLabel->text(), QStringLiteral("メール"));

    // Recording goes on behind a saved run's tab.
    QTest::mouseClick(w->Tab[1], Qt::LeftButton);
    // Recording continues into List1 while tab 1 shows; slot 1's count stays 0 because nothing was
    // saved there.
    m_windowSystem.setWindows({Window{3, "端末", 0, true, "term", "Term"}});
    m_recorder->tick();
    QCOMPARE(rows(w->List1), (QStringList{"エディタ", "メール", "端末"}));
    QCOMPARE(w->Panel->HistoryCount->text(), QStringLiteral("0"));
    QTest::mouseClick(w->Tab[0], Qt::LeftButton);
    QCOMPARE(w->Panel->CountLabel->text(), kCountJob + QStringLiteral("3"));
    QCOMPARE(ticked(w->List1), QList<int>{0});
}

void TestFormRecorder::listFollowsOtherChanges() {
    writeWorkingCopy(Kind::Job, {"a", "b"}, "b");
    FormRecorder* w = open(Kind::Job);
    tick(w->List1, 1);
    // A list replaced by one a single item longer is no tick: every row is
    // new.
    m_recorder->replace({"x", "y", "z"}, "z");
    QCOMPARE(rows(w->List1), (QStringList{"x", "y", "z"}));
    QCOMPARE(ticked(w->List1), QList<int>{});
    QCOMPARE(w->Panel->CountLabel->text(), kCountJob + QStringLiteral("3"));
    // Emptied by another part (every record deleted).
    m_recorder->clear();
    QCOMPARE(rows(w->List1), QStringList{});
    QCOMPARE(w->Panel->CountLabel->text(), kCountJob + QStringLiteral("0"));
    // With the list empty, the last item shows blank.
    QCOMPARE(w->Panel->LastLabel->text(), QString());
}

void TestFormRecorder::tips_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("offset"); // twips from the key's top-left corner

    // Most keys put the tip 200 twips above their top-left corner, and the second row of keys 600
    // twips below it. The restore tip also moves left, by 1200 or 1400 twips depending on the
    // recorder.
    const QPoint top(0, -200);
    const QPoint second(0, 600);
    QTest::newRow("restore, window titles")
        << Kind::Job << "restore"
        << "今回の稼動内容を [自動保存ファイル] に書き換えます" << QPoint(-1200, -200);
    QTest::newRow("restore, used files")
        << Kind::UseFail << "restore"
        << "今回の使用ファイルを [自動保存ファイル] に書き換えます" << QPoint(-1400, -200);
    QTest::newRow("record") << Kind::Job << "record"
                            << "記録中" << top;
    QTest::newRow("save") << Kind::UseFail << "save"
                          << "保存します" << top;
    QTest::newRow("file") << Kind::Job << "file"
                          << "ファイルを開く" << top;
    QTest::newRow("help") << Kind::UseFail << "help"
                          << "ヘルプ" << top;
    QTest::newRow("close") << Kind::Job << "close"
                           << "閉じる" << top;
    QTest::newRow("copy all") << Kind::UseFail << "copy all"
                              << "すべてコピー" << second;
    QTest::newRow("copy ticked") << Kind::Job << "copy ticked"
                                 << "選択項目をコピー" << second;
    QTest::newRow("delete all") << Kind::UseFail << "delete all"
                                << "すべて削除" << second;
    QTest::newRow("delete ticked") << Kind::Job << "delete ticked"
                                   << "選択項目を削除" << second;
    QTest::newRow("background") << Kind::UseFail << "back"
                                << "背景の色" << second;
    QTest::newRow("text") << Kind::Job << "fore"
                          << "文字の色" << second;
}

void TestFormRecorder::tips() {
    QFETCH(Kind, kind);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QPoint, offset);
    FormRecorder* w = open(kind);
    PictureButton* target = key(button);
    enter(target);
    // enter only starts a 1000 ms timer; show is called directly instead of waiting for it.
    QVERIFY(w->Tips->timer().isActive());
    QCOMPARE(w->Tips->timer().interval(), 1000);
    w->Tips->show();
    QVERIFY(w->Tips->label()->isVisible());
    QCOMPARE(w->Tips->label()->text(), text);
    QCOMPARE(w->Tips->label()->pos(), target->mapToGlobal(twips::point(offset)));
    // Over the lists the tip goes.
    enter(w->List1);
    // Leaving for the list hides the tip and also stops a pending timer.
    QVERIFY(!w->Tips->label()->isVisible());
    QVERIFY(!w->Tips->timer().isActive());
}

void TestFormRecorder::autoSavePreview_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("text");

    // The preview is the heading, a blank line, then each item followed by a newline; without an
    // auto-save, a single sentence replaces it.
    QTest::newRow("window titles, never auto-saved")
        << Kind::Job << QStringList{} << "[自動保存ファイル]は作られていません。";
    QTest::newRow("used files") << Kind::UseFail
                                << QStringList{"09:05:00   a.odt", "09:06:00   b.odt"}
                                << "[自動保存ファイル]\n\n09:05:00   a.odt\n09:06:00   b.odt\n";
}

void TestFormRecorder::autoSavePreview() {
    QFETCH(Kind, kind);
    QFETCH(QStringList, saved);
    QFETCH(QString, text);
    if (!saved.isEmpty())
        writeAutoSave(kind, saved, saved.last());
    FormRecorder* w = open(kind);

    // Entering the restore key starts a 1000 ms preview timer; showPreview is called in its place.
    enter(w->RestoreButton);
    QVERIFY(w->PreviewTimer.isActive());
    QCOMPARE(w->PreviewTimer.interval(), 1000);
    w->showPreview();
    QVERIFY(w->PreviewBox->isVisible());
    QVERIFY(w->PreviewBox->isReadOnly());
    QCOMPARE(w->PreviewBox->toPlainText(), text);
    // The preview box uses the resident window's colours, not the lists'.
    QCOMPARE(w->PreviewBox->palette().color(QPalette::Base), kResidentBack);
    QCOMPARE(w->PreviewBox->palette().color(QPalette::Text), kResidentText);
    // Read again on every tick.
    writeAutoSave(kind, {"新"}, "新");
    w->showPreview();
    QCOMPARE(w->PreviewBox->toPlainText(), QStringLiteral("[自動保存ファイル]\n\n新\n"));
    // On the way to the box over other keys only the timer stops; the box
    // itself keeps it; over the lists it goes.
    enter(w->CopyAllButton);
    QVERIFY(!w->PreviewTimer.isActive());
    QVERIFY(w->PreviewBox->isVisible());
    enter(w->PreviewBox);
    QVERIFY(w->PreviewBox->isVisible());
    enter(w->List1);
    QVERIFY(!w->PreviewBox->isVisible());
}

void TestFormRecorder::helpAndFileMenu_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("topic");
    QTest::newRow("window titles") << Kind::Job << 29;
    QTest::newRow("used files") << Kind::UseFail << 36;
}

void TestFormRecorder::helpAndFileMenu() {
    QFETCH(Kind, kind);
    QFETCH(int, topic);
    FormRecorder* w = open(kind);
    // The help button is looked up by object name among the window's children.
    auto* help = w->findChild<QAbstractButton*>(helpButtonName());
    QVERIFY(help);
    QTest::mouseClick(help, Qt::LeftButton);
    // Each recorder opens its own help topic number, and exactly once per click.
    QCOMPARE(m_help.shown, QList<int>{topic});
    m_help.close();
    QTest::mouseClick(w->FileButton, Qt::LeftButton);
    // The file key opens m_fileMenu; it is hidden again so nothing stays open.
    QVERIFY(m_fileMenu.isVisible());
    m_fileMenu.hide();
}

void TestFormRecorder::panelInResidentColours() {
    FormRecorder* w = open(Kind::UseFail);
    QCOMPARE(w->Panel->palette().color(QPalette::Window), kResidentBack);
    QCOMPARE(textColour(w->Panel->StartLabel), kResidentText);
    // The resident window changed its colours while this one was hidden.
    w->hide();
    m_residentColours = {kYellow, QColor(Qt::black)};
    // Showing again reads the resident colours afresh: the pair's first colour goes to the labels'
    // text and the second to the panel background.
    w->show();
    QCOMPARE(w->Panel->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(textColour(w->Panel->CountLabel), kYellow);
}

QTEST_MAIN(TestFormRecorder)
#include "tst_formrecorder.moc"
