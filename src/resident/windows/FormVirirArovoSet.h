#pragma once

#include "Artwork.h"
#include "LockCode.h"
#include "MenuCommand.h"
#include "Services.h"

#include <QColor>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace zentalo {

class FormLock;
class FormVirirArovo;
class ModuleHost;

// The never-shown owner of the program's commands: the menu "オプション"
// with every command, the smaller menus that other windows pop up, the tray
// icon and the frame animation of hiding and showing. It fills the resident
// window's seams for the menu, the tray and the lock.
class FormVirirArovoSet : public QWidget {
    Q_OBJECT

public:
    // The commands of other parts, which their modules carry out.
    using Command = MenuCommand;

    FormVirirArovoSet(Services& services, ModuleHost& host, FormVirirArovo& resident,
                      QWidget* parent = nullptr);
    ~FormVirirArovoSet() override;

    // Whether the desktop has a tray to hide into; replaceable by tests.
    std::function<bool()> trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;

    // Hides the resident window to the tray, or shows it again.
    void MnuShowHide_Click();
    // Shows the resident window where it is, tray icon and all, for the
    // windows that hand back to it on closing; nothing while locked.
    void showResident();
    // The desktop's tray host went away or came: a window hidden into a tray
    // that is gone comes back, since nothing else could reach it.
    void trayHostChanged();
    // Puts the tick on the frame colour the resident window shows.
    void CheckedCheck();
    void popupMenu(const QPoint& globalPos);
    // The menu opened by a click on the tray icon; a second click while it
    // shows does nothing.
    void openFromTray();
    bool inTray() const { return m_inTray; }
    bool locked() const { return m_locked; }
    QSystemTrayIcon& trayIcon() { return m_tray; }
    FormLock* lockWindow() const;
    // The command of another part an item runs; nothing for the menu's own.
    std::optional<Command> commandOf(const QAction* item) const;

    // Commands, public so that tests run them as the menu does.
    void MnuForeColor_Click();
    void MnuBackColor_Click();
    void MnuFrameColour_Click(FrameColour colour);
    void MnuEndKakunin_Click();
    void MnuEnd_Click();
    void MnuDataDelete_Click();
    void MnuLock_Click();
    void MnuHelp_Click();
    void MnuVersion_Click();

    // After "ロック" / "解 除" in the lock window; also the lock at start-up.
    void applyLock();
    void releaseLock();

    // The menu "オプション" and its items.
    QMenu* MnuOption = nullptr;
    QAction* MnuKadouJyoukyou = nullptr;
    QAction* MnuKadouNaiyou = nullptr;
    QAction* MnuUseFail = nullptr;
    QMenu* MnuGraph = nullptr;
    QAction* MnuGraphMonth = nullptr;
    QAction* MnuGraphPast35 = nullptr;
    QAction* MnuGraphBunpu = nullptr;
    QMenu* MnuFile = nullptr;
    QMenu* MnuFileKadou = nullptr;
    QMenu* MnuFileJob = nullptr;
    QMenu* MnuFileUseFail = nullptr;
    QMenu* MnuFileDisk = nullptr;
    QAction* MnuCalendar = nullptr;
    QAction* MnuDataDelete = nullptr;
    QAction* MnuClip = nullptr;
    QMenu* MnuFileMania = nullptr;
    QAction* MnuKinouWariate = nullptr;
    QAction* MnuRename = nullptr;
    QMenu* MnuColor = nullptr;
    QAction* MnuForeColor = nullptr;
    QAction* MnuBackColor = nullptr;
    QMenu* MnuFrame = nullptr;
    std::array<QAction*, 6> MnuFrameColour{}; // in FrameColour order
    QAction* MnuSize = nullptr;
    QAction* MnuShowHide = nullptr;
    QAction* MnuLock = nullptr;
    QAction* MnuEndKakunin = nullptr;
    QAction* MnuHelp = nullptr;
    QAction* MnuVersion = nullptr;
    QAction* MnuEnd = nullptr;
    std::array<QAction*, 6> MnuSeparator{}; // the main menu's separators, top to bottom

    // Menus that other windows pop up over themselves.
    QMenu* MnuPast35Delete = nullptr;
    QMenu* MnuCommentSaveHelp = nullptr;
    QMenu* MnuCommentOpenHelp = nullptr;
    QMenu* MnuJobOrUseFail = nullptr;

    // The frame animation: Timer1 hides, Timer2 shows; one step counter.
    QTimer Timer1;
    QTimer Timer2;
    int animationStep() const { return m_step; }

private:
    void buildMenus();
    QAction* addCommand(QMenu* menu, const QString& caption, Command command);
    void FrameCycle(bool hiding);
    void startAnimation(bool hiding);
    void hideToTray();
    void showFromTray();
    void refreshTip();
    void setShowHideCaption(const QString& caption);
    std::vector<QAction*> lockHiddenItems() const;

    Services& m_services;
    ModuleHost& m_host;
    FormVirirArovo& m_resident;
    AppLock m_lock;
    QSystemTrayIcon m_tray;
    std::map<Command, std::vector<QAction*>> m_commandActions;
    int m_step = 0;
    FrameColour m_shown = FrameColour::Silver; // the picture the animation shows
    bool m_inTray = false;
    bool m_locked = false;
    bool m_trayMenuOpen = false;
    QPointer<FormLock> m_lockWindow;
};

} // namespace zentalo
