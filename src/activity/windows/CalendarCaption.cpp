/*
 * A pressable caption that paints its text with a round lamp to its right, lit or dark by the
 * marked flag, and a one-pixel border while the pointer is over it. setText and setMarked repaint
 * only on a change. setText also updates the geometry so that a layout picks up the new sizeHint.
 * The enter and leave events set the border flag that paintEvent reads. Left and right presses
 * become the pressed signal; other buttons go on to the parent.
 */
#include "CalendarCaption.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace zentalo {

namespace {

// The pixels before the text, between the text and the lamp, after the lamp, and above and below
// the text.
constexpr int kPadding = 3;

} // namespace

CalendarCaption::CalendarCaption(const QFont& font, QWidget* parent)
    : QWidget(parent) {
    setFont(font);
}

void CalendarCaption::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // updateGeometry tells a layout that sizeHint changed with the text; an owner that places the
    // caption by hand, as the calendar does its title, resizes it itself.
    updateGeometry();
    update();
}

void CalendarCaption::setMarked(bool marked) {
    if (marked == m_marked)
        return;
    m_marked = marked;
    update();
}

int CalendarCaption::lampSize() const {
    // Two thirds of the ascent, never under 6 px: an ascent of 12 gives 8, and an ascent of 6
    // would give 4, which is raised to 6.
    return qMax(6, fontMetrics().ascent() * 2 / 3);
}

QSize CalendarCaption::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    return {kPadding + metrics.horizontalAdvance(m_text) + kPadding + lampSize() + kPadding,
            metrics.height() + 2 * kPadding};
}

void CalendarCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_text);
    // The text box spans the whole height, so AlignVCenter centres the text at any height the
    // owner gives.
    const QRect textBox(kPadding, 0, textWidth, height());
    p.setPen(QColor(0x18, 0x1a, 0x1e));
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, m_text);

    // The lamp: lit green glass while the file exists, dark glass while not,
    // so the place of the mark is always seen.
    const int d = lampSize();
    // textBox.right() is its last pixel, so the +1 puts the lamp exactly kPadding past the end of
    // the text, where sizeHint reserved room for it.
    const QRectF lamp(textBox.right() + kPadding + 1, (height() - d) / 2.0, d, d);
    // The gradient's centre is moved up and to the left by a fifth of the diameter, so its first
    // stop sits toward the upper left of the lamp.
    QRadialGradient glass(lamp.center() - QPointF(d / 5.0, d / 5.0), d * 0.7);
    if (m_marked) {
        glass.setColorAt(0, QColor(0xd8, 0xff, 0xa0));
        glass.setColorAt(1, QColor(0x30, 0xb0, 0x20));
    } else {
        glass.setColorAt(0, QColor(0x70, 0x74, 0x78));
        glass.setColorAt(1, QColor(0x38, 0x3a, 0x3e));
    }
    p.setBrush(glass);
    p.setPen(QPen(QColor(0x20, 0x22, 0x26), 1));
    p.drawEllipse(lamp);

    if (m_bordered) {
        // With antialiasing off, the one-pixel border falls on whole pixels; the -1 adjustment
        // keeps its right and bottom edges inside the widget.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(0x18, 0x1a, 0x1e));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CalendarCaption::mousePressEvent(QMouseEvent* event) {
    // Only left and right presses belong to the caption; an ignored press goes on to the parent
    // widget.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    event->accept();
    emit pressed(event->button(), event->modifiers());
}

void CalendarCaption::enterEvent(QEnterEvent* event) {
    m_bordered = true;
    update();
    QWidget::enterEvent(event);
}

void CalendarCaption::leaveEvent(QEvent* event) {
    m_bordered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace zentalo
