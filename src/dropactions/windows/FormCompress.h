#pragma once

#include "DropSettingsDialog.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zentalo {

// The title of every message of the packing action.
inline QString compressTitle() {
    return QStringLiteral("Windows ZENTALO＿圧縮");
}

// The packing settings of one drop target: the LZH method, whether a
// dropped folder keeps its path from its parent or the whole path, the
// question before, the folder shown and the archive tested after, and
// whether the target's tool tip names these settings. One line names the
// LZH writer. Loaded afresh from the target's section each time it is made;
// "OK" stores every key, "ｷｬﾝｾﾙ" or closing the window nothing.
class FormCompress : public DropSettingsDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 44;

    FormCompress(Services& services, DropTarget target, QWidget* parent = nullptr);

    QRadioButton* Lh5 = nullptr;
    QRadioButton* Lh6 = nullptr;
    QRadioButton* Lh7 = nullptr;
    QRadioButton* Relative = nullptr;
    QRadioButton* Absolute = nullptr;
    QRadioButton* ShowTip = nullptr;
    QRadioButton* HideTip = nullptr;
    QCheckBox* AskFirst = nullptr;   // 圧縮前に圧縮の確認をする
    QCheckBox* OpenFolder = nullptr; // 圧縮後にフォルダを開く
    QCheckBox* TestAfter = nullptr;  // 圧縮後に正常なLZHファイルか確認する
    QLabel* Engine = nullptr;

private:
    void load();
    void store(SettingsStore& store, const QString& section) override;
};

} // namespace zentalo
