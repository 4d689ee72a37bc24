#include "FormDust.h"

#include "Dialogs.h"
#include "DropWindowParts.h"
#include "Fonts.h"
#include "Help.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

namespace zentalo {

namespace {

QString heading(DropTarget target) {
    switch (target) {
    case DropTarget::LeftButton:
        return QStringLiteral("左ボタンのごみ箱設定");
    case DropTarget::RightButton:
        return QStringLiteral("右ボタンのごみ箱設定");
    case DropTarget::Window:
        break;
    }
    return QStringLiteral("ボタン以外のごみ箱設定");
}

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

FormDust::FormDust(Services& services, DropTarget target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services)
    , m_target(target) {
    setObjectName(QStringLiteral("FormDust"));
    setWindowTitle(QStringLiteral("ゴミ箱・削除"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(targetPicture(target));
    Heading = new QLabel(heading(target), this);
    Heading->setObjectName(QStringLiteral("Heading"));
    Heading->setFont(fonts::gothic(11, true));

    ToTrash = radio(QStringLiteral("ごみ箱に移動する"), QStringLiteral("ToTrash"), this);
    DeleteForGood = radio(QStringLiteral("移動せずに削除"), QStringLiteral("DeleteForGood"), this);
    ShowTip = radio(QStringLiteral("表示する"), QStringLiteral("ShowTip"), this);
    HideTip = radio(QStringLiteral("表示しない"), QStringLiteral("HideTip"), this);
    auto* operation = optionGroup(QStringLiteral("処理"), {ToTrash, DeleteForGood}, this);
    auto* tip = optionGroup(QStringLiteral("機能を表示"), {ShowTip, HideTip}, this);
    // Two choices in a wide group: some air between them reads better.
    for (QGroupBox* group : {operation, tip})
        group->layout()->setSpacing(18);
    // As designed: what a value the keys do not know leaves. The safe
    // choice, so that an odd value never deletes anything for good.
    ToTrash->setChecked(true);
    HideTip->setChecked(true);

    Ok = dialogButton(QStringLiteral("OK"), QStringLiteral("Ok"), this);
    Ok->setDefault(true);
    Cancel = dialogButton(QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("Cancel"), this);
    HelpButton = dialogButton(QStringLiteral("ヘルプ"), helpButtonName(), this);
    m_focusSink = focusSink(this);

    connect(Ok, &QPushButton::clicked, this, &FormDust::storeAndClose);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, &FormDust::showHelp);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(6);
    top->addWidget(Heading, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_focusSink);
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    buttons->addWidget(HelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(top);
    layout->addWidget(operation);
    layout->addWidget(tip);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    load();
    // A little wider than the controls need, so the three buttons do not
    // fill the whole width.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
    centreOnScreen(this);
}

void FormDust::load() {
    const SettingsStore& store = m_services.store;
    const QString section = dropSection(m_target);
    const auto readInt = [&](QLatin1StringView key) { return readOption(store, section, key); };
    switch (readInt(storekeys::DustOp1).value_or(-1)) {
    case 0:
        ToTrash->setChecked(true);
        break;
    case 1:
        DeleteForGood->setChecked(true);
        break;
    }
    switch (readInt(storekeys::DustOp2).value_or(-1)) {
    case 0:
        HideTip->setChecked(true);
        break;
    case 1:
        ShowTip->setChecked(true);
        break;
    }
}

void FormDust::showHelp() {
    m_services.help.showTopic(kHelpTopic);
    m_focusSink->setFocus();
}

void FormDust::storeAndClose() {
    const QString section = dropSection(m_target);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    try {
        SettingsStore& store = m_services.store;
        SettingsStore::Transaction transaction(store);
        store.write(section, storekeys::DustOp1, flag(DeleteForGood->isChecked()));
        store.write(section, storekeys::DustOp2, flag(ShowTip->isChecked()));
        transaction.commit();
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        return;
    }
    accept();
}

} // namespace zentalo
