/*
 * Builds and runs the resident window's option menu and its task-tray presence. The constructor
 * creates every menu, hands four of them to the module host to pop up elsewhere, and fills the
 * resident's seams so that window can open the menu, hide or show itself and apply the lock. Menu
 * items tied to a command are enabled from the host and follow its commandChanged signal; choosing
 * one runs that command on the host. Hiding and showing play a short frame-colour animation driven
 * by two timers that share one step counter. Locking hides most items and sends the window to the
 * tray; releasing brings both back.
 */
#include "FormVirirArovoSet.h"

#include "Dialogs.h"
#include "FormLock.h"
#include "FormVirirArovo.h"
#include "Help.h"
#include "ModuleHost.h"
#include "ResidentKeys.h"
#include "SettingsStore.h"
#include "frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <algorithm>

namespace zentalo {

namespace {

const QString kToTray = QStringLiteral("タスクトレイに収納");
const QString kShow = QStringLiteral("表示する");
// Six steps of 100 ms, so each animation lasts 600 ms and steps through all six frame pictures.
constexpr int kAnimationStepMs = 100;
constexpr int kAnimationSteps = 6;

// Adds a disabled caption-only item and returns it.
QAction* addText(QMenu* menu, const QString& caption) {
    QAction* action = menu->addAction(caption);
    // Items of the help menus only explain what a button does.
    action->setEnabled(false);
    return action;
}

} // namespace

FormVirirArovoSet::FormVirirArovoSet(Services& services, ModuleHost& host, FormVirirArovo& resident,
                                     QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_host(host)
    , m_resident(resident)
    , m_lock(services.store) {
    // buildMenus must run before the connection below, which reads m_commandActions, and before
    // setMenu, which hands over menus buildMenus creates.
    setObjectName(QStringLiteral("FormVirirArovoSet"));
    buildMenus();
    // A command's items are enabled while a part carries it out.
    connect(&host, &ModuleHost::commandChanged, this, [this](Command command, bool available) {
        // One command can own several items (JobWindow and UseFailWindow appear both in the option
        // menu and in the JobOrUseFail menu), so every recorded item is updated.
        for (QAction* item : m_commandActions[command])
            item->setEnabled(available);
    });
    // The menus the status view and the graphs pop up over themselves.
    host.setMenu(ModuleHost::SharedMenu::Graph, MnuGraph);
    host.setMenu(ModuleHost::SharedMenu::File, MnuFile);
    host.setMenu(ModuleHost::SharedMenu::JobOrUseFail, MnuJobOrUseFail);
    host.setMenu(ModuleHost::SharedMenu::Past35Delete, MnuPast35Delete);

    m_tray.setIcon(Artwork::appIcon());
    connect(&m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a left click opens the menu; the right button and double
                // clicks have nothing to do here.
                if (reason == QSystemTrayIcon::Trigger)
                    openFromTray();
            });
    // The tip shows the running time whenever the pointer rests on the icon:
    // follow the clock while hidden, which costs nothing while shown.
    connect(&resident.Timer1, &QTimer::timeout, this, &FormVirirArovoSet::refreshTip);

    // Timer1 runs the hiding animation and Timer2 the showing one; only their tick handlers
    // differ, in the flag they pass to FrameCycle.
    Timer1.setInterval(kAnimationStepMs);
    Timer2.setInterval(kAnimationStepMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { FrameCycle(true); });
    connect(&Timer2, &QTimer::timeout, this, [this] { FrameCycle(false); });

    // The resident window reaches the menu, the tray and the lock only through these callbacks,
    // which capture this, so they are valid only while this object lives.
    ResidentSeams& seams = resident.seams();
    seams.popupMenu = [this](const QPoint& pos) { popupMenu(pos); };
    seams.showHideToTray = [this] { MnuShowHide_Click(); };
    seams.setShowHideCaption = [this](const QString& caption) { setShowHideCaption(caption); };
    seams.applyLock = [this] { applyLock(); };
}

FormVirirArovoSet::~FormVirirArovoSet() {
    // The tray icon is hidden before the object goes, so it does not stay on the tray.
    m_tray.hide();
    // Deletes a lock window still held; when it already closed and deleted itself, the pointer is
    // empty and deleting it does nothing.
    delete m_lockWindow.data();
}

// The item starts enabled only if the host can already carry out the command; recording it in
// m_commandActions lets commandChanged turn it on or off later, and commandOf find it again.
QAction* FormVirirArovoSet::addCommand(QMenu* menu, const QString& caption, Command command) {
    QAction* action = menu->addAction(caption);
    action->setEnabled(m_host.hasCommand(command));
    m_commandActions[command].push_back(action);
    connect(action, &QAction::triggered, this, [this, command] { m_host.run(command); });
    return action;
}

void FormVirirArovoSet::buildMenus() {
    MnuOption = new QMenu(QStringLiteral("オプション"), this);
    MnuOption->setObjectName(QStringLiteral("MnuOption"));
    // The frame ticks and the end-check tick are not kept in step as they change; they are
    // refreshed from the resident each time the menu opens.
    connect(MnuOption, &QMenu::aboutToShow, this, [this] {
        CheckedCheck();
        MnuEndKakunin->setChecked(m_resident.endCheckTicked());
    });
    // Clears the guard openFromTray sets, so the next tray click can open the menu again.
    connect(MnuOption, &QMenu::aboutToHide, this, [this] { m_trayMenuOpen = false; });

    MnuKadouJyoukyou = addCommand(MnuOption, QStringLiteral("稼動状況"), Command::StatusView);
    MnuKadouNaiyou = addCommand(MnuOption, QStringLiteral("稼動内容"), Command::JobWindow);
    MnuUseFail = addCommand(MnuOption, QStringLiteral("使用ファイル"), Command::UseFailWindow);

    MnuGraph = MnuOption->addMenu(QStringLiteral("グラフ"));
    MnuGraphMonth =
        addCommand(MnuGraph, QStringLiteral("月別累積稼動状況グラフ"), Command::MonthGraph);
    MnuGraphPast35 =
        addCommand(MnuGraph, QStringLiteral("最近35回稼動状況グラフ"), Command::Past35Graph);
    MnuGraphBunpu =
        addCommand(MnuGraph, QStringLiteral("起動・終了時間帯分布グラフ"), Command::BunpuGraph);

    MnuFile = MnuOption->addMenu(QStringLiteral("ファイル"));
    MnuFileKadou = MnuFile->addMenu(QStringLiteral("稼動状況"));
    addCommand(MnuFileKadou, QStringLiteral("今月の稼動状況"), Command::ThisMonthLog);
    addCommand(MnuFileKadou, QStringLiteral("先月の稼動状況"), Command::LastMonthLog);
    addCommand(MnuFileKadou, QStringLiteral("先々月の稼動状況"), Command::MonthBeforeLastLog);
    MnuFileKadou->addSeparator();
    addCommand(MnuFileKadou, QStringLiteral("累積稼動状況"), Command::CumulativeLog);
    MnuFileKadou->addSeparator();
    addCommand(MnuFileKadou, QStringLiteral("稼動状況ファイルを開く"), Command::OpenLogFile);
    MnuFileKadou->addSeparator();
    addCommand(MnuFileKadou, QStringLiteral("すべての稼動状況ファイルを削除する"),
               Command::DeleteLogFiles);
    MnuFileKadou->addSeparator();
    addCommand(MnuFileKadou, QStringLiteral("「コメント」または「ユーザー名」の書き込み"),
               Command::Comment);
    MnuFileJob = MnuFile->addMenu(QStringLiteral("稼動内容"));
    addCommand(MnuFileJob, QStringLiteral("稼動内容ファイルを開く"), Command::OpenJobFile);
    addCommand(MnuFileJob, QStringLiteral("すべての稼動内容ファイルを削除する"),
               Command::DeleteJobFiles);
    MnuFileUseFail = MnuFile->addMenu(QStringLiteral("使用ファイル"));
    addCommand(MnuFileUseFail, QStringLiteral("使用ファイルを開く"), Command::OpenUseFailFile);
    addCommand(MnuFileUseFail, QStringLiteral("すべての使用ファイルを削除する"),
               Command::DeleteUseFailFiles);
    MnuFileDisk = MnuFile->addMenu(QStringLiteral("ディスク容量"));
    addCommand(MnuFileDisk, QStringLiteral("ディスク容量ファイルを開く"), Command::OpenDiskFile);
    addCommand(MnuFileDisk, QStringLiteral("すべてのディスク容量ファイルを削除する"),
               Command::DeleteDiskFiles);
    MnuFile->addSeparator();
    MnuCalendar = addCommand(MnuFile, QStringLiteral("カレンダー"), Command::Calendar);

    // The deletion window comes only after the warning.
    MnuDataDelete = MnuOption->addAction(QStringLiteral("データ削除"));
    MnuDataDelete->setEnabled(m_host.hasCommand(Command::DataDelete));
    m_commandActions[Command::DataDelete].push_back(MnuDataDelete);
    connect(MnuDataDelete, &QAction::triggered, this, &FormVirirArovoSet::MnuDataDelete_Click);
    MnuSeparator[0] = MnuOption->addSeparator();
    MnuClip = addCommand(MnuOption, QStringLiteral("クリップボード履歴"), Command::ClipHistory);
    MnuSeparator[1] = MnuOption->addSeparator();

    MnuFileMania = MnuOption->addMenu(QStringLiteral("ファイルマニア"));
    MnuKinouWariate = addCommand(
        MnuFileMania, QStringLiteral("コピー・移動・ゴミ箱・解凍・圧縮..........機能割り当て"),
        Command::FunctionWindow);
    MnuRename = MnuFileMania->addAction(QStringLiteral("一括リネーム(近日公開予定)"));
    MnuRename->setEnabled(false);
    MnuRename->setVisible(false);
    MnuSeparator[2] = MnuOption->addSeparator();

    MnuColor = MnuOption->addMenu(QStringLiteral("カラー"));
    MnuForeColor = MnuColor->addAction(QStringLiteral("文字の色"), this,
                                       &FormVirirArovoSet::MnuForeColor_Click);
    MnuBackColor = MnuColor->addAction(QStringLiteral("背景の色"), this,
                                       &FormVirirArovoSet::MnuBackColor_Click);
    MnuFrame = MnuColor->addMenu(QStringLiteral("フレームの色"));
    const QString frameNames[6] = {QStringLiteral("Silver"), QStringLiteral("Black"),
                                   QStringLiteral("Red"),    QStringLiteral("Green"),
                                   QStringLiteral("Blue"),   QStringLiteral("Yellow")};
    // FrameColour(i) is paired with frameNames[i], so the names must stay in the order of the
    // enum's values.
    for (int i = 0; i < 6; ++i) {
        const auto colour = FrameColour(i);
        MnuFrameColour[i] = MnuFrame->addAction(frameNames[i], this,
                                                [this, colour] { MnuFrameColour_Click(colour); });
        MnuFrameColour[i]->setCheckable(true);
    }
    // Connected straight to the resident window, which switches between the framed and the small
    // layout.
    MnuSize = MnuOption->addAction(QStringLiteral("表示サイズ変更"), &m_resident,
                                   &FormVirirArovo::switchDisplayMode);
    MnuShowHide = MnuOption->addAction(kToTray, this, &FormVirirArovoSet::MnuShowHide_Click);
    MnuLock =
        MnuOption->addAction(QStringLiteral("ロック"), this, &FormVirirArovoSet::MnuLock_Click);
    MnuSeparator[3] = MnuOption->addSeparator();
    MnuEndKakunin = MnuOption->addAction(QStringLiteral("終了時にデータの保存を確認する"), this,
                                         &FormVirirArovoSet::MnuEndKakunin_Click);
    MnuEndKakunin->setCheckable(true);
    MnuSeparator[4] = MnuOption->addSeparator();
    MnuHelp =
        MnuOption->addAction(QStringLiteral("ヘルプ"), this, &FormVirirArovoSet::MnuHelp_Click);
    MnuVersion = MnuOption->addAction(QStringLiteral("バージョン情報"), this,
                                      &FormVirirArovoSet::MnuVersion_Click);
    MnuSeparator[5] = MnuOption->addSeparator();
    // MnuEnd_Click ends the whole run by closing the resident window.
    MnuEnd = MnuOption->addAction(QStringLiteral("終了"), this, &FormVirirArovoSet::MnuEnd_Click);

    // This menu and the JobOrUseFail one belong to no menu bar; they are handed to the host in the
    // constructor.
    MnuPast35Delete = new QMenu(QStringLiteral("Past35データ削除"), this);
    addCommand(MnuPast35Delete, QStringLiteral("すべてのデータを削除"), Command::Past35DeleteAll);
    addCommand(MnuPast35Delete, QStringLiteral("データを選択して削除"),
               Command::Past35DeleteSelected);
    MnuCommentSaveHelp = new QMenu(QStringLiteral("コメントセーブのヘルプ"), this);
    addText(MnuCommentSaveHelp, QStringLiteral("左クリック：コメントを保存"));
    addText(MnuCommentSaveHelp, QStringLiteral("右クリック：コメントを削除"));
    MnuCommentOpenHelp = new QMenu(QStringLiteral("コメントオープンのヘルプ"), this);
    addText(MnuCommentOpenHelp, QStringLiteral("左クリック：コメントファイルを開きます"));
    addText(MnuCommentOpenHelp,
            QStringLiteral("右クリック：カーソル位置にコメントファイルを挿入します"));
    MnuJobOrUseFail = new QMenu(QStringLiteral("稼動内容　又は　使用ファイル"), this);
    addCommand(MnuJobOrUseFail, QStringLiteral("稼動内容"), Command::JobWindow);
    addCommand(MnuJobOrUseFail, QStringLiteral("使用ファイル"), Command::UseFailWindow);
}

void FormVirirArovoSet::popupMenu(const QPoint& globalPos) {
    MnuOption->popup(globalPos);
}

void FormVirirArovoSet::openFromTray() {
    // A second tray click while the menu is open or still opening does nothing.
    if (m_trayMenuOpen || MnuOption->isVisible())
        return;
    m_trayMenuOpen = true;
    // Lets pending events be handled before the menu pops up at the pointer.
    QCoreApplication::processEvents();
    MnuOption->popup(QCursor::pos());
    // If the popup did not appear, aboutToHide will never fire, so the guard is cleared here
    // instead.
    if (!MnuOption->isVisible())
        m_trayMenuOpen = false;
}

void FormVirirArovoSet::CheckedCheck() {
    const std::optional<FrameColour> frame = m_resident.frame();
    // A design picture (nullopt) equals none of the six colours, so no item is ticked then.
    for (int i = 0; i < 6; ++i)
        MnuFrameColour[i]->setChecked(frame == FrameColour(i));
}

void FormVirirArovoSet::MnuFrameColour_Click(FrameColour colour) {
    // With the design picture chosen, every colour differs from it, so any click sets a colour.
    if (m_resident.frame() != colour)
        m_resident.setFrame(colour);
    // A click on a tick would otherwise take it away.
    CheckedCheck();
}

void FormVirirArovoSet::MnuForeColor_Click() {
    const std::optional<QColor> colour =
        m_services.dialogs.colour(m_resident.isVisible() ? &m_resident : nullptr);
    // No colour means the dialog was cancelled, and nothing changes.
    if (!colour)
        return;
    m_resident.setTextColour(*colour);
    // The other parts' panels in the resident window's colours follow.
    emit m_host.residentColoursChanged();
}

void FormVirirArovoSet::MnuBackColor_Click() {
    const std::optional<QColor> colour =
        m_services.dialogs.colour(m_resident.isVisible() ? &m_resident : nullptr);
    if (!colour)
        return;
    m_resident.setBackColour(*colour);
    emit m_host.residentColoursChanged();
}

void FormVirirArovoSet::MnuEndKakunin_Click() {
    // The stored number is the reverse of the tick: 1 is written when the tick is removed and 0
    // when it is set. MnuEnd_Click writes the same encoding.
    const bool ticked = m_resident.endCheckTicked();
    m_resident.setEndCheckTicked(!ticked);
    MnuEndKakunin->setChecked(!ticked);
    if (ticked)
        m_services.dialogs.inform(nullptr,
                                  QStringLiteral("終了時に稼動データは強制的に保存されます。"));
    else
        m_services.dialogs.inform(nullptr,
                                  QStringLiteral("終了時に稼動データの保存をするか選択できます。"));
    m_services.store.writeInt(sections::Settings, residentkeys::EndCheck, ticked ? 1 : 0);
}

void FormVirirArovoSet::MnuEnd_Click() {
    // With the tick set the user is asked first; any answer but Yes keeps the program running.
    if (m_resident.endCheckTicked()) {
        const Dialogs::Answer answer = m_services.dialogs.message(
            nullptr,
            {QStringLiteral("終了しますか？"), QStringLiteral("Windows ZENTALO"),
             Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes, true});
        if (answer != Dialogs::Answer::Yes)
            return;
        m_services.store.writeInt(sections::Settings, residentkeys::EndCheck, 0);
    } else {
        m_services.store.writeInt(sections::Settings, residentkeys::EndCheck, 1);
    }
    m_tray.hide();
    m_resident.close();
}

void FormVirirArovoSet::MnuDataDelete_Click() {
    // A command that became unavailable while the menu was open is not run, and no warning is
    // shown.
    if (!m_host.hasCommand(Command::DataDelete))
        return;
    // The warning's answer is ignored: only Ok is offered, and the deletion window always follows
    // it.
    m_services.dialogs.message(nullptr,
                               {QStringLiteral("一度データを削除すると修復することはできません。デ"
                                               "ータの削除は細心の注意を払って下さい。"),
                                QStringLiteral("Windows ZENTALO"), Dialogs::Icon::Warning,
                                Dialogs::Buttons::Ok, Dialogs::Answer::Ok, true});
    m_host.run(Command::DataDelete);
}

void FormVirirArovoSet::MnuShowHide_Click() {
    if (m_inTray)
        showFromTray();
    else
        hideToTray();
}

void FormVirirArovoSet::hideToTray() {
    // A desktop without a tray would leave the hidden window with no way back, so the window stays
    // and the caption stays the hiding one.
    if (!trayAvailable()) {
        // Without a tray the hidden window could be reached by nothing: it
        // stays. At start-up (the clock is not running yet) the window just
        // shows; a command says why it does not go.
        setShowHideCaption(kToTray);
        // The resident's Timer1 is its clock; until it runs the start-up is still going, and the
        // warning is skipped.
        if (m_resident.Timer1.isActive())
            m_services.dialogs.inform(
                nullptr,
                QStringLiteral(
                    "タスクトレイ（通知領域）が見つからないため、ウィンドウを収納できません。"
                    "タスクトレイのあるデスクトップでお使い下さい。"),
                Dialogs::Icon::Warning);
        return;
    }
    // Started before m_inTray is set; the resident window is hidden only at the animation's end,
    // in FrameCycle.
    startAnimation(true);
    m_inTray = true;
    // The tip is set at once rather than waiting for the clock's next tick in refreshTip.
    m_tray.setToolTip(m_resident.elapsedText());
    m_tray.show();
    // SHOW_HIDE 1 records that the window lives in the tray.
    m_services.store.writeInt(sections::Settings, residentkeys::ShowHide, 1);
    setShowHideCaption(kShow);
}

void FormVirirArovoSet::showResident() {
    // While locked the window is not shown again; releasing the lock brings it back through
    // showFromTray.
    if (m_locked)
        return;
    m_resident.show();
}

void FormVirirArovoSet::trayHostChanged() {
    // Acts only when the window is in the tray and the tray has gone; otherwise nothing changes.
    if (!m_inTray || trayAvailable())
        return;
    // As at a start without a tray: the window stays out, and SHOW_HIDE keeps
    // the choice for a desktop that has one. Also while locked, which only
    // hides the window where a tray can hold it.
    Timer1.stop();
    m_step = 0;
    m_tray.hide();
    m_inTray = false;
    // Setting the chosen frame again replaces any picture the stopped animation left on screen.
    m_resident.setFrame(m_resident.frame());
    m_resident.show();
    setShowHideCaption(kToTray);
}

void FormVirirArovoSet::showFromTray() {
    m_tray.hide();
    m_inTray = false;
    // SHOW_HIDE 0 records that the window is on the desktop; it is shown before the animation, so
    // the colours are seen cycling.
    m_services.store.writeInt(sections::Settings, residentkeys::ShowHide, 0);
    m_resident.show();
    setShowHideCaption(kToTray);
    startAnimation(false);
}

void FormVirirArovoSet::startAnimation(bool hiding) {
    // A fresh animation starts from the chosen colour, Silver for the design picture; one taking
    // over from the other keeps the colour reached.
    if (!Timer1.isActive() && !Timer2.isActive())
        m_shown = m_resident.frame().value_or(FrameColour::Silver);
    // One animation at a time, on the one counter: showing again while the
    // hiding one runs must not let it hide the window at its end.
    (hiding ? Timer2 : Timer1).stop();
    (hiding ? Timer1 : Timer2).start();
}

void FormVirirArovoSet::FrameCycle(bool hiding) {
    // Each step moves one colour on, modulo 6: starting from colour 2, six steps show 3, 4, 5, 0,
    // 1 and finally 2 again.
    m_shown = FrameColour((int(m_shown) + 1) % 6);
    m_resident.showFramePicture(m_shown);
    // m_step is not reset by startAnimation: showing again after three hiding steps ends the
    // showing animation after three more.
    if (++m_step < kAnimationSteps)
        return;
    m_step = 0;
    if (hiding) {
        // The window is hidden only when a hiding animation completes, after its last picture.
        m_resident.hide();
        Timer1.stop();
    } else {
        Timer2.stop();
    }
    // Back to the chosen picture, also when a colour was chosen meanwhile.
    m_resident.setFrame(m_resident.frame());
}

// Runs on every tick of the resident's clock; it does nothing while the window is on the desktop.
void FormVirirArovoSet::refreshTip() {
    if (!m_inTray)
        return;
    const QString text = m_resident.elapsedText();
    // The tool tip is set only when its text has changed.
    if (m_tray.toolTip() != text)
        m_tray.setToolTip(text);
}

void FormVirirArovoSet::setShowHideCaption(const QString& caption) {
    MnuShowHide->setText(caption);
}

std::vector<QAction*> FormVirirArovoSet::lockHiddenItems() const {
    // Left out, and so still shown while locked: the lock item, help, version information and the
    // separator between them.
    return {MnuKadouJyoukyou,
            MnuKadouNaiyou,
            MnuUseFail,
            MnuGraph->menuAction(),
            MnuFile->menuAction(),
            MnuDataDelete,
            MnuSeparator[0],
            MnuClip,
            MnuSeparator[1],
            MnuFileMania->menuAction(),
            MnuSeparator[2],
            MnuColor->menuAction(),
            MnuSize,
            MnuShowHide,
            MnuSeparator[3],
            MnuEndKakunin,
            MnuSeparator[5],
            MnuEnd};
}

void FormVirirArovoSet::applyLock() {
    // Set first, so that showResident refuses to show the window during and after the switch to
    // the tray below.
    m_locked = true;
    for (QAction* item : lockHiddenItems())
        item->setVisible(false);
    MnuLock->setText(QStringLiteral("ロックを解除"));
    // Sends the window to the tray; without a tray hideToTray leaves it on the desktop.
    if (!m_inTray)
        MnuShowHide_Click();
}

void FormVirirArovoSet::releaseLock() {
    // Cleared before the toggle below, since showFromTray shows the window.
    m_locked = false;
    for (QAction* item : lockHiddenItems())
        item->setVisible(true);
    MnuLock->setText(QStringLiteral("ロック"));
    // Only back from the tray: on a desktop without one the window never left.
    if (m_inTray)
        MnuShowHide_Click();
}

void FormVirirArovoSet::MnuLock_Click() {
    // The lock window deletes itself on close, so a new one is created after each close, and an
    // open one is only brought to the front.
    if (!m_lockWindow) {
        // Locking also closes what is open: a status view or the deletion
        // window left on the screen would go on giving what the lock keeps.
        m_lockWindow = new FormLock(
            m_services, m_lock,
            [this] {
                // Host windows are closed before the menu is locked.
                m_host.closeWindows(Closing::Lock);
                applyLock();
            },
            [this] { releaseLock(); });
        m_lockWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_lockWindow->show();
    m_lockWindow->raise();
    m_lockWindow->activateWindow();
}

std::optional<FormVirirArovoSet::Command> FormVirirArovoSet::commandOf(const QAction* item) const {
    // A linear search over every command's items; the first command whose list holds the item
    // wins, and items never registered, such as the frame colours, give nullopt.
    for (const auto& [command, items] : m_commandActions) {
        if (std::find(items.begin(), items.end(), item) != items.end())
            return command;
    }
    return std::nullopt;
}

FormLock* FormVirirArovoSet::lockWindow() const {
    // Null when no lock window is open.
    return m_lockWindow.data();
}

void FormVirirArovoSet::MnuHelp_Click() {
    m_services.help.showContents();
}

void FormVirirArovoSet::MnuVersion_Click() {
    // Shown modally; the dialog lives on the stack and is destroyed when exec returns.
    frmAbout about(m_services);
    about.exec();
}

} // namespace zentalo
