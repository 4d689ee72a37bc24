#include "TimedToolTip.h"

#include <QCursor>
#include <QEnterEvent>
#include <QScreen>
#include <QToolTip>

namespace zentalo {

namespace {
// Below the pointer, clear of the cursor picture, as system tips sit.
constexpr QPoint kBelowPointer(2, 20);
} // namespace

TimedToolTip::TimedToolTip(QWidget* target)
    // A tool-tip window of its own, parented to the target so that it goes
    // when the target goes.
    : QLabel(target, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    , m_target(target) {
    setObjectName(QStringLiteral("TimedToolTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMargin(2);
    setTextFormat(Qt::PlainText);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TimedToolTip::showTip);
}

TimedToolTip* TimedToolTip::attach(QWidget* target, std::function<QString()> text, int delayMs) {
    Q_ASSERT(target);
    auto* tip = target->findChild<TimedToolTip*>(QString(), Qt::FindDirectChildrenOnly);
    if (!tip) {
        tip = new TimedToolTip(target);
        target->installEventFilter(tip);
    }
    tip->m_text = std::move(text);
    tip->m_timer.setInterval(qMax(0, delayMs));
    return tip;
}

void TimedToolTip::arm() {
    if (!isVisible())
        m_timer.start();
}

void TimedToolTip::disarm() {
    m_timer.stop();
    hide();
}

void TimedToolTip::showTip() {
    if (!m_target || !m_target->isVisible() || !m_text) {
        hide();
        return;
    }
    const QString text = m_text();
    if (text.isEmpty()) {
        hide();
        return;
    }
    setText(text);
    adjustSize();

    QPoint pos = QCursor::pos();
    // An offscreen or remote session may not report a pointer; the tip
    // then hangs below the control instead of at the screen's corner.
    if (!m_target->rect().contains(m_target->mapFromGlobal(pos)))
        pos = m_target->mapToGlobal(QPoint(0, m_target->height()));
    else
        pos += kBelowPointer;
    if (const QScreen* screen = m_target->screen()) {
        // Keep the whole tip on the screen the control is on.
        const QRect area = screen->availableGeometry();
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() - width() + 1)));
        if (pos.y() + height() > area.bottom() + 1)
            pos.setY(m_target->mapToGlobal(QPoint(0, 0)).y() - height());
        pos.setY(qMax(area.top(), pos.y()));
    }
    move(pos);
    show();
}

bool TimedToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        arm();
        break;
    case QEvent::MouseMove:
        // The pointer has not come to rest yet.
        if (!static_cast<QMouseEvent*>(event)->buttons())
            arm();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Hide:
        disarm();
        break;
    default:
        break;
    }
    return false;
}

} // namespace zentalo
