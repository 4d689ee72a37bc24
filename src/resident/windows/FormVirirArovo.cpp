/*
 * The resident window: a borderless frame picture with a panel and a label showing the time since
 * the machine started, either in a framed layout or in a small one sized to the text. An 800 ms
 * timer refreshes the elapsed text from the clock's boot tick, and a 5 s timer moves a lost window
 * back and warns when the measurable limit is passed. Event filters on the child widgets send
 * right presses to the popup-menu seam, double-clicks to the mode switch or the corner commands,
 * and drags to ModuleHost, whose signal makes the drop acceptance reload from the store. Closing
 * ends the run once and quits.
 */
#include "FormVirirArovo.h"

#include "Clock.h"
#include "ClockLabel.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "ModuleHost.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "Twips.h"
#include "VbColor.h"
#include "Watchdog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

namespace zentalo {

namespace {

// The window as designed, in twips.
constexpr QSize kFrameTwips = Artwork::kFrameTwips;
// Every rectangle here is in twips and goes through px() before it is used as a geometry.
constexpr QRect kPanelTwips = Artwork::kFramePanelTwips;
constexpr QRect kTimeTextTwips(370, 270, 2010, 330);
constexpr QRect kMenuButtonTwips = Artwork::kFrameLeftRecessTwips;
constexpr QRect kStackButtonTwips = Artwork::kFrameRightRecessTwips;
constexpr int kHotSpotTwips = 180;
constexpr int kFramedPointSize = 12;
constexpr int kSmallPointSize = 10;
// In the framed layout, 1000 or more elapsed hours switch the time text from kFramedPointSize to
// kSmallPointSize.
constexpr qint64 kSmallFontHours = 1000;

QRect px(const QRect& twipsRect) {
    return twips::rect(twipsRect);
}

} // namespace

FormVirirArovo::FormVirirArovo(Services& services, ModuleHost& host, QWidget* parent)
    : BorderlessWindow(kFrameTwips, parent, Qt::WindowStaysOnTopHint)
    , m_services(services)
    , m_host(host) {
    setObjectName(QStringLiteral("FormVirirArovo"));
    setWindowTitle(QStringLiteral("Windows ZENTALO"));
    setWindowIcon(Artwork::appIcon());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // Image1 is created first, so the later children stack above it, and it covers the whole
    // window.
    Image1->setGeometry(rect());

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

    // Each corner spot is a 180-twip square; the order top-left, top-right, bottom-left,
    // bottom-right is the index eventFilter uses for the corner commands.
    const int hot = kHotSpotTwips;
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
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(Image2),
                       static_cast<QWidget*>(Image5)})
        w->installEventFilter(this);
    for (QWidget* spot : hotSpots)
        spot->installEventFilter(this);

    // The menu opens at the cursor, and only when the seam has been filled.
    connect(Image2, &QAbstractButton::clicked, this, [this] {
        if (m_seams.popupMenu)
            m_seams.popupMenu(QCursor::pos());
    });
    connect(Image5, &QAbstractButton::clicked, this, &FormVirirArovo::switchStacking);
    connect(&m_host, &ModuleHost::dropFunctionsChanged, this,
            &FormVirirArovo::reloadDropAcceptance);

    // These colour setters also drop any stored colour number, and they run after every child
    // exists.
    setBackColour(Qt::black);
    setTextColour(QColor(FormVirirArovo::kDefaultTextColour));
    setFrame(FrameColour::Silver);
    Image2->setPictures(Artwork::menuButton(false, Image2->size(), devicePixelRatioF()),
                        Artwork::menuButton(true, Image2->size(), devicePixelRatioF()));
    Image5->setPicture(Artwork::stackButton(true, Image5->size(), devicePixelRatioF()));
    // Fonts and geometry for the current mode are set before the timers are configured.
    layoutForMode();

    // The intervals are set here; neither timer is started in the constructor.
    Timer1.setInterval(800);
    connect(&Timer1, &QTimer::timeout, this, &FormVirirArovo::Timer1_Timer);
    Timer3.setInterval(5000);
    connect(&Timer3, &QTimer::timeout, this, &FormVirirArovo::Timer3_Timer);
}

FormVirirArovo::~FormVirirArovo() = default;

QString FormVirirArovo::elapsedText() const {
    return Label2->text();
}

// The font rule runs before the text is compared; the label and, in the small layout, the window
// size change only when the text does.
void FormVirirArovo::Timer1_Timer() {
    m_elapsed = ElapsedTime::fromTick(m_services.clock.bootTickMs());
    applyHourFontRule();
    const QString text = m_elapsed.text();
    if (Label2->text() != text) {
        Label2->setText(text);
        if (m_displayMode == DisplayMode::Small)
            fitSmallWindow();
    }
}

// The rule only ever shrinks the font. A later switch back to framed resets 12 points in
// layoutForMode and then calls this again, so 999 hours keeps 12 points and 1000 hours comes back
// as 10.
void FormVirirArovo::applyHourFontRule() {
    if (m_displayMode == DisplayMode::Framed && m_elapsed.hours >= kSmallFontHours &&
        Label2->font().pointSize() != kSmallPointSize)
        Label2->setFont(fonts::mincho(kSmallPointSize, true));
}

// Both the desktop and the window are converted to twips, so watchdog compares them in one unit.
void FormVirirArovo::Timer3_Timer() {
    // Whole twips over the whole desktop, so a window on a second screen
    // is not pulled back.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect desk = screen->virtualGeometry();
        const QRect desktopTwips(twips::fromPx(desk.x()), twips::fromPx(desk.y()),
                                 twips::fromPx(desk.width()), twips::fromPx(desk.height()));
        const QRect g = frameGeometry();
        const QRect windowTwips(twips::fromPx(g.x()), twips::fromPx(g.y()),
                                twips::fromPx(g.width()), twips::fromPx(g.height()));
        if (watchdog::needsRescue(windowTwips, desktopTwips))
            move(0, 0);
    }
    // The timer stops before the message, so the warning is given only once, and the rescue checks
    // above end with it.
    if (watchdog::passedMeasurableLimit(m_elapsed.hours, m_services.clock.tickWraps())) {
        Timer3.stop();
        m_services.dialogs.inform(this, QStringLiteral("起動後　49日経過しました。これ以上の計測は"
                                                       "できません。Windowsを再起動して下さい。"));
    }
}

void FormVirirArovo::setDisplayMode(DisplayMode mode) {
    m_displayMode = mode;
    layoutForMode();
}

void FormVirirArovo::switchDisplayMode() {
    setDisplayMode(m_displayMode == DisplayMode::Framed ? DisplayMode::Small : DisplayMode::Framed);
}

// The framed layout shows the menu button, restores the designed sizes and reapplies the hour
// rule; the small layout hides that button and shrinks the window to the time label.
void FormVirirArovo::layoutForMode() {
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

// The label's size hint decides the window size. The panel gets the same rectangle at the origin,
// so its background fills behind the text, and a fixed size keeps the window from being resized.
void FormVirirArovo::fitSmallWindow() {
    const QSize size = Label2->sizeHint();
    Label2->setGeometry(QRect(QPoint(0, 0), size));
    Label1->setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
}

void FormVirirArovo::switchStacking() {
    m_stacking = m_stacking == Stacking::OnTop ? Stacking::Normal : Stacking::OnTop;
    applyStacking();
}

// The button picture is updated even when the flags already match, before the early return.
void FormVirirArovo::applyStacking() {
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

// One picture is cached per colour and rebuilt when missing or when the device pixel ratio has
// changed, such as after a move to a screen with another scale. The returned reference stays valid
// until that colour is rebuilt.
const QPixmap& FormVirirArovo::framePicture(FrameColour colour) {
    QPixmap& picture = m_framePictures[size_t(colour)];
    const QSize frameSize = twips::size(kFrameTwips.width(), kFrameTwips.height());
    if (picture.isNull() || picture.devicePixelRatio() != devicePixelRatioF())
        picture = Artwork::frame(colour, frameSize, devicePixelRatioF());
    return picture;
}

// An empty frame is kept as empty and shown as silver, so frameNumber reports 0 for it.
void FormVirirArovo::setFrame(std::optional<FrameColour> frame) {
    m_frame = frame;
    showFramePicture(frame.value_or(FrameColour::Silver));
}

void FormVirirArovo::showFramePicture(FrameColour colour) {
    Image1->setPixmap(framePicture(colour));
}

// No frame gives 0, Black to Yellow give 1 to 5, and Silver leaves the switch to reach the final
// 6.
int FormVirirArovo::frameNumber() const {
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

QColor FormVirirArovo::textColour() const {
    return Label2->palette().color(QPalette::WindowText);
}

// Choosing a colour drops the stored number, so textColourSetting derives the value from this
// colour from then on.
void FormVirirArovo::setTextColour(const QColor& colour) {
    m_storedTextColour.reset();
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, colour);
    Label2->setPalette(p);
}

QColor FormVirirArovo::backColour() const {
    return Label1->palette().color(QPalette::Window);
}

void FormVirirArovo::setBackColour(const QColor& colour) {
    m_storedBackColour.reset();
    QPalette p = Label1->palette();
    p.setColor(QPalette::Window, colour);
    Label1->setPalette(p);
}

// A stored number is returned as it is, which keeps a value that a QColor conversion would not
// give back; only without one is the label's colour converted.
qint32 FormVirirArovo::textColourSetting() const {
    return m_storedTextColour.value_or(vbcolor::fromQColor(textColour()));
}

qint32 FormVirirArovo::backColourSetting() const {
    return m_storedBackColour.value_or(vbcolor::fromQColor(backColour()));
}

// With Unchanged the frame targets keep their state, while the two buttons are always set from
// their flags.
void FormVirirArovo::applyDropAcceptance() {
    using Mode = DropAcceptance::Mode;
    if (m_dropAcceptance.window != Mode::Unchanged) {
        const bool accept = m_dropAcceptance.window == Mode::Accept;
        for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(Label2)})
            w->setAcceptDrops(accept);
        for (QWidget* spot : hotSpots)
            spot->setAcceptDrops(accept);
    }
    Image2->setAcceptDrops(m_dropAcceptance.leftButton);
    Image5->setAcceptDrops(m_dropAcceptance.rightButton);
}

// A SettingsError leaves the previous acceptance and targets as they were.
void FormVirirArovo::reloadDropAcceptance() {
    try {
        m_dropAcceptance = startup::dropAcceptance(m_services.store);
    } catch (const SettingsError&) {
        // What cannot be read changes nothing: the targets stay as they were.
        return;
    }
    applyDropAcceptance();
}

// The panel and the corner spots count as the window only for drops; dropTargetOf leaves them out,
// so they show no drop tooltip.
std::optional<DropTarget> FormVirirArovo::dropTargetAt(QObject* watched) const {
    if (watched == Label1 || std::find(hotSpots.begin(), hotSpots.end(), watched) != hotSpots.end())
        return DropTarget::Window;
    return dropTargetOf(watched);
}

// Objects that are not drop targets return false and reach the base filter. An ignored drag still
// returns true, so nothing else handles it.
bool FormVirirArovo::handleDrag(QObject* watched, QEvent* event) {
    const auto target = dropTargetAt(watched);
    if (!target)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    // Only files and folders (a URI list) are taken, and none while the
    // last drop is still being worked on; text or a picture shows the
    // refusing cursor.
    static const QString kUriList = QStringLiteral("text/uri-list");
    const QMimeData* data = drop->mimeData();
    if (!data || !data->hasFormat(kUriList) || m_host.dropBusy() || !m_host.takesDrops()) {
        drop->ignore();
        return true;
    }
    // Copy is what the file manager is told, whatever the action does:
    // "move" would let it delete the originals itself.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The target and the byte list are captured by value, so the queued call does not reach back
    // into the event.
    if (event->type() == QEvent::Drop) {
        // The file manager waits for the drop to be over; the action runs
        // after it has been told.
        QMetaObject::invokeMethod(
            this,
            [this, target = *target, list = data->data(kUriList)] { m_host.drop(target, list); },
            Qt::QueuedConnection);
    }
    return true;
}

std::optional<DropTarget> FormVirirArovo::dropTargetOf(QObject* watched) const {
    if (watched == Image2)
        return DropTarget::LeftButton;
    if (watched == Image5)
        return DropTarget::RightButton;
    if (watched == Image1 || watched == Label2)
        return DropTarget::Window;
    return std::nullopt;
}

// When watched is not a spot, spot equals hotSpots.size(), which isSpot rejects.
bool FormVirirArovo::eventFilter(QObject* watched, QEvent* event) {
    const bool background = watched == Image1 || watched == Label1 || watched == Label2;
    const int spot = int(std::find(hotSpots.begin(), hotSpots.end(), watched) - hotSpots.begin());
    const bool isSpot = spot < int(hotSpots.size());

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is consumed even when the popup seam is empty. Left presses fall through to
        // the base filter, which moves the window.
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
        if (background) {
            switchDisplayMode();
            applyHourFontRule();
            return true;
        }
        // Spot 0 uses the tray seam, and the others index the command list from one, so spot 2,
        // bottom-left, runs corners[1], the clipboard history.
        if (isSpot) {
            // The corners: to the tray, the calendar, the clipboard history
            // and the drop functions.
            if (spot == 0) {
                if (m_seams.showHideToTray)
                    m_seams.showHideToTray();
            } else {
                constexpr MenuCommand corners[] = {MenuCommand::Calendar, MenuCommand::ClipHistory,
                                                   MenuCommand::FunctionWindow};
                m_host.run(corners[spot - 1]);
            }
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (handleDrag(watched, event))
            return true;
        break;
    // Only targets named by dropTargetOf get a tip from the store; an empty tip hides any tip
    // already shown, and the event is consumed either way.
    case QEvent::ToolTip:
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

// m_ending stops a second close, such as one set off by endOfRun or quit, from ending the run
// twice. The timers stop first so no tick runs while the run ends, and the seam runs before the
// application quits.
void FormVirirArovo::closeEvent(QCloseEvent* event) {
    // Closing the resident window for any reason ends the run, once.
    event->accept();
    if (m_ending)
        return;
    m_ending = true;
    Timer1.stop();
    Timer3.stop();
    if (m_seams.endOfRun)
        m_seams.endOfRun();
    QCoreApplication::quit();
}

} // namespace zentalo
