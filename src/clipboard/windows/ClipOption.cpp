/*
 * Draws a small option button. squareColour picks the square's colour: a set swatch first, then
 * the on colour, then the palette's button colour. paintEvent draws the caption to the right of
 * the square.
 */
#include "ClipOption.h"

#include <QPainter>

namespace zentalo {

ClipOption::ClipOption(const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    // The captions given by the settings panel begin with spaces for spacing; the accessible name
    // drops them.
    setAccessibleName(caption.trimmed());
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClipOption::setOn(bool on) {
    // Repaints only when the state really changes.
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void ClipOption::setSwatch(const QColor& colour) {
    // The swatch flag is never cleared, so once set, setOn no longer changes the square's colour.
    m_swatch = true;
    m_colour = colour;
    update();
}

QColor ClipOption::squareColour() const {
    if (m_swatch)
        return m_colour;
    return m_on ? kOnColour : palette().color(QPalette::Button);
}

void ClipOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The square is six pixels shorter than the widget and never smaller than six; a 20-pixel-high
    // option gets a 14-pixel square at y = 3.
    const int side = qMax(6, height() - 6);
    const QRect square(1, (height() - side) / 2, side, side);
    p.fillRect(square, squareColour());
    p.setPen(QColor(0x40, 0x40, 0x44));
    p.drawRect(square.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    const QRect textRect = rect().adjusted(square.right() + 2, 0, 0, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace zentalo
