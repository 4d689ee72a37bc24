#pragma once

#include "DropTarget.h"
#include "FileOperations.h"
#include "Services.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

class QWidget;

namespace zentalo {

class ModuleHost;

// The copy/move drop action: the dropped files and folders go into the
// folder set for the drop target, copied or moved as its settings say,
// with a progress window when it takes a while. When something arrived,
// the notice: the bell or the WAV file, and the resident window's short
// colour inversion. A destination that cannot be used is told and the
// target's settings window opens; failures are named with what was done.
class CopyMoveAction {
public:
    CopyMoveAction(Services& services, ModuleHost& host);

    // How long the work may take before the progress window shows.
    static constexpr int kProgressDelayMs = 500;

    // Runs the action for files dropped on `target` (raw byte paths, in the
    // order dropped) and returns when the work is over; the event loop runs
    // meanwhile, so the clock goes on. False when nothing was started: no
    // usable folder, no paths, no operation chosen, or a drop still running.
    bool run(DropTarget target, const QList<QByteArray>& paths);

    // The result of the last operation run, for the caller and tests.
    const std::optional<FileOpResult>& lastResult() const { return m_lastResult; }

    // Asks the same-name question; the progress window's question box unless
    // a test puts its own answers here.
    std::function<SameNameAnswer(QWidget* parent, const SameNameQuestion&)> askSameName;

    // The folders a move must leave where they are (they hold the running
    // program's records); the program's own by default.
    void setProtectedFolders(QList<QByteArray> folders) { m_protected = std::move(folders); }

    // The error box of an unusable destination folder.
    static QString missingFolderText();

private:
    bool runAction(DropTarget target, const QList<QByteArray>& paths);

    Services& m_services;
    ModuleHost& m_host;
    bool m_running = false;
    std::optional<FileOpResult> m_lastResult;
    QList<QByteArray> m_protected;
};

} // namespace zentalo
