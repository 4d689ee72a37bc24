#pragma once

#include "DropTarget.h"
#include "FileOperations.h"
#include "Services.h"
#include "Trash.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zentalo {

class ModuleHost;

// The recycle-bin drop action: after the desktop's usual question, the
// dropped files and folders go to the trash, or are deleted for good when
// the target's settings say so. The work runs on a thread of its own, with
// a small progress window when it takes a while; every failure is named in
// one message afterwards, a success says nothing.
//
// The program's own records and settings are never trashed or deleted, nor
// any folder holding them: the running program would lose them.
class DustAction {
public:
    DustAction(Services& services, ModuleHost& host);

    // How long the work may take before the progress window shows.
    static constexpr int kProgressDelayMs = 500;

    // Runs the action for items dropped on `target` (raw byte paths, in the
    // order dropped) and returns when the work is over; the event loop runs
    // meanwhile, so the clock goes on. False when nothing was started: no
    // paths, the answer No, a refused or unreadable drop, or a drop still
    // running.
    bool run(DropTarget target, const QList<QByteArray>& paths);

    // The result of the last work run, for the caller and tests.
    const std::optional<FileOpResult>& lastResult() const { return m_lastResult; }

    // The trash the items go to; the desktop's own unless a test gives one.
    void setTrash(const Trash& trash) { m_trash = trash; }
    // The folders that must survive every drop, with each folder above
    // them; by default the program's data folder and its settings folder.
    void setProtectedFolders(const QList<QByteArray>& folders) { m_protected = folders; }

    // What is done to one item, on the worker thread, in place of the trash
    // or deletion for good; for tests that need the work to take a while.
    std::function<FileOpResult(const QByteArray& path, bool forGood)> doItem;

    // The question asked before anything happens, in the desktop's words.
    static QString questionText(const QList<QByteArray>& paths, bool forGood);

private:
    bool runAction(DropTarget target, const QList<QByteArray>& paths);
    FileOpResult work(const QList<QByteArray>& paths, bool forGood);

    Services& m_services;
    ModuleHost& m_host;
    Trash m_trash;
    QList<QByteArray> m_protected;
    bool m_running = false;
    std::optional<FileOpResult> m_lastResult;
};

} // namespace zentalo
