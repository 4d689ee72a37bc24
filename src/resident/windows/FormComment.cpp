/*
 * Comment editor window. A line edit is mirrored in a read-only preview, two switches are shown as
 * picture buttons, and a stored-comment panel grows the window downward with kSlots slot buttons.
 * The constructor builds every control, closes the panel, loads state through load() and only then
 * filters its own events. eventFilter routes slot clicks to pressStoredSlot and drives a delayed
 * tooltip for the toolbar buttons. On plain mouse moves it resets the preview and re-docks the
 * save panel. closeEvent writes everything back through writeSettings(), and the FormCommentSave
 * panel is created on first use and kept under the window.
 */
#include "FormComment.h"

#include "Dialogs.h"
#include "Fonts.h"
#include "FormCommentSave.h"
#include "Help.h"
#include "PictureButton.h"
#include "ResidentKeys.h"
#include "RunComment.h"
#include "Session.h"
#include "SettingsStore.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>

namespace zentalo {

namespace {

// The caption of the comment field, which happens to be spelled like its
// section of the store.
const QString kCaption = QStringLiteral("Comment"); // not a store name
// Geometry in twips: the toolbar buttons share one row and are kButton square, and the stored
// panel starts at the closed window's height.
constexpr int kButtonTop = 2220;
constexpr int kButton = 390;
constexpr int kPanelTop = FormComment::kHeightTwips;

// A 0/1 switch of the store; anything unreadable counts as 0, as the end of
// the run reads it.
int readSwitch(const SettingsStore& store, const QString& key) {
    // Any value other than 1, and a SettingsError, both give 0, so the switches only ever hold 0
    // or 1.
    try {
        return store.readInt(sections::Settings, key, 0) == 1 ? 1 : 0;
    } catch (const SettingsError&) {
        return 0;
    }
}

// At or below the closed height only the window artwork is drawn. A taller size, with the panel
// open, stacks the window artwork over panel artwork that fills the remaining height.
QPixmap background(QSize size, qreal dpr) {
    const QSize top = twips::size(6450, FormComment::kHeightTwips);
    if (size.height() <= top.height())
        return Artwork::commentWindow(size, dpr);
    // Allocated in device pixels and tagged with dpr, so the painter below works in logical
    // coordinates.
    QPixmap all((QSizeF(size) * dpr).toSize());
    all.setDevicePixelRatio(dpr);
    all.fill(Qt::transparent);
    QPainter p(&all);
    p.drawPixmap(0, 0, Artwork::commentWindow(top, dpr));
    const QSize rest(size.width(), size.height() - top.height());
    p.drawPixmap(0, top.height(), Artwork::commentPanel(rest, dpr));
    return all;
}

} // namespace

FormComment::FormComment(Services& services, const Session& session, const CommentLook& look,
                         QWidget* parent)
    : BorderlessWindow({6450, kHeightTwips}, parent)
    , m_services(services)
    , m_session(session)
    , m_look(look) {
    setObjectName(QStringLiteral("FormComment"));
    setWindowTitle(QStringLiteral("Windows ZENTALO - Comment"));
    setBackground(&background);
    setMouseTracking(true);

    QFont titleFont = fonts::mincho(17, true);
    titleFont.setItalic(true);
    const QColor titleColour = m_look.titleColour();
    // Shared by both captions. Besides font, colour and shadow, it installs this window's filter,
    // so moving over a caption hides the tip and resets the preview.
    auto colourLabel = [&](QLabel* label) {
        label->setFont(titleFont);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, titleColour);
        label->setPalette(p);
        // The frame colours are light ones too (cyan, yellow): a dark shadow
        // keeps them readable on the silver plate.
        auto* shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(1, 1);
        shadow->setBlurRadius(2);
        shadow->setColor(QColor(0, 0, 0, 200));
        label->setGraphicsEffect(shadow);
        label->setMouseTracking(true);
        label->installEventFilter(this);
    };
    title = addLabel({180, 60, 3600, 540}, kCaption);
    colourLabel(title);

    userNameBox =
        new QCheckBox(QStringLiteral("コメントの代わりにユーザー名を自動的に書き込む"), this);
    userNameBox->setGeometry(twips::rect(180, 600, 6090, 330));
    connect(userNameBox, &QCheckBox::toggled, this, &FormComment::setUserNameMode);

    input = new QLineEdit(this);
    input->setGeometry(twips::rect(180, 960, 6090, 450));
    input->setFont(fonts::mincho(14.25));
    connect(input, &QLineEdit::textChanged, this, &FormComment::resetPreview);

    preview = new QPlainTextEdit(this);
    preview->setGeometry(twips::rect(180, 1470, 6090, 660));
    preview->setReadOnly(true);
    preview->setFocusPolicy(Qt::NoFocus);
    preview->setTextInteractionFlags(Qt::NoTextInteraction);
    preview->setFont(fonts::mincho(10.5));
    QPalette pp = preview->palette();
    pp.setColor(QPalette::Base, m_look.previewBack);
    pp.setColor(QPalette::Text, m_look.previewText);
    preview->setPalette(pp);
    preview->viewport()->setMouseTracking(true);
    preview->viewport()->installEventFilter(this);

    // Each button asks `sign` when its pictures are built, so refreshPictures() after a switch
    // changes draws the current sign without rebuilding the button.
    auto button = [&](int x, std::function<Artwork::CommentSign()> sign) {
        auto* b = addPictureButton({x, kButtonTop, kButton, kButton},
                                   [sign](bool down, QSize size, qreal dpr) {
                                       return Artwork::commentButton(sign(), down, size, dpr);
                                   });
        // Clicking a button must leave the input box its cursor and selection.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        return b;
    };
    using Sign = Artwork::CommentSign;
    // The write button shows Write while m_write is 0, the keep button shows Keep while m_keep is
    // 1, and the save-panel button shows its active sign while that panel is visible.
    writeButton = button(3270, [this] { return m_write == 0 ? Sign::Write : Sign::WriteNot; });
    keepButton = button(3690, [this] { return m_keep == 1 ? Sign::Keep : Sign::KeepNot; });
    clearButton = button(4110, [] { return Sign::Clear; });
    savePanelButton = button(4530, [this] {
        return m_save && m_save->isVisible() ? Sign::SavePanelActive : Sign::SavePanel;
    });
    openPanelButton = button(4950, [] { return Sign::OpenPanel; });
    helpButton = button(5370, [] { return Sign::Help; });
    closeButton = button(5790, [] { return Sign::Close; });

    connect(writeButton, &QAbstractButton::clicked, this, [this] {
        // 1 - value flips between 0 and 1, which holds because readSwitch and setUserNameMode only
        // ever store 0 or 1.
        m_write = 1 - m_write;
        showSwitches();
    });
    connect(keepButton, &QAbstractButton::clicked, this, [this] {
        m_keep = 1 - m_keep;
        showSwitches();
    });
    connect(clearButton, &QAbstractButton::clicked, this, [this] {
        // Empties both the box and the stored text. If the store fails, the error is shown and the
        // box stays empty.
        input->clear();
        try {
            m_services.store.write(sections::Comment, residentkeys::CommentText, QString());
        } catch (const SettingsError& e) {
            m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        }
    });
    connect(savePanelButton, &QAbstractButton::clicked, this, &FormComment::openSavePanel);
    connect(openPanelButton, &QAbstractButton::clicked, this, &FormComment::openStoredPanel);
    helpButton->setObjectName(helpButtonName());
    connect(helpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    connect(closeButton, &QAbstractButton::clicked, this, [this] {
        closeSavePanel();
        close();
    });

    // The stored-comment panel, below the window's own height.
    panelCaption = addLabel({180, kPanelTop + 30, 5100, 420}, QStringLiteral("Comment File Open"));
    colourLabel(panelCaption);
    // The panel's help and close buttons reuse the toolbar builder and are then moved down to the
    // panel row at kPanelTop + 60.
    panelHelpButton = button(5370, [] { return Sign::Help; });
    panelHelpButton->move(twips::point(5370, kPanelTop + 60));
    panelCloseButton = button(5790, [] { return Sign::Close; });
    panelCloseButton->move(twips::point(5790, kPanelTop + 60));
    openHelpMenu = new QMenu(QStringLiteral("コメントオープンのヘルプ"), this);
    openHelpMenu->addAction(QStringLiteral("左クリック：コメントファイルを開きます"));
    openHelpMenu->addAction(
        QStringLiteral("右クリック：カーソル位置にコメントファイルを挿入します"));
    connect(panelHelpButton, &QAbstractButton::clicked, this, [this] {
        openHelpMenu->popup(panelHelpButton->mapToGlobal(QPoint(0, panelHelpButton->height())));
    });
    connect(panelCloseButton, &QAbstractButton::clicked, this, &FormComment::closeStoredPanel);
    // Slot k (1-based) sits 600 twips right of slot k-1, e.g. slot 1 at 180 and slot 2 at 780. Its
    // picture shows whether commentSave(k) holds text, read from the store each time the pictures
    // are rebuilt.
    for (int i = 0; i < kSlots; ++i) {
        const int k = i + 1;
        auto* slot = addPictureButton({180 + i * 600, kPanelTop + 540, 570, 510},
                                      [this, k](bool down, QSize size, qreal dpr) {
                                          return Artwork::commentSlot(
                                              k, !storedComment(k).isEmpty(), down, size, dpr);
                                      });
        slot->setObjectName(QStringLiteral("Slot%1").arg(k));
        slot->setFocusPolicy(Qt::NoFocus);
        slot->installEventFilter(this);
        slotButtons[i] = slot;
    }

    // A child label rather than QToolTip, so it can be placed above the hovered button inside the
    // window and shown after the 1000 ms delay. It lets mouse events through so the buttons still
    // get their Enter and Leave.
    toolTip = new QLabel(this);
    toolTip->setPalette(QToolTip::palette());
    toolTip->setFont(QToolTip::font());
    toolTip->setAutoFillBackground(true);
    toolTip->setFrameStyle(QFrame::Box | QFrame::Plain);
    toolTip->setMargin(2);
    toolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    toolTip->hide();
    toolTipTimer.setSingleShot(true);
    toolTipTimer.setInterval(1000);
    connect(&toolTipTimer, &QTimer::timeout, this, &FormComment::showToolTip);

    // Starts collapsed. load() then sets the fields, and their textChanged and toggled signals
    // update the preview and the user-name mode.
    closeStoredPanel();
    load();
    // Watched only now that every control it looks at exists.
    installEventFilter(this);
}

FormComment::~FormComment() = default;

void FormComment::load() {
    try {
        // If the placement cannot be read, the window is centred instead.
        restorePlacement(m_services.store, sections::Settings, residentkeys::CommentTop,
                         residentkeys::CommentLeft);
    } catch (const SettingsError&) {
        centreOnScreen();
    }
    try {
        input->setText(m_services.store.read(sections::Comment, residentkeys::CommentText));
    } catch (const SettingsError&) {
        input->clear();
    }
    m_write = readSwitch(m_services.store, residentkeys::CommentWrightFlag);
    m_keep = readSwitch(m_services.store, residentkeys::CommentSaveFlag);
    showSwitches();
    // Checking the box here runs setUserNameMode through toggled. That replaces the loaded text
    // with the user name and sets both switches to 0.
    userNameBox->setChecked(readSwitch(m_services.store, storekeys::GetUserName) == 1);
    resetPreview();
}

QString FormComment::commentText() const {
    return input->text();
}

bool FormComment::userNameMode() const {
    return userNameBox->isChecked();
}

// Reached both from toggled and by direct calls. A direct call that differs from the box only sets
// the box and returns; toggled then re-enters with matching state, so the work below runs once.
void FormComment::setUserNameMode(bool on) {
    if (userNameBox->isChecked() != on) {
        userNameBox->setChecked(on); // comes back here through toggled
        return;
    }
    if (on) {
        const std::optional<QString> name = m_session.userName();
        // A missing or empty session name falls back to unknownUserName(), and the box is
        // read-only while the mode is on.
        input->setText(name && !name->isEmpty() ? *name : unknownUserName());
        input->setReadOnly(true);
        // The write, keep, clear and panel buttons are hidden below, so both switches drop to 0
        // and both panels are closed here.
        m_write = 0;
        m_keep = 0;
        showSwitches();
        closeSavePanel();
        closeStoredPanel();
        title->setText(QStringLiteral(" UserName"));
    } else {
        // Leaving the mode empties the box; the earlier comment is not brought back.
        input->clear();
        input->setReadOnly(false);
        title->setText(kCaption);
    }
    for (QWidget* b : {static_cast<QWidget*>(writeButton), static_cast<QWidget*>(keepButton),
                       static_cast<QWidget*>(clearButton), static_cast<QWidget*>(savePanelButton),
                       static_cast<QWidget*>(openPanelButton)})
        b->setVisible(!on);
    // The tip's button may have just been hidden.
    hideToolTip();
}

void FormComment::showSwitches() {
    // Rebuilds the two switch pictures from the sign lambdas. A visible tip is shown again so its
    // text follows the new switch value.
    writeButton->refreshPictures();
    keepButton->refreshPictures();
    if (toolTip->isVisible())
        showToolTip();
}

void FormComment::openSavePanel() {
    closeStoredPanel();
    // Created once with this window as its owner and reused. Each opening re-reads its slots and
    // docks it under the window again.
    if (!m_save)
        m_save = new FormCommentSave(*this);
    m_save->refreshSlots();
    placeSavePanel();
    m_save->show();
    savePanelButton->refreshPictures();
}

void FormComment::closeSavePanel() {
    if (m_save)
        m_save->hide();
    savePanelButton->refreshPictures();
}

void FormComment::openStoredPanel() {
    closeSavePanel();
    // Grows the window to kOpenHeightTwips so the panel row below kPanelTop becomes visible. The
    // save panel was closed first, so only one of the two panels shows at a time.
    setSizeTwips({6450, kOpenHeightTwips});
    m_panelOpen = true;
    refreshSlots();
    for (QWidget* w : {static_cast<QWidget*>(panelCaption), static_cast<QWidget*>(panelHelpButton),
                       static_cast<QWidget*>(panelCloseButton)})
        w->show();
    for (auto* slot : slotButtons)
        slot->show();
}

void FormComment::closeStoredPanel() {
    setSizeTwips({6450, kHeightTwips});
    m_panelOpen = false;
    for (QWidget* w : {static_cast<QWidget*>(panelCaption), static_cast<QWidget*>(panelHelpButton),
                       static_cast<QWidget*>(panelCloseButton)})
        w->hide();
    for (auto* slot : slotButtons)
        slot->hide();
}

// A missing or unreadable slot counts as empty, and both the slot picture and pressStoredSlot
// treat that as no stored comment.
QString FormComment::storedComment(int k) const {
    try {
        return m_services.store.read(sections::Comment, residentkeys::commentSave(k));
    } catch (const SettingsError&) {
        return {};
    }
}

void FormComment::refreshSlots() {
    for (auto* slot : slotButtons)
        slot->refreshPictures();
}

// Holds the slot down while any box is open, then releases it. Left replaces the whole text and
// right inserts at the cursor, each only after a Yes answer.
void FormComment::pressStoredSlot(int k, Qt::MouseButton button) {
    const QString t = storedComment(k);
    PictureButton* slot = slotButtons[k - 1];
    slot->setDown(true);
    if (t.isEmpty()) {
        m_services.dialogs.inform(this, QStringLiteral("コメントが記憶されていません。"),
                                  Dialogs::Icon::Warning);
    } else if (button == Qt::LeftButton) {
        if (m_services.dialogs.askYesNo(
                this, QStringLiteral("コメントを { %1 } に書き換えます。よろしいですか？").arg(t)))
            input->setText(t);
    } else if (button == Qt::RightButton) {
        // insert() replaces a selection, as typing would.
        if (m_services.dialogs.askYesNo(
                this,
                QStringLiteral("カーソル位置に { %1 } を挿入します。よろしいですか？").arg(t)))
            input->insert(t);
    }
    slot->setDown(false);
}

void FormComment::writeSettings() {
    SettingsStore& store = m_services.store;
    try {
        // All five values go through one transaction. On a SettingsError the commit is skipped and
        // the message is shown.
        SettingsStore::Transaction transaction(store);
        savePlacement(store, sections::Settings, residentkeys::CommentTop,
                      residentkeys::CommentLeft);
        store.writeInt(sections::Settings, residentkeys::CommentWrightFlag, m_write);
        store.write(sections::Comment, residentkeys::CommentText, input->text());
        store.writeInt(sections::Settings, residentkeys::CommentSaveFlag, m_keep);
        store.writeInt(sections::Settings, storekeys::GetUserName,
                       userNameBox->isChecked() ? 1 : 0);
        transaction.commit();
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
    }
}

void FormComment::placeSavePanel() {
    // m_docking stops a nested call while the move below is in progress.
    if (!m_save || m_docking)
        return;
    m_docking = true;
    // Docked flush under the closed window height, at the window's own x.
    m_save->move(pos() + QPoint(0, twips::toPx(kHeightTwips)));
    m_docking = false;
}

void FormComment::dockSavePanel() {
    placeSavePanel();
}

void FormComment::moveEvent(QMoveEvent* event) {
    BorderlessWindow::moveEvent(event);
    // The save panel follows the window only while it is visible.
    if (m_save && m_save->isVisible())
        placeSavePanel();
}

void FormComment::closeEvent(QCloseEvent* event) {
    hideToolTip();
    writeSettings();
    closeSavePanel();
    event->accept();
}

void FormComment::resetPreview() {
    preview->setPlainText(input->text());
}

// Returns the tip text for m_tipButton and sets `left` to its twips offset from the button's x.
// The write and keep texts follow the current switch, e.g. m_write 0 gives offset -650. Any other
// button gets empty text.
QString FormComment::toolTipText(int& left) const {
    if (m_tipButton == writeButton) {
        left = m_write == 0 ? -650 : -850;
        return m_write == 0 ? QStringLiteral("コメント書き込む")
                            : QStringLiteral("コメント書き込まない");
    }
    if (m_tipButton == keepButton) {
        left = -1200;
        return m_keep == 1 ? QStringLiteral("終了時のコメント次回起動時有効")
                           : QStringLiteral("終了時のコメント次回起動時無効");
    }
    if (m_tipButton == clearButton) {
        left = 30;
        return QStringLiteral("削除");
    }
    if (m_tipButton == closeButton) {
        left = -50;
        return QStringLiteral("閉じる");
    }
    if (m_tipButton == openPanelButton) {
        left = -800;
        return QStringLiteral("コメントファイルを開く");
    }
    if (m_tipButton == savePanelButton) {
        left = -600;
        return QStringLiteral("コメント保存／削除");
    }
    if (m_tipButton == helpButton) {
        left = -50;
        return QStringLiteral("ヘルプ");
    }
    return {};
}

void FormComment::showToolTip() {
    int left = 0;
    const QString text = toolTipText(left);
    if (text.isEmpty() || !m_tipButton || !m_tipButton->isVisible()) {
        hideToolTip();
        return;
    }
    toolTip->setText(text);
    toolTip->adjustSize();
    // Just above the button, so the tip never covers the button it names.
    const int x =
        qBound(0, m_tipButton->x() + twips::toPx(left), qMax(0, width() - toolTip->width()));
    // x is clamped to [0, width - tip width], e.g. a 200 px tip in a 430 px window goes no further
    // right than 230. If the tip is wider than the window, qMax keeps the upper bound at 0.
    toolTip->move(x, m_tipButton->y() - toolTip->height() - 1);
    toolTip->raise();
    toolTip->show();
}

void FormComment::hideToolTip() {
    toolTipTimer.stop();
    toolTip->hide();
    m_tipButton = nullptr;
}

bool FormComment::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Slot buttons consume presses and double clicks, whatever the mouse button, so
    // PictureButton's own press handling never runs for them. Hovering a slot previews its stored
    // comment, or the input when the slot is empty.
    for (int i = 0; i < kSlots; ++i) {
        if (watched != slotButtons[i])
            continue;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton || button == Qt::RightButton)
                pressStoredSlot(i + 1, button);
            return true;
        }
        if (type == QEvent::Enter) {
            const QString t = storedComment(i + 1);
            preview->setPlainText(t.isEmpty() ? input->text() : t);
        } else if (type == QEvent::Leave) {
            resetPreview();
        }
        return false;
    }
    const bool isTipButton = watched == writeButton || watched == keepButton ||
                             watched == clearButton || watched == savePanelButton ||
                             watched == openPanelButton || watched == helpButton ||
                             watched == closeButton;
    if (isTipButton) {
        if (type == QEvent::Enter || type == QEvent::MouseMove) {
            // The timer restarts only when the button changes, so moving within one button does
            // not keep putting the tip off.
            if (m_tipButton != watched) {
                toolTip->hide();
                m_tipButton = static_cast<QWidget*>(watched);
                toolTipTimer.start();
            }
        } else if (type == QEvent::Leave || type == QEvent::MouseButtonPress) {
            hideToolTip();
        }
        return false;
    }
    // A press on the preview is swallowed and sends focus to the input, since the preview never
    // takes focus itself.
    if (watched == preview->viewport() && type == QEvent::MouseButtonPress) {
        input->setFocus(Qt::MouseFocusReason);
        return true;
    }
    // A move over the window background, a caption or the preview means the pointer has left every
    // button. The tip is hidden, any slot preview is undone and the save panel is docked again.
    if (type == QEvent::MouseMove && (watched == this || watched == title ||
                                      watched == panelCaption || watched == preview->viewport())) {
        hideToolTip();
        resetPreview();
        dockSavePanel();
    }
    return false;
}

} // namespace zentalo
