/*
 * Builds the monthly totals window: a TwipsPlot draws m_look through monthgraph::draw, and a strip
 * of level, colour and command buttons is laid out left to right inside kButtonsTwips. The
 * constructor builds the controls, reads the settings into m_look and the stored colour numbers,
 * then drawLevel reads the month totals and repaints. Settings that did not parse wait in
 * m_reportLater until that first drawing names them. Hovering a row sets the highlighted month and
 * its text, a press on a colour button opens its dialog through the event filter, and closing
 * writes placement, colours and level in one transaction.
 */
#include "FormGurahu.h"

#include "ButtonTips.h"
#include "Clock.h"
#include "ColourButton.h"
#include "Dialogs.h"
#include "Help.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "StatusArtwork.h"
#include "Twips.h"
#include "TwipsPlot.h"
#include "VbColor.h"

#include <QCloseEvent>
#include <QMouseEvent>

namespace zentalo {

namespace {

// The strip, in window twips, that holds every button; place() in buildControls advances through
// it.
constexpr QRect kButtonsTwips{3135, 165, 5655, 480};
constexpr int kLevelWidth = 600;
constexpr int kColourWidth = 510;
constexpr int kCommandWidth = 780;
constexpr int kGap = 60;
constexpr int kGroupGap = 165;
// Tips hang 600 twips below a button's top edge.
constexpr int kTipDrop = 600;

// The caption is the level's full-scale hours followed by "h".
QString levelCaption(int level) {
    return QStringLiteral("%1h").arg(MonthTotals::fullScaleHours(level));
}

QString levelTip(int level) {
    return QStringLiteral(" 表示レベル(%1)　最大表示 %2 時間 ")
        .arg(level)
        .arg(MonthTotals::fullScaleHours(level));
}

} // namespace

FormGurahu::FormGurahu(Services& services, QWidget* parent)
    : BorderlessWindow(kSizeTwips, parent)
    , m_services(services) {
    setWindowTitle(QStringLiteral("月別累積稼動状況グラフ"));
    // The plate is drawn around the plot and the button strip, both converted from twips to
    // pixels.
    setBackground([](QSize size, qreal dpr) {
        return statusartwork::background(size, dpr, twips::rect(monthgraph::kPlot),
                                         twips::rect(kButtonsTwips));
    });
    // Controls come first because drawLevel refreshes LevelButton and updates Plot; readSettings
    // must run before drawLevel, which takes m_look.level and names m_reportLater.
    buildControls();
    readSettings();
    drawLevel(m_look.level);
}

FormGurahu::~FormGurahu() = default;

void FormGurahu::buildControls() {
    Plot = new TwipsPlot(monthgraph::kArea, this);
    Plot->setDraw([this](TwipsPainter& painter) { monthgraph::draw(painter, m_look); });
    Tips = new ButtonTips(this, kTipMs);
    // Any move over the plot hides the tips; a negative row means no month label, and the current
    // highlight then stays as it is.
    connect(Plot, &TwipsPlot::hovered, this, [this](QPointF at) {
        Tips->hide();
        if (const int row = monthgraph::rowAt(at); row >= 0)
            hoverRow(row);
    });

    // Each button is inset 45 twips top and bottom and followed by kGap. For example, the first
    // level button starts at 3135 + 60 = 3195 and the second at 3195 + 600 + 60 = 3855.
    int left = kButtonsTwips.left() + kGap;
    const auto place = [&](int width) {
        const QRect rect(left, kButtonsTwips.top() + 45, width, kButtonsTwips.height() - 90);
        left += width + kGap;
        return rect;
    };
    for (int i = 0; i < 4; ++i) {
        const int level = i + 1;
        // The picture is made afresh on each refresh, so the held-down look follows m_look.level
        // once refreshPictures runs.
        LevelButton[i] =
            addPictureButton(place(kLevelWidth), [this, level](bool down, QSize size, qreal dpr) {
                // The level drawn shows as held down.
                return statusartwork::captionButton(levelCaption(level),
                                                    down || level == m_look.level, size, dpr, 11);
            });
        // The accessible name is the tip without its padding spaces.
        LevelButton[i]->setAccessibleName(levelTip(level).trimmed());
        connect(LevelButton[i], &QAbstractButton::clicked, this,
                [this, level] { drawLevel(level); });
        Tips->add(LevelButton[i], levelTip(level), {0, kTipDrop});
    }
    // place() has already added kGap, so this widens the gap between groups to kGroupGap.
    left += kGroupGap - kGap;
    using statusartwork::Sample;
    BackColourButton = addPictureButton(place(kColourWidth), [this](bool down, QSize size,
                                                                    qreal dpr) {
        return statusartwork::colourButton(Sample::Box, m_look.back, m_look.back, down, size, dpr);
    });
    BarColourButton = addPictureButton(place(kColourWidth), [this](bool down, QSize size,
                                                                   qreal dpr) {
        return statusartwork::colourButton(Sample::Bars, m_look.bar, m_look.back, down, size, dpr);
    });
    BackColourButton->setAccessibleName(QStringLiteral("グラフの背景色"));
    BarColourButton->setAccessibleName(QStringLiteral("グラフの棒の色"));
    // Their dialogs open as soon as any mouse button goes down on them.
    BackColourButton->installEventFilter(this);
    BarColourButton->installEventFilter(this);
    // These tips are shifted 1000 twips to the left of their buttons.
    Tips->add(BarColourButton, QStringLiteral(" グラフの棒の色を設定します "), {-1000, kTipDrop});
    Tips->add(BackColourButton, QStringLiteral(" グラフの背景色を設定します "), {-1000, kTipDrop});

    left += kGroupGap - kGap;
    // Help and Close share one width and a plain caption picture.
    const auto command = [&](const QString& caption) {
        PictureButton* button =
            addPictureButton(place(kCommandWidth), [caption](bool down, QSize size, qreal dpr) {
                return statusartwork::captionButton(caption, down, size, dpr, 11);
            });
        button->setAccessibleName(caption);
        return button;
    };
    HelpButton = command(QStringLiteral("ヘルプ"));
    CloseButton = command(QStringLiteral("閉じる"));
    HelpButton->setObjectName(helpButtonName());
    Tips->add(HelpButton, QStringLiteral(" ヘルプ "), {-40, kTipDrop});
    Tips->add(CloseButton, QStringLiteral(" 閉じる "), {-40, kTipDrop});
    connect(HelpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    connect(CloseButton, &QAbstractButton::clicked, this, &QWidget::close);
    // Tracking lets mouseMoveEvent reach the window with no button held, so tips hide when the
    // pointer moves over the plate.
    setMouseTracking(true);
}

void FormGurahu::readSettings() {
    const SettingsStore& store = m_services.store;
    const QString settings = sections::Settings;
    // Colours, level and labels as stored; the months are read by drawing.
    QList<UnreadableValue> unreadable;
    // Reads the look for today's date and the palette; every value that fails to parse is appended
    // to `unreadable`.
    const MonthGraphLook stored =
        monthgraph::stored(store, m_services.clock.now().date(), palette(), {}, &unreadable);
    m_look.labelFace = stored.labelFace;
    m_look.labelText = stored.labelText;
    m_look.back = stored.back;
    m_look.bar = stored.bar;
    m_look.level = stored.level;
    // Kept as stored until a colour is chosen, so that a system colour goes
    // on following the desktop; one that does not parse is written anew.
    const auto keep = [&](QLatin1StringView key, const QColor& shown) -> std::optional<qint32> {
        for (const UnreadableValue& bad : std::as_const(unreadable)) {
            if (bad.key == key)
                return vbcolor::fromQColor(shown);
        }
        return store.readColor(settings, key);
    };
    m_storedBack = keep(statskeys::MonthGraphBackColor.key, m_look.back);
    m_storedBar = keep(statskeys::MonthGraphBouColor.key, m_look.bar);
    // On any SettingsError both placement keys are named with their raw text and the window is
    // centred.
    try {
        restorePlacement(store, settings, statskeys::MonthGraph.top, statskeys::MonthGraph.left);
    } catch (const SettingsError&) {
        // A place that does not parse: the default one, and the values named.
        for (QLatin1StringView key : {statskeys::MonthGraph.top, statskeys::MonthGraph.left})
            unreadable.append({settings, key, store.read(settings, key)});
        centreOnScreen();
    }
    // Named by the first drawLevel, together with the unreadable month totals.
    m_reportLater = unreadable;
}

void FormGurahu::drawLevel(int level) {
    // The totals are read from the store at every level choice, so the bars reflect the store at
    // that moment.
    const MonthTotals totals = MonthTotals::read(m_services.store, m_services.clock.now().date());
    m_look.rows = totals.rows();
    // levelOf normalises the requested level before it is kept and drawn.
    m_look.level = MonthTotals::levelOf(level);
    RePaint();
    // Refreshing the level buttons moves the held-down look to the new level.
    ImageHenkan();
    // The line under the plot follows the month it names to the new figures.
    if (m_look.highlighted >= 0)
        m_look.hoverText = m_look.rows[m_look.highlighted].hoverText;
    Plot->update();
    // Pending settings are reported with this drawing's totals and then dropped, so later drawings
    // add only totals.
    reportUnreadable(m_reportLater + totals.unreadable());
    m_reportLater.clear();
}

// m_reported persists for the window's life; a value equal to one already named is skipped.
void FormGurahu::reportUnreadable(const QList<UnreadableValue>& values) {
    // Each value is named once, not again at every level chosen.
    QStringList lines;
    for (const UnreadableValue& value : values) {
        if (m_reported.contains(value))
            continue;
        m_reported << value;
        lines << QStringLiteral("[%1] %2 = \"%3\"").arg(value.section, value.key, value.text);
    }
    if (lines.isEmpty())
        return;
    m_services.dialogs.inform(
        this,
        QStringLiteral(
            "次の値は読み取れないため、データなし（設定は既定の値）として表示します。\n\n") +
            lines.join(QLatin1Char('\n')),
        Dialogs::Icon::Warning);
}

// The drawing marks the cut bars again once the flag is back on; choosing a bar colour turns it
// off.
void FormGurahu::RePaint() {
    // Cut bars are marked again by the drawing that follows.
    m_look.markCutBars = true;
    Plot->update();
}

void FormGurahu::ImageHenkan() {
    for (PictureButton* button : LevelButton)
        button->refreshPictures();
}

void FormGurahu::LabelColorHenkan() {
    Plot->update();
}

// Looks the month up by label; with no match the text under the plot stays unchanged.
void FormGurahu::RuisekiTimeHyouji(const QString& monthKey) {
    for (const MonthTotal& month : m_look.rows) {
        if (month.label == monthKey) {
            m_look.hoverText = month.hoverText;
            Plot->update();
            return;
        }
    }
}

// Rows outside 0 to kMonths - 1 are ignored; otherwise the row is highlighted and its text shown
// through its label.
void FormGurahu::hoverRow(int row) {
    if (row < 0 || row >= MonthTotals::kMonths)
        return;
    m_look.highlighted = row;
    RuisekiTimeHyouji(m_look.rows[row].label);
    LabelColorHenkan();
}

// A cancelled dialog changes nothing. Resetting the stored number makes closing write the chosen
// colour; both buttons refresh because the bar sample is drawn on the background.
void FormGurahu::chooseBackColour() {
    const std::optional<QColor> chosen = askColourHeld(m_services.dialogs, this, BackColourButton);
    if (!chosen)
        return;
    m_look.back = *chosen;
    m_storedBack.reset();
    BackColourButton->refreshPictures();
    BarColourButton->refreshPictures();
    Plot->update();
}

void FormGurahu::chooseBarColour() {
    const std::optional<QColor> chosen = askColourHeld(m_services.dialogs, this, BarColourButton);
    if (!chosen)
        return;
    // Every bar takes it, a cut one too, until the next drawing.
    m_look.bar = *chosen;
    // Only this flag distinguishes cut bars, so with it off they take the new colour too.
    m_look.markCutBars = false;
    m_storedBar.reset();
    BarColourButton->refreshPictures();
    Plot->update();
}

// Returning true keeps the press from the button, so no click follows the dialog.
bool FormGurahu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == BackColourButton) {
            Tips->hide();
            chooseBackColour();
            return true;
        }
        if (watched == BarColourButton) {
            Tips->hide();
            chooseBarColour();
            return true;
        }
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FormGurahu::mouseMoveEvent(QMouseEvent* event) {
    // Over the plate, away from every button.
    Tips->hide();
    BorderlessWindow::mouseMoveEvent(event);
}

// All three values are written in one transaction; a stored number kept from reading wins over the
// colour shown.
void FormGurahu::writeSettings() {
    SettingsStore& store = m_services.store;
    const QString settings = sections::Settings;
    SettingsStore::Transaction transaction(store);
    savePlacement(store, settings, statskeys::MonthGraph.top, statskeys::MonthGraph.left);
    store.writeColor(settings, statskeys::MonthGraphBackColor.key,
                     m_storedBack.value_or(vbcolor::fromQColor(m_look.back)));
    store.writeColor(settings, statskeys::MonthGraphBouColor.key,
                     m_storedBar.value_or(vbcolor::fromQColor(m_look.bar)));
    store.writeInt(settings, statskeys::MonthGraph.level, m_look.level);
    transaction.commit();
}

// Writing happens before accepting, so a failure is reported while the window is still shown.
void FormGurahu::closeEvent(QCloseEvent* event) {
    try {
        writeSettings();
    } catch (const SettingsError& e) {
        // The window still closes: its settings are the only thing lost.
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
    }
    event->accept();
}

} // namespace zentalo
