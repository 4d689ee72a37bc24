#include "FormSave.h"

#include "Artwork.h"
#include "Fonts.h"

#include <QCoreApplication>
#include <QLabel>

namespace zentalo {

namespace {
constexpr QRect kPanelTwips(240, 150, 4095, 480);
} // namespace

FormSave::FormSave(QWidget* parent)
    : BorderlessWindow(Artwork::kMessagePanelTwips, parent, Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormSave"));
    // Never in a task list; the title only tells it apart from the resident window.
    setWindowTitle(QStringLiteral("Windows ZENTALO - FormSave"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackground(&Artwork::messagePanel);

    Label1 = addLabel(kPanelTwips, QStringLiteral("データは正常に保存されました！"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(fonts::mincho(12, true));
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, QColor(192, 192, 0));
    Label1->setPalette(p);
    centreOnScreen();
}

void FormSave::showMessage(const QString& text) {
    Label1->setText(text);
    if (!isVisible())
        show();
    repaint();
    // Let the window system map and paint the window before the long work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString FormSave::message() const {
    return Label1->text();
}

} // namespace zentalo
