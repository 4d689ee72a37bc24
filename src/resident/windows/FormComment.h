#pragma once

#include "BorderlessWindow.h"
#include "CommentLook.h"
#include "Services.h"

#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace zentalo {

class FormCommentSave;
class PictureButton;
class Session;

// The comment of the run: the text the end of the run writes after the
// duration, its two switches (write it or not; keep it for the next run or
// not), the user-name mode, and a panel of ten stored comments to recall.
// Constructing the window is loading it: it reads its keys at once, so the
// end of the run can build it hidden and read commentText(). Closing it
// writes them back.
class FormComment : public BorderlessWindow {
    Q_OBJECT

public:
    static constexpr int kSlots = 10;
    static constexpr int kHeightTwips = 2790;
    static constexpr int kOpenHeightTwips = 3960; // with the stored-comment panel
    static constexpr int kHelpTopic = 19;

    FormComment(Services& services, const Session& session, const CommentLook& look,
                QWidget* parent = nullptr);
    ~FormComment() override;

    QString commentText() const;
    int writeSwitch() const { return m_write; }
    int keepSwitch() const { return m_keep; }
    bool userNameMode() const;
    bool storedPanelOpen() const { return m_panelOpen; }
    // Null until the save panel is first opened.
    FormCommentSave* saveWindow() const { return m_save; }

    void setUserNameMode(bool on);
    void openSavePanel();
    void closeSavePanel();
    void openStoredPanel();
    void closeStoredPanel();
    // A press of the given button on stored-comment slot k (1 to 10).
    void pressStoredSlot(int k, Qt::MouseButton button);
    // Writes the window's keys: what closing it does.
    void writeSettings();
    // Keeps the save panel under the window; called when either moves.
    void dockSavePanel();

    // Controls.
    QLabel* title = nullptr;
    QCheckBox* userNameBox = nullptr;
    QLineEdit* input = nullptr;
    QPlainTextEdit* preview = nullptr;
    PictureButton* writeButton = nullptr;
    PictureButton* keepButton = nullptr;
    PictureButton* clearButton = nullptr;
    PictureButton* savePanelButton = nullptr;
    PictureButton* openPanelButton = nullptr;
    PictureButton* helpButton = nullptr;
    PictureButton* closeButton = nullptr;
    QLabel* panelCaption = nullptr;
    std::array<PictureButton*, kSlots> slotButtons{};
    PictureButton* panelHelpButton = nullptr;
    PictureButton* panelCloseButton = nullptr;
    QMenu* openHelpMenu = nullptr; // "コメントオープンのヘルプ"
    QLabel* toolTip = nullptr;
    QTimer toolTipTimer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class FormCommentSave;

    void load();
    void showSwitches();
    void showToolTip();
    void hideToolTip();
    QString toolTipText(int& leftOffsetTwips) const;
    void resetPreview();
    QString storedComment(int k) const;
    void refreshSlots();
    void placeSavePanel();

    Services& m_services;
    const Session& m_session;
    CommentLook m_look;
    int m_write = 0;
    int m_keep = 0;
    int m_tipKind = 0;
    QWidget* m_tipButton = nullptr;
    bool m_panelOpen = false;
    bool m_docking = false;
    QPointer<FormCommentSave> m_save;
};

} // namespace zentalo
