/*
 * Builds and runs the clipboard history window. The constructor places the toolbar keys, list,
 * text box, details labels and settings panel at twip positions, reads the stored options, then
 * follows the ClipHistory model through its signals. Commands that change the model run inside
 * changeHistory, whose m_changing flag stops the model's signals from refreshing the view midway;
 * the command then selects a row itself, and selectRow drives showSelection, showCounts and
 * showMoveKeys. Option changes are written to the settings store through guarded, and window state
 * changes only after a successful write.
 */
#include "FormClip.h"

#include "ClipArtwork.h"
#include "ClipCommandRunner.h"
#include "ClipHistory.h"
#include "ClipKeys.h"
#include "ClipOption.h"
#include "ClipRecorder.h"
#include "ClipText.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "FormMessege.h"
#include "Help.h"
#include "Launcher.h"
#include "ModuleHost.h"
#include "PictureButton.h"
#include "PrivateFiles.h"
#include "SettingsStore.h"
#include "StoreKeys.h"
#include "Twips.h"
#include "VbColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <fcntl.h>
#include <unistd.h>

namespace zentalo {

namespace {

// Every read and write this window makes goes to this one settings section.
const QString kSection = sections::ClipBord;

// The toolbar: fourteen keys in a row at the top left.
constexpr int kKeyTop = 150;
// Keys are 450 twips square and 480 apart, leaving a 30-twip gap; key n has its left edge at 210 +
// n * 480, so the fourteenth (n = 13) starts at 6450.
constexpr int kKeySide = 450;
constexpr int kKeyStep = 480;
constexpr int kKeyLeft = 210;

// The list and the text box, by the display option.
constexpr int kListLeft = 210;
constexpr int kListTop = 735;
constexpr int kListWidth = 6735;
// These two heights apply only to the list-and-text layout, the larger one with the 12-point font;
// the other layouts use kTallHeight.
constexpr int kListHeightSmall = 2400;
constexpr int kListHeightLarge = 2460;
constexpr int kTallHeight = 5100;
// With the small list the list ends at 735 + 2400 = 3135, just above this box's top at 3150.
constexpr QRect kTextBelowList{210, 3150, 6735, 2640};
// In the text-only layout the text box takes the list's place at the full tall height.
constexpr QRect kTextAlone{kListLeft, kListTop, kListWidth, kTallHeight};

// The details area below the text box, shown at the taller size only.
constexpr QRect kDetailsRect{210, 5880, 6735, 1215};
// Each details row is 270 twips high from 5925 on, so row 3 lies at 5925 + 3 * 270 = 6735.
constexpr int kDetailsRow = 270;
constexpr int kDetailsTop = 5925;

// The settings panel right of the list: the hint line and the size icon,
// then one row after the other.
constexpr int kPanelLeft = 7035;
constexpr int kPanelWidth = 1845;
constexpr QRect kHintRect{kPanelLeft, 120, 1365, 480};
constexpr QRect kIconRect{8430, 135, 450, 450};
constexpr int kPanelTop = 650;
constexpr int kPanelRow = 200;
constexpr int kOptionIndent = 120;

// The rectangle of a panel row in twips. `indent` moves the left edge right and shrinks the width
// by the same amount, so the right edge stays at 7035 + 1845 = 8880; row 2 with the option indent
// is {7155, 1050, 1725, 200}.
QRect panelRow(int row, int indent = 0, int width = kPanelWidth) {
    return {kPanelLeft + indent, kPanelTop + row * kPanelRow, width - indent, kPanelRow};
}

// The colours when the store holds none: black on white for the list, black
// on the menu bar's colour for the text.
constexpr std::array<qint32, 4> kDefaultColours{0, 0xFFFFFF, 0, qint32(0x80000004u)};

// Indexed by int(Colour), in the same order as kDefaultColours and m_colours.
const std::array<QLatin1StringView, 4> kColourKeys{clipkeys::ListForeColor, clipkeys::ListBackColor,
                                                   clipkeys::TextForeColor,
                                                   clipkeys::TextBackColor};

// The captions of the details labels after a delete left no selection.
struct ResetCaptions {
    QString lines;
    QString halfSpaces;
    QString fullSpaces;
};
// A delete from the toolbar restores these longer captions; a delete from the list menu restores
// the shorter ones below.
const ResetCaptions kToolbarReset{QStringLiteral("行　数:"), QStringLiteral("半角ｽﾍﾟｰｽ:"),
                                  QStringLiteral("全角ｽﾍﾟｰｽ:")};
const ResetCaptions kMenuReset{QStringLiteral("行数:"), QStringLiteral("半角SP:"),
                               QStringLiteral("全角SP:")};

// Follows each count caption when the counts are not computed: for a text over the count limit, or
// while the details are hidden.
const QString kNoCount = QStringLiteral("-----");

// The first characters of a text the text box shows, never cutting a
// character of two code units in half.
QString shownPart(const QString& text) {
    if (text.size() <= cliptext::kShownCharacters)
        return text;
    qsizetype n = cliptext::kShownCharacters;
    // When the cut would end on a high surrogate, one unit less is kept, so the pair is dropped
    // whole rather than split.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// Reads an integer option of this section and returns `fallback` instead of letting a
// SettingsError escape.
int readKey(const SettingsStore& store, QLatin1StringView key, int fallback) {
    try {
        return store.readInt(kSection, key, qint16(fallback));
    } catch (const SettingsError&) {
        return fallback;
    }
}

} // namespace

FormClip::FormClip(Services& services, ModuleHost& host, ClipRecorder& recorder, QWidget* parent)
    : BorderlessWindow({kWidthWithPanel, kHeightWithoutDetails}, parent)
    , m_services(services)
    , m_host(host)
    , m_recorder(recorder) {
    setWindowTitle(QStringLiteral("クリップボード履歴"));
    QPalette ink = palette();
    ink.setColor(QPalette::WindowText, QColor(0x1c, 0x1e, 0x22));
    setPalette(ink);

    // The build steps must all run before readOptions, which sets the bars, labels and option
    // squares they create.
    buildToolbar();
    buildListAndText();
    buildDetails();
    buildPanel();
    buildMenu();
    buildSortPanel();
    readOptions();
    m_runner = new ClipCommandRunner(this);

    ClipHistory& h = history();
    // An insert at the top selects the new row; an insert lower down only updates the counts.
    connect(&h, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { rowsInserted(first); });
    // While m_changing is set, the command making the change refreshes the view itself, so these
    // handlers stand aside.
    connect(&h, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_changing)
            showCounts();
    });
    connect(&h, &QAbstractItemModel::rowsMoved, this, [this] {
        if (!m_changing)
            showSelection();
    });
    connect(&h, &QAbstractItemModel::modelReset, this, &FormClip::historyReset);
    connect(&h, &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_changing)
            showSelection();
    });
    // Any change of the current row, by key or by click, refreshes the text and the details.
    connect(List1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FormClip::showSelection);
    connect(&m_recorder, &ClipRecorder::sizeIconChanged, this, &FormClip::showSizeIcon);
    // Whoever turns capturing on or off, the option squares follow, and a stopped capture shows
    // the empty board.
    connect(&m_recorder, &ClipRecorder::capturingChanged, this, [this](bool on) {
        showOptions();
        if (!on)
            showSizeIcon(clipcapture::SizeIcon::Empty);
    });

    // While capturing is off, the icon is the empty board whatever size the recorder reports.
    showSizeIcon(m_recorder.capturing() ? m_recorder.sizeIcon() : clipcapture::SizeIcon::Empty);
    // Selects the top row, or clears the view when the history is empty.
    historyReset();

    // The hint line says what the key under the pointer does; over anything
    // else it is empty.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
    List1->installEventFilter(this);
    // The viewport receives the list's mouse presses, so the right-click menu is caught there; the
    // list itself receives the key presses.
    List1->viewport()->installEventFilter(this);
}

// A window deleted while still shown saves its position here.
FormClip::~FormClip() {
    if (isVisible())
        savePosition();
    endBusy();
}

ClipHistory& FormClip::history() const {
    return m_recorder.history();
}

// --- building ---

void FormClip::buildToolbar() {
    using clipartwork::Key;
    // Each call of `key` takes the next slot, so the order of the calls below sets the keys' order
    // from left to right.
    int index = 0;
    // With `pressedPicture` false, the key always draws its unpressed picture.
    const auto key = [&](Key which, const QString& hint, bool pressedPicture = true) {
        const QRect rect{kKeyLeft + index * kKeyStep, kKeyTop, kKeySide, kKeySide};
        ++index;
        PictureButton* button =
            addPictureButton(rect, [which, pressedPicture](bool down, QSize size, qreal dpr) {
                return clipartwork::key(which, down && pressedPicture, size, dpr);
            });
        button->setAccessibleName(hint);
        // m_hints maps each key to the line the hint label shows while the pointer is over it.
        m_hints.insert(button, hint);
        return button;
    };
    CopyButton = key(Key::Copy, QStringLiteral("左ｸﾘｯｸ：コピー\n右ｸﾘｯｸ：クリア"));
    QuoteButton = key(Key::Quote, QStringLiteral("引用付きコピー"));
    ConvertButton = key(Key::Convert, QStringLiteral("変換コピー"));
    ToTopButton = key(Key::ToTop, QStringLiteral("先頭に移動"));
    UpButton = key(Key::Up, QStringLiteral("上に移動"));
    DownButton = key(Key::Down, QStringLiteral("下に移動"));
    DeleteButton = key(Key::Delete, QStringLiteral("リスト選択項目を削除"));
    DeleteAllButton = key(Key::DeleteAll, QStringLiteral("すべて削除"));
    OpenButton = key(Key::Open, QStringLiteral("アプリから開く"));
    CloseButton = key(Key::Close, QStringLiteral("閉じる"));
    ReleaseButton = key(Key::Release, QStringLiteral("常駐解除"));
    HelpButton = key(Key::Help, QStringLiteral("ヘルプ"));
    HelpButton->setObjectName(helpButtonName());
    // The two size keys show what they will do, and no press.
    PanelButton = key(Key::PanelHide, QStringLiteral("表示サイズ切り替え"), false);
    // The picture is chosen from m_panelShown each time it is drawn; applyPanel asks for a redraw
    // after every toggle.
    PanelButton->setPictureSource([this](bool, QSize size, qreal dpr) {
        return clipartwork::key(m_panelShown ? Key::PanelHide : Key::PanelShow, false, size, dpr);
    });
    DetailsButton = key(Key::DetailsShow, QStringLiteral("表示サイズ切り替え"), false);
    DetailsButton->setPictureSource([this](bool, QSize size, qreal dpr) {
        return clipartwork::key(m_detailsShown ? Key::DetailsHide : Key::DetailsShow, false, size,
                                dpr);
    });

    // These act as the mouse button goes down; the copies tell the left
    // button from the right one.
    m_pressKeys = {CopyButton, QuoteButton,  ToTopButton,    UpButton,
                   DownButton, DeleteButton, DeleteAllButton};
    // These keys act on the click, unlike those in m_pressKeys, which act in the event filter.
    connect(ConvertButton, &QAbstractButton::clicked, this, &FormClip::popUpConversions);
    connect(OpenButton, &QAbstractButton::clicked, this, &FormClip::openWithApplication);
    connect(CloseButton, &QAbstractButton::clicked, this, &FormClip::closeWindow);
    // The toolbar's release passes true, the list menu's passes false.
    connect(ReleaseButton, &QAbstractButton::clicked, this, [this] { release(true); });
    connect(HelpButton, &QAbstractButton::clicked, this, &FormClip::showHelp);
    connect(PanelButton, &QAbstractButton::clicked, this, &FormClip::togglePanel);
    connect(DetailsButton, &QAbstractButton::clicked, this, &FormClip::toggleDetails);
}

void FormClip::buildListAndText() {
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Where the list stands until an option moves it; the text-only layout
    // leaves it there, under the text box.
    List1->setGeometry(twips::rect(kListLeft, kListTop, kListWidth, kListHeightSmall));
    // The list's rows are the history's rows, so a row number in the list is a row number of
    // ClipHistory.
    List1->setModel(&history());
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A row dragged out gives its entry's whole text.
    List1->setDragEnabled(true);
    List1->setDragDropMode(QAbstractItemView::DragOnly);
    List1->setDefaultDropAction(Qt::CopyAction);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // Lines are never wrapped, and both scroll bars always show.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void FormClip::buildDetails() {
    DetailsFrame = new QWidget(this);
    DetailsFrame->setGeometry(twips::rect(kDetailsRect));
    // The frame takes no mouse input; it only covers the details area and is shown and hidden with
    // the labels.
    DetailsFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    const auto label = [this](int row, int left, int width, const QString& caption) {
        QLabel* l = addLabel({left, kDetailsTop + row * kDetailsRow, width, kDetailsRow}, caption);
        l->setFont(fonts::gothic(9));
        // Light lettering: the details lie in a dark well of the plate.
        QPalette light = l->palette();
        light.setColor(QPalette::WindowText, QColor(0xe8, 0xea, 0xee));
        l->setPalette(light);
        return l;
    };
    StampLabel = label(0, 300, 3900, QStringLiteral("日　時:"));
    SizeLabel = label(0, 4300, 2600, QStringLiteral("サイズ: "));
    SourceLabel = label(1, 300, 6600, QStringLiteral("アプリ:"));
    LinesLabel = label(2, 300, 2100, QStringLiteral("行　数:"));
    TotalLabel = label(2, 2500, 2100, QStringLiteral("総文字数:"));
    RealLabel = label(2, 4700, 2200, QStringLiteral("実文字数:"));
    HalfSpaceLabel = label(3, 300, 2100, QStringLiteral("半角ｽﾍﾟｰｽ:"));
    FullSpaceLabel = label(3, 2500, 2100, QStringLiteral("全角ｽﾍﾟｰｽ:"));
    TabLabel = label(3, 4700, 2200, QStringLiteral("タ　ブ:"));
    // The date and the application name come from the recorded entries, so they are always shown
    // as plain text and never read as rich text.
    for (QLabel* l : {StampLabel, SourceLabel})
        l->setTextFormat(Qt::PlainText);
}

void FormClip::buildPanel() {
    const QFont small = fonts::gothic(8);
    HintLabel = addLabel(kHintRect);
    HintLabel->setFont(small);
    HintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SizeIcon = addLabel(kIconRect);
    SizeIcon->setObjectName(QStringLiteral("SizeIcon"));
    // m_panelControls collects every panel control, so applyPanel can show or hide them together.
    m_panelControls << HintLabel << SizeIcon;

    // `row` counts panel rows: each caption and option takes the next one, and the bars further
    // down advance it by hand.
    int row = 0;
    const auto caption = [&](const QString& text) {
        QLabel* l = addLabel(panelRow(row++), text);
        l->setFont(small);
        m_panelControls << l;
        return l;
    };
    const auto option = [&](const QString& text) {
        auto* o = new ClipOption(text, this);
        o->setGeometry(twips::rect(panelRow(row++, kOptionIndent)));
        o->setFont(small);
        m_panelControls << o;
        return o;
    };
    // Only showOptions marks options on or off; a click just asks for the change.
    const auto pick = [this](ClipOption* o, auto apply) {
        // An option that is already on stays as it is.
        connect(o, &QAbstractButton::clicked, this, [o, apply] {
            if (!o->isOn())
                apply();
        });
    };

    caption(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞ"));
    GetOn = option(QStringLiteral(" データ取得"));
    GetOff = option(QStringLiteral(" データ取得中断"));
    pick(GetOn, [this] { setCapturing(true); });
    pick(GetOff, [this] { setCapturing(false); });
    caption(QStringLiteral("サイズ"));
    SizeLimitOn = option(QStringLiteral(" 0.5Mbytes以下"));
    SizeLimitOff = option(QStringLiteral(" 制限なし"));
    pick(SizeLimitOn, [this] { setSizeLimit(true); });
    pick(SizeLimitOff, [this] { setSizeLimit(false); });
    caption(QStringLiteral("履歴"));
    SaveOn = option(QStringLiteral(" 保存する"));
    SaveOff = option(QStringLiteral(" 保存しない"));
    pick(SaveOn, [this] { setSavesHistory(true); });
    pick(SaveOff, [this] { setSavesHistory(false); });
    caption(QStringLiteral("文字サイズ"));
    Font9 = option(QStringLiteral("  9ポイント"));
    Font12 = option(QStringLiteral(" 12ポイント"));
    pick(Font9, [this] { setLargeFont(false); });
    pick(Font12, [this] { setLargeFont(true); });
    caption(QStringLiteral("表示"));
    const std::array<QString, 3> layouts{QStringLiteral(" リスト/テキスト"),
                                         QStringLiteral(" リスト"), QStringLiteral(" テキスト")};
    // The index i is both the Layout value and the number stored for it by setLayoutOption.
    for (int i = 0; i < 3; ++i) {
        LayoutOptions[i] = option(layouts[i]);
        pick(LayoutOptions[i], [this, i] { setLayoutOption(Layout(i)); });
    }
    caption(QStringLiteral("カラー"));
    const std::array<QString, 4> colours{
        QStringLiteral(" リスト文字"), QStringLiteral(" リスト背景"),
        QStringLiteral(" テキスト文字"), QStringLiteral(" テキスト背景")};
    // Colour options have no on state: a click always opens the colour dialog.
    for (int i = 0; i < 4; ++i) {
        ColourOptions[i] = option(colours[i]);
        connect(ColourOptions[i], &QAbstractButton::clicked, this,
                [this, i] { chooseColour(Colour(i)); });
    }

    caption(QStringLiteral("リスト改行文字"));
    NewLineBar = new QScrollBar(Qt::Horizontal, this);
    NewLineBar->setGeometry(twips::rect(kPanelLeft + kOptionIndent,
                                        kPanelTop + row * kPanelRow + 10, 1080, kPanelRow - 20));
    // The same range as the clamp in setNewLineIndex.
    NewLineBar->setRange(1, 66);
    NewLineMarkLabel = addLabel({kPanelLeft + 1260, kPanelTop + row * kPanelRow, 585, kPanelRow});
    NewLineMarkLabel->setFont(fonts::gothic(9));
    NewLineMarkLabel->setObjectName(QStringLiteral("NewLineMark"));
    m_panelControls << NewLineBar << NewLineMarkLabel;
    ++row;

    QLabel* current = addLabel(panelRow(row, 0, 1125), QStringLiteral("現在取得個数"));
    current->setFont(small);
    CountLabel = addLabel({kPanelLeft + 1200, kPanelTop + row * kPanelRow, 600, kPanelRow});
    CountLabel->setFont(small);
    m_panelControls << current << CountLabel;
    ++row;
    QLabel* limit = addLabel(panelRow(row, 0, 750), QStringLiteral("取得個数"));
    limit->setFont(small);
    GetNumBar = new QScrollBar(Qt::Horizontal, this);
    GetNumBar->setGeometry(
        twips::rect(kPanelLeft + 750, kPanelTop + row * kPanelRow + 10, 750, kPanelRow - 20));
    // The bar's range is the recorder's limits, the same bounds setGetNum clamps to.
    GetNumBar->setRange(clipcapture::kGetNumMin, clipcapture::kGetNumMax);
    GetNumLabel = addLabel({kPanelLeft + 1560, kPanelTop + row * kPanelRow, 300, kPanelRow});
    GetNumLabel->setFont(small);
    GetNumLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_panelControls << limit << GetNumBar << GetNumLabel;
    ++row;
    PositionLabel = addLabel(panelRow(row++), QStringLiteral("位　置:"));
    PositionLabel->setFont(small);
    m_panelControls << PositionLabel;

    // Only later moves reach these slots, since readOptions sets the first values with the signals
    // blocked.
    connect(NewLineBar, &QScrollBar::valueChanged, this, &FormClip::setNewLineIndex);
    connect(GetNumBar, &QScrollBar::valueChanged, this, &FormClip::setGetNum);
}

void FormClip::buildMenu() {
    ClipMenu = new QMenu(QStringLiteral("クリップクリック"), this);
    ClipMenu->setObjectName(QStringLiteral("ClipClick"));
    // Each item gets an object name and runs `action` when triggered.
    const auto item = [this](const char* name, const QString& caption, auto action) {
        QAction* a = ClipMenu->addAction(caption);
        a->setObjectName(QLatin1StringView(name));
        connect(a, &QAction::triggered, this, action);
    };
    item("ClipCopy", QStringLiteral("コピー"), [this] { copySelected(); });
    item("InyouCopy", QStringLiteral("引用付きコピー"), [this] { quotedCopy(Quote::Menu); });
    ClipMenu->addSeparator();
    // A delete from the menu resets the details to the shorter captions.
    item("SentakuSakujo", QStringLiteral("選択項目を削除"), [this] { deleteSelected(From::Menu); });
    item("SubeteSakujo", QStringLiteral("すべて削除"), [this] { deleteAll(From::Menu); });
    ClipMenu->addSeparator();
    item("AplOpen", QStringLiteral("アプリから開く"), [this] { openWithApplication(); });
    ClipMenu->addSeparator();
    item("ClipTojiru", QStringLiteral("閉じる"), [this] { closeWindow(); });
    // The menu's release passes false, so the history is released without being kept unloaded at
    // the next start.
    item("ClipJoutyuukaijo", QStringLiteral("常駐解除"), [this] { release(false); });
}

void FormClip::readOptions() {
    const SettingsStore& store = m_services.store;
    // A stored 0, also the default, means the panel shows; any other value hides it.
    m_panelShown = readKey(store, clipkeys::Show, 0) == 0;
    // Any nonzero value shows the details.
    m_detailsShown = readKey(store, clipkeys::LongShow, 0) != 0;
    // Only exactly 1 means the 12-point font; any other value gives 9 points.
    m_largeFont = readKey(store, clipkeys::FontSize, 0) == 1;
    const int layout = readKey(store, clipkeys::ListText, 0);
    // A value outside 0 to 2 falls back to the list-and-text layout.
    m_layout = layout >= 0 && layout <= 2 ? Layout(layout) : Layout::Both;
    for (int i = 0; i < 4; ++i) {
        qint32 value = kDefaultColours[i];
        try {
            // A missing colour or a failed read keeps the default.
            if (const std::optional<qint32> stored = store.readColor(kSection, kColourKeys[i]))
                value = *stored;
        } catch (const SettingsError&) {
        }
        m_colours[i] = vbcolor::toQColor(value, palette());
    }
    {
        // Blocked, so that setting the first values does not call setGetNum and setNewLineIndex,
        // which would write back to the recorder.
        const QSignalBlocker quietLimit(GetNumBar);
        const QSignalBlocker quietMark(NewLineBar);
        GetNumBar->setValue(m_recorder.getNum());
        NewLineBar->setValue(m_recorder.newLineIndex());
    }
    // The labels are taken from the bars, which may have clamped the recorder's values to their
    // ranges.
    GetNumLabel->setText(QString::number(GetNumBar->value()));
    NewLineMarkLabel->setText(clipcapture::newLineMark(NewLineBar->value()));

    // applyDetails sets the window size again once both flags are read; applyLayout runs after
    // applyFonts because the list height depends on m_largeFont.
    applyPanel();
    applyDetails();
    applyFonts();
    applyLayout();
    applyColours();
    showOptions();
    // When the stored position cannot be read, the window is centred instead.
    try {
        restorePlacement(store, kSection, clipkeys::Top, clipkeys::Left);
    } catch (const SettingsError&) {
        centreOnScreen();
    }
}

// --- what the window shows ---

int FormClip::selectedRow() const {
    const QModelIndex current = List1->selectionModel()->currentIndex();
    // A current index that is not selected, as after the selection was cleared, counts as no
    // selection.
    if (!current.isValid() || !List1->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void FormClip::selectRow(int row) {
    QItemSelectionModel* selection = List1->selectionModel();
    // Any row outside 0 to rows - 1, such as -1, clears the selection.
    if (row < 0 || row >= history().rows()) {
        selection->clear();
        // showSelection does not run on this path, so the move keys are updated here.
        showMoveKeys();
        return;
    }
    const QModelIndex index = history().index(row);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    List1->scrollTo(index);
    // The same row selected again still refreshes what is shown (the
    // details toggle, a move).
    showSelection();
}

void FormClip::showSelection() {
    // With no selection, the text and details keep what they last showed; only the counts and move
    // keys are updated.
    const int row = selectedRow();
    if (row >= 0) {
        const ClipHistory& h = history();
        const ClipEntry& entry = h.entry(row);
        const qsizetype bytes = h.bytes(row);
        SizeLabel->setText(QStringLiteral("サイズ:%1 Bytes").arg(bytes));
        // Counting is skipped for texts over kCountLimit bytes and while the details are hidden;
        // toggleDetails calls this again, so the counts appear once the details show.
        if (bytes <= cliptext::kCountLimit && m_detailsShown) {
            const cliptext::Counts c = cliptext::count(entry.text);
            LinesLabel->setText(QStringLiteral("行　数:%1").arg(c.lines));
            TotalLabel->setText(QStringLiteral("総文字数:%1").arg(c.characters));
            TabLabel->setText(QStringLiteral("タ　ブ:%1").arg(c.tabs));
            HalfSpaceLabel->setText(QStringLiteral("半角ｽﾍﾟｰｽ:%1").arg(c.halfSpaces));
            FullSpaceLabel->setText(QStringLiteral("全角ｽﾍﾟｰｽ:%1").arg(c.fullSpaces));
            RealLabel->setText(QStringLiteral("実文字数:%1").arg(c.realCharacters));
        } else {
            LinesLabel->setText(QStringLiteral("行　数:") + kNoCount);
            TotalLabel->setText(QStringLiteral("総文字数:") + kNoCount);
            TabLabel->setText(QStringLiteral("タ　ブ:") + kNoCount);
            HalfSpaceLabel->setText(QStringLiteral("半角ｽﾍﾟｰｽ:") + kNoCount);
            FullSpaceLabel->setText(QStringLiteral("全角ｽﾍﾟｰｽ:") + kNoCount);
            RealLabel->setText(QStringLiteral("実文字数:") + kNoCount);
        }
        const QString shown = shownPart(entry.text);
        // Setting the same text again is skipped, so a refresh leaves the text box's cursor and
        // scrolling as they were.
        if (Text1->toPlainText() != shown)
            Text1->setPlainText(shown);
        StampLabel->setText(QStringLiteral("日　時:") + entry.stamp);
        SourceLabel->setText(QStringLiteral("アプリ:") + entry.source);
    }
    showCounts();
    showMoveKeys();
}

void FormClip::showCounts() {
    const int rows = history().rows();
    CountLabel->setText(QString::number(rows));
    // The position shows row + 1 of rows, so no selection in a five-row history shows 0/5.
    PositionLabel->setText(QStringLiteral("位　置:%1/%2").arg(selectedRow() + 1).arg(rows));
}

void FormClip::showMoveKeys() {
    const int row = selectedRow();
    const int rows = history().rows();
    // The top and up keys show only below the first row, and the down key only above the last.
    // With three rows, row 2 shows top and up but not down, and no selection hides all three.
    ToTopButton->setVisible(row > 0);
    UpButton->setVisible(row > 0);
    DownButton->setVisible(row >= 0 && row < rows - 1);
}

void FormClip::resetDetails(From from) {
    // The details after a delete from the toolbar get the longer captions.
    const ResetCaptions& captions = from == From::Toolbar ? kToolbarReset : kMenuReset;
    SizeLabel->setText(QStringLiteral("サイズ:"));
    StampLabel->setText(QStringLiteral("日時:"));
    SourceLabel->setText(QStringLiteral("アプリ:"));
    LinesLabel->setText(captions.lines);
    TotalLabel->setText(QStringLiteral("総文字数:"));
    HalfSpaceLabel->setText(captions.halfSpaces);
    FullSpaceLabel->setText(captions.fullSpaces);
    RealLabel->setText(QStringLiteral("実文字数:"));
    TabLabel->setText(QStringLiteral("タ　ブ:"));
}

void FormClip::showOptions() {
    GetOn->setOn(m_recorder.capturing());
    GetOff->setOn(!m_recorder.capturing());
    // Only the two values of the options mark one; any other leaves both
    // unmarked (and no limit).
    const int getSize = readKey(m_services.store, clipkeys::GetSize, 0);
    // Stored 0 marks the limit and 3 marks no limit.
    SizeLimitOn->setOn(getSize == 0);
    SizeLimitOff->setOn(getSize == 3);
    SaveOn->setOn(m_recorder.savesHistory());
    SaveOff->setOn(!m_recorder.savesHistory());
    Font9->setOn(!m_largeFont);
    Font12->setOn(m_largeFont);
    for (int i = 0; i < 3; ++i)
        LayoutOptions[i]->setOn(int(m_layout) == i);
    // Each colour square shows the colour now in use.
    for (int i = 0; i < 4; ++i)
        ColourOptions[i]->setSwatch(m_colours[i]);
}

void FormClip::showSizeIcon(clipcapture::SizeIcon icon) {
    m_icon = icon;
    // Drawn at the label's size and the window's device pixel ratio.
    SizeIcon->setPixmap(clipartwork::sizeIcon(icon, SizeIcon->size(), devicePixelRatioF()));
}

void FormClip::applyLayout() {
    // The list-only layout makes the list tall; the text-only layout does not use listHeight.
    const int listHeight = m_layout == Layout::Both
                               ? (m_largeFont ? kListHeightLarge : kListHeightSmall)
                               : kTallHeight;
    switch (m_layout) {
    case Layout::Both:
        List1->setGeometry(twips::rect(kListLeft, kListTop, kListWidth, listHeight));
        List1->show();
        Text1->setGeometry(twips::rect(kTextBelowList));
        Text1->show();
        break;
    case Layout::ListOnly:
        List1->setGeometry(twips::rect(kListLeft, kListTop, kListWidth, listHeight));
        List1->show();
        Text1->hide();
        break;
    case Layout::TextOnly:
        // The list stays as it was, under the text box.
        Text1->setGeometry(twips::rect(kTextAlone));
        Text1->show();
        // Raising puts the text box above the list in the stacking order, since the list is not
        // hidden in this layout.
        Text1->raise();
        break;
    }
}

void FormClip::applyFonts() {
    const QFont font = fonts::gothic(m_largeFont ? 12 : 9);
    List1->setFont(font);
    Text1->setFont(font);
}

void FormClip::applyColours() {
    QPalette list = List1->palette();
    list.setColor(QPalette::Text, m_colours[int(Colour::ListFore)]);
    list.setColor(QPalette::Base, m_colours[int(Colour::ListBack)]);
    List1->setPalette(list);
    QPalette text = Text1->palette();
    text.setColor(QPalette::Text, m_colours[int(Colour::TextFore)]);
    text.setColor(QPalette::Base, m_colours[int(Colour::TextBack)]);
    Text1->setPalette(text);
}

void FormClip::applyPanel() {
    // applyPanel and applyDetails each set the whole window size from both flags, so either may
    // run on its own.
    setSizeTwips({m_panelShown ? kWidthWithPanel : kWidthWithoutPanel,
                  m_detailsShown ? kHeightWithDetails : kHeightWithoutDetails});
    for (QWidget* control : std::as_const(m_panelControls))
        control->setVisible(m_panelShown);
    // Redraws the panel key so it shows its next action.
    PanelButton->refreshPictures();
}

void FormClip::applyDetails() {
    setSizeTwips({m_panelShown ? kWidthWithPanel : kWidthWithoutPanel,
                  m_detailsShown ? kHeightWithDetails : kHeightWithoutDetails});
    for (QWidget* label : {static_cast<QWidget*>(DetailsFrame), static_cast<QWidget*>(StampLabel),
                           static_cast<QWidget*>(SourceLabel), static_cast<QWidget*>(SizeLabel),
                           static_cast<QWidget*>(LinesLabel), static_cast<QWidget*>(TotalLabel),
                           static_cast<QWidget*>(RealLabel), static_cast<QWidget*>(HalfSpaceLabel),
                           static_cast<QWidget*>(FullSpaceLabel), static_cast<QWidget*>(TabLabel)})
        label->setVisible(m_detailsShown);
    DetailsButton->refreshPictures();
    // The wells of the plate change with the details.
    setBackground([this](QSize size, qreal dpr) {
        // The list's well always spans the tall height, whatever the layout; the details well is
        // added only while the details show. The picture source reads m_detailsShown at the time
        // it is drawn.
        QList<QRect> wells{twips::rect(kListLeft, kListTop, kListWidth, kTallHeight)};
        if (m_detailsShown)
            wells << twips::rect(kDetailsRect);
        return clipartwork::background(size, dpr, wells);
    });
}

// --- following the history ---

void FormClip::rowsInserted(int first) {
    // During a command's change, the command selects the row itself.
    if (m_changing)
        return;
    // A capture: the new entry on top is shown at once.
    if (first == 0)
        selectRow(0);
    else
        showCounts();
}

void FormClip::historyReset() {
    if (m_changing)
        return;
    // After a reset the top row is selected, or an empty history clears the text and the
    // selection.
    if (history().rows() > 0) {
        selectRow(0);
    } else {
        Text1->clear();
        selectRow(-1);
        showCounts();
    }
}

// m_changing is set while `change` runs; the scope guard clears it even if `change` throws, so the
// model's signals are followed again afterwards.
void FormClip::changeHistory(const std::function<void()>& change) {
    m_changing = true;
    const auto done = qScopeGuard([this] { m_changing = false; });
    change();
}

// Runs `change`; a SettingsError is shown in a critical message and gives false, and other
// exceptions pass through.
bool FormClip::guarded(const std::function<void()>& change) {
    try {
        change();
        return true;
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        return false;
    }
}

// --- the commands ---

void FormClip::moveRowToTop(int row) {
    // Row 0 needs no move; in every case the top row ends up selected.
    if (row > 0)
        changeHistory([&] { history().moveToTop(row); });
    selectRow(0);
}

// On Linux no program can hold the clipboard open against another, so the
// probe (an empty text put on the clipboard first) never fails and the busy
// message of a held clipboard never shows; the probe still leaves the
// clipboard empty should an operation stop afterwards.
void FormClip::copySelected() {
    const int row = selectedRow();
    if (row < 0)
        return;
    m_recorder.clearClipboard();
    const QString text = history().entry(row).text;
    // The second argument, the entry's own text, is here the same as the text copied.
    m_recorder.copyToClipboard(text, text);
    // The copied entry moves to the top and is selected.
    moveRowToTop(row);
}

void FormClip::clearClipboard() {
    m_recorder.clearClipboard();
}

void FormClip::quotedCopy(Quote form) {
    const int row = selectedRow();
    if (row < 0)
        return;
    // The clipboard is cleared before the size check, so an entry over the limit leaves it empty.
    m_recorder.clearClipboard();
    const qsizetype bytes = history().bytes(row);
    // The limit is counted in the entry's bytes as the history reports them.
    if (bytes > cliptext::kQuoteLimit) {
        m_services.dialogs.message(
            this,
            {QStringLiteral("この機能はﾌｧｲﾙｻｲｽﾞが100000bytesまでです。処理できません！"
                            "     ﾌｧｲﾙｻｲｽﾞ：") +
                 QString::number(bytes),
             QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok, Dialogs::Answer::Ok, false});
        return;
    }
    // The busy message shows while the quoting runs and closes when `busy` leaves scope at the end
    // of the method.
    FormMessege busy(this);
    busy.show();
    const QString text = history().entry(row).text;
    // The right-button form uses ">" with no space; the left-button and menu forms use "> ".
    const QString prefix = form == Quote::Right ? QStringLiteral(">") : QStringLiteral("> ");
    // Only the menu form passes true as the third argument.
    const QString result = cliptext::quoted(text, prefix, form == Quote::Menu);
    // The entry moves to the top before the copy, so the captured quoted text comes above it.
    moveRowToTop(row);
    // The entry's own text is the one known: the quoted text is new and the
    // capture adds it on top.
    m_recorder.copyToClipboard(result, text);
}

void FormClip::moveToTop() {
    const int row = selectedRow();
    if (row > 0)
        moveRowToTop(row);
}

void FormClip::moveUp() {
    const int row = selectedRow();
    if (row <= 0)
        return;
    changeHistory([&] { history().moveUp(row); });
    // The selection follows the moved entry.
    selectRow(row - 1);
}

void FormClip::moveDown() {
    const int row = selectedRow();
    // The last row, or no selection, cannot move down.
    if (row < 0 || row >= history().rows() - 1)
        return;
    changeHistory([&] { history().moveDown(row); });
    selectRow(row + 1);
}

void FormClip::deleteSelected(From from) {
    const int row = selectedRow();
    if (row < 0)
        return;
    changeHistory([&] { history().remove(row); });
    Text1->clear();
    const int rows = history().rows();
    if (rows > 0) {
        // The next row takes the deleted one's place; deleting the last row selects the new last,
        // so deleting row 4 of 5 selects row 3.
        selectRow(qMin(row, rows - 1));
    } else {
        selectRow(-1);
        resetDetails(from);
        showCounts();
    }
}

void FormClip::deleteAll(From from) {
    if (history().rows() == 0) {
        m_services.dialogs.inform(this, QStringLiteral("何も記録されていません！"));
        return;
    }
    if (!m_services.dialogs.askYesNo(this, QStringLiteral("すべて削除してよろしいですか？")))
        return;
    // The model's signals are ignored during changeHistory, so the view is reset by hand below.
    changeHistory([&] { history().clear(); });
    List1->selectionModel()->clear();
    Text1->clear();
    resetDetails(from);
    CountLabel->setText(QStringLiteral("0"));
    PositionLabel->setText(QStringLiteral("位 置:"));
    for (PictureButton* key : {ToTopButton, UpButton, DownButton})
        key->hide();
}

void FormClip::openWithApplication() {
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString folder = m_recorder.store().folder();
    // Whatever goes wrong before the open is passed over: the desktop is
    // asked to open what could be written.
    privatefiles::makeFolder(folder);
    QDir dir(folder);
    // Every .txt file in the folder, in any letter case and including hidden ones, is removed
    // first, so earlier exports do not pile up.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files) {
        if (name.endsWith(QLatin1StringView(".txt"), Qt::CaseInsensitive))
            dir.remove(name);
    }
    // The file is named after the entry's slot.
    const QString path = dir.filePath(QStringLiteral("履歴%1.TXT").arg(history().slot(row)));
    // Opened write-only and truncated; if the open fails, the write is skipped but the launch is
    // still tried.
    const int fd = privatefiles::openFile(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) {
        QFile file;
        // When the open succeeds, QFile owns the descriptor and closes it; otherwise it is closed
        // by hand.
        if (file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            file.write(history().entry(row).text.toUtf8());
        else
            ::close(fd);
    }
    // Only a failed launch is reported; failures while writing are not.
    if (!m_services.launcher.open(path))
        m_services.dialogs.inform(this, QStringLiteral("ファイルを開けません。"),
                                  Dialogs::Icon::Warning);
}

void FormClip::closeWindow() {
    // The hint is cleared so it is not left showing when the window returns.
    HintLabel->clear();
    hide();
}

void FormClip::release(bool stationed) {
    // The window releases nothing itself; ClipModule answers this signal.
    emit releaseRequested(stationed);
}

void FormClip::showHelp() {
    m_services.help.showTopic(kHelpTopic);
}

void FormClip::popUpConversions() {
    // The shared menu pops up just below the conversion key; nothing happens when the host has no
    // such menu.
    if (QMenu* menu = m_host.menu(ModuleHost::SharedMenu::ClipConvert))
        menu->popup(ConvertButton->mapToGlobal(QPoint(0, ConvertButton->height())));
}

// --- panel, details and options ---

void FormClip::togglePanel() {
    // The current flag is written as the new stored value: while shown (true) it stores 1, which
    // readOptions reads as hidden. The flag flips only after a successful write.
    if (!guarded([this] { m_services.store.writeInt(kSection, clipkeys::Show, m_panelShown); }))
        return;
    m_panelShown = !m_panelShown;
    applyPanel();
}

void FormClip::toggleDetails() {
    if (!guarded([this] {
            // The flipped flag is stored directly, 1 meaning shown.
            m_services.store.writeInt(kSection, clipkeys::LongShow, m_detailsShown ? 0 : 1);
        }))
        return;
    m_detailsShown = !m_detailsShown;
    applyDetails();
    // Recomputes the counts, which were skipped while the details were hidden.
    showSelection();
}

void FormClip::setCapturing(bool on) {
    // The options are redrawn even after a failed write, so they show the recorder's actual state.
    guarded([&] { m_recorder.setCapturing(on); });
    showOptions();
    if (!on)
        showSizeIcon(clipcapture::SizeIcon::Empty);
}

void FormClip::setSizeLimit(bool on) {
    guarded([&] { m_recorder.setSizeLimit(on); });
    // showOptions reads GetSize back from the store.
    showOptions();
}

void FormClip::setSavesHistory(bool on) {
    guarded([&] { m_recorder.setSavesHistory(on); });
    showOptions();
}

void FormClip::setLargeFont(bool on) {
    if (!guarded([&] { m_services.store.writeInt(kSection, clipkeys::FontSize, on ? 1 : 0); }))
        return;
    m_largeFont = on;
    applyFonts();
    // The list height in the list-and-text layout depends on the font, so the layout is applied
    // again.
    applyLayout();
    showOptions();
}

void FormClip::setLayoutOption(Layout layout) {
    if (!guarded([&] { m_services.store.writeInt(kSection, clipkeys::ListText, int(layout)); }))
        return;
    m_layout = layout;
    applyLayout();
    showOptions();
}

void FormClip::chooseColour(Colour which) {
    const std::optional<QColor> chosen = m_services.dialogs.colour(this);
    // A cancelled dialog or an invalid colour changes nothing.
    if (!chosen || !chosen->isValid())
        return;
    const qint32 value = vbcolor::fromQColor(*chosen);
    if (!guarded([&] { m_services.store.writeColor(kSection, kColourKeys[int(which)], value); }))
        return;
    // Converted back from the stored value, so the window shows the colour as it will be read at
    // the next start.
    m_colours[int(which)] = vbcolor::toQColor(value, palette());
    applyColours();
    showOptions();
}

void FormClip::setGetNum(int limit) {
    // Clamped to the bar's range; the bar is corrected with its signal blocked, so this slot is
    // not entered again.
    limit = qBound(clipcapture::kGetNumMin, limit, clipcapture::kGetNumMax);
    if (GetNumBar->value() != limit) {
        const QSignalBlocker quiet(GetNumBar);
        GetNumBar->setValue(limit);
    }
    const int before = history().rows();
    // The store error is caught inside changeHistory, so m_changing is cleared either way, and
    // rows the recorder drops do not refresh the view midway.
    changeHistory([&] { guarded([&] { m_recorder.setGetNum(limit); }); });
    // The label shows the value the recorder holds after the call.
    GetNumLabel->setText(QString::number(m_recorder.getNum()));
    // The rows dropped from the bottom leave the new bottom row selected.
    if (history().rows() < before)
        selectRow(history().rows() - 1);
    // The counts are refreshed by hand, since the removals happened while m_changing was set.
    showCounts();
}

void FormClip::setNewLineIndex(int index) {
    // The same range as the bar, 1 to 66.
    index = qBound(1, index, 66);
    if (NewLineBar->value() != index) {
        const QSignalBlocker quiet(NewLineBar);
        NewLineBar->setValue(index);
    }
    guarded([&] { m_recorder.setNewLineIndex(index); });
    // The mark shown is the one for the recorder's value after the call.
    NewLineMarkLabel->setText(clipcapture::newLineMark(m_recorder.newLineIndex()));
}

void FormClip::savePosition() {
    // A failed write is reported but does not stop the hide or the destruction.
    guarded([this] { savePlacement(m_services.store, kSection, clipkeys::Top, clipkeys::Left); });
}

// --- events ---

bool FormClip::eventFilter(QObject* watched, QEvent* event) {
    // Null for anything that is not a picture key; the list and its viewport reach the mouse and
    // key cases below.
    auto* key = qobject_cast<PictureButton*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        // Entering any watched widget sets the hint: a key's line, or an empty line for other
        // widgets.
        HintLabel->setText(key ? m_hints.value(key) : QString());
        break;
    case QEvent::Leave:
        if (key)
            HintLabel->clear();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Press keys act on the press, and a double click counts as another press, so a quick
        // double click runs the command twice.
        if (key && m_pressKeys.contains(key)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool right = mouse->button() == Qt::RightButton;
            // The key is drawn pressed while its command runs.
            key->setDown(true);
            if (key == CopyButton)
                right ? clearClipboard() : copySelected();
            else if (key == QuoteButton)
                quotedCopy(right ? Quote::Right : Quote::Left);
            else if (key == ToTopButton)
                moveToTop();
            else if (key == UpButton)
                moveUp();
            else if (key == DownButton)
                moveDown();
            else if (key == DeleteButton)
                deleteSelected(From::Toolbar);
            else if (key == DeleteAllButton)
                deleteAll(From::Toolbar);
            // A dialog on the way took the release.
            if (QApplication::mouseButtons() == Qt::NoButton || !key->isVisible())
                key->setDown(false);
            // The event is consumed, so the button's own click handling never runs for these keys.
            return true;
        }
        // A right press in the list's viewport opens the entry menu and is not passed on to the
        // list.
        if (watched == List1->viewport() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            ClipMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // A release of a press key only lifts the key; the command already ran on the press.
        if (key && m_pressKeys.contains(key)) {
            key->setDown(false);
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == List1) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // Return or Enter in the list copies the selected entry.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                copySelected();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return BorderlessWindow::eventFilter(watched, event);
}

void FormClip::hideEvent(QHideEvent* event) {
    HintLabel->clear();
    // Every hide, whether from the close key, the desktop or the module, saves the window's
    // position.
    savePosition();
    BorderlessWindow::hideEvent(event);
}

void FormClip::closeEvent(QCloseEvent* event) {
    // Closed by the desktop: hidden, as the close key does; the history
    // goes on capturing.
    if (event->spontaneous()) {
        // Ignoring the event keeps the window alive; closeWindow only hides it.
        event->ignore();
        closeWindow();
        return;
    }
    // Closes the program sends itself, not the desktop, are accepted.
    event->accept();
}

} // namespace zentalo
