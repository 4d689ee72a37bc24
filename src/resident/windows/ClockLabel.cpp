/*
 * Paints the label's text from a per-character cache of prepared QStaticText pieces when the text
 * is plain left-to-right, and hands anything else to QLabel. piece() fills the cache lazily.
 * textWidth() sums the cached advances for both sizeHint() and paintEvent(). changeEvent() empties
 * the cache on a font change, so no piece keeps the old font.
 */
#include "ClockLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace zentalo {

// Looks the character up by its UTF-16 code. On a miss it lays the character out once with the
// current font and stores it, so later paints of the same character only draw.
const ClockLabel::Piece& ClockLabel::piece(QChar c) const {
    auto it = m_pieces.find(c.unicode());
    if (it == m_pieces.end()) {
        Piece p;
        p.text = QStaticText(QString(c));
        p.text.setTextFormat(Qt::PlainText);
        p.text.prepare(QTransform(), font());
        p.advance = QFontMetricsF(font()).horizontalAdvance(c);
        it = m_pieces.insert(c.unicode(), p);
    }
    return *it;
}

bool ClockLabel::simpleText() const {
    // Left-to-right text without surrogate pairs can be painted piece by
    // piece; anything else goes the long way through QLabel.
    const QString t = text();
    for (QChar c : t) {
        if (c.isSurrogate())
            return false;
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirON:
        case QChar::DirWS:
        case QChar::DirCS:
            break;
        default:
            return false;
        }
    }
    // The text format must also be plain: either PlainText, or auto-detected text that Qt does not
    // take for rich text, because each piece renders its character as plain text.
    return textFormat() == Qt::PlainText || !Qt::mightBeRichText(t);
}

qreal ClockLabel::textWidth() const {
    qreal width = 0;
    const QString t = text();
    for (QChar c : t)
        width += piece(c).advance;
    return width;
}

QSize ClockLabel::sizeHint() const {
    if (!simpleText())
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    const int margin = 2 * this->margin();
    // Width is the summed advances rounded up, plus the contents margins and the label margin on
    // both sides. Height is one line of the font plus the same vertical margins.
    return QSize(int(std::ceil(textWidth())) + m.left() + m.right() + margin,
                 QFontMetrics(font()).height() + m.top() + m.bottom() + margin);
}

void ClockLabel::paintEvent(QPaintEvent* event) {
    if (!simpleText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRectF area =
        contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const qreal width = textWidth();
    const qreal height = QFontMetricsF(font()).height();
    // visualAlignment turns leading/trailing into left/right for the layout direction. With
    // neither centre nor right/bottom set, the text stays at the left and top of the area.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = area.left();
    if (align & Qt::AlignHCenter)
        x += (area.width() - width) / 2;
    else if (align & Qt::AlignRight)
        x += area.width() - width;
    qreal y = area.top();
    if (align & Qt::AlignVCenter)
        y += (area.height() - height) / 2;
    else if (align & Qt::AlignBottom)
        y += area.height() - height;

    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QString t = text();
    for (QChar c : t) {
        const Piece& p = piece(c);
        // Each position is rounded to whole pixels, but x advances by the unrounded width, so
        // rounding errors do not add up along the string.
        painter.drawStaticText(QPointF(std::round(x), std::round(y)), p.text);
        x += p.advance;
    }
}

void ClockLabel::changeEvent(QEvent* event) {
    // The cached pieces were laid out with the old font; clearing them makes the next paint lay
    // them out again.
    if (event->type() == QEvent::FontChange)
        m_pieces.clear();
    QLabel::changeEvent(event);
}

} // namespace zentalo
