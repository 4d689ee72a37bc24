#pragma once

#include "DropTarget.h"
#include "Services.h"

#include <QDialog>

class QLabel;
class QPushButton;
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
class FormDust : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 42;

    FormDust(Services& services, DropTarget target, QWidget* parent = nullptr);

    void storeAndClose(); // OK
    void showHelp();      // ヘルプ

    QLabel* Heading = nullptr;
    QRadioButton* ToTrash = nullptr;
    QRadioButton* DeleteForGood = nullptr;
    QRadioButton* ShowTip = nullptr;
    QRadioButton* HideTip = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    void load();

    Services& m_services;
    DropTarget m_target;
    // The invisible button the focus rests on after help, so that Enter
    // goes to no button by accident.
    QPushButton* m_focusSink = nullptr;
};

} // namespace zentalo
