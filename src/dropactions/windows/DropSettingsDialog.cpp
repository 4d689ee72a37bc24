/*
 * Provides the base settings dialog for each drop action and drop target. The target's picture,
 * the heading and the OK, Cancel and Help buttons are built here. The subclass supplies the layout
 * through headerRow, buttonRow and finish, and the stored values through store. OK runs store
 * inside one settings transaction and closes only when it commits. Cancel rejects without writing
 * anything.
 */
#include "DropSettingsDialog.h"

#include "Dialogs.h"
#include "DropWindowParts.h"
#include "Fonts.h"
#include "Help.h"
#include "SettingsStore.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zentalo {

namespace {

// Window and any other target fall through to the text used for non-button targets.
QString heading(DropTarget target, const QString& what) {
    switch (target) {
    case DropTarget::LeftButton:
        return QStringLiteral("左ボタンの") + what + QStringLiteral("設定");
    case DropTarget::RightButton:
        return QStringLiteral("右ボタンの") + what + QStringLiteral("設定");
    case DropTarget::Window:
        break;
    }
    return QStringLiteral("ボタン以外の") + what + QStringLiteral("設定");
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the standard window
// buttons. Closing therefore goes through OK or Cancel.
DropSettingsDialog::DropSettingsDialog(Services& services, DropTarget target,
                                       const QString& objectName, const QString& title,
                                       const QString& what, int helpTopic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services)
    , m_target(target)
    , m_helpTopic(helpTopic) {
    setObjectName(objectName);
    setWindowTitle(title);
    m_picture = named(new QLabel(this), "Picture");
    m_picture->setPixmap(targetPicture(target));
    Heading = named(new QLabel(heading(target, what), this), "Heading");
    Heading->setFont(fonts::gothic(11, true));

    Ok = dialogButton(QStringLiteral("OK"), QStringLiteral("Ok"), this);
    Ok->setDefault(true);
    Cancel = dialogButton(QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("Cancel"), this);
    HelpButton = dialogButton(QStringLiteral("ヘルプ"), helpButtonName(), this);
    m_focusSink = focusSink(this);
    connect(Ok, &QPushButton::clicked, this, &DropSettingsDialog::storeAndClose);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, &DropSettingsDialog::showHelp);
}

// Both rows are returned without a parent, so the subclass must add them to its own layout.
QHBoxLayout* DropSettingsDialog::headerRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(m_picture);
    row->addSpacing(6);
    row->addWidget(Heading, 1);
    return row;
}

QHBoxLayout* DropSettingsDialog::buttonRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(m_focusSink);
    row->addStretch();
    row->addWidget(Ok);
    row->addWidget(Cancel);
    row->addWidget(HelpButton);
    return row;
}

// Each side takes the larger value: sizeHint 300x200 with atLeast 360x180 fixes the size at
// 360x200.
void DropSettingsDialog::finish(QSize atLeast) {
    setFixedSize(sizeHint().expandedTo(atLeast));
    centreOnScreen(this);
}

void DropSettingsDialog::parkFocus() {
    m_focusSink->setFocus();
}

std::optional<qint16> DropSettingsDialog::option(QLatin1StringView key) const {
    return readOption(m_services.store, section(), key);
}

// Only 1 or 0 checks a button. A missing value or any other number leaves both buttons as they
// were.
void DropSettingsDialog::loadChoice(QLatin1StringView key, QAbstractButton* whenOne,
                                    QAbstractButton* whenZero) const {
    const std::optional<qint16> value = option(key);
    if (value == 1)
        whenOne->setChecked(true);
    else if (value == 0)
        whenZero->setChecked(true);
}

// Focus goes back to the sink after the help, so no control stays highlighted.
void DropSettingsDialog::showHelp() {
    m_services.help.showTopic(m_helpTopic);
    parkFocus();
}

// The call to commit is reached only when every write in store succeeded. On a SettingsError the
// dialog stays open after the message.
void DropSettingsDialog::storeAndClose() {
    try {
        SettingsStore& store = m_services.store;
        SettingsStore::Transaction transaction(store);
        this->store(store, section());
        transaction.commit();
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        return;
    }
    accept();
}

} // namespace zentalo
