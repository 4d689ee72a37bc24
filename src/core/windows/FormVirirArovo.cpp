/*
 * Runs the resident window that shows the time since the machine booted, either in a framed
 * picture layout or as a small sunken label, and drives the program's start-up and end of run.
 * startUp reads the settings from the store inside one transaction and applies placement, colours,
 * frame, stacking and drop rules. It hands optional work to the callbacks held in m_seams, and
 * only then starts the two timers. Timer1 refreshes the elapsed text, and Timer3 keeps the window
 * on the desktop and stops measuring past the tick limit. The event filter routes presses,
 * double-clicks and tooltips from the child widgets, and closing the window ends the run once and
 * quits the application.
 */
#include "FormVirirArovo.h"

#include "ClockLabel.h"
#include "Clock.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Formats.h"
#include "FormSave.h"
#include "OleDate.h"
#include "PictureButton.h"
#include "RunRecords.h"
#include "SettingsStore.h"
#include "StartupDefaults.h"
#include "Twips.h"
#include "VbColor.h"
#include "Watchdog.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

Q_LOGGING_CATEGORY(lcResident, "zentalo.resident", QtWarningMsg)

namespace zentalo {

namespace {

const QString kSettings = QStringLiteral("Settings");

// The window as designed, in twips.
constexpr QSize kFrameTwips = Artwork::kFrameTwips;
constexpr QRect kPanelTwips = Artwork::kFramePanelTwips;
constexpr QRect kTimeTextTwips(370, 270, 2010, 330);
constexpr QRect kMenuButtonTwips = Artwork::kFrameLeftRecessTwips;
constexpr QRect kStackButtonTwips = Artwork::kFrameRightRecessTwips;
// Each of the four corner spots is a square this many twips wide and high, flush with a corner of
// the frame.
constexpr int kHotSpotTwips = 180;
constexpr int kFramedPointSize = 12;
constexpr int kSmallPointSize = 10;
// Once the elapsed hours reach this value, the framed layout drops to the small point size so that
// the longer hour count still fits the time text area.
constexpr qint64 kSmallFontHours = 1000;
constexpr QRgb kDefaultTextColour = qRgb(192, 192, 0); // 49344 as 0x00BBGGRR

QRect px(const QRect& twipsRect) { return twips::rect(twipsRect); }

// Frame numbers of the store: 0 and 6 Silver, 1 Black ... 5 Yellow.
std::optional<FrameColour> frameForNumber(int number)
{
    // Values outside 0 to 6 give no colour. frameNumber gives 0 for no frame and 6 for Silver, so
    // both read back here as the Silver picture.
    switch (number) {
    case 0:
    case 6:
        return FrameColour::Silver;
    case 1:
        return FrameColour::Black;
    case 2:
        return FrameColour::Red;
    case 3:
        return FrameColour::Green;
    case 4:
        return FrameColour::Blue;
    case 5:
        return FrameColour::Yellow;
    default:
        return std::nullopt;
    }
}

} // namespace

FormVirirArovo::FormVirirArovo(Services& services, QWidget* parent)
    : BorderlessWindow(kFrameTwips, parent, Qt::WindowStaysOnTopHint)
    , m_services(services)
{
    setObjectName(QStringLiteral("FormVirirArovo"));
    setWindowTitle(QStringLiteral("Windows ZENTALO"));
    setWindowIcon(Artwork::appIcon());

    // Frame picture filling the whole window; the children created after it paint above it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setGeometry(rect());

    // Sunken panel whose Window palette colour is the back colour; auto-fill is what makes that
    // colour paint.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1->setAutoFillBackground(true);

    Label2 = new ClockLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    Image2 = new PictureButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(px(kMenuButtonTwips));
    Image5 = new PictureButton(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setGeometry(px(kStackButtonTwips));

    const int hot = kHotSpotTwips;
    // The order is top-left, top-right, bottom-left, bottom-right, and this order fixes which
    // double-click action each spot runs in eventFilter. With hot = 180, the top-right spot starts
    // at x = frame width − 180.
    const QPoint corners[4] = {{0, 0},
                               {kFrameTwips.width() - hot, 0},
                               {0, kFrameTwips.height() - hot},
                               {kFrameTwips.width() - hot, kFrameTwips.height() - hot}};
    for (int i = 0; i < 4; ++i) {
        auto* spot = new QWidget(this);
        spot->setObjectName(QStringLiteral("Image%1").arg(14 + i));
        spot->setGeometry(twips::rect(corners[i].x(), corners[i].y(), hot, hot));
        hotSpots[i] = spot;
    }

    // Presses on the frame, the panel, the time text and the corner spots
    // reach the window itself, which moves with the mouse.
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Image2), static_cast<QWidget*>(Image5)})
        w->installEventFilter(this);
    for (QWidget* spot : hotSpots)
        spot->installEventFilter(this);

    connect(Image2, &QAbstractButton::clicked, this, [this] {
        if (m_seams.popupMenu)
            m_seams.popupMenu(QCursor::pos());
    });
    connect(Image5, &QAbstractButton::clicked, this, &FormVirirArovo::switchStacking);

    // The built-in colours, frame and layout give the window a complete look before
    // runStartUpSteps overrides them from the store.
    setBackColour(Qt::black);
    setTextColour(QColor(kDefaultTextColour));
    setFrame(FrameColour::Silver);
    Image2->setPictures(Artwork::menuButton(false, Image2->size(), devicePixelRatioF()),
                        Artwork::menuButton(true, Image2->size(), devicePixelRatioF()));
    Image5->setPicture(Artwork::stackButton(true, Image5->size(), devicePixelRatioF()));
    layoutForMode();

    // Both timers are only configured here; they start at the very end of runStartUpSteps.
    Timer1.setInterval(800);
    connect(&Timer1, &QTimer::timeout, this, &FormVirirArovo::Timer1_Timer);
    Timer3.setInterval(5000);
    connect(&Timer3, &QTimer::timeout, this, &FormVirirArovo::Timer3_Timer);
}

FormVirirArovo::~FormVirirArovo() = default;

bool FormVirirArovo::startUp()
{
    // The loading window lives only for this call: runStartUpSteps closes it on success, and each
    // catch closes it on failure.
    FormSave formSave;
    try {
        runStartUpSteps(formSave);
        // Returns true only when every step ran; every failure path below returns false, either
        // after a message or through offerInitialisation.
        return true;
    } catch (const SettingsError& e) {
        qCWarning(lcResident) << "start-up failed:" << e.what();
        formSave.close();
        hide();
        // A database that cannot be read or written (locked by another
        // program, damaged, a full disk) is no reason to wipe it: say so and
        // leave it as it is.
        if (e.kind() == SettingsError::Kind::Database) {
            m_services.dialogs.inform(nullptr, e.message(), Dialogs::Icon::Critical);
            return false;
        }
        // Any other kind of settings error leads to the offer to wipe the store.
        return offerInitialisation();
    } catch (const std::exception& e) {
        qCWarning(lcResident) << "start-up failed:" << e.what();
        formSave.close();
        return offerInitialisation();
    }
}

void FormVirirArovo::runStartUpSteps(FormSave& formSave)
{
    SettingsStore& store = m_services.store;
    const QString programDir = paths::ProgramDir();

    // 2. The saving window shows while the run is being prepared.
    formSave.showMessage(QStringLiteral("データロード中！"));

    // A run an earlier boot never saved is recorded first, in its own
    // transaction, so that its records do not wait on this start-up.
    if (m_seams.recoverLostRun)
        m_seams.recoverLostRun();

    // The store work of the start-up is one transaction: an error anywhere
    // leaves the store as it was.
    SettingsStore::Transaction transaction(store);

    // 3. The run began when the machine started.
    Timer1_Timer();
    // Timer1_Timer just above has filled m_elapsed from the boot tick, because m_elapsed is
    // assigned nowhere else and the timers have not started yet. The run start is derived from the
    // current time together with that elapsed time.
    m_runStart = runStartFor(m_services.clock.now(), m_elapsed);
    store.writeDate(kSettings, QStringLiteral("KIDOU_Time"), m_runStart);

    // 4. Position: both coordinates 0 means the top-left corner.
    restorePlacement(store, kSettings, QStringLiteral("KIDOU_Top"), QStringLiteral("KIDOU_Left"),
                     DefaultPlace::TopLeft);

    // 5., 6. Display mode and stacking.
    const qint16 bigSmall = store.readInt(kSettings, QStringLiteral("KIDOU_BigSmall"));
    setDisplayMode(bigSmall == 1 ? DisplayMode::Small : DisplayMode::Framed);
    const qint16 torB = store.readInt(kSettings, QStringLiteral("KIDOU_TorB"));
    // Values other than 0 and 1 leave m_stacking as it is and skip applyStacking.
    if (torB == 0 || torB == 1) {
        m_stacking = torB == 0 ? Stacking::OnTop : Stacking::Normal;
        applyStacking();
    }

    // 7. Colours; empty means the built-in ones.
    const auto back = store.readColor(kSettings, QStringLiteral("KIDOU_BackColor"));
    setBackColour(back ? vbcolor::toQColor(*back, palette()) : QColor(Qt::black));
    const auto fore = store.readColor(kSettings, QStringLiteral("KIDOU_ForeColor"));
    setTextColour(fore ? vbcolor::toQColor(*fore, palette()) : QColor(kDefaultTextColour));

    // 8. Frame: an unknown number keeps the design picture with no tick.
    const qint16 frameNumber = store.readInt(kSettings, QStringLiteral("KIDOU_FrameNumber"));
    // The else branch clears m_frame but keeps the picture that is already shown.
    if (const auto colour = frameForNumber(frameNumber))
        setFrame(colour);
    else
        m_frame.reset();

    // 9. Whether the end of the run asks before saving.
    const qint16 endCheck = store.readInt(kSettings, QStringLiteral("KIDOU_EndCheck"));
    if (endCheck == 0 || endCheck == 1)
        m_endCheckTicked = endCheck == 0;

    // 10. A month that ended since the program last ran gets its closing line.
    const QString lastMonth = store.read(kSettings, QStringLiteral("KIDOU_Month_Hikaku"));
    const QDate today = m_services.clock.now().date();
    // An empty stored month means there is no earlier run to close. The stored value is compared
    // with the key MonthKey builds from today's date, and the callback receives the stored key.
    if (!lastMonth.isEmpty() && lastMonth != MonthKey(today.year(), today.month()) && m_seams.closeEndedMonth)
        m_seams.closeEndedMonth(lastMonth);

    // 11. The comment of the last run is not carried over unless asked.
    startup::resetComment(store);

    // 12., 13. The recorders start this run with empty lists.
    startup::emptyCurrentLists(store);
    // A stored 0 turns recording on; the recorder is loaded either way and is only told whether to
    // record.
    const bool recordJobs = store.readInt(kSettings, QStringLiteral("KIDOU_Job_RecordFlag")) == 0;
    if (m_seams.loadJobRecorder)
        m_seams.loadJobRecorder(recordJobs);
    const bool recordFiles = store.readInt(kSettings, QStringLiteral("KIDOU_UseFail_RecordFlag")) == 0;
    if (m_seams.loadUseFailRecorder)
        m_seams.loadUseFailRecorder(recordFiles);

    // 14. The clipboard history, when it stays resident.
    if (store.readInt(QStringLiteral("ClipBord"), QStringLiteral("Stationed")) == 0 && m_seams.loadClipHistory)
        m_seams.loadClipHistory();

    // 15. Shown, or straight to the tray.
    show();
    // show() runs first in every case. With 1, showHideToTray then takes the shown window to the
    // tray; values other than 0 and 1 set no caption.
    const qint16 showHide = store.readInt(kSettings, QStringLiteral("SHOW_HIDE"));
    if (showHide == 0 && m_seams.setShowHideCaption) {
        m_seams.setShowHideCaption(QStringLiteral("タスクトレイに収納"));
    } else if (showHide == 1) {
        if (m_seams.setShowHideCaption)
            m_seams.setShowHideCaption(QStringLiteral("表示する"));
        if (m_seams.showHideToTray)
            m_seams.showHideToTray();
    }

    // 16. The lock outlives the program.
    if (store.readInt(kSettings, QStringLiteral("LockApp")) != 0 && m_seams.applyLock)
        m_seams.applyLock();

    // 17. Drop actions.
    m_dropAcceptance = startup::applyDropDefaults(store, programDir, m_services.folders, &m_dropFolder);
    applyDropAcceptance();

    // runStarted, the longest-run refresh and the advice all run after the store work is
    // committed; an exception from them still reaches startUp's handlers.
    transaction.commit();
    if (m_seams.runStarted)
        m_seams.runStarted(m_runStart);

    // 18. The status view brings the longest run up to date.
    if (m_seams.refreshLongestRun)
        m_seams.refreshLongestRun();

    // 19. Advice on recording used files, unless declined.
    if (store.readInt(kSettings, QStringLiteral("UseFailKeikoku")) == 0 && m_seams.showUseFailAdvice)
        m_seams.showUseFailAdvice();

    // 20. Ready.
    formSave.close();
    Timer1.start();
    Timer3.start();
}

// Hides the window and asks whether to delete all stored data. It always returns false, so
// start-up fails whichever answer is given, and a failed delete is reported rather than thrown.
bool FormVirirArovo::offerInitialisation()
{
    hide();
    Dialogs& dialogs = m_services.dialogs;
    const bool initialise = dialogs.askYesNo(
        nullptr, QStringLiteral("予期せぬエラーが発生しました。データはすべて失われてしまいますが、プログラムを初期化しますか？"));
    if (initialise) {
        try {
            m_services.store.deleteAll();
            dialogs.inform(nullptr, QStringLiteral("初期化に成功しました。プログラムを終了します。"));
        } catch (const SettingsError& e) {
            dialogs.inform(nullptr, e.message(), Dialogs::Icon::Critical);
        }
    } else {
        dialogs.inform(nullptr, QStringLiteral("このままプログラムを終了します"));
    }
    return false;
}

// Passes the month of the stored run start, converted from its OLE date number, and the current
// month to RunRecords::MonthHedatariCheck.
int FormVirirArovo::MonthHedatariCheck() const
{
    const double start = m_services.store.readDate(kSettings, QStringLiteral("KIDOU_Time"));
    return RunRecords::MonthHedatariCheck(ole::toDateTime(start).date().month(), m_services.clock.now().date().month());
}

QString FormVirirArovo::elapsedText() const { return Label2->text(); }

// Recomputes the elapsed time from the boot tick every 800 ms. The label is touched only when the
// text changes, and in the small layout each change refits the window, because its width follows
// the text.
void FormVirirArovo::Timer1_Timer()
{
    m_elapsed = ElapsedTime::fromTick(m_services.clock.bootTickMs());
    applyHourFontRule();
    const QString text = m_elapsed.text();
    if (Label2->text() != text) {
        Label2->setText(text);
        if (m_displayMode == DisplayMode::Small)
            fitSmallWindow();
    }
}

void FormVirirArovo::applyHourFontRule()
{
    // Only the framed layout is affected, and only in one direction. Once the hours reach
    // kSmallFontHours, the 10-point font is set a single time, and the point-size check stops it
    // being set again on each tick.
    if (m_displayMode == DisplayMode::Framed && m_elapsed.hours >= kSmallFontHours
        && Label2->font().pointSize() != kSmallPointSize)
        Label2->setFont(fonts::mincho(kSmallPointSize, true));
}

void FormVirirArovo::Timer3_Timer()
{
    // Whole twips over the whole desktop, so a window on a second screen
    // is not pulled back.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect desk = screen->virtualGeometry();
        const QRect desktopTwips(twips::fromPx(desk.x()), twips::fromPx(desk.y()), twips::fromPx(desk.width()),
                                 twips::fromPx(desk.height()));
        const QRect g = frameGeometry();
        const QRect windowTwips(twips::fromPx(g.x()), twips::fromPx(g.y()), twips::fromPx(g.width()),
                                twips::fromPx(g.height()));
        // Both rectangles are compared in twips; a window found off the desktop is moved to
        // position 0, 0.
        if (watchdog::needsRescue(windowTwips, desktopTwips))
            move(0, 0);
    }
    if (watchdog::passedMeasurableLimit(m_elapsed.hours, m_services.clock.tickWraps())) {
        // The timer stops before the message, so the limit is reported once; nothing restarts
        // Timer3, so the off-desktop check ends with it.
        Timer3.stop();
        m_services.dialogs.inform(this,
                                  QStringLiteral("起動後　49日経過しました。これ以上の計測はできません。Windowsを再起動して下さい。"));
    }
}

void FormVirirArovo::setDisplayMode(DisplayMode mode)
{
    m_displayMode = mode;
    layoutForMode();
}

void FormVirirArovo::switchDisplayMode()
{
    setDisplayMode(m_displayMode == DisplayMode::Framed ? DisplayMode::Small : DisplayMode::Framed);
}

// Framed mode forces 12 points, restores the design geometry and then re-applies the hour rule.
// Small mode hides the menu button and sizes the window to the text.
void FormVirirArovo::layoutForMode()
{
    const bool framed = m_displayMode == DisplayMode::Framed;
    Image2->setVisible(framed);
    if (framed) {
        Label2->setFont(fonts::mincho(kFramedPointSize, true));
        Label2->setFrameStyle(QFrame::NoFrame);
        Label2->setContentsMargins(0, 0, 0, 0);
        Label2->setAlignment(Qt::AlignCenter);
        Label2->setGeometry(px(kTimeTextTwips));
        Label1->setGeometry(px(kPanelTwips));
        setSizeTwips(kFrameTwips);
        applyHourFontRule();
    } else {
        Label2->setFont(fonts::mincho(kSmallPointSize, false));
        Label2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A little air between the sunken border and the digits.
        Label2->setContentsMargins(2, 1, 2, 1);
        Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fitSmallWindow();
    }
}

// The window, the panel and the text all take the label's size hint, which includes the sunken
// border and the margins, so the window is exactly the size of the text box.
void FormVirirArovo::fitSmallWindow()
{
    const QSize size = Label2->sizeHint();
    Label2->setGeometry(QRect(QPoint(0, 0), size));
    Label1->setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
}

void FormVirirArovo::switchStacking()
{
    m_stacking = m_stacking == Stacking::OnTop ? Stacking::Normal : Stacking::OnTop;
    applyStacking();
}

// The button picture is refreshed on every call, but the flags change only when the stay-on-top
// bit actually changes. Before a platform window exists, setWindowFlags is enough.
void FormVirirArovo::applyStacking()
{
    const bool onTop = m_stacking == Stacking::OnTop;
    Image5->setPicture(Artwork::stackButton(onTop, Image5->size(), devicePixelRatioF()));
    const Qt::WindowFlags flags = onTop ? windowFlags() | Qt::WindowStaysOnTopHint
                                        : windowFlags() & ~Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    if (QWindow* window = windowHandle()) {
        // Changing the flags of a mapped window through QWidget would unmap
        // and map it again; the platform window can change its state in place.
        overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

// Pictures are cached in one slot per colour value and rebuilt when a slot is empty or its device
// pixel ratio differs from the window's, for example after moving to a screen with another scale.
const QPixmap& FormVirirArovo::framePicture(FrameColour colour)
{
    QPixmap& picture = m_framePictures[size_t(colour)];
    const QSize frameSize = twips::size(kFrameTwips.width(), kFrameTwips.height());
    if (picture.isNull() || picture.devicePixelRatio() != devicePixelRatioF())
        picture = Artwork::frame(colour, frameSize, devicePixelRatioF());
    return picture;
}

void FormVirirArovo::setFrame(std::optional<FrameColour> frame)
{
    m_frame = frame;
    // With no frame, the Silver picture still shows; only m_frame, and through it frameNumber,
    // records that no frame was chosen.
    showFramePicture(frame.value_or(FrameColour::Silver));
}

void FormVirirArovo::showFramePicture(FrameColour colour) { Image1->setPixmap(framePicture(colour)); }

int FormVirirArovo::frameNumber() const
{
    if (!m_frame)
        return 0;
    switch (*m_frame) {
    case FrameColour::Black:
        return 1;
    case FrameColour::Red:
        return 2;
    case FrameColour::Green:
        return 3;
    case FrameColour::Blue:
        return 4;
    case FrameColour::Yellow:
        return 5;
    case FrameColour::Silver:
        break;
    }
    return 6;
}

// The text colour lives on the time label and the back colour on the panel, so each getter reads
// the palette its setter wrote.
QColor FormVirirArovo::textColour() const { return Label2->palette().color(QPalette::WindowText); }

void FormVirirArovo::setTextColour(const QColor& colour)
{
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, colour);
    Label2->setPalette(p);
}

QColor FormVirirArovo::backColour() const { return Label1->palette().color(QPalette::Window); }

void FormVirirArovo::setBackColour(const QColor& colour)
{
    QPalette p = Label1->palette();
    p.setColor(QPalette::Window, colour);
    Label1->setPalette(p);
}

// With Mode::Unchanged, the frame, panel, time text and spots keep whatever drop setting they
// already had; the two buttons always take the stored values.
void FormVirirArovo::applyDropAcceptance()
{
    using Mode = DropAcceptance::Mode;
    if (m_dropAcceptance.window != Mode::Unchanged) {
        const bool accept = m_dropAcceptance.window == Mode::Accept;
        for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2)})
            w->setAcceptDrops(accept);
        for (QWidget* spot : hotSpots)
            spot->setAcceptDrops(accept);
    }
    Image2->setAcceptDrops(m_dropAcceptance.leftButton);
    Image5->setAcceptDrops(m_dropAcceptance.rightButton);
}

// Label1 and the corner spots give no target, so their tooltip events go on to the base class.
std::optional<DropTarget> FormVirirArovo::dropTargetOf(QObject* watched) const
{
    if (watched == Image2)
        return DropTarget::LeftButton;
    if (watched == Image5)
        return DropTarget::RightButton;
    if (watched == Image1 || watched == Label2)
        return DropTarget::Window;
    return std::nullopt;
}

bool FormVirirArovo::eventFilter(QObject* watched, QEvent* event)
{
    const bool background = watched == Image1 || watched == Label1 || watched == Label2;
    // This is the position of watched among the spots; for any other widget, find returns end, the
    // index is 4 and isSpot is false. For example, the bottom-left spot gives 2 and runs
    // showClipHistory.
    const int spot = int(std::find(hotSpots.begin(), hotSpots.end(), watched) - hotSpots.begin());
    const bool isSpot = spot < int(hotSpots.size());

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press on the frame, panel, text or a spot opens the menu at the global position
        // and is consumed. Left presses, and any press on the two buttons, go on to
        // BorderlessWindow.
        if ((background || isSpot) && mouse->button() == Qt::RightButton) {
            if (m_seams.popupMenu)
                m_seams.popupMenu(mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // A left double-click on the frame, panel or text switches the layout, and on a spot it
        // runs that corner's action. On the buttons it falls through to the base class.
        if (background) {
            switchDisplayMode();
            applyHourFontRule();
            return true;
        }
        if (isSpot) {
            const std::function<void()>* actions[4] = {&m_seams.showHideToTray, &m_seams.showCalendar,
                                                       &m_seams.showClipHistory, &m_seams.showFunctionWindow};
            if (*actions[spot])
                (*actions[spot])();
            return true;
        }
        break;
    }
    case QEvent::ToolTip:
        // The tooltip text is read from the store each time; an empty text hides any tip that is
        // showing, and the event is consumed either way.
        if (const auto target = dropTargetOf(watched)) {
            const QString tip = dropToolTip(m_services.store, *target);
            auto* help = static_cast<QHelpEvent*>(event);
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, static_cast<QWidget*>(watched));
            return true;
        }
        break;
    default:
        break;
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FormVirirArovo::closeEvent(QCloseEvent* event)
{
    // Closing the resident window for any reason ends the run, once.
    event->accept();
    // m_ending makes the end of run happen once, even when a close arrives again.
    if (m_ending)
        return;
    m_ending = true;
    // The timers stop before endOfRun, so no tick changes the text or shows the limit message
    // while the run is being ended.
    Timer1.stop();
    Timer3.stop();
    if (m_seams.endOfRun)
        m_seams.endOfRun();
    QCoreApplication::quit();
}

} // namespace zentalo
