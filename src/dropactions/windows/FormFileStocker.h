#pragma once

#include "DropSettingsDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zentalo {

// The title of every message of the copy/move action and its window.
inline QString copyMoveTitle() {
    return QStringLiteral("Windows ZENTALO＿コピー・移動");
}
// The two values of Op8, the colour inversion.
inline QString flashOn() {
    return QStringLiteral("有効");
}
inline QString flashOff() {
    return QStringLiteral("無効");
}

// The settings of the copy/move drop action for one drop target: where the
// files go, copy or move, what a same name does, the notice after success
// and whether the target's tool tip names these settings. Loaded afresh from
// the target's section each time it is made; "OK" stores every key, "ｷｬﾝｾﾙ"
// nothing.
//
// The two boxes show the paths elided in the middle when they do not fit;
// Linux has no short 8.3 names to fall back on, and the full path stays
// in the box's tool tip. What "OK" stores is always the full path.
class FormFileStocker : public DropSettingsDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 41;

    FormFileStocker(Services& services, DropTarget target, QWidget* parent = nullptr);

    QString folderPath() const { return m_folder; }
    QString wavePath() const { return m_wave; }
    // The texts the two boxes show now.
    QString shownFolder() const;
    QString shownWave() const;

    void chooseFolder(); // フォルダの選択
    void openFolder();   // フォルダを開く
    void chooseWave();   // ファイルの選択
    void testWave();     // WAVE テスト

    QLabel* FolderBox = nullptr;
    QLabel* WaveBox = nullptr;
    QPushButton* ChooseFolder = nullptr;
    QPushButton* OpenFolder = nullptr;
    QPushButton* ChooseWave = nullptr;
    QPushButton* TestWave = nullptr;
    QRadioButton* Copy = nullptr;
    QRadioButton* Move = nullptr;
    QRadioButton* Ask = nullptr;
    QRadioButton* AutoRename = nullptr;
    QRadioButton* Beep = nullptr;
    QRadioButton* Wave = nullptr;
    QRadioButton* Silent = nullptr;
    QCheckBox* Flash = nullptr;
    QRadioButton* ShowTip = nullptr;
    QRadioButton* HideTip = nullptr;

private:
    void load();
    void showPaths();
    void store(SettingsStore& store, const QString& section) override;

    QString m_folder;
    QString m_wave;
};

} // namespace zentalo
