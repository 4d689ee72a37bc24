/*
 * Shows the hour distribution window: a plot of each run's start and end hour, a tabulation of the
 * counts, and five colour buttons. The current picture lives in m_look. Hovering, leaving, the
 * tabulation and colour changes each copy it, change the copy and hand it to setLook, which
 * repaints only when the copy differs. Colours and placement are read in the constructor, where
 * unparseable values are gathered for a single warning in open. They are written back on close in
 * one transaction.
 */
#include "FormBunpu.h"

#include "Artwork.h"
#include "BunpuArtwork.h"
#include "ColourButton.h"
#include "Dialogs.h"
#include "Help.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "Twips.h"
#include "TwipsPlot.h"
#include "VbColor.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace zentalo {

namespace {

using bunpuplot::Hit;
using bunpuplot::Look;

// Same order as the colour buttons and as the keys in bunpuplot::storedColours, since both are
// used by index.
const std::array<statskeys::Colour, FormBunpu::ColourCount> kColourKeys{
    statskeys::BunpuBackLeftColor, statskeys::BunpuBackRightColor, statskeys::BunpuLine1Color,
    statskeys::BunpuPointColor, statskeys::BunpuLine2Color};

// The column of buttons right of the plots, on the dark screen.
constexpr int kButtonLeft = 8250;
constexpr int kButtonWidth = 570;
constexpr QRect kTabulationButton{kButtonLeft, 525, kButtonWidth, 420};
// Colour button i has its top at 1125 + 480 * i and is 390 tall, so the fifth runs from 3045 to
// 3435, above the help button.
constexpr int kColourTop = 1125;
constexpr int kColourHeight = 390;
constexpr int kColourStep = 480;
constexpr QRect kHelpButton{kButtonLeft, 4605, kButtonWidth, 420};
constexpr QRect kCloseButton{kButtonLeft, 5115, kButtonWidth, 420};
// In the tabulation panel's bottom right corner.
constexpr QRect kOkButton{7080, 5205, 900, 300};

} // namespace

// The distribution and the unreadable list both start from the history read here.
FormBunpu::FormBunpu(Services& services, QWidget* parent)
    : BorderlessWindow(kSizeTwips, parent)
    , m_services(services)
    , m_history(RunHistory::read(services.store))
    , m_hours(m_history)
    , m_unreadable(m_history.unreadable) {
    setWindowTitle(QStringLiteral("起動・終了時間帯分布グラフ"));
    // The screen's recess is placed from the plot's area, converted to pixels.
    setBackground([](QSize size, qreal dpr) {
        return bunpuartwork::background(size, dpr, twips::rect(bunpuplot::kArea));
    });
    // The hover tip uses the system tooltip colours.
    const QPalette tip = QToolTip::palette();
    m_look.tipBack = tip.color(QPalette::ToolTipBase);
    m_look.tipInk = tip.color(QPalette::ToolTipText);
    bunpuplot::setPoints(m_look, m_hours);
    // Buttons must exist before applyColours refreshes their pictures, and m_colours must be read
    // before applyColours uses them.
    buildControls();
    readSettings();
    applyColours();
    setMouseTracking(true);
}

FormBunpu::~FormBunpu() = default;

void FormBunpu::buildControls() {
    Plot = new TwipsPlot(bunpuplot::kArea, this);
    Plot->setDraw([this](TwipsPainter& painter) { bunpuplot::drawBunpu(painter, m_look); });
    connect(Plot, &TwipsPlot::hovered, this, &FormBunpu::hover);
    // Leaving the plot clears every hover effect, the hour tip included.
    connect(Plot, &TwipsPlot::left, this, [this] {
        Look look = m_look;
        restore(look, false);
        setLook(std::move(look));
    });

    auto captionButton = [this](const QRect& rect, const QString& caption) {
        // The caption is captured by value, because the picture function is called again whenever
        // the button is redrawn.
        PictureButton* button = addPictureButton(rect, [caption](bool down, QSize size, qreal dpr) {
            return Artwork::captionButton(caption, down, size, dpr);
        });
        button->setAccessibleName(caption);
        return button;
    };
    TabulationButton = captionButton(kTabulationButton, QStringLiteral("集計"));
    connect(TabulationButton, &QAbstractButton::clicked, this, &FormBunpu::showTabulation);

    using bunpuartwork::Sample;
    const std::array<Sample, ColourCount> samples{Sample::BackLeft, Sample::BackRight, Sample::Grid,
                                                  Sample::Points, Sample::Line};
    const std::array<QString, ColourCount> names{
        QStringLiteral("起動時間の背景色"), QStringLiteral("終了時間の背景色"),
        QStringLiteral("罫線の色"), QStringLiteral("点の色"), QStringLiteral("結ぶ線の色")};
    for (int i = 0; i < ColourCount; ++i) {
        const QRect rect(kButtonLeft, kColourTop + i * kColourStep, kButtonWidth, kColourHeight);
        ColourButton[i] = addPictureButton(
            rect, [this, i, sample = samples[i]](bool down, QSize size, qreal dpr) {
                // Only the grid, point and line samples draw in their own colour; the two
                // background samples pass an invalid colour. m_colours is read each time the
                // picture is drawn, so refreshPictures shows a new choice.
                const QColor element = i >= Grid ? m_colours[i] : QColor();
                return bunpuartwork::colourButton(
                    sample, {m_colours[BackLeft], m_colours[BackRight], element}, down, size, dpr);
            });
        ColourButton[i]->setAccessibleName(names[i]);
        // The two backgrounds and the grid take their colour as soon as a
        // button goes down; the points and the line on a click.
        if (i <= Grid)
            ColourButton[i]->installEventFilter(this);
        else
            connect(ColourButton[i], &QAbstractButton::clicked, this,
                    [this, i] { chooseColour(Colour(i)); });
    }

    HelpButton = captionButton(kHelpButton, QStringLiteral("ヘルプ"));
    HelpButton->setObjectName(helpButtonName());
    // The help button's object name is set from helpButtonName just above, and a click opens
    // kHelpTopic.
    connect(HelpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    CloseButton = captionButton(kCloseButton, QStringLiteral("閉じる"));
    connect(CloseButton, &QAbstractButton::clicked, this, &QWidget::close);

    // The OK button is shown only while the tabulation is open.
    OkButton = captionButton(kOkButton, QStringLiteral("OK"));
    OkButton->hide();
    connect(OkButton, &QAbstractButton::clicked, this, &FormBunpu::hideTabulation);
}

void FormBunpu::readSettings() {
    const SettingsStore& store = m_services.store;
    const QString section = sections::Settings;
    // What the window shows is what it writes back: the default number too,
    // so the end panel stays on the desktop's menu-text colour.
    const std::array<qint32, ColourCount> stored = bunpuplot::storedColours(store, m_unreadable);
    for (int i = 0; i < ColourCount; ++i) {
        m_storedColours[i] = stored[std::size_t(i)];
        // Each stored number is turned into a colour through the window's palette.
        m_colours[i] = vbcolor::toQColor(stored[std::size_t(i)], palette());
    }

    bool placeReadable = true;
    // The two values are read only to test them; restorePlacement reads them again. If either
    // fails, both are ignored and the window is centred instead.
    for (const QLatin1StringView key : {statskeys::BunpuTop, statskeys::BunpuLeft}) {
        try {
            store.readInt(section, key);
        } catch (const SettingsError&) {
            m_unreadable.append({section, key, store.read(section, key)});
            placeReadable = false;
        }
    }
    if (placeReadable)
        restorePlacement(store, section, statskeys::BunpuTop, statskeys::BunpuLeft);
    else
        centreOnScreen();
}

void FormBunpu::open() {
    show();
    raise();
    activateWindow();
    // The warning is given once in the window's life; a later open only brings the window forward.
    if (m_reported || m_unreadable.isEmpty())
        return;
    m_reported = true;
    QStringList lines;
    for (const UnreadableValue& bad : std::as_const(m_unreadable))
        lines << QStringLiteral("[%1] %2 = \"%3\"").arg(bad.section, bad.key, bad.text);
    m_services.dialogs.inform(this,
                              QStringLiteral("読み取れない値がありました。データは無いものとし、"
                                             "色と位置は既定のものを使います。\n\n") +
                                  lines.join(QLatin1Char('\n')),
                              Dialogs::Icon::Warning);
}

void FormBunpu::applyColours() {
    Look look = m_look;
    look.backLeft = m_colours[BackLeft];
    look.backRight = m_colours[BackRight];
    look.grid = m_colours[Grid];
    look.point = m_colours[Point];
    look.line = m_colours[Line];
    setLook(std::move(look));
    // Every sample shows both backgrounds, so every button is drawn anew.
    for (PictureButton* button : ColourButton)
        button->refreshPictures();
}

void FormBunpu::chooseColour(Colour which) {
    // No choice, such as a cancelled dialog, leaves everything as it was.
    const std::optional<QColor> chosen =
        askColourHeld(m_services.dialogs, this, ColourButton[which]);
    if (!chosen)
        return;
    m_colours[which] = *chosen;
    // Clearing the stored number makes close write the chosen colour's conversion instead.
    m_storedColours[which].reset();
    applyColours();
}

void FormBunpu::showTabulation() {
    // Counted afresh at every press, from the runs the points were placed for.
    const HourDistribution counts(m_history);
    Look look = m_look;
    // Hover effects are cleared so the tabulation opens with no joined line or tip. The tabulation
    // flag itself is left alone by restore.
    restore(look, false);
    look.tabulation = true;
    look.starts = counts.starts();
    look.ends = counts.ends();
    look.durations = counts.durations();
    setLook(std::move(look));
    // Raised so that the OK button lies above the plot.
    OkButton->show();
    OkButton->raise();
}

void FormBunpu::hideTabulation() {
    OkButton->hide();
    Look look = m_look;
    look.tabulation = false;
    setLook(std::move(look));
}

void FormBunpu::hover(QPointF twips) {
    const Hit hit = bunpuplot::hitAt(m_look, twips);
    Look look = m_look;
    switch (hit.kind) {
    case Hit::Point: {
        // hit.run runs from 1 to 35, the same numbering as the history.
        const RunEntry& run = m_history.run(hit.run);
        look.status = HourDistribution::statusLine(hit.run, run);
        look.durationScale = true;
        // A run of a day or more has no place on the scale: the labels keep
        // the colours they have.
        if (const std::optional<int> lit = HourDistribution::litHours(run.duration))
            for (int h = 0; h < bunpuplot::kHours; ++h)
                look.redLabels[std::size_t(h)] = h <= *lit;
        // The hover tip is cleared, so hovering a point never shows a tip.
        look.joined = hit.run;
        look.tipHour.reset();
        look.tip.clear();
        break;
    }
    case Hit::HourLabel:
        // Only the hovered hour's label turns red.
        restore(look, false);
        look.redLabels[std::size_t(hit.hour)] = true;
        look.tipHour = hit.hour;
        look.tip = m_hours.hourTip(hit.hour);
        break;
    case Hit::StatusLine:
        // The tip is kept, so a tip that is showing stays while the pointer is over the status
        // line.
        restore(look, true);
        break;
    case Hit::TabulationPanel:
        // Over the tabulation nothing changes, so what the tabulation shows stays as it is.
        return;
    case Hit::Background:
        restore(look, false);
        break;
    }
    setLook(std::move(look));
}

void FormBunpu::restore(Look& look, bool keepTip) {
    look.durationScale = false;
    look.redLabels.fill(false);
    look.joined.reset();
    look.status.clear();
    if (!keepTip) {
        look.tipHour.reset();
        look.tip.clear();
    }
}

void FormBunpu::setLook(Look look) {
    // The pointer moves far more often than what it shows changes.
    if (look == m_look)
        return;
    m_look = std::move(look);
    // Plot can be null while the constructor is still running.
    if (Plot)
        Plot->update();
}

bool FormBunpu::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the press from the button itself, so the button never goes down and
    // gives no click for it.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i <= Grid; ++i) {
            if (watched == ColourButton[i]) {
                chooseColour(Colour(i));
                return true;
            }
        }
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FormBunpu::mouseMoveEvent(QMouseEvent* event) {
    // Over the plate around the plots: the window's background. The plot
    // passes its own moves on to here as well; those it has handled.
    if (!Plot->geometry().contains(event->position().toPoint())) {
        Look look = m_look;
        restore(look, false);
        setLook(std::move(look));
    }
    // The base class still receives every move.
    BorderlessWindow::mouseMoveEvent(event);
}

void FormBunpu::closeEvent(QCloseEvent* event) {
    try {
        // Placement and all five colours go into one transaction, committed only once every write
        // has succeeded.
        SettingsStore::Transaction transaction(m_services.store);
        savePlacement(m_services.store, sections::Settings, statskeys::BunpuTop,
                      statskeys::BunpuLeft);
        for (int i = 0; i < ColourCount; ++i)
            m_services.store.writeColor(
                sections::Settings, kColourKeys[std::size_t(i)].key,
                m_storedColours[i].value_or(vbcolor::fromQColor(m_colours[i])));
        transaction.commit();
    } catch (const SettingsError& e) {
        // The window still closes: its settings are the only thing lost.
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
    }
    // The close is accepted whether or not saving failed.
    event->accept();
}

} // namespace zentalo
