#pragma once

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <map>

namespace zentalo {

// The tips of a window's buttons: resting on a button arms a timer whose
// tick shows the button's text in the system tool-tip colours, at a place
// given in twips from the button's top-left corner. A press anywhere, the
// pointer leaving the window, or the window asking (the pointer went over
// its background) hides the tip and stops the timer.
class ButtonTips : public QObject {
    Q_OBJECT

public:
    ButtonTips(QWidget* window, int delayMs);

    // `offsetTwips` from the button's top-left corner to the tip's.
    void add(QWidget* button, const QString& text, QPoint offsetTwips);
    void hide();
    // The timer's tick: the tip of the button the pointer rests on, placed
    // anew. Public so that tests run it without waiting.
    void show();

    // The tip window, for tests.
    QLabel* label() const { return m_label; }
    QTimer& timer() { return m_timer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tip {
        QString text;
        QPoint offsetTwips;
    };
    QPointer<QWidget> m_window;
    QLabel* m_label = nullptr;
    QTimer m_timer;
    std::map<const QObject*, Tip> m_tips;
    QPointer<QWidget> m_button;
};

} // namespace zentalo
