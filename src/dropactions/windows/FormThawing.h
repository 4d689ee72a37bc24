#pragma once

#include "DropSettingsDialog.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace zentalo {

// The title of every message of the unpacking action.
inline QString thawingTitle() {
    return QStringLiteral("Windows ZENTALO＿解凍");
}

// The unpacking settings of one drop target: where an archive is unpacked
// (a folder named after it on the desktop or beside it, or its own folder),
// what a same name does, the question before and the folder shown after,
// and whether the target's tool tip names these settings. Two lines name
// the engines that read LZH and ZIP. Loaded afresh from the target's
// section each time it is made; "OK" stores every key, "ｷｬﾝｾﾙ" or closing
// the window nothing.
class FormThawing : public DropSettingsDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 43;

    FormThawing(Services& services, DropTarget target, QWidget* parent = nullptr);

    QRadioButton* ToDesktop = nullptr;  // a folder named after the archive on the desktop
    QRadioButton* BesideIt = nullptr;   // ... in the archive's folder
    QRadioButton* IntoFolder = nullptr; // the archive's folder itself
    QRadioButton* Ask = nullptr;
    QRadioButton* Replace = nullptr;
    QRadioButton* ShowTip = nullptr;
    QRadioButton* HideTip = nullptr;
    QCheckBox* AskFirst = nullptr;   // 解凍前に解凍の確認をする
    QCheckBox* OpenFolder = nullptr; // 解凍後にフォルダを開く
    QLabel* LzhEngine = nullptr;
    QLabel* ZipEngine = nullptr;
    QLabel* Note = nullptr; // no desktop folder

private:
    void load();
    void store(SettingsStore& store, const QString& section) override;
};

} // namespace zentalo
