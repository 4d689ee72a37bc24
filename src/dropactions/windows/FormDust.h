#pragma once

#include "DropSettingsDialog.h"

class QLabel;
class QRadioButton;

namespace zentalo {

// The title of every message of the recycle-bin action.
inline QString dustTitle() {
    return QStringLiteral("Windows ZENTALO＿ゴミ箱・削除");
}

// The recycle-bin settings of one drop target: move the dropped items to the
// trash or delete them for good, and whether the target's tool tip names
// this setting. Loaded afresh from the target's section each time it is
// made; "OK" stores both keys, "ｷｬﾝｾﾙ" or closing the window nothing.
class FormDust : public DropSettingsDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 42;

    FormDust(Services& services, DropTarget target, QWidget* parent = nullptr);

    QRadioButton* ToTrash = nullptr;
    QRadioButton* DeleteForGood = nullptr;
    QRadioButton* ShowTip = nullptr;
    QRadioButton* HideTip = nullptr;

private:
    void load();
    void store(SettingsStore& store, const QString& section) override;
};

} // namespace zentalo
