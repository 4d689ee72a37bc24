/*
 * Read-only viewer window for the program's record files: a menu bar, a toolbar of size buttons
 * that repeat while held, a row of heading labels and an unwrapped text box. A file opens through
 * showFile, which reads it with TextFiles::readLines and then calls showText to set the text,
 * title and headings and bring the window forward. placeHeadings measures where each record column
 * starts in the current font and puts each heading over its column. It runs again whenever the
 * text, the size or the horizontal scroll changes. Size, place and colours come from the settings
 * store in load and go back in writeSettings on close.
 */
#include "FrmEditer.h"

#include "Artwork.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Formats.h"
#include "MonthLog.h"
#include "PictureButton.h"
#include "SettingsStore.h"
#include "TextFiles.h"
#include "Twips.h"
#include "VbColor.h"
#include "ViewerKeys.h"
#include "WindowPlacement.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace zentalo {

// Gives the chosen path only when the dialog returned a non-empty one and the file is smaller than
// kTooLargeBytes; a path that does not exist passes through, for the later read to report.
std::optional<QString> FrmEditer::chooseFile(Dialogs& dialogs, QWidget* parent,
                                             const QString& folder, const QString& filter) {
    const std::optional<QString> chosen = dialogs.openFile(parent, {QString(), folder, {filter}});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    const QFileInfo info(*chosen);
    if (info.exists() && info.size() >= kTooLargeBytes) {
        dialogs.message(parent, {QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。")});
        return std::nullopt;
    }
    return chosen;
}

namespace {

constexpr int kTextTopTwips = 1200;
constexpr int kHeadingTopTwips = 870;
constexpr QSize kButtonTwips{1185, 405};
constexpr int kHeightStepTwips = 800;
constexpr int kWidthStepTwips = 1500;
constexpr int kMinStepHeightTwips = 3000;
constexpr int kMinStepWidthTwips = 3645;
const QColor kHeadingText(0xC0, 0xC0, 0x00); // &H0000C0C0&

struct Heading {
    QString caption;
    int left;
    int width;
};

// The design's four headings, which every arrangement starts from.
const std::array<Heading, 4> kDesign{{
    {QStringLiteral("起　動　日　時"), 0, 2640},
    {QStringLiteral("終　了　日　時"), 3405, 2640},
    {QStringLiteral("稼　動　時　間"), 6765, 2115},
    {QStringLiteral("コ メ ン ト"), 9405, 2115},
}};

// The index in `line` where its column `column` begins, counting columns as
// the records are filled (a full-width character is two); -1 when the line
// is shorter.
qsizetype indexOfColumn(const QString& line, int column) {
    // Walks the line, adding each character's column count until the total reaches `column`; a
    // surrogate pair is measured and skipped as one character. If 日 and 本 each count two, column 4
    // of "日本ab" is reached after them and gives index 2; column 3 falls inside 本 and also gives 2,
    // the first character starting at or past it.
    int at = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (at >= column)
            return i;
        const qsizetype length = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        at += monthlog::columns(line.mid(i, length));
        i += length - 1;
    }
    // A column exactly at the line's end gives the line's length, so a field ending the line can
    // still have its right edge measured; any column further on gives -1.
    return at >= column ? line.size() : -1;
}

// Keeps the hourglass up while a file is read, and takes it down on every way out.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

FrmEditer::FrmEditer(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_services(services) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(Artwork::appIcon());
    // stepNarrower refuses below 3645 twips and takes 1500 off, so 2145 twips is the narrowest it
    // can reach, and the minimum width matches that.
    setMinimumSize(twips::size(kMinStepWidthTwips - kWidthStepTwips, 2000));

    menuBar = new QMenuBar(this);
    MnuOption = menuBar->addMenu(QStringLiteral("オプション(&O)"));
    MnuSelectAll = MnuOption->addAction(QStringLiteral("すべてを選択(&A)"), this,
                                        &FrmEditer::MnuSelectAll_Click);
    MnuCopy = MnuOption->addAction(QStringLiteral("コピー(&C)"), this, &FrmEditer::MnuCopy_Click);
    MnuOption->addSeparator();
    QMenu* colours = MnuOption->addMenu(QStringLiteral("カラー(&I)"));
    MnuTextColor =
        colours->addAction(QStringLiteral("文字の色(&T)"), this, &FrmEditer::MnuTextColor_Click);
    MnuBackColor =
        colours->addAction(QStringLiteral("背景の色(&K)"), this, &FrmEditer::MnuBackColor_Click);

    toolbar = new QWidget(this);
    toolbar->setAutoFillBackground(true);
    // Each button draws its caption on the common button artwork; NoFocus keeps the keyboard focus
    // in the text when a button is clicked.
    const auto makeButton = [this](const QString& caption, int left, int top) {
        auto* button = new PictureButton(toolbar);
        button->setGeometry(twips::rect(left, top, kButtonTwips.width(), kButtonTwips.height()));
        button->setPictureSource([caption](bool down, QSize size, qreal dpr) {
            return Artwork::captionButton(caption, down, size, dpr);
        });
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(caption);
        return button;
    };
    shorterButton = makeButton(QStringLiteral("▲ 縮める"), 0, 0);
    narrowerButton = makeButton(QStringLiteral("◀ 狭める"), 1185, 0);
    selectCopyButton = makeButton(QStringLiteral("全選択・コピー"), 2370, 0);
    tallerButton = makeButton(QStringLiteral("▼ 伸ばす"), 0, 390);
    widerButton = makeButton(QStringLiteral("▶ 広げる"), 1185, 390);
    closeButton = makeButton(QStringLiteral("閉じる"), 2370, 390);

    // Each of the four repeating buttons is paired with its own timer, so each repeats only while
    // its own button is held.
    holdButton(shorterButton, Timer[0], &FrmEditer::stepShorter);
    holdButton(tallerButton, Timer[1], &FrmEditer::stepTaller);
    holdButton(narrowerButton, Timer[2], &FrmEditer::stepNarrower);
    holdButton(widerButton, Timer[3], &FrmEditer::stepWider);
    connect(selectCopyButton, &QAbstractButton::clicked, this, &FrmEditer::selectAllAndCopy);
    connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);

    for (std::size_t i = 0; i < Label.size(); ++i) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Box);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, kHeadingText);
        label->setPalette(pal);
        label->setFont(fonts::gothic(9));
        Label[i] = label;
    }

    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    // Read-only still lets the keyboard move and select, as a viewer should.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(fonts::fixedSys(13.5));
    // The headings follow the columns when the text is scrolled sideways.
    connect(Text1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FrmEditer::placeHeadings);

    // Every size timer ticks at kRepeatMs while its button is down.
    for (QTimer& timer : Timer)
        timer.setInterval(kRepeatMs);

    // The month-log headings stand until showText sets another kind.
    setHeadings(Headings::MonthLog);
    load();
}

FrmEditer::~FrmEditer() = default;

void FrmEditer::holdButton(PictureButton* button, QTimer& timer, bool (FrmEditer::*step)()) {
    // The timer runs from press to release; the click on release acts once more.
    connect(button, &QAbstractButton::pressed, &timer, qOverload<>(&QTimer::start));
    connect(button, &QAbstractButton::released, &timer, &QTimer::stop);
    // The step's result (false at the size limit) is ignored here; the timer keeps ticking until
    // the button is released.
    connect(&timer, &QTimer::timeout, this, [this, step] { (this->*step)(); });
    connect(button, &QAbstractButton::clicked, this, [this, step] { (this->*step)(); });
}

void FrmEditer::load() {
    SettingsStore& store = m_services.store;
    int width = 0;
    int height = 0;
    try {
        width = store.readInt(sections::Settings, viewerkeys::Width);
        height = store.readInt(sections::Settings, viewerkeys::Height);
    } catch (const SettingsError&) {
        width = height = 0; // a damaged size gives the first opening's size
    }
    // A stored size of 0 × 0 means none was saved. The window then takes the screen size divided
    // by 1.1, so 1920 × 1080 gives 1745 × 982. A zero in only one of them is raised to the minimum
    // size by resize.
    if (width > 0 || height > 0) {
        resize(twips::toPx(width), twips::toPx(height));
    } else {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QSize s = screen ? screen->geometry().size() : QSize(1024, 768);
        resize(qRound(s.width() / 1.1), qRound(s.height() / 1.1));
    }
    try {
        // Both keys at zero, or missing and so read as 0, mark a window the user never placed;
        // keepClearOf only moves such a window.
        m_defaultPlace = store.readInt(sections::Settings, viewerkeys::Top, 0) == 0 &&
                         store.readInt(sections::Settings, viewerkeys::Left, 0) == 0;
        restorePlacement(*this, store, sections::Settings, viewerkeys::Top, viewerkeys::Left,
                         DefaultPlace::TopLeft);
    } catch (const SettingsError&) {
        // A damaged position puts the window at the top-left and counts it as unplaced.
        m_defaultPlace = true;
        move(0, 0);
    }
    const std::optional<qint32> back = store.readColor(sections::Settings, viewerkeys::BackColor);
    const std::optional<qint32> fore = store.readColor(sections::Settings, viewerkeys::ForeColor);
    // Missing colours fall back to white text on a teal background (0, 128, 128).
    setBackColour(back ? vbcolor::toQColor(*back, palette()) : QColor(0x00, 0x80, 0x80));
    setTextColour(fore ? vbcolor::toQColor(*fore, palette()) : QColor(Qt::white));
    // The raw stored numbers are kept so that writeSettings writes them back unchanged; only a
    // colour chosen from the menu, which resets them, is converted from the QColor shown.
    m_storedBack = back;
    m_storedFore = fore;
    arrange();
}

void FrmEditer::writeSettings() {
    SettingsStore& store = m_services.store;
    // The colour, size and place writes are grouped in one transaction that is committed only
    // after all of them.
    SettingsStore::Transaction transaction(store);
    store.writeColor(sections::Settings, viewerkeys::BackColor,
                     m_storedBack.value_or(vbcolor::fromQColor(backColour())));
    store.writeColor(sections::Settings, viewerkeys::ForeColor,
                     m_storedFore.value_or(vbcolor::fromQColor(textColour())));
    // A minimized window's size and place are not written, so the previously stored ones stay.
    if (!isMinimized()) {
        // The keys hold 16-bit numbers: a window wider than that in twips
        // keeps the widest size they can hold rather than none at all.
        const auto sizeTwips = [](int px) {
            // A width that converts to 40000 twips, for example, is stored as 32767.
            return std::clamp(twips::fromPx(px), 0, int(std::numeric_limits<qint16>::max()));
        };
        store.writeInt(sections::Settings, viewerkeys::Width, sizeTwips(width()));
        store.writeInt(sections::Settings, viewerkeys::Height, sizeTwips(height()));
        savePlacement(*this, store, sections::Settings, viewerkeys::Top, viewerkeys::Left);
    }
    transaction.commit();
}

bool FrmEditer::showFile(const QString& path, Headings headings) {
    return showFile(path, headings, Opening{});
}

bool FrmEditer::showFile(const QString& path, Headings headings, const Opening& opening) {
    // The size check runs only when the caller asks for it; QFileInfo gives size 0 for a missing
    // file, which passes on to the read.
    if (opening.refuseLarge && QFileInfo(path).size() >= kTooLargeBytes) {
        m_services.dialogs.inform(this,
                                  QStringLiteral("ﾌｧｲﾙが大きすぎるため、開くことができません。"),
                                  Dialogs::Icon::None);
        return false;
    }
    std::optional<QString> lines;
    {
        // The scope ends the wait cursor before any message box can come up.
        WaitCursor wait;
        lines = TextFiles::readLines(path);
    }
    if (!lines) {
        // The caller's own message, if it gave one, replaces the default "cannot open" text built
        // from the file name.
        const QString message =
            opening.unreadableMessage.isEmpty()
                ? QFileInfo(path).fileName() + QStringLiteral(" を開くことができません。")
                : opening.unreadableMessage;
        m_services.dialogs.inform(this, message, Dialogs::Icon::Warning);
        return false;
    }
    // The title is the path unless the caller supplied a caption.
    showText(*lines, opening.caption.isEmpty() ? path : opening.caption, headings);
    return true;
}

void FrmEditer::showText(const QString& text, const QString& caption, Headings headings) {
    setText(text);
    setWindowTitle(caption);
    setHeadings(headings);
    // A minimized viewer is restored instead of merely shown, so a file opened into it comes up on
    // screen.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    Text1->setFocus();
}

void FrmEditer::setHeadings(Headings headings) {
    // Every call starts from the design headings, each put back at its design place and made
    // visible, so switching between kinds leaves nothing of the previous one.
    m_columns = {};
    m_sampleLine.clear();
    for (std::size_t i = 0; i < Label.size(); ++i) {
        Label[i]->setText(kDesign[i].caption);
        Label[i]->setGeometry(
            twips::rect(kDesign[i].left, kHeadingTopTwips, kDesign[i].width, 285));
        Label[i]->setVisible(true);
    }
    const auto only = [this](const QString& caption) {
        Label[0]->setText(caption);
        for (std::size_t i = 1; i < Label.size(); ++i)
            Label[i]->setVisible(false);
    };
    switch (headings) {
    case Headings::MonthLog: {
        int userName = 0;
        try {
            // A missing or damaged setting leaves userName at 0 and the fourth heading as the
            // comment heading; a value of 1 makes it the user-name heading.
            userName = m_services.store.readInt(sections::Settings, storekeys::GetUserName);
        } catch (const SettingsError&) {
        }
        if (userName == 1)
            Label[3]->setText(QStringLiteral("ユ ー ザ ー 名"));
        // Start and end stamps, the duration and the comment, each field
        // filled to the next multiple of 14 columns.
        m_columns = {{{0, 21}, {28, 21}, {56, 14}, {88, 14}}};
        // A made-up record built by the same formatter as the files; its columns are measured
        // whenever the text's first line is too short to reach them.
        m_sampleLine =
            monthlog::line(37432.3784722222, 37432.7710069444, QStringLiteral("09時間25分15秒"),
                           QStringLiteral("会議資料の作成"));
        break;
    }
    case Headings::CumulativeLog:
        Label[0]->setText(QStringLiteral("年　月"));
        Label[0]->setGeometry(twips::rect(0, kHeadingTopTwips, 1000, 285));
        Label[1]->setText(QStringLiteral("累積稼動時間"));
        Label[1]->setGeometry(twips::rect(3425, kHeadingTopTwips, 1800, 285));
        Label[2]->setVisible(false);
        Label[3]->setVisible(false);
        // The month key, and the month's total from column 28.
        m_columns = {{{0, 6}, {28, 15}, {}, {}}};
        m_sampleLine =
            monthlog::closingLine(QStringLiteral("2002_6"), QStringLiteral("152時間07分41秒"));
        break;
    case Headings::OperationContent:
        only(QStringLiteral("稼　動　内　容"));
        break;
    case Headings::UsedFile:
        only(QStringLiteral("使 用 フ ァ イ ル"));
        break;
    case Headings::DiskCapacity:
        only(QStringLiteral("デ ィ ス ク 容 量"));
        break;
    }
    // The headings sit below the menu bar; a viewer already on screen that
    // changes its headings must not leave them over the buttons.
    arrange();
}

QString FrmEditer::text() const {
    return Text1->toPlainText();
}

void FrmEditer::setText(const QString& text) {
    // The records end their lines with CR LF; the box wants bare line feeds
    // or it would show the carriage returns.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One trailing line break is dropped, so the box does not end on an empty line.
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    Text1->setPlainText(shown);
    // placeHeadings measures the new first line, so it must run after the text is set.
    placeHeadings();
}

QColor FrmEditer::textColour() const {
    return Text1->palette().color(QPalette::Text);
}

QColor FrmEditer::backColour() const {
    return Text1->palette().color(QPalette::Base);
}

// The colours live in the box's palette, so textColour and backColour read back exactly what was
// set.
void FrmEditer::setTextColour(const QColor& colour) {
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Text, colour);
    Text1->setPalette(pal);
}

void FrmEditer::setBackColour(const QColor& colour) {
    QPalette pal = Text1->palette();
    pal.setColor(QPalette::Base, colour);
    Text1->setPalette(pal);
}

void FrmEditer::MnuSelectAll_Click() {
    Text1->setFocus();
    Text1->selectAll();
}

void FrmEditer::MnuCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is emptied first, so copying with nothing selected leaves it empty instead of
    // holding older text.
    clipboard->clear();
    const QString selected = Text1->textCursor().selection().toPlainText();
    if (!selected.isEmpty())
        clipboard->setText(selected);
}

void FrmEditer::selectAllAndCopy() {
    MnuSelectAll_Click();
    MnuCopy_Click();
    // After the copy the cursor goes back to the start without an anchor, which drops the
    // selection so the text is not left highlighted.
    QTextCursor cursor = Text1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    Text1->setTextCursor(cursor);
    Text1->setFocus();
}

void FrmEditer::MnuTextColor_Click() {
    if (const std::optional<QColor> colour = m_services.dialogs.colour(this)) {
        setTextColour(*colour);
        m_storedFore.reset();
    }
}

void FrmEditer::MnuBackColor_Click() {
    if (const std::optional<QColor> colour = m_services.dialogs.colour(this)) {
        setBackColour(*colour);
        m_storedBack.reset();
    }
}

bool FrmEditer::stepShorter() {
    Text1->setFocus();
    // Refused only below kMinStepHeightTwips: at exactly 3000 twips one more step still goes down
    // to 2200.
    if (twips::fromPx(height()) < kMinStepHeightTwips)
        return false;
    resize(width(), height() - twips::toPx(kHeightStepTwips));
    return true;
}

bool FrmEditer::stepTaller() {
    Text1->setFocus();
    resize(width(), height() + twips::toPx(kHeightStepTwips));
    return true;
}

bool FrmEditer::stepNarrower() {
    Text1->setFocus();
    // The same guard on width: from 3645 twips one step gives 2145, and anything narrower is
    // refused.
    if (twips::fromPx(width()) < kMinStepWidthTwips)
        return false;
    resize(width() - twips::toPx(kWidthStepTwips), height());
    return true;
}

bool FrmEditer::stepWider() {
    Text1->setFocus();
    resize(width() + twips::toPx(kWidthStepTwips), height());
    return true;
}

void FrmEditer::arrange() {
    // Placed by hand, not by a layout: the menu bar at its preferred height, the toolbar below it,
    // and the text filling everything from kTextTopTwips under the menu down to the bottom.
    const int menu = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), menu);
    toolbar->setGeometry(0, menu, width(), twips::toPx(kToolbarTwips));
    const int top = menu + twips::toPx(kTextTopTwips);
    // qMax keeps the text box's height from going negative in a window shorter than the part above
    // it.
    Text1->setGeometry(0, top, width(), qMax(0, height() - top));
    placeHeadings();
}

void FrmEditer::placeHeadings() {
    // The headings and the text sit below the menu bar, as they sat below the
    // menu of the window's client area.
    const int y = menuBar->sizeHint().height() + twips::toPx(kHeadingTopTwips);
    // Only the vertical place is set here; the loop below sets each heading's x where its column
    // is found.
    for (QLabel* label : Label)
        label->move(label->x(), y);

    // Each heading stands over its column as the text draws it. The records
    // fill their fields by counting a full-width character as two columns,
    // which a font need not draw twice as wide as a half-width one, so the
    // columns are measured on a line of the text in this font rather than
    // counted.
    const QString text = Text1->document()->firstBlock().text();
    // Polishing first makes contentsRect and the font follow the style even before the box is
    // first shown.
    Text1->ensurePolished();
    // The x of column 0 in window coordinates is the box's left edge plus its frame and the
    // document margin, minus the scroll. Scrolling right therefore moves every heading left by the
    // same amount.
    const int origin = Text1->x() + Text1->contentsRect().left() +
                       qRound(Text1->document()->documentMargin()) -
                       Text1->horizontalScrollBar()->value();
    QTextLayout sample;
    QTextLayout first;
    // Each layout holds one unwrapped line in the box's font, so cursorToX gives the same x at
    // which the box draws that character.
    for (QTextLayout* layout : {&sample, &first}) {
        layout->setText(layout == &first ? text : m_sampleLine);
        layout->setFont(Text1->font());
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
    }
    // On the text's first line where it reaches the column, else on the sample.
    const auto xOf = [&](int column) -> std::optional<int> {
        // The real first line is preferred; a column it does not reach is measured on the sample.
        for (const QTextLayout* layout : {&first, &sample}) {
            const qsizetype index = indexOfColumn(layout->text(), column);
            if (index >= 0 && layout->lineCount() > 0)
                return qRound(layout->lineAt(0).cursorToX(int(index)));
        }
        return std::nullopt;
    };
    for (std::size_t i = 0; i < Label.size(); ++i) {
        QLabel* label = Label[i];
        const HeadingColumns& columns = m_columns[i];
        const std::optional<int> left = xOf(columns.first);
        // A column found in neither line leaves the heading's x where setHeadings put it.
        if (!left)
            continue;
        int width = label->width();
        if (columns.count > 0) {
            // If the start stamp's columns 0 and 21 are measured at x 0 and 168, the heading gets
            // 168 pixels; it is widened to its size hint when the caption needs more.
            if (const std::optional<int> right = xOf(columns.first + columns.count))
                width = *right - *left;
        }
        label->setGeometry(origin + *left, y, qMax(width, label->sizeHint().width()),
                           label->height());
    }
}

void FrmEditer::keepClearOf(const QRect& window) {
    // Only a viewer still in its default place is moved, and only away from a window that is not
    // empty; a place the user chose is kept.
    if (!m_defaultPlace || window.isEmpty())
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window manager's frame counts: its title bar holds the window's
    // own controls too. Before the first showing it is not known yet; the
    // guess errs on the large side, as window managers' title bars differ.
    QMargins frame(geometry().left() - frameGeometry().left(),
                   geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(),
                   frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull()) {
        // The guess is a border of at least 4 pixels and a title of at least two text lines: with
        // 16-pixel lines, a style metric under 32 gives a title of 32.
        const int border =
            qMax(4, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
        const int title = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this),
                               2 * fontMetrics().height());
        frame = QMargins(border, title, border, border);
    }
    const QRect wanted(pos(), size().grownBy(frame));
    // Works on the rectangle including the frame, within the screen's available area; the result
    // is shrunk back by the frame before it is applied to the window.
    const QRect placed = placementClearOf(wanted, window, screen->availableGeometry());
    // An unchanged rectangle means no resize and no move.
    if (placed == wanted)
        return;
    resize(placed.size().shrunkBy(frame));
    move(placed.topLeft());
}

void FrmEditer::enableSizeButtons() {
    // A maximized window cannot be stepped, so the four size buttons go dim and any repeat still
    // running stops; the copy and close buttons stay usable.
    const bool enabled = !isMaximized();
    for (PictureButton* button : {shorterButton, tallerButton, narrowerButton, widerButton})
        button->setEnabled(enabled);
    if (!enabled) {
        for (QTimer& timer : Timer)
            timer.stop();
    }
}

void FrmEditer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize lays out the children and the headings again.
    arrange();
    enableSizeButtons();
}

void FrmEditer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        enableSizeButtons();
}

void FrmEditer::closeEvent(QCloseEvent* event) {
    // The timers stop first, so no held-button step fires while the window is closing.
    for (QTimer& timer : Timer)
        timer.stop();
    try {
        writeSettings();
    } catch (const SettingsError&) {
        // The viewer's look is not worth keeping the window open over.
    }
    QWidget::closeEvent(event);
}

} // namespace zentalo
