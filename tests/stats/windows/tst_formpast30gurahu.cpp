/*
 * Tests the window that graphs the last runs through StatsModule. The test host and store stand in
 * for the window's surroundings. Tests write the run history into the PastDate section with
 * writeHistory and open the graph with a menu command through the host. They then send mouse
 * events in twips converted to pixels, check look(), the store and the dialog log, and read the
 * history back with storedSlots. Any edit the window makes replaces the window, so tests fetch it
 * again from m_module->past35Graph() after each change. init must run before each test, because
 * the module, resident colours and shared delete menu are set up there.
 */
#include "ButtonTips.h"
#include "FormPast30Gurahu.h"
#include "FormVirirArovoDate.h"
#include "PictureButton.h"
#include "RunHistory.h"
#include "SettingsStore.h"
#include "StatsModule.h"
#include "TwipsPlot.h"
#include "WindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QtTest>

using namespace zentalo;

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kPastDate = QStringLiteral("PastDate");
// Asked before a slot is cleared in place: a left press, or a right press on the last slot.
const QString kClear = QStringLiteral("このデータを削除しますか？");
// Asked before a slot is removed and the older slots move up one: a right press on any slot but
// the last.
const QString kRemove = QStringLiteral("このデータを削除して、後ろのデータを前に詰めますか？");
const QString kAlreadyEmpty =
    QStringLiteral("すでにデータは削除されているか、作成されていません。");
// The two faces the slot numbers alternate between while the window is selecting slots to delete.
const QColor kYellow(255, 255, 0);
const QColor kLightGrey(192, 192, 192);

// Run j of the test history lasts j × 45 minutes, so that slots can be told
// apart and the oldest ones run past every scale; every value is exact in
// the store's decimal text.
RunEntry testRun(int j) {
    // 0.03125 days is 45 minutes, so run 7 lasts 5 h 15 min and run 35 lasts 26 h 15 min, longer
    // than the 24-hour top level. Each start is a distinct day number plus a quarter day.
    const double days = j * 0.03125;
    const double start = 37400 + j + 0.25;
    return {days, start, start + days};
}

// Which run of the test history each slot holds: 0 for an empty slot.
using Slots = QList<int>;

// Slot k holds run k, for every slot of the history.
Slots original() {
    Slots s;
    for (int j = 1; j <= RunHistory::kRuns; ++j)
        s << j;
    return s;
}

// Empties slot k (numbered from 1) without moving the others.
Slots without(Slots s, int k) {
    s[k - 1] = 0;
    return s;
}

// Removes slot k and appends an empty slot. For example, closedUp(original(), 34) ends …, 33, 35,
// 0.
Slots closedUp(Slots s, int k) {
    s.removeAt(k - 1);
    s << 0;
    return s;
}

// Slot k's number is 210 twips wide and starts at x 630 + (k − 1) × 210. Adding 112 gives its
// middle; for k = 18 that is 4312 twips, about pixel 287.
QPointF numberMiddle(int k) {
    return {630 + (k - 1) * 210 + 112.0, 5570};
}

QPoint pxOf(QPointF twips) {
    // Twips to plot pixels at 15 per pixel, rounded to the nearest pixel.
    return (twips / 15).toPoint();
}

} // namespace

// The graph window of the last 35 runs: what it shows as the pointer moves,
// its colours and level kept in the settings, and the history edited from
// it, reopened at its saved level after each change.
class TestFormPast30Gurahu : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensAtTheSavedLook();
    void levelButtons();
    void hoverShowsTheRunUnderThePointer();
    void colourButtons_data();
    void colourButtons();
    void keysWrittenOnClose();
    void toolTips_data();
    void toolTips();
    void editing_data();
    void editing();
    void deleteAll();
    void selectionMode();
    void historyChangesReachTheOpenWindows();
    void unreadableValues();
    void screenshots();

private:
    void writeHistory(const Slots& runs);
    Slots storedSlots() const;
    FormPast30Gurahu* openGraph();
    void moveTo(FormPast30Gurahu* w, QPointF twips);
    void grab(const QImage& image, const QString& name);

    // Owns the module under test; it is reset in cleanup before the services are torn down.
    std::unique_ptr<StatsModule> m_module;
    QWidget m_resident;
    // Read through the callback on each request, so a test can change these colours while a window
    // is open.
    ModuleHost::ResidentColours m_residentColours;
    // Registered as the host's shared delete menu, so that the delete button's popup can be
    // checked.
    QMenu m_deleteMenu;
};

void TestFormPast30Gurahu::init() {
    setUpServices();
    // The module reaches the store and dialogs only through the services and host created here.
    m_module = std::make_unique<StatsModule>(*m_services, *m_host);
    // The resident window's time text and panel, in colours of their own.
    m_residentColours = {QColor(0, 255, 0), QColor(0, 0, 128)};
    // The callback reads the member each time rather than a copy, which the hover test depends on
    // when it changes the text colour.
    m_host->setResidentColours([this] { return m_residentColours; });
    m_host->setResidentWindow(&m_resident);
    m_host->setMenu(ModuleHost::SharedMenu::Past35Delete, &m_deleteMenu);
}

void TestFormPast30Gurahu::cleanup() {
    m_module.reset();
    // Closed and replaced windows are deleted later; flushing the deferred deletes destroys them
    // before the dialog check and teardown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

void TestFormPast30Gurahu::writeHistory(const Slots& runs) {
    // All slots are written in one transaction and committed together at the end.
    SettingsStore::Transaction tx(*m_store);
    for (int k = 1; k <= runs.size(); ++k) {
        // An empty slot (0) gets a default RunEntry, so all three keys exist for every slot
        // written.
        const RunEntry run = runs[k - 1] ? testRun(runs[k - 1]) : RunEntry{};
        m_store->writeDouble(kPastDate, QStringLiteral("Past%1").arg(k), run.duration);
        m_store->writeDouble(kPastDate, QStringLiteral("Past_KidouTime%1").arg(k), run.start);
        m_store->writeDouble(kPastDate, QStringLiteral("Past_KidouEndTime%1").arg(k), run.end);
    }
    tx.commit();
}

Slots TestFormPast30Gurahu::storedSlots() const {
    const RunHistory::Snapshot history = RunHistory::read(*m_store);
    Slots s;
    for (const RunEntry& run : history.entries) {
        int which = 0;
        // Compares against every test run; the loop is skipped for an empty entry.
        for (int j = 1; j <= RunHistory::kRuns && !run.isEmpty(); ++j)
            if (testRun(j) == run)
                which = j;
        // An empty entry gives 0, a known run gives its number, and any other entry gives -1, so
        // an unexpected value fails the comparison.
        s << (run.isEmpty() ? 0 : which ? which : -1);
    }
    return s;
}

FormPast30Gurahu* TestFormPast30Gurahu::openGraph() {
    // Opens the window the way the menu does; the module keeps it and hands it back.
    m_host->run(MenuCommand::Past35Graph);
    FormPast30Gurahu* w = m_module->past35Graph();
    // Returns nullptr when the window never appears, so the caller's QVERIFY(w) fails.
    if (w && !QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

// Sends the move straight to the plot, without moving the real cursor, so the result does not
// depend on where the cursor is.
void TestFormPast30Gurahu::moveTo(FormPast30Gurahu* w, QPointF twips) {
    const QPoint pos = pxOf(twips);
    QMouseEvent move(QEvent::MouseMove, pos, w->Picture1->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->Picture1, &move);
}

void TestFormPast30Gurahu::grab(const QImage& image, const QString& name) {
    // Saves only when the folder variable is set and the folder can be made; without it the calls
    // do nothing and the test still runs.
    const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        QVERIFY(image.save(dir + QLatin1Char('/') + name));
}

void TestFormPast30Gurahu::opensAtTheSavedLook() {
    writeHistory(original());
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_Lebel"), QStringLiteral("4"));
    // 1500 and 750 twips open the window at pixel (100, 50).
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_Left"), QStringLiteral("1500"));
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_Top"), QStringLiteral("750"));
    // 8388608 is 128 × 65536: blue 128 with red in the low byte, so the background is (0, 0, 128).
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_BackColor"),
                   QStringLiteral("8388608"));
    // An empty bar colour falls back to (0, 192, 192).
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_BouColor"), QString());
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    QCOMPARE(w->size(), QSize(600, 400));
    QCOMPARE(w->pos(), QPoint(100, 50));
    QCOMPARE(w->level(), 4);
    QCOMPARE(w->look().back, QColor(0, 0, 128));
    QCOMPARE(w->look().bar, QColor(0, 192, 192));
    // Slot indexes in runs start at 0, so index 6 holds run 7.
    QCOMPARE(w->look().runs[6], testRun(7));
    // details 0 means no run's details are shown.
    QCOMPARE(w->look().details, 0);
    QVERIFY(!w->selecting());
    // At opening, bars past the level's maximum are drawn red.
    QVERIFY(w->look().cutBarsRed);
    // The plot is a part of the window, below every button.
    for (QWidget* button :
         {static_cast<QWidget*>(w->LevelButton[0]), static_cast<QWidget*>(w->CloseButton)})
        QVERIFY(!w->Picture1->geometry().intersects(button->geometry()));
}

void TestFormPast30Gurahu::levelButtons() {
    writeHistory(original());
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    QCOMPARE(w->level(), 1);
    // The selected key looks selected, and the mark follows the level.
    auto picture = [&](int i) { return w->LevelButton[i]->grab().toImage(); };
    const QImage first = picture(0);
    const QImage third = picture(2);
    QTest::mouseClick(w->LevelButton[2], Qt::LeftButton);
    QCOMPARE(w->level(), 3);
    // Both the button left and the button chosen change how they look.
    QVERIFY(picture(0) != first);
    QVERIFY(picture(2) != third);

    // A new bar colour paints the cut bars too; the next drawing marks them
    // red again.
    m_dialogs->expectColour(QColor(10, 20, 30));
    QTest::mousePress(w->BarColourButton, Qt::LeftButton);
    // The new bar colour is applied to every bar, so cut bars lose their red until the next
    // drawing.
    QVERIFY(!w->look().cutBarsRed);
    // LevelButton[4] is level 5; the click redraws the graph and sets cutBarsRed again.
    QTest::mouseClick(w->LevelButton[4], Qt::LeftButton);
    QCOMPARE(w->level(), 5);
    QVERIFY(w->look().cutBarsRed);
    w->close();
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Past35Graph_Lebel")),
             QStringLiteral("5"));
}

void TestFormPast30Gurahu::hoverShowsTheRunUnderThePointer() {
    writeHistory(original());
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    // Slot 1's face at opening, used as the normal face of every number.
    const QColor face = w->look().numberFaces[0];
    // True when slot `lit` alone is red and every other number has the normal face; 0 lights none.
    auto faces = [&](int lit) {
        for (int k = 1; k <= RunHistory::kRuns; ++k) {
            const QColor expected = k == lit ? QColor(255, 0, 0) : face;
            if (w->look().numberFaces[std::size_t(k - 1)] != expected)
                return false;
        }
        return true;
    };

    moveTo(w, numberMiddle(18));
    QCOMPARE(w->look().details, 18);
    QVERIFY(faces(18));
    // The details box takes the resident window's panel and text colours.
    QCOMPARE(w->look().detailBack, QColor(0, 0, 128));
    QCOMPARE(w->look().detailText, QColor(0, 255, 0));

    // Within the same number nothing is done again: a colour the resident
    // window took meanwhile shows only at the next number.
    m_residentColours.text = QColor(255, 255, 255);
    // 60 and 150 twips from the middle are still over number 18, so the move is ignored and the
    // old text colour stays.
    moveTo(w, numberMiddle(18) + QPointF(60, 150));
    QCOMPARE(w->look().detailText, QColor(0, 255, 0));
    moveTo(w, numberMiddle(19));
    QCOMPARE(w->look().details, 19);
    QVERIFY(faces(19));
    // Moving to another number reads the resident colours again and picks up the white text.
    QCOMPARE(w->look().detailText, QColor(255, 255, 255));

    // Into the plot: the details go; back onto the same number: they return.
    moveTo(w, {3000, 3000});
    QCOMPARE(w->look().details, 0);
    QVERIFY(faces(0));
    moveTo(w, numberMiddle(19));
    QCOMPARE(w->look().details, 19);

    // The plate beside the plot counts as the plot.
    const QPoint plate(300, 396);
    QVERIFY(!w->Picture1->geometry().contains(plate));
    QMouseEvent onPlate(QEvent::MouseMove, plate, w->mapToGlobal(plate), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &onPlate);
    QCOMPARE(w->look().details, 0);

    // A left press on the plot, as the window starts to move, hides them too.
    moveTo(w, numberMiddle(3));
    QCOMPARE(w->look().details, 3);
    // Pressing the left button away from the numbers hides the details as the press is handled.
    QTest::mousePress(w->Picture1, Qt::LeftButton, {}, pxOf({3000, 3000}));
    QCOMPARE(w->look().details, 0);
    QVERIFY(faces(0));
    // Releases the button so that no drag state carries over.
    QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, pxOf({3000, 3000}));
}

void TestFormPast30Gurahu::colourButtons_data() {
    QTest::addColumn<bool>("barButton");
    QTest::addColumn<int>("mouseButton");
    // An invalid colour is queued as nullopt, a cancelled dialog.
    QTest::addColumn<QColor>("chosen"); // invalid: cancelled
    QTest::addColumn<QString>("backKey");
    QTest::addColumn<QString>("barKey");
    QTest::addColumn<QColor>("mainGrid");
    QTest::addColumn<QColor>("fineGrid");
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    const QColor blue(0, 0, 255);
    // Right and middle presses open the colour dialog as a left press does.
    QTest::newRow("red plot, right button") << false << int(Qt::RightButton) << red << "255"
                                            << "12632064" << blue << white;
    QTest::newRow("white plot") << false << int(Qt::LeftButton) << white << "16777215"
                                << "12632064" << red << blue;
    // A cancelled background dialog keeps the default, stored as "0".
    QTest::newRow("plot colour cancelled") << false << int(Qt::LeftButton) << QColor() << "0"
                                           << "12632064" << red << white;
    QTest::newRow("bars, middle button")
        << true << int(Qt::MiddleButton) << QColor(10, 20, 30) << "0"
        << "1971210" << red << white;
    QTest::newRow("bar colour cancelled") << true << int(Qt::LeftButton) << QColor() << "0"
                                          << "12632064" << red << white;
}

void TestFormPast30Gurahu::colourButtons() {
    QFETCH(bool, barButton);
    QFETCH(int, mouseButton);
    QFETCH(QColor, chosen);
    QFETCH(QString, backKey);
    QFETCH(QString, barKey);
    QFETCH(QColor, mainGrid);
    QFETCH(QColor, fineGrid);
    writeHistory(original());
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    const RunGraphLook before = w->look();
    PictureButton* button = barButton ? w->BarColourButton : w->BackColourButton;
    // Picture of the colour button before the dialog, since the button shows the current colour.
    const QImage sample = button->grab().toImage();
    m_dialogs->expectColour(chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt);
    QTest::mousePress(button, Qt::MouseButton(mouseButton));
    // The dialog runs inside the press handler; the button must not stay drawn down afterwards.
    QVERIFY(!button->isDown());
    if (!chosen.isValid()) {
        QCOMPARE(w->look().back, before.back);
        QCOMPARE(w->look().bar, before.bar);
        QCOMPARE(w->look().cutBarsRed, true);
        // A cancelled dialog leaves both colours, the red of the cut bars and the button's picture
        // unchanged.
        QCOMPARE(button->grab().toImage(), sample);
    } else {
        QCOMPARE(barButton ? w->look().bar : w->look().back, chosen);
        QVERIFY(button->grab().toImage() != sample);
        // Only a new bar colour paints over the red of the cut bars.
        QCOMPARE(w->look().cutBarsRed, !barButton);
    }
    // The grid colours follow the background, whichever button was pressed.
    QCOMPARE(w->look().mainGrid, mainGrid);
    QCOMPARE(w->look().fineGrid, fineGrid);
    w->close();
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Past35Graph_BackColor")), backKey);
    QCOMPARE(m_store->read(kSettings, QStringLiteral("KIDOU_Past35Graph_BouColor")), barKey);
}

void TestFormPast30Gurahu::keysWrittenOnClose() {
    // A system colour stays one until the user chooses another.
    const QString system = QString::number(qint32(0x80000005));
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_BackColor"), system);
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_BouColor"),
                   QStringLiteral("49344"));
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    QTest::mouseClick(w->LevelButton[1], Qt::LeftButton);
    // 300 and 150 pixels are stored as 4500 and 2250 twips.
    w->move(300, 150);
    QTest::mouseClick(w->CloseButton, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    const QList<QPair<QString, QString>> written{
        {QStringLiteral("KIDOU_Past35Graph_Left"), QStringLiteral("4500")},
        {QStringLiteral("KIDOU_Past35Graph_Top"), QStringLiteral("2250")},
        {QStringLiteral("KIDOU_Past35Graph_Lebel"), QStringLiteral("2")},
        {QStringLiteral("KIDOU_Past35Graph_BackColor"), system},
        {QStringLiteral("KIDOU_Past35Graph_BouColor"), QStringLiteral("49344")}};
    for (const auto& [key, value] : written)
        QCOMPARE(m_store->read(kSettings, key), value);
    // Nothing but the window's own settings: the history was never there
    // and is not made.
    QVERIFY(!m_store->hasSection(kPastDate));
    // Exactly five keys in Settings: the ones listed above and nothing more.
    QCOMPARE(m_store->list(kSettings).size(), written.size());
}

void TestFormPast30Gurahu::toolTips_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    // How far the tip's left edge lies left of the button, in twips. For example, 2940 twips is
    // 196 pixels.
    QTest::addColumn<int>("distance");
    QTest::newRow("level 1") << 0 << " 表示レベル(1)　最大表示 2 時間 " << 2940;
    QTest::newRow("level 3") << 2 << " 表示レベル(3)　最大表示 6 時間 " << 2940;
    QTest::newRow("level 4") << 3 << " 表示レベル(4)　最大表示 12 時間 " << 3030;
    QTest::newRow("level 5") << 4 << " 表示レベル(5)　最大表示 24 時間 " << 3030;
    QTest::newRow("background") << 5 << " グラフの背景色を設定します " << 2580;
    QTest::newRow("bars") << 6 << " グラフの棒の色を設定します " << 2580;
    QTest::newRow("delete") << 7 << " データ削除 " << 1140;
    QTest::newRow("help") << 8 << " ヘルプ " << 780;
    QTest::newRow("close") << 9 << " 閉じる " << 780;
}

void TestFormPast30Gurahu::toolTips() {
    QFETCH(int, button);
    QFETCH(QString, text);
    QFETCH(int, distance);
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    const std::array<PictureButton*, 10> buttons{
        w->LevelButton[0], w->LevelButton[1],   w->LevelButton[2],  w->LevelButton[3],
        w->LevelButton[4], w->BackColourButton, w->BarColourButton, w->DeleteButton,
        w->HelpButton,     w->CloseButton};
    PictureButton* b = buttons[std::size_t(button)];

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(b, &enter);
    // Entering a button only starts the timer; the tip waits the 500 ms interval.
    QVERIFY(w->Tips->timer().isActive());
    QCOMPARE(w->Tips->timer().interval(), 500);
    QVERIFY(!w->Tips->label()->isVisible());
    // Shows the tip directly, without waiting for the timer.
    w->Tips->show();
    QVERIFY(w->Tips->label()->isVisible());
    QCOMPARE(w->Tips->label()->text(), text);
    // The tip's top is level with the button's top and its left edge is distance / 15 pixels to
    // the left.
    QCOMPARE(w->Tips->label()->pos(), b->mapToGlobal(QPoint(-distance / 15, 0)));
    // The tip lies over the plot, left of the buttons, not over them.
    QVERIFY(w->Tips->label()->geometry().left() >= w->mapToGlobal(QPoint(0, 0)).x());

    // Over the plot: the tip goes and the timer stops.
    moveTo(w, {3000, 3000});
    QVERIFY(!w->Tips->label()->isVisible());
    QVERIFY(!w->Tips->timer().isActive());
}

void TestFormPast30Gurahu::editing_data() {
    QTest::addColumn<Slots>("before");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("mouseButton");
    // The expected question text; an empty one means the press must ask nothing.
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("yes");
    // A warning expected after the answer; an empty one means none.
    QTest::addColumn<QString>("warning"); // empty: none
    QTest::addColumn<Slots>("after");
    const int left = Qt::LeftButton;
    const int right = Qt::RightButton;
    const Slots full = original();
    const Slots gap = without(full, 7);
    QTest::newRow("left 5: cleared in place")
        << full << 5 << left << kClear << true << QString() << without(full, 5);
    QTest::newRow("left 5, No") << full << 5 << left << kClear << false << QString() << full;
    // Clearing a slot that is already empty warns and changes nothing.
    QTest::newRow("left on an empty slot")
        << gap << 7 << left << kClear << true << kAlreadyEmpty << gap;
    QTest::newRow("right 1: the older ones move up")
        << full << 1 << right << kRemove << true << QString() << closedUp(full, 1);
    QTest::newRow("right 34: 35 moves into 34")
        << full << 34 << right << kRemove << true << QString() << closedUp(full, 34);
    // The last slot has no older slot to move up, so a right press clears it and asks the clear
    // question.
    QTest::newRow("right 35: cleared")
        << full << 35 << right << kClear << true << QString() << without(full, 35);
    QTest::newRow("right on an empty slot still closes the gap")
        << gap << 7 << right << kRemove << true << QString() << closedUp(gap, 7);
    QTest::newRow("right 10, No") << full << 10 << right << kRemove << false << QString() << full;
    // Presses of any other button are ignored, without a question.
    QTest::newRow("middle button: nothing")
        << full << 10 << int(Qt::MiddleButton) << QString() << false << QString() << full;
}

void TestFormPast30Gurahu::editing() {
    QFETCH(Slots, before);
    QFETCH(int, number);
    QFETCH(int, mouseButton);
    QFETCH(QString, question);
    QFETCH(bool, yes);
    QFETCH(QString, warning);
    QFETCH(Slots, after);
    writeHistory(before);
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    // Level 3 is chosen first, so the test can check that a replaced window keeps the level.
    QTest::mouseClick(w->LevelButton[2], Qt::LeftButton);
    // Deletion works only in selection mode, which this menu handler enters.
    w->MnuSelectDelete_Click();
    QVERIFY(w->selecting());

    if (!question.isEmpty())
        m_dialogs->expectMessage(question, yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    if (!warning.isEmpty())
        m_dialogs->expectMessage(warning, Dialogs::Answer::Ok);
    // The press at the number's middle, in plot pixels, picks the slot.
    QTest::mousePress(w->Picture1, Qt::MouseButton(mouseButton), {}, pxOf(numberMiddle(number)));
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    const QList<Dialogs::Message> messages = m_dialogs->messages();
    if (!question.isEmpty()) {
        QCOMPARE(messages[0].text, question);
        QCOMPARE(messages[0].buttons, Dialogs::Buttons::YesNo);
        // Both questions are Yes/No with No as the default answer.
        QCOMPARE(messages[0].defaultAnswer, Dialogs::Answer::No);
        QCOMPARE(messages[0].icon, Dialogs::Icon::Question);
        QCOMPARE(messages[0].title, QStringLiteral("Windows ZENTALO"));
    }
    if (!warning.isEmpty())
        QCOMPARE(messages.constLast().icon, Dialogs::Icon::Warning);
    QCOMPARE(storedSlots(), after);

    // A change shows at once: the window is made anew at the level it had,
    // out of the selection mode.
    const bool changed = after != before || (yes && warning.isEmpty());
    FormPast30Gurahu* shown = m_module->past35Graph();
    // An unchanged history keeps the same window, still in selection mode.
    QCOMPARE(shown != w, changed);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->level(), 3);
    QCOMPARE(shown->selecting(), !changed);
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        const int j = after[k - 1];
        QCOMPARE(shown->look().runs[std::size_t(k - 1)], j ? testRun(j) : RunEntry{});
    }
}

void TestFormPast30Gurahu::deleteAll() {
    writeHistory(original());
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    const QString question = QStringLiteral("本当にすべてのデータを削除しますか？");

    m_dialogs->expectMessage(question, Dialogs::Answer::No);
    // run returns true when the module handles the command.
    QVERIFY(m_host->run(MenuCommand::Past35DeleteAll));
    QCOMPARE(storedSlots(), original());
    // Answering No keeps both the history and the window.
    QCOMPARE(m_module->past35Graph(), w);

    m_dialogs->expectMessage(question, Dialogs::Answer::Yes);
    m_dialogs->expectMessage(QStringLiteral("すべてのデータを削除しました。"), Dialogs::Answer::Ok);
    QVERIFY(m_host->run(MenuCommand::Past35DeleteAll));
    // Deleting everything removes the whole PastDate section, not just its values.
    QVERIFY(!m_store->hasSection(kPastDate));
    FormPast30Gurahu* reopened = m_module->past35Graph();
    QVERIFY(reopened != w);
    for (const RunEntry& run : reopened->look().runs)
        QVERIFY(run.isEmpty());

    // Nothing left to delete: a warning, and the window stays as it is.
    m_dialogs->expectMessage(question, Dialogs::Answer::Yes);
    m_dialogs->expectMessage(
        QStringLiteral("すでにデータは削除されたか、データは作成されていませんでした。"),
        Dialogs::Answer::Ok);
    QVERIFY(m_host->run(MenuCommand::Past35DeleteAll));
    QCOMPARE(m_dialogs->messages().constLast().icon, Dialogs::Icon::Warning);
    QCOMPARE(m_module->past35Graph(), reopened);
    QVERIFY(!m_store->hasSection(kPastDate));
}

void TestFormPast30Gurahu::selectionMode() {
    writeHistory(original());
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    // The window's "データ削除" pops up the shared menu under itself.
    QTest::mouseClick(w->DeleteButton, Qt::LeftButton);
    // The popup opens asynchronously, so the check polls.
    QTRY_VERIFY(m_deleteMenu.isVisible());
    m_deleteMenu.hide();

    // Entering selection from the shared menu keeps the same window.
    QVERIFY(m_host->run(MenuCommand::Past35DeleteSelected));
    QCOMPARE(m_module->past35Graph(), w);
    QVERIFY(w->selecting());
    QCOMPARE(w->Timer1.interval(), 200);
    QVERIFY(w->look().instructions);
    QCOMPARE(w->look().instructionBack, QColor(0, 0, 128));
    QCOMPARE(w->look().instructionText, QColor(0, 255, 0));
    QVERIFY(w->CommandOK->isVisible());
    // The instruction text names the OK button shown with it.
    QVERIFY(rungraphplot::kInstructions.contains(rungraphplot::kInstructionsOk));

    auto allFaces = [&](const QColor& colour) {
        return std::all_of(w->look().numberFaces.begin(), w->look().numberFaces.end(),
                           [&](const QColor& c) { return c == colour; });
    };
    // Each tick swaps every number's face, starting with yellow.
    w->Timer1_Timer();
    QVERIFY(allFaces(kYellow));
    w->Timer1_Timer();
    QVERIFY(allFaces(kLightGrey));
    w->Timer1_Timer();
    QVERIFY(allFaces(kYellow));

    QTest::mouseClick(w->CommandOK, Qt::LeftButton);
    QVERIFY(!w->selecting());
    QVERIFY(!w->look().instructions);
    QVERIFY(!w->CommandOK->isVisible());
    // Leaving selection mode restores the plain grey faces.
    QVERIFY(allFaces(kLightGrey));
}

void TestFormPast30Gurahu::historyChangesReachTheOpenWindows() {
    writeHistory(original());
    // Collects the visible status views among the top-level windows.
    auto statusViews = [] {
        QList<FormVirirArovoDate*> views;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* view = qobject_cast<FormVirirArovoDate*>(widget); view && view->isVisible())
                views << view;
        return views;
    };

    // The status view stays closed when it was.
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    m_dialogs->expectMessage(kClear, Dialogs::Answer::Yes);
    // pressNumber acts on slot 1 directly, with no mouse event.
    w->pressNumber(1, Qt::LeftButton);
    QVERIFY(statusViews().isEmpty());

    // An open one is made anew, behind the graph.
    m_host->run(MenuCommand::StatusView);
    const QList<FormVirirArovoDate*> open = statusViews();
    QCOMPARE(open.size(), 1);
    // The edit replaced the graph window, so it is fetched again before the next press.
    w = m_module->past35Graph();
    m_dialogs->expectMessage(kRemove, Dialogs::Answer::Yes);
    w->pressNumber(2, Qt::RightButton);
    QCOMPARE(statusViews().size(), 1);
    // The open status view was replaced by a new one, not just updated.
    QVERIFY(statusViews().constFirst() != open.constFirst());
    QVERIFY(m_module->past35Graph() != w);

    // Every record deleted elsewhere: the open graph shows it at once...
    w = m_module->past35Graph();
    // A change reported by the host replaces an open graph, as an edit in the window does.
    m_host->changed(RecordChange::AllDeleted);
    QVERIFY(m_module->past35Graph() != w);
    // ... and a closed one is not opened for it.
    m_module->past35Graph()->close();
    // The closed window is deleted, so the module no longer hands it back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_host->changed(RecordChange::AllDeleted);
    QVERIFY(!m_module->past35Graph());
}

void TestFormPast30Gurahu::unreadableValues() {
    writeHistory(original());
    // Unreadable values: an end time that is not a number, and a top position that is not a number
    // either.
    m_store->write(kPastDate, QStringLiteral("Past_KidouEndTime5"), QStringLiteral("25:00"));
    m_store->write(kSettings, QStringLiteral("KIDOU_Past35Graph_Top"), QStringLiteral("中央"));
    // Both values are named in one warning, one per line, in the order section, key, value.
    m_dialogs->expectMessage(QStringLiteral("[PastDate] Past_KidouEndTime5 = \"25:00\"\n"
                                            "[Settings] KIDOU_Past35Graph_Top = \"中央\""),
                             Dialogs::Answer::Ok);
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    QCOMPARE(m_dialogs->messages().constLast().icon, Dialogs::Icon::Warning);
    // The run with an unreadable end time is shown as empty; its neighbour is unaffected.
    QVERIFY(w->look().runs[4].isEmpty());
    QCOMPARE(w->look().runs[5], testRun(6));
    const QRect screen = w->screen()->geometry();
    // An unreadable position centres the 600 × 400 window on its screen.
    QCOMPARE(w->pos(), QPoint((screen.width() - 600) / 2, (screen.height() - 400) / 2));

    // Made anew after another change, it does not name the same value twice;
    // its own place it has written whole on closing.
    m_dialogs->expectMessage(kClear, Dialogs::Answer::Yes);
    w->pressNumber(9, Qt::LeftButton);
    w = m_module->past35Graph();
    QVERIFY(w->look().runs[8].isEmpty());
    // The replacement still holds the unreadable end time but has not named it again. The top
    // position was written back as a number when the old window closed.
    QCOMPARE(w->unreadable().size(), 1);

    // The run shows as empty, but there is something to clear.
    m_dialogs->expectMessage(kClear, Dialogs::Answer::Yes);
    w->pressNumber(5, Qt::LeftButton);
    for (const char* key : {"Past5", "Past_KidouTime5", "Past_KidouEndTime5"})
        QCOMPARE(m_store->read(kPastDate, QLatin1String(key)), QStringLiteral("0"));
}

void TestFormPast30Gurahu::screenshots() {
    writeHistory(original());
    // A few runs cleared, as the editing leaves them.
    RunHistory history(*m_store);
    history.clear(4);
    history.clear(11);
    FormPast30Gurahu* w = openGraph();
    QVERIFY(w);
    for (int level = 1; level <= 5; ++level) {
        QTest::mouseClick(w->LevelButton[level - 1], Qt::LeftButton);
        grab(w->grab().toImage(), QStringLiteral("past35-level%1.png").arg(level));
    }
    moveTo(w, numberMiddle(18));
    grab(w->grab().toImage(), QStringLiteral("past35-details-18.png"));
    moveTo(w, numberMiddle(19));
    grab(w->grab().toImage(), QStringLiteral("past35-details-19.png"));
    moveTo(w, numberMiddle(4));
    // Slot 4 is empty, for a picture of the details of an empty run.
    grab(w->grab().toImage(), QStringLiteral("past35-details-empty.png"));
    moveTo(w, {3000, 3000});
    w->MnuSelectDelete_Click();
    // One tick, so the numbers are drawn yellow in the picture.
    w->Timer1_Timer();
    grab(w->grab().toImage(), QStringLiteral("past35-selection.png"));
    // The drawing alone, as the command line makes it, on a screen of
    // twice the pixels.
    RunGraphLook look = w->look();
    // A copy of the look, without the selection instructions and with the details of run 18.
    look.instructions = false;
    look.details = 18;
    const QImage sharp = TwipsPlot::render(
        rungraphplot::kArea, [&](TwipsPainter& p) { drawRunGraph(p, look); }, 2,
        QColor(0xc0, 0xc4, 0xc8));
    // Rendered at scale 2, so the drawing covers 556 × 392 window pixels.
    QCOMPARE(sharp.size(), QSize(1112, 784));
    grab(sharp, QStringLiteral("past35-plot-dpr2.png"));
}

QTEST_MAIN(TestFormPast30Gurahu)
#include "tst_formpast30gurahu.moc"
