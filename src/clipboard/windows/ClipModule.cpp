#include "ClipModule.h"

#include "ClipConvertMenu.h"
#include "ClipKeys.h"
#include "ClipRecorder.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "FormClip.h"
#include "FormSave.h"
#include "ModuleHost.h"
#include "SettingsStore.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>

namespace zentalo {

namespace {

const QString kTitle = QStringLiteral("クリップボード履歴");

// What the saved texts weigh on disk, to tell a load that takes a moment.
qint64 savedBytes(const QString& folder) {
    qint64 bytes = 0;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.DAT")}, QDir::Files | QDir::CaseSensitive);
    for (const QFileInfo& file : files)
        bytes += file.size();
    return bytes;
}

} // namespace

ClipModule::ClipModule(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host) {
    host.addModule(*this);
    host.setCommand(MenuCommand::ClipHistory, [this] { show(); });
    host.addHelpTopic(FormClip::kHelpTopic);
    // The window's conversion key pops this menu up; only a shown window
    // can, so the command goes to the window there is.
    m_convertMenu.reset(makeClipConvertMenu(nullptr, [this](const textcommands::Command& command) {
        if (m_window)
            m_window->chooseCommand(command);
    }));
    host.setMenu(ModuleHost::SharedMenu::ClipConvert, m_convertMenu.get());
    host.addStartUpStep(StartUpStep::LoadClipHistory, [this](const StartUpState&) { load(); });
    // The end of the run: saved and released as the release does (the
    // resident program asks only when the history is kept), then unloaded.
    host.addEndOfRunStep(EndOfRunStep::SaveClipHistory, [this](EndOfRunContext& context) {
        if (!m_recorder)
            return;
        if (context.progress)
            context.progress(QStringLiteral("クリップボード履歴を保存しています"));
        const QString error = m_recorder->saveNow();
        if (!error.isEmpty())
            context.unwritable << m_recorder->store().folder();
    });
    host.addEndOfRunStep(EndOfRunStep::CloseClipWindow, [this](EndOfRunContext&) { unload(); });
    // Locked, the history keeps recording but shows nothing; at the end of
    // the run the window goes first and the history with its own step.
    host.addWindowCloser(Closing::Both, [this] {
        if (m_window)
            m_window->hide();
    });
}

ClipModule::~ClipModule() {
    delete m_window.data();
}

FormClip* ClipModule::window() const {
    return m_window.data();
}

void ClipModule::load() {
    if (m_recorder)
        return;
    m_recorder = std::make_unique<ClipRecorder>(m_services.store, m_services.clock,
                                                m_services.clipboard, m_services.windowSystem);
    std::unique_ptr<FormSave> notice;
    if (savedBytes(m_recorder->store().folder()) >= kLoadNoticeBytes) {
        notice = std::make_unique<FormSave>();
        notice->show();
        notice->showMessage(QStringLiteral("クリップボード履歴ロード中！"));
    }
    const ClipLoad loaded = m_recorder->load();
    notice.reset();
    // Every load makes the history resident again.
    m_services.store.writeInt(sections::ClipBord, storekeys::Stationed, 0);
    QObject::connect(m_recorder.get(), &ClipRecorder::saveFailed, m_recorder.get(),
                     [this](const QString& message) {
                         tell(message +
                              QStringLiteral("\nクリップボード履歴はメモリに残っています。"));
                     });
    if (!loaded.error.isEmpty())
        tell(loaded.error);
    if (loaded.inconsistent())
        askToEmpty();
}

void ClipModule::askToEmpty() {
    const Dialogs::Answer answer = m_services.dialogs.message(
        m_window,
        {QStringLiteral("保存されている履歴数に不正があります。すべての履歴を削除する事をお勧め"
                        "します。削除しますか？"),
         kTitle, Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes, false});
    if (answer != Dialogs::Answer::Yes)
        return;
    const QString error = m_recorder->emptyStore();
    if (!error.isEmpty())
        tell(error);
    unload();
    show();
}

void ClipModule::show() {
    load();
    FormClip& window = makeWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

FormClip& ClipModule::makeWindow() {
    if (!m_window) {
        m_window = new FormClip(m_services, m_host, *m_recorder);
        QObject::connect(m_window, &FormClip::releaseRequested, m_window,
                         [this](bool stationed) { release(stationed); });
    }
    return *m_window;
}

void ClipModule::release(bool stationed) {
    if (!m_recorder)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = m_recorder->saveNow();
    m_recorder->history().release();
    QGuiApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        tell(error);
    if (stationed)
        m_services.store.writeInt(sections::ClipBord, storekeys::Stationed, 1);
    // The release comes from within the window: the window, then the
    // history it shows, go once that is over (deferred deletes run in the
    // order asked).
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
    m_window = nullptr;
    m_recorder.release()->deleteLater();
}

void ClipModule::unload() {
    delete m_window.data();
    m_recorder.reset();
}

void ClipModule::tell(const QString& message) {
    m_services.dialogs.message(m_window ? static_cast<QWidget*>(m_window) : m_host.residentWindow(),
                               {message, kTitle, Dialogs::Icon::Warning, Dialogs::Buttons::Ok,
                                Dialogs::Answer::Ok, false});
}

} // namespace zentalo
