/*
 * Qt Test case for the FormVirirArovoDate status window, driven entirely by fakes. Before each
 * test, init starts the fake services at a fixed clock time, sets the user folders and hands the
 * host three shared menus and two commands that log into m_calls. Each test then seeds the
 * settings store, builds the window through makeWindow, shows it and checks labels, colours,
 * buttons, the clock timer or the tooltips. cleanup then checks that every queued dialog answer
 * was used before the services are torn down. Colours are stored as decimal integers with red in
 * the low byte, and positions are stored in twips.
 */
#include "ButtonTips.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeUserFolders.h"
#include "FormVirirArovoDate.h"
#include "OleDate.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "StoreValues.h"
#include "TempXdg.h"
#include "Twips.h"
#include "WindowTest.h"

#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QtTest>

using namespace zentalo;

namespace {

using Values = test::StoreValues;

// Builds a stored date value from ole::fromDateTime as a day count with a fraction. Ten fixed
// decimals keep the time of day, so 9:00 becomes a fraction of 0.375.
QString at(int y, int mo, int d, int h = 0) {
    return QString::number(ole::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, 0))), 'f', 10);
}

// Labels draw their text in the WindowText role, so that role is the colour checked as each
// label's foreground.
QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// Inherits WindowTest for the fake services, host, store, clock, dialogs and help that every test
// reaches through the m_ members.
class TestFormVirirArovoDate : public QObject, protected test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAndDefaultLook();
    void storedLookAndClose();
    void colourButtons_data();
    void colourButtons();
    void systemColoursAreKeptUnlessChosen();
    void buttons();
    void clockRunsOnlyWhileShown();
    void toolTips_data();
    void toolTips();
    void opensQuicklyWithFullHistory();

private:
    // Writes each "Section/Key" pair into m_store, so a test states its whole starting settings in
    // one list.
    void put(const Values& values) { test::writeValues(*m_store, values); }
    std::unique_ptr<FormVirirArovoDate> makeWindow();
    void grab(QWidget& w, const QString& name);

    // Handed to the host as shared menus in init; the buttons test checks that the window pops
    // each one up. m_calls records the host commands in the order they ran.
    QMenu m_graph, m_file, m_activity;
    QStringList m_calls;
};

void TestFormVirirArovoDate::init() {
    // Fixes the fake clock at 2002-06-25 10:15:30. The weekday 火 in the expected texts and the
    // 10:16:31 reading in clockRunsOnlyWhileShown both depend on this moment.
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(10, 15, 30)), 5000);
    m_folders.setDocuments(QStringLiteral("/home/u/Documents"));
    m_folders.setDesktop(QStringLiteral("/home/u/Desktop"));
    m_calls.clear();
    m_graph.addAction(QStringLiteral("月別累積稼動状況グラフ"));
    m_file.addAction(QStringLiteral("稼動状況"));
    m_activity.addAction(QStringLiteral("稼動内容"));
    using Menu = ModuleHost::SharedMenu;
    m_host->setMenu(Menu::Graph, &m_graph);
    m_host->setMenu(Menu::File, &m_file);
    m_host->setMenu(Menu::JobOrUseFail, &m_activity);
    // The commands only append a word, so a test can check which commands the window ran and in
    // what order.
    m_host->setCommand(MenuCommand::Comment, [this] { m_calls << QStringLiteral("comment"); });
    m_host->setCommand(MenuCommand::DataDelete, [this] { m_calls << QStringLiteral("delete"); });
}

void TestFormVirirArovoDate::cleanup() {
    // Fails the test if any answer queued with expectColour was never asked for, and prints the
    // ones left over. This runs before teardown, while the fake dialogs still exist.
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

std::unique_ptr<FormVirirArovoDate> TestFormVirirArovoDate::makeWindow() {
    return std::make_unique<FormVirirArovoDate>(*m_services, *m_host);
}

void TestFormVirirArovoDate::grab(QWidget& w, const QString& name) {
    // Screenshots are saved only when ZENTALO_TEST_TMP is set and its folder can be made;
    // otherwise grab does nothing.
    const QString dir = qEnvironmentVariable("ZENTALO_TEST_TMP");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        w.grab().save(dir + QLatin1Char('/') + name);
}

// No Left or Top is stored here, so the window should open centred.
void TestFormVirirArovoDate::rowsAndDefaultLook() {
    put({{QStringLiteral("Settings/KIDOU_Time"), at(2002, 6, 25, 9)},
         {QStringLiteral("Settings/KIDOU_LastTime1"), at(2002, 6, 24, 8)},
         {QStringLiteral("Settings/KIDOU_EndTime"), at(2002, 6, 24, 20)},
         {QStringLiteral("Data/2002_6"), QStringLiteral("3.2501")},
         {QStringLiteral("Data/2002_5"), QStringLiteral("12.75")},
         {QStringLiteral("Data/KIDOU_MostLongTime"), QStringLiteral("0.6")},
         {QStringLiteral("Data/KIDOU_Average"), QStringLiteral("16")},
         {QStringLiteral("Data/KIDOU_AverageDivideTime"), QStringLiteral("35")},
         {QStringLiteral("Data/KIDOU_AverageStartDay"), at(2002, 5, 2)},
         {QStringLiteral("Data/KIDOU_DataKeepDay"), at(2002, 6, 24)},
         {QStringLiteral("Settings/KIDOU_Data_RColor"), QString()}});
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    // The size is given in twips and converted by twips::size, so the check follows the same
    // scaling the window uses.
    QCOMPARE(w->size(), twips::size(9000, 6000));
    const QRect screen = w->screen()->geometry();
    QCOMPARE(w->pos(),
             QPoint((screen.width() - w->width()) / 2, (screen.height() - w->height()) / 2));
    // The caption keeps its two trailing spaces; the comparison is exact.
    QCOMPARE(w->Caption[OperatingStatus::Start]->text(), QStringLiteral("起動日時  "));
    QCOMPARE(w->Value[OperatingStatus::Start]->text(), QStringLiteral("02/06/25(火) 09:00:00"));
    // The longest run is stored as 0.6 days: 0.6 × 24 = 14.4 hours, which is 14 hours 24 minutes.
    QCOMPARE(w->Value[OperatingStatus::Longest]->text(), QStringLiteral("14時間24分00秒"));
    // The period row joins KIDOU_AverageStartDay (2002-05-02, a Thursday) and KIDOU_DataKeepDay
    // (2002-06-24, a Monday).
    QCOMPARE(w->Value[OperatingStatus::Period]->text(),
             QStringLiteral("02/05/02(木)～02/06/24(月)迄の任意期間データ"));
    // The period row has no caption label; its slot in Caption is null.
    QVERIFY(!w->Caption[OperatingStatus::Period]);

    // Red captions, white values, a yellow period line on black.
    QCOMPARE(textColour(w->Caption[OperatingStatus::Now]), QColor(255, 0, 0));
    QCOMPARE(textColour(w->Value[OperatingStatus::Count]), QColor(255, 255, 255));
    QCOMPARE(textColour(w->Value[OperatingStatus::Period]), QColor(255, 255, 0));
    QCOMPARE(w->Picture1->palette().color(QPalette::Window), QColor(0, 0, 0));
    // Every row must fit its label, so no text is cut off.
    for (QLabel* label : w->Value)
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    grab(*w, QStringLiteral("status-default.png"));
}

// The stored integers read as red + green×256 + blue×65536. For example, 49344 = 192 + 192×256
// gives (192,192,0).
void TestFormVirirArovoDate::storedLookAndClose() {
    put({{QStringLiteral("Settings/KIDOU_Data_RColor"), QStringLiteral("49344")},    // olive
         {QStringLiteral("Settings/KIDOU_Data_HColor"), QStringLiteral("16776960")}, // cyan
         {QStringLiteral("Settings/KIDOU_Data_YColor"), QStringLiteral("65280")},    // green
         {QStringLiteral("Settings/KIDOU_Data_BColor"), QStringLiteral("8388608")},  // navy
         {QStringLiteral("Settings/KIDOU_Data_Left"), QStringLiteral("1500")},
         {QStringLiteral("Settings/KIDOU_Data_Top"), QStringLiteral("0")}});
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The stored Left of 1500 twips at 15 twips per pixel places the window at x = 100.
    QCOMPARE(w->pos(), QPoint(100, 0));
    QCOMPARE(textColour(w->Caption[OperatingStatus::LastEnd]), QColor(192, 192, 0));
    QCOMPARE(textColour(w->Value[OperatingStatus::LastEnd]), QColor(0, 255, 255));
    QCOMPARE(textColour(w->Value[OperatingStatus::Period]), QColor(0, 255, 0));
    QCOMPARE(w->Picture1->palette().color(QPalette::Window), QColor(0, 0, 128));
    grab(*w, QStringLiteral("status-colours.png"));

    // Closing writes the position back in twips: 300×15 = 4500 and 150×15 = 2250. It also writes
    // the colours back unchanged.
    w->move(300, 150);
    w->close();
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Data_Left")),
             QStringLiteral("4500"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Data_Top")),
             QStringLiteral("2250"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Data_RColor")),
             QStringLiteral("49344"));
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QStringLiteral("KIDOU_Data_BColor")),
             QStringLiteral("8388608"));
}

// Button indexes 0 to 3 pick captions, values, period line and background, the same order as the
// R, H, Y and B colour keys.
void TestFormVirirArovoDate::colourButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onPress"); // opens on the press of any mouse button
    QTest::newRow("captions") << 0 << true;
    QTest::newRow("values") << 1 << true;
    QTest::newRow("period line") << 2 << false;
    QTest::newRow("background") << 3 << false;
}

void TestFormVirirArovoDate::colourButtons() {
    QFETCH(int, button);
    QFETCH(bool, onPress);
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto colourOf = [&] {
        switch (button) {
        case 0:
            return w->captionColour();
        case 1:
            return w->valueColour();
        case 2:
            return w->periodColour();
        default:
            return w->backColour();
        }
    };
    const QColor before = colourOf();
    PictureButton* b = w->ColourButton[button];

    // Cancelled: nothing changes, and the button comes back up.
    m_dialogs->expectColour(std::nullopt);
    // Rows that open on a press use the right button for the cancelled case and the left for the
    // chosen case, so both mouse buttons are covered. The other rows need a full left click.
    if (onPress)
        QTest::mousePress(b, Qt::RightButton);
    else
        QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(colourOf(), before);
    // The button must not stay pressed after the modal dialog returns, whether it was cancelled or
    // not.
    QVERIFY(!b->isDown());

    m_dialogs->expectColour(QColor(12, 34, 56));
    if (onPress)
        QTest::mousePress(b, Qt::LeftButton);
    else
        QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(colourOf(), QColor(12, 34, 56));
    QVERIFY(!b->isDown());
    if (button == 3)
        QCOMPARE(w->Picture1->palette().color(QPalette::Window), QColor(12, 34, 56));
    w->close();
    const char* keys[] = {"KIDOU_Data_RColor", "KIDOU_Data_HColor", "KIDOU_Data_YColor",
                          "KIDOU_Data_BColor"};
    // The chosen colour is stored as 12 + 34×256 + 56×65536 = 3678732.
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QLatin1String(keys[button])),
             QString::number(12 + 34 * 256 + 56 * 65536));
}

void TestFormVirirArovoDate::systemColoursAreKeptUnlessChosen() {
    // 0x80000000 | 8: the desktop's window text colour.
    const QString system = QString::number(qint32(0x80000008));
    const char* keys[] = {"KIDOU_Data_RColor", "KIDOU_Data_HColor", "KIDOU_Data_YColor",
                          "KIDOU_Data_BColor"};
    for (const char* key : keys)
        m_store->write(QStringLiteral("Settings"), QLatin1String(key), system);
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    m_dialogs->expectColour(QColor(0, 0, 128));
    QTest::mouseClick(w->ColourButton[3], Qt::LeftButton);
    w->close();
    // Only the background was picked, so the other three keys must keep the system value exactly.
    // The background is saved as navy, 8388608.
    for (const char* key : {keys[0], keys[1], keys[2]})
        QCOMPARE(m_store->read(QStringLiteral("Settings"), QLatin1String(key)), system);
    QCOMPARE(m_store->read(QStringLiteral("Settings"), QLatin1String(keys[3])),
             QStringLiteral("8388608"));
}

void TestFormVirirArovoDate::buttons() {
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const std::pair<PictureButton*, QMenu*> menus[] = {
        {w->GraphButton, &m_graph}, {w->FileButton, &m_file}, {w->ActivityButton, &m_activity}};
    for (const auto& [button, menu] : menus) {
        QTest::mouseClick(button, Qt::LeftButton);
        // QTRY_VERIFY polls because the popup may become visible only after the event loop runs.
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }
    QTest::mouseClick(w->CommentButton, Qt::LeftButton);
    QTest::mouseClick(w->DeleteButton, Qt::LeftButton);
    QTest::mouseClick(w->HelpButton, Qt::LeftButton);
    // Help runs no host command, so only comment and delete appear, in click order.
    QCOMPARE(m_calls, QStringList({QStringLiteral("comment"), QStringLiteral("delete")}));
    // Help was shown once, with the id 6.
    QCOMPARE(m_help.shown, QList<int>{6});
    // Closes the open help window before the close button is tested.
    HelpWindow::closeOpen();
    QTest::mouseClick(w->CloseButton, Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

void TestFormVirirArovoDate::clockRunsOnlyWhileShown() {
    auto w = makeWindow();
    // The timer is created stopped and starts only on show.
    QVERIFY(!w->Timer1.isActive());
    w->show();
    QCOMPARE(w->Timer1.interval(), 700);
    QVERIFY(w->Timer1.isActive());
    m_clock->advance(61'000);
    // Called directly instead of waiting 700 ms, so the row reads the fake clock at once: 10:15:30
    // plus 61 seconds gives 10:16:31.
    w->Timer1_Timer();
    QCOMPARE(w->Value[OperatingStatus::Now]->text(), QStringLiteral("02/06/25(火) 10:16:31"));
    w->hide();
    QVERIFY(!w->Timer1.isActive());
}

// distance is how far, in twips, the tip label sits to the left of its button.
void TestFormVirirArovoDate::toolTips_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("distance");
    QTest::newRow("colour") << QStringLiteral("ColourButton3") << QStringLiteral("カラー設定")
                            << 1000;
    QTest::newRow("graph") << QStringLiteral("GraphButton") << QStringLiteral("グラフ表示") << 990;
    QTest::newRow("comment") << QStringLiteral("CommentButton")
                             << QStringLiteral("「コメント」または「ユーザー名」の書き込み")
                             << 3380;
    QTest::newRow("activity") << QStringLiteral("ActivityButton")
                              << QStringLiteral("稼動内容・使用ファイル") << 1950;
    QTest::newRow("close") << QStringLiteral("CloseButton") << QStringLiteral("閉じる") << 620;
}

void TestFormVirirArovoDate::toolTips() {
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, distance);
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The data names count colour buttons from 1, so ColourButton3 is index 2, the period line
    // button.
    const std::map<QString, PictureButton*> buttons{
        {QStringLiteral("ColourButton3"), w->ColourButton[2]},
        {QStringLiteral("GraphButton"), w->GraphButton},
        {QStringLiteral("CommentButton"), w->CommentButton},
        {QStringLiteral("ActivityButton"), w->ActivityButton},
        {QStringLiteral("CloseButton"), w->CloseButton}};
    PictureButton* b = buttons.at(button);

    // Entering a button only starts the 500 ms timer. The test then calls show itself rather than
    // waiting for it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(b, &enter);
    QVERIFY(w->Tips->timer().isActive());
    QCOMPARE(w->Tips->timer().interval(), 500);
    QVERIFY(!w->Tips->label()->isVisible());
    w->Tips->show();
    QVERIFY(w->Tips->label()->isVisible());
    QCOMPARE(w->Tips->label()->text(), text);
    // The label's top-left is the button's top-left moved left by distance. For example, 1000
    // twips is passed through twips::toPx.
    QCOMPARE(w->Tips->label()->pos(), b->mapToGlobal(QPoint(-twips::toPx(distance), 0)));

    // Over the panel again: the tip goes and the timer stops.
    const QPoint overPanel = w->Picture1->geometry().center();
    // A move over Picture1 counts as leaving every button, which hides the tip and stops its
    // timer.
    QMouseEvent move(QEvent::MouseMove, overPanel, w->mapToGlobal(overPanel), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &move);
    QVERIFY(!w->Tips->label()->isVisible());
    QVERIFY(!w->Tips->timer().isActive());

    // Out of the window straight from the button: the tip goes too.
    QCoreApplication::sendEvent(b, &enter);
    w->Tips->show();
    QVERIFY(w->Tips->label()->isVisible());
    QEvent leave(QEvent::Leave);
    // The leave goes to both the button and the window, as when the pointer exits straight from
    // the button.
    QCoreApplication::sendEvent(b, &leave);
    QCoreApplication::sendEvent(w.get(), &leave);
    QVERIFY(!w->Tips->label()->isVisible());
    QVERIFY(!w->Tips->timer().isActive());
}

void TestFormVirirArovoDate::opensQuicklyWithFullHistory() {
    // Thirteen years of month totals and a full history of 35 runs.
    for (int year = 1990; year <= 2002; ++year)
        for (int month = 1; month <= 12; ++month)
            m_store->write(QStringLiteral("Data"), QStringLiteral("%1_%2").arg(year).arg(month),
                           QStringLiteral("8.25"));
    // 13 × 12 = 156 month totals plus 35 past runs. The hours cycle through i % 24, so run 35
    // falls at 11:00.
    for (int i = 1; i <= 35; ++i)
        m_store->write(QStringLiteral("PastDate"), QStringLiteral("PastDate%1").arg(i),
                       at(2002, 6, 1, i % 24));
    put({{QStringLiteral("Settings/KIDOU_Time"), at(2002, 6, 25, 9)},
         {QStringLiteral("Settings/KIDOU_LastTime1"), at(2002, 6, 24, 8)},
         {QStringLiteral("Settings/KIDOU_EndTime"), at(2002, 6, 24, 20)}});
    // The resident program has its fonts loaded long before the view
    // opens; a first window here does the same for the test process.
    {
        auto first = makeWindow();
        QVERIFY(!first->grab().isNull());
    }
    // The best of three openings: the view's own cost, not a busy machine's.
    qint64 ms = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        auto w = makeWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Painted once, pictures and all, as the user first sees it.
        QVERIFY(!w->grab().isNull());
        // Keeps the fastest of the three openings.
        ms = qMin(ms, timer.elapsed());
        w->close();
    }
    qInfo("status view open in %lld ms", ms);
    // Fails when even the fastest opening takes 100 ms or more, and shows the measured time.
    QVERIFY2(ms < 100, qPrintable(QString::number(ms)));
}

// QTEST_MAIN supplies main and runs each private slot with init and cleanup around it. The moc
// include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestFormVirirArovoDate)
#include "tst_formvirirarovodate.moc"
