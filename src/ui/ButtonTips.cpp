#include "ButtonTips.h"

#include "Twips.h"

#include <QEvent>
#include <QToolTip>

namespace zentalo {

ButtonTips::ButtonTips(QWidget* window, int delayMs)
    : QObject(window)
    , m_window(window) {
    // The tip never takes the pointer: one that did would make the window
    // feel the pointer leave, and the tip would flicker.
    m_label = new QLabel(window, Qt::ToolTip | Qt::WindowTransparentForInput);
    m_label->setObjectName(QStringLiteral("ButtonTip"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setForegroundRole(QPalette::ToolTipText);
    m_label->setBackgroundRole(QPalette::ToolTipBase);
    m_label->setAutoFillBackground(true);
    m_label->setFrameShape(QFrame::Box);
    m_label->setMargin(2);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setPalette(QToolTip::palette());
    m_label->setFont(QToolTip::font());
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &ButtonTips::show);
    window->installEventFilter(this);
}

void ButtonTips::add(QWidget* button, const QString& text, QPoint offsetTwips) {
    m_tips[button] = {text, offsetTwips};
    button->installEventFilter(this);
}

void ButtonTips::hide() {
    m_timer.stop();
    m_label->hide();
}

void ButtonTips::show() {
    const auto tip = m_tips.find(m_button.data());
    if (tip == m_tips.end() || !m_button->isVisible()) {
        hide();
        return;
    }
    // Placed again on every tick: the window may have moved meanwhile.
    m_label->setText(tip->second.text);
    m_label->adjustSize();
    m_label->move(m_button->mapToGlobal(twips::point(tip->second.offsetTwips)));
    m_label->show();
}

bool ButtonTips::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        if (m_tips.contains(watched)) {
            m_button = static_cast<QWidget*>(watched);
            m_timer.start();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        hide();
        break;
    case QEvent::Leave:
        // Out of the window (through a button, as often as not): a tip left
        // standing would cover whatever lies below.
        if (watched == m_window)
            hide();
        break;
    default:
        break;
    }
    return false;
}

} // namespace zentalo
