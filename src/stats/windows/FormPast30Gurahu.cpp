/*
 * Shows the recent runs as bars: Picture1 draws m_look through drawRunGraph, with a column of
 * level, colour, delete, help and close buttons to its right and an OK button for the instruction
 * panel. The constructor reads the stored look and the run history, restores the placement and
 * draws. Hovering a run number shows that run's details and marks its number; pressing a number
 * clears or removes the run after confirmation, and the host's delete menu leads to deleting all
 * runs or to the blinking instructions. After any change historyChanged reopens or reloads, and
 * closing writes placement, level and colours.
 */
#include "FormPast30Gurahu.h"

#include "ButtonTips.h"
#include "ColourButton.h"
#include "Dialogs.h"
#include "Help.h"
#include "ModuleHost.h"
#include "Past35Artwork.h"
#include "PictureButton.h"
#include "RunGraph.h"
#include "RunHistory.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "StatusArtwork.h"
#include "Twips.h"
#include "TwipsPlot.h"
#include "VbColor.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>

namespace zentalo {

namespace {

// The column of buttons right of the plot; the details of run 18 reach
// almost to it.
constexpr int kButtonLeft = 8370;
// The column runs from 210 to 5790 twips down; the level buttons occupy its top.
constexpr int kButtonWidth = 570;
constexpr QRect kButtonColumn{kButtonLeft, 210, kButtonWidth, 5580};
constexpr int kLevelTop = 210;
constexpr int kLevelHeight = 360;
// Level button i sits at 210 + i × 420, 360 high, so the fifth spans 1890 to 2250, above the back
// colour button at 2490.
constexpr int kLevelPitch = 420;
constexpr QRect kBackColourRect{kButtonLeft, 2490, kButtonWidth, 450};
constexpr QRect kBarColourRect{kButtonLeft, 3000, kButtonWidth, 450};
constexpr QRect kDeleteRect{kButtonLeft, 3690, kButtonWidth, 450};
constexpr QRect kHelpRect{kButtonLeft, 4905, kButtonWidth, 390};
constexpr QRect kCloseRect{kButtonLeft, 5400, kButtonWidth, 390};

const QString kClearQuestion = QStringLiteral("このデータを削除しますか？");

// Converts a stored colour number through vbcolor::toQColor with a default-constructed second
// argument.
QColor settingsColour(qint32 value) {
    return vbcolor::toQColor(value, {});
}

} // namespace

FormPast30Gurahu::FormPast30Gurahu(Services& services, ModuleHost& host, QWidget* parent)
    : BorderlessWindow(kSizeTwips, parent)
    , m_services(services)
    , m_host(host) {
    setWindowTitle(QStringLiteral("最近35回稼動状況グラフ"));
    // Made anew after every change to the history; the plate is kept.
    setBackground([](QSize size, qreal dpr) {
        return statusartwork::background(size, dpr, twips::rect(rungraphplot::kPanel),
                                         twips::rect(kButtonColumn));
    });
    // Unreadable settings and unreadable history entries are gathered in one list for later
    // reporting.
    m_stored = rungraphplot::readSettings(services.store, &m_unreadable);
    const RunHistory::Snapshot history = RunHistory::read(services.store);
    m_unreadable.append(history.unreadable);
    m_look = rungraphplot::lookOf(history, m_stored, palette());
    buildControls();

    // Only an unparsable placement is handled here; any other kind of SettingsError leaves the
    // constructor.
    try {
        restorePlacement(services.store, sections::Settings, statskeys::Past35Graph.top,
                         statskeys::Past35Graph.left);
    } catch (const SettingsError& e) {
        if (e.kind() != SettingsError::Kind::Unparsable)
            throw;
        centreOnScreen();
        // Each key is read again on its own, so only the one that fails to parse is named.
        for (QLatin1StringView key : {statskeys::Past35Graph.top, statskeys::Past35Graph.left}) {
            try {
                services.store.readInt(sections::Settings, key);
            } catch (const SettingsError&) {
                m_unreadable.append(
                    {sections::Settings, key, services.store.read(sections::Settings, key)});
            }
        }
    }
    // Ends with no details shown and every run number in the button face colour.
    drawAtLevel(m_look.level);
    hideDetails();

    // The timer drives the blinking numbers of the instruction panel; it runs only while that
    // panel is shown.
    Timer1.setInterval(kBlinkMs);
    connect(&Timer1, &QTimer::timeout, this, &FormPast30Gurahu::Timer1_Timer);
    setMouseTracking(true);
}

FormPast30Gurahu::~FormPast30Gurahu() = default;

void FormPast30Gurahu::buildControls() {
    Picture1 = new TwipsPlot(rungraphplot::kArea, this);
    Picture1->setDraw([this](TwipsPainter& painter) { drawRunGraph(painter, m_look); });
    // Moves and presses over the plot arrive in twips through these signals.
    connect(Picture1, &TwipsPlot::hovered, this, &FormPast30Gurahu::hoverAt);
    connect(Picture1, &TwipsPlot::pressed, this, &FormPast30Gurahu::pressAt);
    // At the top edge of its button, reaching to the left of it over the
    // plot, a tip never covers the button under the pointer.
    Tips = new ButtonTips(this, kTipMs);

    struct TipOf {
        QString text;
        int distance;
    };
    // The x offset is negative, so each tip hangs that many twips to the left of its button;
    // levels 4 and 5 sit 90 twips further left.
    const std::array<TipOf, 5> levelTips{{
        {QStringLiteral(" 表示レベル(1)　最大表示 2 時間 "), 2940},
        {QStringLiteral(" 表示レベル(2)　最大表示 4 時間 "), 2940},
        {QStringLiteral(" 表示レベル(3)　最大表示 6 時間 "), 2940},
        {QStringLiteral(" 表示レベル(4)　最大表示 12 時間 "), 3030},
        {QStringLiteral(" 表示レベル(5)　最大表示 24 時間 "), 3030},
    }};
    for (int i = 0; i < 5; ++i) {
        const int level = i + 1;
        LevelButton[i] = addPictureButton(
            {kButtonLeft, kLevelTop + i * kLevelPitch, kButtonWidth, kLevelHeight},
            [this, level](bool down, QSize size, qreal dpr) {
                return past35artwork::levelButton(level, m_look.level == level, down, size, dpr);
            });
        LevelButton[i]->setAccessibleName(levelTips[i].text.trimmed());
        Tips->add(LevelButton[i], levelTips[i].text, {-levelTips[i].distance, 0});
        connect(LevelButton[i], &QAbstractButton::clicked, this,
                [this, level] { drawAtLevel(level); });
    }

    BackColourButton = addPictureButton(kBackColourRect, [this](bool down, QSize size, qreal dpr) {
        return past35artwork::backColourButton(m_look.back, down, size, dpr);
    });
    BarColourButton = addPictureButton(kBarColourRect, [this](bool down, QSize size, qreal dpr) {
        return past35artwork::barColourButton(m_look.bar, m_look.back, down, size, dpr);
    });
    // Both colour keys open their dialog as soon as any button goes down.
    BackColourButton->installEventFilter(this);
    BarColourButton->installEventFilter(this);
    Tips->add(BackColourButton, QStringLiteral(" グラフの背景色を設定します "), {-2580, 0});
    Tips->add(BarColourButton, QStringLiteral(" グラフの棒の色を設定します "), {-2580, 0});

    auto captioned = [this](const QRect& rect, const QString& caption) {
        PictureButton* button = addPictureButton(rect, [caption](bool down, QSize size, qreal dpr) {
            return statusartwork::captionButton(caption, down, size, dpr);
        });
        button->setAccessibleName(caption);
        return button;
    };
    DeleteButton = captioned(kDeleteRect, QStringLiteral("削除"));
    HelpButton = captioned(kHelpRect, QStringLiteral("ヘルプ"));
    CloseButton = captioned(kCloseRect, QStringLiteral("閉じる"));
    Tips->add(DeleteButton, QStringLiteral(" データ削除 "), {-1140, 0});
    Tips->add(HelpButton, QStringLiteral(" ヘルプ "), {-780, 0});
    Tips->add(CloseButton, QStringLiteral(" 閉じる "), {-780, 0});

    // With no menu from the host the press does nothing; the menu opens at the button's
    // bottom-left corner.
    connect(DeleteButton, &QAbstractButton::clicked, this, [this] {
        if (QMenu* menu = m_host.menu(ModuleHost::SharedMenu::Past35Delete))
            menu->popup(DeleteButton->mapToGlobal(QPoint(0, DeleteButton->height())));
    });
    HelpButton->setObjectName(helpButtonName());
    connect(HelpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    connect(CloseButton, &QAbstractButton::clicked, this, &QWidget::close);

    // Hidden until MnuSelectDelete_Click shows the instructions.
    CommandOK =
        addPictureButton(rungraphplot::kInstructionsOk, [](bool down, QSize size, qreal dpr) {
            return statusartwork::captionButton(QStringLiteral("OK"), down, size, dpr);
        });
    CommandOK->setAccessibleName(QStringLiteral("OK"));
    CommandOK->hide();
    connect(CommandOK, &QAbstractButton::clicked, this, &FormPast30Gurahu::CommandOK_Click);
}

void FormPast30Gurahu::repaintPlot() {
    Picture1->update();
}

// Window twips are made relative to the plot by subtracting kArea's corner, then converted to
// pixels.
void FormPast30Gurahu::repaintPlot(const QRect& twips) {
    // A pixel more all round: the drawing rounds each edge on its own.
    const QRect px = twips::rect(twips.translated(-rungraphplot::kArea.topLeft()));
    Picture1->update(px.adjusted(-1, -1, 1, 1));
}

// Zero means no details shown, so there is nothing to repaint.
void FormPast30Gurahu::repaintDetails() {
    if (m_look.details == 0)
        return;
    for (const QRect& box : rungraphplot::detailRects(m_look.details))
        repaintPlot(box);
}

// Cut bars are drawn plainly first, then the level changes, the buttons refresh and cut bars turn
// red again; the flag ends true.
void FormPast30Gurahu::drawAtLevel(int level) {
    Past35RePaint();
    m_look.level = rungraph::levelOf(level);
    Past30ImageHenkan();
    m_look.cutBarsRed = true;
    repaintPlot();
}

void FormPast30Gurahu::Past35RePaint() {
    m_look.cutBarsRed = false;
    repaintPlot();
}

void FormPast30Gurahu::Past30ImageHenkan() {
    for (PictureButton* button : LevelButton)
        button->refreshPictures();
}

// Runs are numbered from 1, stored from index 0; every number but the one whose details show goes
// back to the button face, and only the number row is repainted.
void FormPast30Gurahu::PastLabelColorHenkan() {
    const QColor face = palette().color(QPalette::Active, QPalette::Button);
    for (int k = 1; k <= RunHistory::kRuns; ++k) {
        if (k != m_look.details)
            m_look.numberFaces[std::size_t(k - 1)] = face;
    }
    repaintPlot(rungraphplot::numberRow());
}

// The pointer moves often: only the details and the numbers are painted
// again, not the whole plot.
void FormPast30Gurahu::showDetails(int run) {
    // The old details area is queued for repaint before `details` changes, so it is erased; the
    // second call covers the new area. The index run - 1 needs a run of 1 or more.
    repaintDetails();
    const auto [text, back] = m_host.residentColours();
    m_look.detailText = text;
    m_look.detailBack = back;
    m_look.details = run;
    m_look.numberFaces[std::size_t(run - 1)] = settingsColour(rungraphplot::kRed);
    repaintDetails();
    PastLabelColorHenkan();
}

void FormPast30Gurahu::hideDetails() {
    repaintDetails();
    m_look.details = 0;
    PastLabelColorHenkan();
}

// Only a change of region does any work; reload sets m_region to -1 so the next move counts as a
// change.
void FormPast30Gurahu::hoverAt(QPointF twips) {
    Tips->hide();
    const int region = rungraphplot::numberAt(twips);
    if (region == m_region)
        return;
    m_region = region;
    if (region > 0)
        showDetails(region);
    else
        hideDetails();
}

void FormPast30Gurahu::pressAt(QPointF twips, Qt::MouseButton button) {
    Tips->hide();
    // Any nonzero result goes to pressNumber, whose range check drops values outside 1 to kRuns.
    if (const int run = rungraphplot::numberAt(twips)) {
        pressNumber(run, button);
        return;
    }
    // A press on the plot moves the window; the details go while it moves.
    if (button == Qt::LeftButton) {
        m_region = 0;
        hideDetails();
    }
}

bool FormPast30Gurahu::confirm(const QString& question) {
    return m_services.dialogs.askYesNo(this, question);
}

void FormPast30Gurahu::warn(const QString& text) {
    m_services.dialogs.inform(this, text, Dialogs::Icon::Warning);
}

void FormPast30Gurahu::pressNumber(int run, Qt::MouseButton button) {
    if (run < 1 || run > RunHistory::kRuns)
        return;
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // A left press clears the run; a right press removes it and moves later runs up, except on the
    // last run, which has none after it and is cleared. For example, a right press on run kRuns
    // asks the clearing question.
    const bool clear = button == Qt::LeftButton || run == RunHistory::kRuns;
    if (!confirm(clear ? kClearQuestion
                       : QStringLiteral("このデータを削除して、後ろのデータを前に詰めますか？")))
        return;
    try {
        RunHistory history(m_services.store);
        if (button == Qt::LeftButton) {
            // A run with a value that cannot be read shows as empty, but
            // there is something to clear: the clearing takes it away.
            QList<UnreadableValue> unreadable;
            // Read here only to tell an empty run from one that merely failed to parse.
            const RunEntry entry = RunHistory::readRun(m_services.store, run, &unreadable);
            if (entry.isEmpty() && unreadable.isEmpty()) {
                warn(QStringLiteral("すでにデータは削除されているか、作成されていません。"));
                return;
            }
            history.clear(run);
        } else if (clear) {
            history.clear(run);
        } else {
            history.remove(run);
        }
    } catch (const SettingsError& e) {
        // Each change is one transaction: the history is as it was.
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        return;
    }
    // Reached only after a change was made without error.
    historyChanged();
}

// deleteAll reports false when there was nothing to delete; the message then goes to the widget
// historyChanged returns, which may be another window.
void FormPast30Gurahu::MnuAllDelete_Click() {
    if (!confirm(QStringLiteral("本当にすべてのデータを削除しますか？")))
        return;
    bool deleted = false;
    try {
        deleted = RunHistory(m_services.store).deleteAll();
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        return;
    }
    if (!deleted) {
        warn(QStringLiteral("すでにデータは削除されたか、データは作成されていませんでした。"));
        return;
    }
    QWidget* shown = historyChanged();
    m_services.dialogs.inform(shown, QStringLiteral("すべてのデータを削除しました。"));
}

// The instruction panel takes the host's resident colours; the OK button is raised above the plot,
// and the first tick turns the numbers yellow.
void FormPast30Gurahu::MnuSelectDelete_Click() {
    const auto [text, back] = m_host.residentColours();
    m_look.instructionText = text;
    m_look.instructionBack = back;
    m_look.instructions = true;
    CommandOK->show();
    CommandOK->raise();
    m_blinkYellow = false;
    Timer1.start();
    // The window itself takes the keyboard, so that no control shows a
    // focus frame over the graph.
    setFocus(Qt::OtherFocusReason);
    repaintPlot();
}

// Closing the panel stops the blinking and leaves every number light grey.
void FormPast30Gurahu::CommandOK_Click() {
    m_look.instructions = false;
    CommandOK->hide();
    Timer1.stop();
    m_look.numberFaces.fill(settingsColour(rungraphplot::kLightGrey));
    repaintPlot();
}

void FormPast30Gurahu::Timer1_Timer() {
    m_blinkYellow = !m_blinkYellow;
    m_look.numberFaces.fill(
        settingsColour(m_blinkYellow ? rungraphplot::kYellow : rungraphplot::kLightGrey));
    repaintPlot();
}

// When m_reopen is set, the window it returns takes over; otherwise this window reloads in place.
QWidget* FormPast30Gurahu::historyChanged() {
    if (m_reopen)
        return m_reopen();
    reload();
    return this;
}

// The unreadable list is replaced by the history's own. The instruction panel is closed and
// m_region reset before drawing.
void FormPast30Gurahu::reload() {
    const RunHistory::Snapshot history = RunHistory::read(m_services.store);
    m_unreadable = history.unreadable;
    m_look.runs = history.entries;
    Timer1.stop();
    m_look.instructions = false;
    CommandOK->hide();
    m_region = -1;
    drawAtLevel(m_look.level);
    hideDetails();
}

// Names only the values absent from reportedBefore, each with its section, key and raw text.
void FormPast30Gurahu::reportUnreadable(const QList<UnreadableValue>& reportedBefore) {
    QList<UnreadableValue> news;
    for (const UnreadableValue& bad : std::as_const(m_unreadable))
        if (!reportedBefore.contains(bad))
            news << bad;
    if (news.isEmpty())
        return;
    QString text =
        QStringLiteral("読み取れない値があります。その値はないものとして表示しています。");
    for (const UnreadableValue& bad : std::as_const(news))
        text += QStringLiteral("\n[%1] %2 = \"%3\"").arg(bad.section, bad.key, bad.text);
    m_services.dialogs.inform(this, text, Dialogs::Icon::Warning);
}

// A cancelled or invalid choice changes nothing. The number is kept so closing writes it; a new
// background also recomputes both grid colours.
void FormPast30Gurahu::chooseColour(PictureButton* button) {
    const std::optional<QColor> chosen = askColourHeld(m_services.dialogs, this, button);
    if (!chosen || !chosen->isValid())
        return;
    const qint32 number = vbcolor::fromQColor(*chosen);
    if (button == BackColourButton) {
        m_stored.back = number;
        m_look.back = settingsColour(number);
        const rungraphplot::GridColours grid = rungraphplot::gridColours(number);
        m_look.mainGrid = grid.main;
        m_look.fineGrid = grid.fine;
        BackColourButton->refreshPictures();
    } else {
        m_stored.bar = number;
        m_look.bar = settingsColour(number);
        // Turning the red mark off lets cut bars take the new colour too.
        Past35RePaint();
    }
    // The bar sample stands on the background.
    BarColourButton->refreshPictures();
    repaintPlot();
}

bool FormPast30Gurahu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // watched is one of the two buttons here, so the cast matches its type; returning true
        // keeps the press from the button.
        if (watched == BackColourButton || watched == BarColourButton) {
            Tips->hide();
            chooseColour(static_cast<PictureButton*>(watched));
            return true;
        }
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FormPast30Gurahu::mouseMoveEvent(QMouseEvent* event) {
    // The plate, away from the plot and every button. The plot passes its
    // own moves on to here as well; it has handled them already.
    if (!Picture1->geometry().contains(event->position().toPoint()))
        hoverAt(QPointF(-1, -1));
    BorderlessWindow::mouseMoveEvent(event);
}

void FormPast30Gurahu::mousePressEvent(QMouseEvent* event) {
    // A press on the plate is handled as a press on no number, which hides the details on the left
    // button.
    if (!Picture1->geometry().contains(event->position().toPoint()))
        pressAt(QPointF(-1, -1), event->button());
    BorderlessWindow::mousePressEvent(event);
}

void FormPast30Gurahu::closeEvent(QCloseEvent* event) {
    // The blinking stops before the settings are written.
    Timer1.stop();
    using namespace statskeys;
    try {
        // Placement, level and both colours are written together; a stored number kept from
        // reading wins over the colour shown.
        SettingsStore::Transaction transaction(m_services.store);
        savePlacement(m_services.store, sections::Settings, Past35Graph.top, Past35Graph.left);
        m_services.store.writeInt(sections::Settings, Past35Graph.level, m_look.level);
        m_services.store.writeColor(sections::Settings, Past35GraphBackColor.key,
                                    m_stored.back.value_or(vbcolor::fromQColor(m_look.back)));
        m_services.store.writeColor(sections::Settings, Past35GraphBouColor.key,
                                    m_stored.bar.value_or(vbcolor::fromQColor(m_look.bar)));
        transaction.commit();
    } catch (const SettingsError& e) {
        // The window still closes: its settings are the only thing lost.
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
    }
    event->accept();
}

} // namespace zentalo
