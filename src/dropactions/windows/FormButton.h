#pragma once

#include "DropAction.h"
#include "DropTarget.h"
#include "Services.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zentalo {

// Which archive engines the program found: the LZH writer packs (and the
// engines behind it unpack too); the readers only unpack.
struct ArchiverAvailability {
    bool lzhWriter = false;
    bool reader = false;
};

// The function-assignment window: chooses what a drop does on each of the
// three targets of the resident window and opens the settings window of each
// action for a target. Opening it writes the defaults the settings windows
// start from. "OK" stores the three choices; cancelling or closing stores
// nothing of them (what a settings window stored meanwhile stays).
class FormButton : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 38;

    FormButton(Services& services, ArchiverAvailability archivers, QWidget* parent = nullptr);

    // Opens the settings window of `action` for `target`, modally over this
    // window. Unset, the settings buttons do nothing.
    std::function<void(QWidget* parent, DropAction action, DropTarget target)> openSettings;
    // Called after "OK" stored the choices (the resident window sets which
    // of its parts take drops).
    std::function<void()> stored;

    DropAction choice(DropTarget target) const;
    void setChoice(DropTarget target, DropAction action);

    void storeAndClose();                                    // OK
    void showSettings(DropTarget target, DropAction action); // 設定
    void showHelp();                                         // ヘルプ

    // One framed group of choices, under the picture of its target.
    struct TargetGroup {
        QLabel* Picture = nullptr;
        QGroupBox* Frame = nullptr;
        QRadioButton* CopyMove = nullptr;
        QRadioButton* Dust = nullptr;
        QRadioButton* Thawing = nullptr;
        QRadioButton* Compress = nullptr;
        QRadioButton* None = nullptr;
        QPushButton* CopyMoveSettings = nullptr;
        QPushButton* DustSettings = nullptr;
        QPushButton* ThawingSettings = nullptr;
        QPushButton* CompressSettings = nullptr;

        QRadioButton* option(DropAction action) const;
        // Null for DropAction::None, which has no settings.
        QPushButton* settings(DropAction action) const;
    };

    const TargetGroup& group(DropTarget target) const;

    QLabel* Heading = nullptr;
    TargetGroup LeftGroup;    // 左ボタン
    TargetGroup WindowGroup;  // ボタン以外
    TargetGroup RightGroup;   // 右ボタン
    QLabel* Status = nullptr; // what the missing archive engines take away
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    TargetGroup& mutableGroup(DropTarget target);
    QWidget* makeGroup(DropTarget target, const QString& title);
    void applyArchivers(ArchiverAvailability archivers);
    void load();
    // After a settings or help button the focus leaves the buttons, so that
    // Enter goes to no button by accident.
    void parkFocus();

    Services& m_services;
    QPushButton* m_focusSink = nullptr;
};

} // namespace zentalo
