#pragma once

#include "BorderlessWindow.h"

#include <array>

class QLabel;
class QMenu;

namespace zentalo {

class FormComment;
class PictureButton;

// The save panel docked under the comment window: ten slots that take the
// current comment (left click) or give up what they hold (right click).
class FormCommentSave : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr int kHeightTwips = 1170;

    explicit FormCommentSave(FormComment& comment);

    // A press of the given button on slot k (1 to 10).
    void pressSlot(int k, Qt::MouseButton button);
    void refreshSlots();

    QLabel* caption = nullptr;
    std::array<PictureButton*, 10> slotButtons{};
    PictureButton* helpButton = nullptr;
    PictureButton* closeButton = nullptr;
    QMenu* helpMenu = nullptr; // "コメントセーブのヘルプ"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    FormComment& m_comment;
};

} // namespace zentalo
