/*
 * Builds and runs the operating status window: a panel of caption and value labels filled from an
 * OperatingStatus loaded once in the constructor, four colour buttons, and a row of command
 * buttons fitted to their captions. The constructor must build the controls before it applies the
 * colours, because applyColours writes into the labels and the panel and repaints the colour
 * buttons. While the window is shown, Timer1 rewrites only the current-time value; every other
 * label keeps its first text. On close, the placement and the four colours go back to the store in
 * one transaction, each colour as its stored number unless a new one was chosen.
 */
#include "FormVirirArovoDate.h"

#include "Artwork.h"
#include "ButtonTips.h"
#include "Clock.h"
#include "ColourButton.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Help.h"
#include "ModuleHost.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "StatsKeys.h"
#include "StatusArtwork.h"
#include "Twips.h"
#include "VbColor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>
#include <vector>

namespace zentalo {

namespace {

// The panel and its rows, in twips.
constexpr QRect kPanelTwips{240, 240, 8520, 4800};
constexpr int kRowTwips = 360;
constexpr int kRowTopTwips = 60;
constexpr int kCaptionLeftTwips = 300;
constexpr int kCaptionWidthTwips = 2900;
constexpr int kValueLeftTwips = 3300;
constexpr int kValueWidthTwips = 5000;

// The row of buttons below the panel: the four colours at the left, the
// commands at the right.
constexpr QRect kButtonsTwips{240, 5280, 8520, 480};
constexpr int kColourButtonTwips = 390;
constexpr int kGapTwips = 60;
// The commands' captions keep this much room at both ends, the commands
// this much between them and the colours at least this much from them.
constexpr int kCaptionPadPx = 5;
constexpr int kCommandGapPx = 5;
constexpr int kGroupGapPx = 10;

// The widths of the command buttons and the one lettering size they share:
// the largest, up to 12 pixels, with which every caption keeps its room and
// the row still holds them all.
std::pair<std::vector<int>, int> commandWidths(const QStringList& captions, int room) {
    std::vector<int> widths(captions.size());
    int px = 12;
    for (; px > 1; --px) {
        const QFontMetricsF metrics(Artwork::captionFont(px));
        // Gaps lie only between buttons, so seven captions add 6 × 5 = 30 pixels.
        int total = kCommandGapPx * int(captions.size() - 1);
        for (qsizetype i = 0; i < captions.size(); ++i) {
            qreal widest = 0;
            // A two-line caption, such as the activity button's, counts only its wider line.
            for (const QString& line : captions[i].split(QLatin1Char('\n')))
                widest = qMax(widest, metrics.horizontalAdvance(line));
            widths[i] = int(std::ceil(widest)) + 2 * kCaptionPadPx;
            total += widths[i];
        }
        if (total <= room)
            break;
    }
    return {widths, px};
}

// Only the WindowText role changes, on a copy of the label's palette, so its other roles stay as
// they were.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

FormVirirArovoDate::FormVirirArovoDate(Services& services, ModuleHost& host, QWidget* parent)
    : BorderlessWindow(kSizeTwips, parent)
    , m_services(services)
    , m_host(host)
    , m_status(OperatingStatus::load(services.store, services.clock.now())) {
    setWindowTitle(QStringLiteral("稼動状況"));
    // The plate is painted around the panel and the button row, both converted from twips to
    // pixels.
    setBackground([](QSize size, qreal dpr) {
        return statusartwork::background(size, dpr, twips::rect(kPanelTwips),
                                         twips::rect(kButtonsTwips));
    });
    // applyColours below needs the panel, the labels and the colour buttons that buildControls
    // creates, and it redraws those buttons once the stored colours are in.
    buildControls();
    readColours();
    restorePlacement(services.store, sections::Settings, statskeys::Top, statskeys::Left);
    applyColours();
    // The Period row has no caption label, so it gets only its value text.
    for (int row = 0; row < OperatingStatus::RowCount; ++row) {
        if (Caption[row])
            Caption[row]->setText(m_status.row(OperatingStatus::Row(row)).caption);
        Value[row]->setText(m_status.row(OperatingStatus::Row(row)).value);
    }

    // Tracking lets mouseMoveEvent see moves with no button held, so a tip hides as soon as the
    // pointer leaves the buttons.
    setMouseTracking(true);

    // The timer is started only in showEvent.
    Timer1.setInterval(kClockMs);
    connect(&Timer1, &QTimer::timeout, this, &FormVirirArovoDate::Timer1_Timer);
}

FormVirirArovoDate::~FormVirirArovoDate() = default;

void FormVirirArovoDate::buildControls() {
    Picture1 = new QWidget(this);
    Picture1->setGeometry(twips::rect(kPanelTwips));
    Picture1->setAutoFillBackground(true);
    // Presses on the panel move the window like presses on the frame.
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // At the top edge of its button, reaching to the left of it, a tip never
    // covers the button under the pointer.
    Tips = new ButtonTips(this, kTipMs);

    const QFont font = fonts::mincho(11);
    for (int row = 0; row < OperatingStatus::RowCount; ++row) {
        // Rows stack 360 twips apart below a 60-twip margin: row 2 starts at 240 + 60 + 720 = 1020
        // twips.
        const int top = kPanelTwips.top() + kRowTopTwips + row * kRowTwips;
        if (row == OperatingStatus::Period) {
            // The Period value spans both columns and the gap between them: 2900 + 5000 + (3300 −
            // 300 − 2900) = 8000 twips from the caption column's left edge.
            Value[row] = addLabel({kPanelTwips.left() + kCaptionLeftTwips, top,
                                   kCaptionWidthTwips + kValueWidthTwips +
                                       (kValueLeftTwips - kCaptionLeftTwips - kCaptionWidthTwips),
                                   kRowTwips});
            Value[row]->setAlignment(Qt::AlignCenter);
        } else {
            Caption[row] = addLabel(
                {kPanelTwips.left() + kCaptionLeftTwips, top, kCaptionWidthTwips, kRowTwips});
            Value[row] =
                addLabel({kPanelTwips.left() + kValueLeftTwips, top, kValueWidthTwips, kRowTwips});
            Caption[row]->setFont(font);
            Caption[row]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            Value[row]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        Value[row]->setFont(font);
    }

    int left = kButtonsTwips.left();
    // Each call gives the next slot at `left`, centred in the 480-twip row, and moves `left` past
    // it by its width plus 60: the 390-twip colour buttons sit 45 twips down, at lefts 240, 690,
    // 1140 and 1590.
    auto place = [&](int width, int height) {
        const QRect rect(left, kButtonsTwips.top() + (kButtonsTwips.height() - height) / 2, width,
                         height);
        left += width + kGapTwips;
        return rect;
    };
    // Each command's target pointer, caption, tip and tip offset; the loop below creates the
    // button into *button.
    struct Key {
        PictureButton** button;
        QString caption;
        QString tip;
        int tipDistance; // twips left of the button
    };
    const std::array<Key, 7> keys{{
        {&GraphButton, QStringLiteral("グラフ表示"), QStringLiteral("グラフ表示"), 990},
        {&FileButton, QStringLiteral("ファイルを開く"), QStringLiteral("ファイルを開く"), 1210},
        {&CommentButton, QStringLiteral("コメント"),
         QStringLiteral("「コメント」または「ユーザー名」の書き込み"), 3380},
        {&ActivityButton, QStringLiteral("稼動内容\n使用ファイル"),
         QStringLiteral("稼動内容・使用ファイル"), 1950},
        {&DeleteButton, QStringLiteral("データ削除"), QStringLiteral("データ削除"), 1020},
        {&HelpButton, QStringLiteral("ヘルプ"), QStringLiteral("ヘルプ"), 670},
        {&CloseButton, QStringLiteral("閉じる"), QStringLiteral("閉じる"), 620},
    }};

    using statusartwork::Sample;
    const std::array<Sample, 4> samples{Sample::Strokes, Sample::Strokes, Sample::Line,
                                        Sample::Box};
    for (int i = 0; i < 4; ++i) {
        ColourButton[i] = addPictureButton(
            place(kColourButtonTwips, kColourButtonTwips),
            [this, i, sample = samples[i]](bool down, QSize size, qreal dpr) {
                // The lambda reads m_colours at each repaint, which is why applyColours only has
                // to call refreshPictures; every sample is drawn on the background colour,
                // m_colours[3].
                const QColor stroke = i == 3 ? m_colours[3] : m_colours[i];
                return statusartwork::colourButton(sample, stroke, m_colours[3], down, size, dpr);
            });
        // Through this filter, buttons 0 and 1 open their dialog on the press itself.
        ColourButton[i]->installEventFilter(this);
        Tips->add(ColourButton[i], QStringLiteral("カラー設定"), {-1000, 0});
        // The caption and value colours open their dialog as soon as a
        // button goes down; the other two on a click.
        if (i >= 2)
            connect(ColourButton[i], &QAbstractButton::clicked, this,
                    [this, i] { chooseColour(i); });
    }
    // The commands keep to the right edge, apart from the colours, each as
    // wide as its caption needs.
    const QRect row = twips::rect(kButtonsTwips);
    // Read after `place` has set the last colour button's geometry, in pixels.
    const int coloursRight = ColourButton[3]->geometry().right();
    QStringList captions;
    for (const Key& key : keys)
        captions << key.caption;
    // The commands get the room from the colours' right edge to the row's right edge, less the
    // 10-pixel group gap.
    const auto [widths, captionPx] =
        commandWidths(captions, row.right() - coloursRight - kGroupGapPx);
    // Starting at the right edge, less every width and gap, makes the last button end exactly on
    // row.right(): with a right edge of 567, widths summing to 400 and six gaps, 568 − 30 − 400 =
    // 138.
    int commandLeft = row.right() + 1 - kCommandGapPx * int(widths.size() - 1);
    for (const int width : widths)
        commandLeft -= width;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& key = keys[i];
        *key.button = addPictureButton(kButtonsTwips, [caption = key.caption, px = captionPx](
                                                          bool down, QSize size, qreal dpr) {
            return statusartwork::captionButton(caption, down, size, dpr, px);
        });
        (*key.button)->setGeometry(commandLeft, row.top(), widths[i], row.height());
        commandLeft += widths[i] + kCommandGapPx;
        // A negative x offset sets the tip that many twips to the left of the button.
        Tips->add(*key.button, key.tip, {-key.tipDistance, 0});
        (*key.button)
            ->setAccessibleName(
                QString(key.caption).replace(QLatin1Char('\n'), QStringLiteral("・")));
    }

    using Menu = ModuleHost::SharedMenu;
    // The menus belong to the host; popUp ignores one the host does not give.
    connect(GraphButton, &QAbstractButton::clicked, this,
            [this] { popUp(m_host.menu(Menu::Graph), GraphButton); });
    connect(FileButton, &QAbstractButton::clicked, this,
            [this] { popUp(m_host.menu(Menu::File), FileButton); });
    connect(ActivityButton, &QAbstractButton::clicked, this,
            [this] { popUp(m_host.menu(Menu::JobOrUseFail), ActivityButton); });
    connect(CommentButton, &QAbstractButton::clicked, this,
            [this] { m_host.run(MenuCommand::Comment); });
    // The deletion window at once: the warning is the menu's.
    connect(DeleteButton, &QAbstractButton::clicked, this,
            [this] { m_host.run(MenuCommand::DataDelete); });
    HelpButton->setObjectName(helpButtonName());
    connect(HelpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    // Closing goes through closeEvent, which saves the settings.
    connect(CloseButton, &QAbstractButton::clicked, this, &QWidget::close);
}

void FormVirirArovoDate::readColours() {
    for (int i = 0; i < 4; ++i) {
        // With no stored value the fallback is shown, and the empty optional is kept so that
        // closeEvent writes the shown colour.
        const std::optional<qint32> stored =
            m_services.store.readColor(sections::Settings, statskeys::Colours[i].key);
        m_colours[i] =
            vbcolor::toQColor(stored.value_or(statskeys::Colours[i].fallback), palette());
        // The raw number is kept so that closeEvent writes it back unchanged and a system colour
        // stays one, rather than becoming its resolved RGB.
        m_storedColours[i] = stored;
    }
}

void FormVirirArovoDate::applyColours() {
    // The panel takes the fourth colour; captions take the first, values the second and the Period
    // line the third.
    QPalette panel = Picture1->palette();
    panel.setColor(QPalette::Window, m_colours[3]);
    Picture1->setPalette(panel);
    for (int row = 0; row < OperatingStatus::RowCount; ++row) {
        if (Caption[row])
            setTextColour(Caption[row], m_colours[0]);
        setTextColour(Value[row], row == OperatingStatus::Period ? m_colours[2] : m_colours[1]);
    }
    // The buttons' pictures read m_colours only when drawn, so they must be redrawn after every
    // change.
    for (PictureButton* button : ColourButton)
        button->refreshPictures();
}

void FormVirirArovoDate::chooseColour(int which) {
    const std::optional<QColor> chosen =
        askColourHeld(m_services.dialogs, this, ColourButton[which]);
    // A cancelled dialog gives no colour and changes nothing.
    if (!chosen)
        return;
    m_colours[which] = *chosen;
    // Once the stored number is dropped, closeEvent writes the chosen colour instead.
    m_storedColours[which].reset();
    applyColours();
}

void FormVirirArovoDate::popUp(QMenu* menu, PictureButton* under) {
    if (!menu)
        return;
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
    menu->popup(under->mapToGlobal(QPoint(0, under->height())));
}

void FormVirirArovoDate::Timer1_Timer() {
    // Only the current time is recomputed; the rest of m_status stays as loaded.
    Value[OperatingStatus::Now]->setText(m_status.nowText(m_services.clock.now()));
}

bool FormVirirArovoDate::eventFilter(QObject* watched, QEvent* event) {
    // Only the caption and value colour buttons act on the press; the tip is hidden first, and
    // returning true keeps the press from the button itself.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i) {
            if (watched == ColourButton[i]) {
                Tips->hide();
                chooseColour(i);
                return true;
            }
        }
    }
    // Everything else goes to the base class, including presses on the other two colour buttons,
    // which act on their click.
    return BorderlessWindow::eventFilter(watched, event);
}

void FormVirirArovoDate::mouseMoveEvent(QMouseEvent* event) {
    // The pointer is over the plate or the panel, away from every button.
    Tips->hide();
    BorderlessWindow::mouseMoveEvent(event);
}

void FormVirirArovoDate::showEvent(QShowEvent* event) {
    BorderlessWindow::showEvent(event);
    // One tick at once, so the time is current when the window appears rather than 700 ms later.
    Timer1_Timer();
    Timer1.start();
}

void FormVirirArovoDate::hideEvent(QHideEvent* event) {
    // The clock stops while the window is hidden; showEvent starts it again.
    Timer1.stop();
    BorderlessWindow::hideEvent(event);
}

void FormVirirArovoDate::closeEvent(QCloseEvent* event) {
    try {
        // The placement and the four colours are written in one transaction, committed only after
        // the last write.
        SettingsStore::Transaction transaction(m_services.store);
        savePlacement(m_services.store, sections::Settings, statskeys::Top, statskeys::Left);
        // Each colour is written as its stored number while that is kept, otherwise as the shown
        // colour converted back.
        for (int i = 0; i < 4; ++i)
            m_services.store.writeColor(
                sections::Settings, statskeys::Colours[i].key,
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
