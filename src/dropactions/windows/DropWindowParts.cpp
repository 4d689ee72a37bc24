/*
 * Builds the small pieces the drop-action settings windows share: a drawn picture of the drop
 * target, a framed row of choices, an invisible focus sink, button and label factories, a
 * forgiving option reader, and the placement of progress and other windows. Each function stands
 * alone and parents what it creates to the widget it is given. setUpProgress ends by calling
 * centreOnScreen, so the window must already have its size when it is centred.
 */
#include "DropWindowParts.h"

#include "Fonts.h"
#include "SettingsStore.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace zentalo {

QPixmap targetPicture(DropTarget target) {
    QPixmap pixmap(40, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    // The window target needs no mouse, so it returns here with just the black panel and its
    // yellow "0:00".
    if (target == DropTarget::Window) {
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(2, 12, 36, 22), 3, 3);
        p.setPen(QColor(192, 192, 0));
        p.setFont(fonts::gothic(7, true));
        p.drawText(QRectF(2, 12, 36, 22), Qt::AlignCenter, QStringLiteral("0:00"));
        return pixmap;
    }
    const QRectF body(6, 4, 28, 40);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRoundedRect(body, 12, 12);
    const QRectF left(6, 4, 14, 16);
    const QRectF right(20, 4, 14, 16);
    p.setBrush(QColor(0xe0, 0x30, 0x30));
    p.setPen(Qt::NoPen);
    // Window has already returned, so only the two buttons reach this line; anything but
    // LeftButton lights the right half.
    const QRectF lit = target == DropTarget::LeftButton ? left : right;
    // The whole rounded body is filled again, but only inside the clip, so the lit key keeps the
    // body's rounded top corner instead of a square red block.
    p.setClipRect(lit);
    p.drawRoundedRect(body, 12, 12);
    p.setClipping(false);
    // The outline is drawn after the red fill so it covers the fill's edge.
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 12, 12);
    // The two lines split the top into keys: the horizontal one at y 20 closes the 16-high key
    // rectangles, and the vertical one at x 20 is where left (6 + 14) ends and right begins.
    p.drawLine(QPointF(6, 20), QPointF(34, 20));
    p.drawLine(QPointF(20, 4), QPointF(20, 20));
    return pixmap;
}

QGroupBox* optionGroup(const QString& title, const QList<QAbstractButton*>& options,
                       QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(group);
    auto* exclusive = new QButtonGroup(group);
    for (QAbstractButton* option : options) {
        option->setParent(group);
        layout->addWidget(option);
        // Only radio buttons join the exclusive group; any other button in `options` is laid out
        // in the row but toggles on its own.
        if (qobject_cast<QRadioButton*>(option))
            exclusive->addButton(option);
    }
    layout->addStretch();
    return group;
}

QPushButton* focusSink(QWidget* parent) {
    auto* sink = new QPushButton(parent);
    sink->setObjectName(QStringLiteral("FocusSink"));
    sink->setAutoDefault(false);
    // At zero size the button shows nothing yet can still take focus; without auto-default it
    // never takes over Enter.
    sink->setFixedSize(0, 0);
    sink->setFlat(true);
    return sink;
}

std::optional<qint16> readOption(const SettingsStore& store, const QString& section,
                                 QLatin1StringView key) {
    try {
        return store.readInt(section, key);
    } catch (const SettingsError&) {
        return std::nullopt;
    }
}

QPushButton* dialogButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel* engineLine(const QString& text, const char* name, QWidget* parent) {
    auto* line = named(new QLabel(text, parent), name);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    line->setPalette(palette);
    line->setContentsMargins(6, 2, 6, 2);
    return line;
}

void setUpProgress(QProgressDialog& progress, const QString& title, int delayMs) {
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(delayMs);
    // With both off, reaching the maximum neither hides nor resets the dialog, so the caller
    // decides when it goes.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumWidth(420);
    // The width is at least 420 even when the size hint is narrower.
    progress.resize(progress.sizeHint().expandedTo(QSize(420, 0)));
    centreOnScreen(&progress);
}

void centreOnScreen(QWidget* window) {
    // A window with no screen is left where it is. Example: an available area of 1920×1040 at the
    // origin has its centre at (959, 519); a 420×100 window's rect centre is (209, 49), so the
    // window moves to (750, 470).
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace zentalo
