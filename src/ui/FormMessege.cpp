/*
 * Busy dialog holding one centred label, placed at the centre of the primary screen's available
 * area. Showing it sets the application's wait cursor, and hiding or destroying it restores that
 * cursor. m_cursorSet keeps the set and the restore paired, so a repeated show never stacks a
 * second override and a hide followed by destruction never restores twice.
 */
#include "FormMessege.h"

#include "Fonts.h"
#include "Twips.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zentalo {

namespace {
constexpr QSize kSizeTwips(3900, 900);
} // namespace

FormMessege::FormMessege(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormMessege"));
    setWindowTitle(QStringLiteral("処理中です....."));
    setFixedSize(twips::size(kSizeTwips.width(), kSizeTwips.height()));

    Label1 = new QLabel(QStringLiteral("しばらくお待ち下さい！"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(fonts::mincho(10, false));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        // The rectangle is only used to find the top-left corner that centres the dialog's own
        // size.
        move(r.topLeft());
    }
}

FormMessege::~FormMessege() {
    // A dialog destroyed while still shown gives the cursor back too.
    restoreCursor();
}

void FormMessege::showEvent(QShowEvent* event) {
    // Guarded so that a second show without a hide does not push a second override, which would
    // then need a second restore.
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    QDialog::showEvent(event);
}

void FormMessege::hideEvent(QHideEvent* event) {
    restoreCursor();
    QDialog::hideEvent(event);
}

void FormMessege::restoreCursor() {
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
}

} // namespace zentalo
