#pragma once

#include <QHash>
#include <QLabel>
#include <QStaticText>

namespace zentalo {

// The elapsed-time label. Its text changes every second all day long, and
// laying out a Japanese string from scratch each time is most of what the
// idle program would cost; so each character is laid out once and the text
// is painted from those pieces.
class ClockLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Piece {
        QStaticText text;
        qreal advance = 0;
    };
    const Piece& piece(QChar c) const;
    qreal textWidth() const;
    bool simpleText() const;

    mutable QHash<char16_t, Piece> m_pieces;
};

} // namespace zentalo
