/*
 * Shows the ten-slot save panel that sits under the comment window and stores or clears comments
 * in it. Slot presses never reach the buttons themselves: the event filter routes each left or
 * right press to pressSlot, which confirms through the dialogs, writes that slot's key, repaints
 * the slots of both windows and has the comment window write its keys. The two windows share the
 * comment window's docking flag, so each one's move can drag the other without the moves bouncing
 * back and forth.
 */
#include "FormCommentSave.h"

#include "Dialogs.h"
#include "Fonts.h"
#include "FormComment.h"
#include "PictureButton.h"
#include "ResidentKeys.h"
#include "SettingsStore.h"
#include "Twips.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace zentalo {

FormCommentSave::FormCommentSave(FormComment& comment)
    : BorderlessWindow({6450, kHeightTwips}, &comment)
    , m_comment(comment) {
    setObjectName(QStringLiteral("FormCommentSave"));
    setWindowTitle(QStringLiteral("Windows ZENTALO - Comment Save"));
    setBackground(&Artwork::commentPanel);
    setMouseTracking(true);

    // The caption copies its font and palette from the comment window's panel caption, so that
    // label must already exist when this panel is built.
    caption = addLabel({180, 30, 5100, 420}, QStringLiteral("Comment Save / Delete"));
    caption->setFont(comment.panelCaption->font());
    caption->setPalette(comment.panelCaption->palette());
    auto* shadow = new QGraphicsDropShadowEffect(caption);
    shadow->setOffset(1, 1);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 200));
    caption->setGraphicsEffect(shadow);

    auto button = [&](int x, Artwork::CommentSign sign) {
        auto* b = addPictureButton({x, 60, 390, 390}, [sign](bool down, QSize size, qreal dpr) {
            return Artwork::commentButton(sign, down, size, dpr);
        });
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    helpButton = button(5370, Artwork::CommentSign::Help);
    closeButton = button(5790, Artwork::CommentSign::Close);
    helpMenu = new QMenu(QStringLiteral("コメントセーブのヘルプ"), this);
    helpMenu->addAction(QStringLiteral("左クリック：コメントを保存"));
    helpMenu->addAction(QStringLiteral("右クリック：コメントを削除"));
    connect(helpButton, &QAbstractButton::clicked, this,
            [this] { helpMenu->popup(helpButton->mapToGlobal(QPoint(0, helpButton->height()))); });
    connect(closeButton, &QAbstractButton::clicked, this, [this] { m_comment.closeSavePanel(); });

    for (int i = 0; i < 10; ++i) {
        const int k = i + 1;
        auto* slot = addPictureButton(
            {180 + i * 600, 540, 570, 510}, [this, k](bool down, QSize size, qreal dpr) {
                // The picture asks for the stored comment each time it is drawn, so
                // refreshPictures alone shows a slot as filled or empty after a write.
                return Artwork::commentSlot(k, !m_comment.storedComment(k).isEmpty(), down, size,
                                            dpr);
            });
        slot->setObjectName(QStringLiteral("Slot%1").arg(k));
        // The comment window's input box keeps its focus while a slot takes it.
        slot->setFocusPolicy(Qt::NoFocus);
        slot->installEventFilter(this);
        slotButtons[i] = slot;
    }
}

void FormCommentSave::refreshSlots() {
    for (auto* slot : slotButtons)
        slot->refreshPictures();
}

void FormCommentSave::pressSlot(int k, Qt::MouseButton button) {
    Dialogs& dialogs = m_comment.m_services.dialogs;
    SettingsStore& store = m_comment.m_services.store;
    const QString c = m_comment.commentText();
    const QString t = m_comment.storedComment(k);
    PictureButton* slot = slotButtons[k - 1];
    // Held down while the dialogs are open, in place of the press the event filter swallowed.
    slot->setDown(true);
    // Stays empty when the user is warned or says no; otherwise holds the value to write, the
    // current comment or an empty string, which is how a slot is cleared.
    std::optional<QString> write;
    if (button == Qt::LeftButton) {
        if (c.isEmpty())
            dialogs.inform(this, QStringLiteral("コメントが書き込まれていません。保存できません。"),
                           Dialogs::Icon::Warning);
        else if (dialogs.askYesNo(
                     this, t.isEmpty() ? QStringLiteral("保存しますか？")
                                       : QStringLiteral(
                                             "すでにデータが保存されています。上書きしますか？")))
            write = c;
    } else if (button == Qt::RightButton) {
        if (t.isEmpty())
            dialogs.inform(this, QStringLiteral("データは保存されていません。"),
                           Dialogs::Icon::Warning);
        else if (dialogs.askYesNo(this, QStringLiteral("削除しますか？")))
            write = QString();
    }
    slot->setDown(false);
    // A store failure is only reported; the slots are still refreshed and the keys still written
    // below.
    try {
        if (write)
            store.write(sections::Comment, residentkeys::commentSave(k), *write);
    } catch (const SettingsError& e) {
        dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
    }
    refreshSlots();
    m_comment.refreshSlots();
    // The comment and its switches are stored with every visit to the panel,
    // as closing the comment window would.
    m_comment.writeSettings();
}

bool FormCommentSave::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A quick second click arrives as a double-click and is handled as one more press.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    for (int i = 0; i < 10; ++i) {
        if (watched == slotButtons[i]) {
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton || button == Qt::RightButton)
                pressSlot(i + 1, button);
            // Any press on a slot is eaten, middle button included, so the button's own click
            // never fires.
            return true;
        }
    }
    return false;
}

void FormCommentSave::moveEvent(QMoveEvent* event) {
    BorderlessWindow::moveEvent(event);
    // Dragging the panel takes the comment window along, on top of it.
    if (!isVisible() || m_comment.m_docking)
        return;
    // The flag stops the comment window's move from docking this panel under it again; the offset
    // is the comment window's 2790-twip height, so the panel's top meets its bottom.
    m_comment.m_docking = true;
    m_comment.move(pos() - QPoint(0, twips::toPx(FormComment::kHeightTwips)));
    m_comment.m_docking = false;
}

void FormCommentSave::closeEvent(QCloseEvent* event) {
    BorderlessWindow::closeEvent(event);
    // Redraws the comment window's save-panel button now that the panel is closed.
    m_comment.savePanelButton->refreshPictures();
}

} // namespace zentalo
