#include "FormDust.h"

#include "DropWindowParts.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentalo {

FormDust::FormDust(Services& services, DropTarget target, QWidget* parent)
    : DropSettingsDialog(services, target, QStringLiteral("FormDust"),
                         QStringLiteral("ゴミ箱・削除"), QStringLiteral("ごみ箱"), kHelpTopic,
                         parent) {
    ToTrash = named(new QRadioButton(QStringLiteral("ごみ箱に移動する"), this), "ToTrash");
    DeleteForGood =
        named(new QRadioButton(QStringLiteral("移動せずに削除"), this), "DeleteForGood");
    ShowTip = named(new QRadioButton(QStringLiteral("表示する"), this), "ShowTip");
    HideTip = named(new QRadioButton(QStringLiteral("表示しない"), this), "HideTip");
    auto* operation = optionGroup(QStringLiteral("処理"), {ToTrash, DeleteForGood}, this);
    auto* tip = optionGroup(QStringLiteral("機能を表示"), {ShowTip, HideTip}, this);
    // Two choices in a wide group: some air between them reads better.
    for (QGroupBox* group : {operation, tip})
        group->layout()->setSpacing(18);
    // As designed: what a value the keys do not know leaves. The safe
    // choice, so that an odd value never deletes anything for good.
    ToTrash->setChecked(true);
    HideTip->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(headerRow());
    layout->addWidget(operation);
    layout->addWidget(tip);
    layout->addSpacing(4);
    layout->addLayout(buttonRow());

    load();
    // A little wider than the controls need, so the three buttons do not
    // fill the whole width.
    finish(QSize(340, 0));
}

void FormDust::load() {
    loadChoice(storekeys::DustOp1, DeleteForGood, ToTrash);
    loadChoice(storekeys::DustOp2, ShowTip, HideTip);
}

void FormDust::store(SettingsStore& store, const QString& section) {
    store.write(section, storekeys::DustOp1, flag(DeleteForGood->isChecked()));
    store.write(section, storekeys::DustOp2, flag(ShowTip->isChecked()));
}

} // namespace zentalo
