/*
 * Shows a small frameless tool window that stays on top, centred on the primary screen, with a
 * message-panel picture behind one centred line of text. showMessage replaces the text and forces
 * the window onto the screen at once, so it stays visible while the caller runs blocking work
 * straight afterwards.
 */
#include "FormSave.h"

#include "Artwork.h"
#include "Fonts.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace zentalo {

namespace {
constexpr QSize kSizeTwips(4575, 780);
constexpr QRect kPanelTwips(240, 150, 4095, 480);
} // namespace

FormSave::FormSave(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSave"));
    // Never in a task list; the title only tells it apart from the resident window.
    setWindowTitle(QStringLiteral("Windows ZENTALO - FormSave"));
    // Showing the window must not take focus away from whatever the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(twips::size(kSizeTwips.width(), kSizeTwips.height()));

    auto* background = new QLabel(this);
    background->setScaledContents(true);
    background->setGeometry(rect());
    background->setPixmap(Artwork::messagePanel(size(), devicePixelRatioF()));

    Label1 = new QLabel(QStringLiteral("データは正常に保存されました！"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips::rect(kPanelTwips.x(), kPanelTwips.y(), kPanelTwips.width(), kPanelTwips.height()));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(fonts::mincho(12, true));
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, QColor(192, 192, 0));
    Label1->setPalette(p);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Moving by the difference of the two centres puts the window's centre on the screen's
        // centre.
        move(area.center() - rect().center());
    }
}

void FormSave::showMessage(const QString& text)
{
    Label1->setText(text);
    if (!isVisible())
        show();
    // repaint paints immediately rather than scheduling a paint, because the caller blocks the
    // event loop right after this returns.
    repaint();
    // Let the window system map and paint the window before the long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString FormSave::message() const { return Label1->text(); }

} // namespace zentalo
