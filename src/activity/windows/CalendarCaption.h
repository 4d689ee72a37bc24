#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace zentalo {

// A caption of the calendar that stands for a record file: the month title,
// "累積稼動状況", "ディスク容量". A lamp beside the text is lit while the
// file exists; the pointer resting on the caption draws a thin border
// round it. Both buttons are the owner's (show, delete).
class CalendarCaption : public QWidget {
    Q_OBJECT

public:
    CalendarCaption(const QFont& font, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool marked() const { return m_marked; }
    void setMarked(bool marked);
    bool bordered() const { return m_bordered; }

    // The text and the lamp side by side, as wide as they need.
    QSize sizeHint() const override;

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int lampSize() const;

    QString m_text;
    bool m_marked = false;
    bool m_bordered = false;
};

} // namespace zentalo
