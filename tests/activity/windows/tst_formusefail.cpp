#include "FormUseFail.h"
#include "RecorderPanel.h"
#include "RecorderSettings.h"
#include "RecorderWindowTest.h"
#include "UsedFileSource.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

using namespace zentalo;
using namespace zentalo::test;

Q_DECLARE_METATYPE(zentalo::RecentDocuments::State)

namespace {

const QString kMissing = QStringLiteral("最近使ったファイルの一覧（recently-used.xbel）が見つから"
                                        "ないため、使用ファイルは記録されません。");
const QString kUnreadable =
    QStringLiteral("最近使ったファイルの一覧（recently-used.xbel）を読み取れません。");

} // namespace

// The window of the used files: its one option, no deletions of a kind, and
// its note on the desktop's recently-used list.
class TestFormUseFail : public QObject, protected RecorderWindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpRecorderTest(); }
    void cleanup() { tearDownRecorderTest(); }

    void optionBox();
    void keys();
    void listNote_data();
    void listNote();
    void noteFollowsTheList();
};

void TestFormUseFail::optionBox() {
    put({{"Settings/KIDOU_UseFail_Check1Value", "1"}});
    FormRecorder* w = open(Kind::UseFail);
    QCOMPARE(w->SettingsColumn->OptionBoxes.size(), 1);
    QCOMPARE(w->SettingsColumn->OptionLabels[0]->text(),
             QStringLiteral("既に書き込まれているファイルは書き込まない"));
    QVERIFY(w->SettingsColumn->OptionBoxes[0]->isChecked());
    QTest::mouseClick(w->SettingsColumn->OptionBoxes[0], Qt::LeftButton);
    QCOMPARE(get("Settings/KIDOU_UseFail_Check1Value"), QStringLiteral("0"));
    QVERIFY(!m_recorder->option(UsedFileSource::RecordOnce));
    // The label moves the window; the box stays as it is.
    QTest::mouseClick(w->SettingsColumn->OptionLabels[0], Qt::LeftButton);
    QVERIFY(!w->SettingsColumn->OptionBoxes[0]->isChecked());
    QTest::mouseClick(w->SettingsColumn->OptionBoxes[0], Qt::LeftButton);
    QCOMPARE(get("Settings/KIDOU_UseFail_Check1Value"), QStringLiteral("1"));
    QVERIFY(m_recorder->option(UsedFileSource::RecordOnce));
}

void TestFormUseFail::keys() {
    FormRecorder* w = open(Kind::UseFail);
    QVERIFY(w->CategoryButtons.isEmpty());
    // The colour keys keep their place at the right end.
    QVERIFY(w->DeleteTickedButton->geometry().right() < w->BackColourButton->geometry().left());
}

void TestFormUseFail::listNote_data() {
    QTest::addColumn<RecentDocuments::State>("state");
    QTest::addColumn<QString>("note");
    QTest::newRow("read") << RecentDocuments::State::Read << QString();
    QTest::newRow("missing") << RecentDocuments::State::Missing << kMissing;
    QTest::newRow("unreadable") << RecentDocuments::State::Unreadable << kUnreadable;
}

void TestFormUseFail::listNote() {
    QFETCH(RecentDocuments::State, state);
    QFETCH(QString, note);
    m_recentDocuments.setState(state);
    FormRecorder* w = open(Kind::UseFail);
    QCOMPARE(w->Panel->NoticeLabel->isVisible(), !note.isEmpty());
    QCOMPARE(w->Panel->NoticeLabel->text(), note);
}

void TestFormUseFail::noteFollowsTheList() {
    m_recentDocuments.setState(RecentDocuments::State::Missing);
    FormRecorder* w = open(Kind::UseFail);
    QCOMPARE(w->Panel->NoticeLabel->text(), kMissing);

    // The desktop made its list and a document was opened: the first item
    // takes the note away.
    m_clock->advance(2000);
    m_recentDocuments.setDocuments(
        {{"/home/u/報告書.odt", m_clock->now().addSecs(-1).toUTC(), QDateTime()}});
    m_recorder->tick();
    QCOMPARE(rows(w->List1).size(), 1);
    QVERIFY(!w->Panel->NoticeLabel->isVisible());

    // Broken while the window was hidden: shown again, it says so.
    w->hide();
    m_recentDocuments.setState(RecentDocuments::State::Unreadable);
    w->show();
    QCOMPARE(w->Panel->NoticeLabel->text(), kUnreadable);
    QVERIFY(w->Panel->NoticeLabel->isVisible());
}

QTEST_MAIN(TestFormUseFail)
#include "tst_formusefail.moc"
