/*
 * Receives drops from the resident window, parses the URI list on a worker thread and dispatches
 * the resulting paths to one of four actions. The choice depends on what the settings assign to
 * the target. m_busy spans from drop() until the chosen action has returned, and the host queries
 * it to refuse further drops. The module also owns the function-assignment window and opens each
 * action's settings dialog modally for a given target.
 */
#include "DropActionsModule.h"

#include "ArchiveReader.h"
#include "Dialogs.h"
#include "FormButton.h"
#include "FormCompress.h"
#include "FormDust.h"
#include "FormFileStocker.h"
#include "FormThawing.h"
#include "ModuleHost.h"
#include "SettingsStore.h"

#include <QSysInfo>
#include <QThread>
#include <memory>

namespace zentalo {

// The constructor registers the module, its help topics, the menu command, the window closer and
// the drop handler with the host. The second handler lambda lets the host ask whether a drop is
// still being worked on.
DropActionsModule::DropActionsModule(Services& services, ModuleHost& host)
    : m_services(services)
    , m_host(host)
    , m_copyMove(services, host)
    , m_dust(services, host)
    , m_thawing(services, host)
    , m_compress(services, host)
    , m_hostName(QSysInfo::machineHostName().toUtf8()) {
    host.addModule(*this);
    // Archives are read on worker threads; their locale is settled here.
    archiver::ensureUtf8Locale();
    host.addHelpTopic(FormButton::kHelpTopic);
    host.addHelpTopic(FormFileStocker::kHelpTopic);
    host.addHelpTopic(FormDust::kHelpTopic);
    host.addHelpTopic(FormThawing::kHelpTopic);
    host.addHelpTopic(FormCompress::kHelpTopic);
    host.setCommand(MenuCommand::FunctionWindow, [this] { showFunctionWindow(); });
    // Nothing of it is stored unless "OK" was pressed: closing is cancelling.
    host.addWindowCloser(Closing::Both, [this] {
        if (m_functionWindow)
            m_functionWindow->close();
    });
    host.setDropHandler(
        [this](DropTarget target, const QByteArray& uriList) { drop(target, uriList); },
        [this] { return m_busy; });
}

// A reader still parsing is waited for, so its QThread is never destroyed while it runs.
DropActionsModule::~DropActionsModule() {
    if (m_reader) {
        m_reader->wait();
        delete m_reader;
    }
}

QString DropActionsModule::tooManyText() {
    return QStringLiteral("ﾌｧｲﾙ数が30000を越えています。処理を中止します！");
}

QString DropActionsModule::notLocalText(const QStringList& refused) {
    // A few are enough to see what was meant; the rest are counted.
    constexpr int kShown = 5;
    QStringList lines{
        QStringLiteral("このコンピュータのファイル・フォルダ以外はドロップできません。"),
        QString()};
    // Example: 7 refused paths list the first 5 and end with a line counting the other 2.
    for (int i = 0; i < refused.size() && i < kShown; ++i)
        lines << QStringLiteral("　") + refused.at(i);
    if (refused.size() > kShown)
        lines << QStringLiteral("　ほか %1 件").arg(refused.size() - kShown);
    lines << QString() << QStringLiteral("何も処理していません。");
    return lines.join(QLatin1Char('\n'));
}

ArchiverAvailability DropActionsModule::archivers() {
    // libarchive reads LZH and ZIP; the LZH writer is the program's own.
    return {true, true};
}

// WA_DeleteOnClose clears the QPointer on close, so the next call builds a fresh window. A window
// that is still open is only brought to the front.
void DropActionsModule::showFunctionWindow() {
    if (m_functionWindow) {
        m_functionWindow->raise();
        m_functionWindow->activateWindow();
        return;
    }
    // Modal over the whole program, but without an event loop of its own:
    // the clock and the end of the session go on as usual.
    auto* window = new FormButton(m_services, archivers(), m_host.residentWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // The form calls back here for an action's settings, so all settings dialogs open through
    // openSettings.
    window->openSettings = [this](QWidget* parent, DropAction action, DropTarget target) {
        openSettings(parent, action, target);
    };
    // After the form stores, the host is told that the assignments changed.
    window->stored = [this] { m_host.notifyDropFunctionsChanged(); };
    m_functionWindow = window;
    window->open();
}

void DropActionsModule::openSettings(QWidget* parent, DropAction action, DropTarget target) {
    switch (action) {
    case DropAction::CopyMove: {
        FormFileStocker settings(m_services, target, parent);
        settings.exec();
        break;
    }
    case DropAction::Dust: {
        FormDust settings(m_services, target, parent);
        settings.exec();
        break;
    }
    case DropAction::Thawing: {
        FormThawing settings(m_services, target, parent);
        settings.exec();
        break;
    }
    case DropAction::Compress: {
        FormCompress settings(m_services, target, parent);
        settings.exec();
        break;
    }
    case DropAction::None:
        break;
    }
}

// A drop arriving while m_busy is set is refused here, before any thread is created.
bool DropActionsModule::drop(DropTarget target, const QByteArray& uriList) {
    if (m_busy)
        return false;
    m_busy = true;
    m_workList.clear();
    // The list is shared_ptr because the parsing lambda fills it on the worker thread and the
    // finished handler reads it on this thread.
    auto list = std::make_shared<DropWorkList>();
    m_reader = QThread::create(
        [list, uriList, host = m_hostName] { *list = parseUriList(uriList, host); });
    connect(m_reader, &QThread::finished, this, [this, target, list] {
        // The thread has already finished when this runs, so deleting it here is immediate.
        // Clearing m_reader keeps the destructor from waiting on it.
        delete m_reader;
        m_reader = nullptr;
        // dispatch does not return until the chosen action has finished. Because m_busy is still
        // set, drops arriving meanwhile are refused.
        dispatch(target, *list);
        m_busy = false;
        emit dropHandled();
    });
    m_reader->start();
    return true;
}

void DropActionsModule::tell(const QString& text, DropAction action, Dialogs::Icon icon) {
    m_services.dialogs.message(
        m_host.residentWindow(),
        {text, dropActionTitle(action), icon, Dialogs::Buttons::Ok, Dialogs::Answer::Ok, true});
}

// The checks run in a fixed order: too many files, the target's assigned action, unassigned
// target, non-local paths, empty list. Each of them ends the drop before any action runs.
void DropActionsModule::dispatch(DropTarget target, const DropWorkList& list) {
    if (list.tooMany()) {
        // Whatever the target does, the box is the copy/move one's.
        tell(tooManyText(), DropAction::CopyMove, Dialogs::Icon::Critical);
        return;
    }
    DropAction action = DropAction::None;
    try {
        // A settings error is reported in the copy/move box because no action is known yet.
        action = dropActionOf(m_services.store, target);
    } catch (const SettingsError& e) {
        tell(e.message(), DropAction::CopyMove, Dialogs::Icon::Critical);
        return;
    }
    if (action == DropAction::None)
        return;
    // One non-local entry refuses the whole drop, including its local paths.
    if (!list.refused.isEmpty()) {
        tell(notLocalText(list.refused), action, Dialogs::Icon::Warning);
        return;
    }
    // m_workList keeps the paths after the action so callers can read them through workList().
    m_workList = list.paths;
    if (m_workList.isEmpty())
        return;
    switch (action) {
    case DropAction::CopyMove:
        m_copyMove.run(target, m_workList);
        break;
    case DropAction::Dust:
        m_dust.run(target, m_workList);
        break;
    case DropAction::Thawing:
        m_thawing.run(target, m_workList);
        break;
    case DropAction::Compress:
        m_compress.run(target, m_workList);
        break;
    case DropAction::None:
        break;
    }
}

} // namespace zentalo
