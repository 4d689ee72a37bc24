#pragma once

#include "DropTarget.h"
#include "LzhWriter.h"
#include "Services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace zentalo {

class ModuleHost;

// The packing drop action: every dropped file and folder goes into one new
// LZH archive, NEWFILE.LZH, in a folder on the desktop named after the
// moment of the drop. Folders keep their names below them (or their whole
// path), and whether their subfolders go too is asked when they have any.
// The packing runs on a thread of its own with a progress window when it
// lasts, and can be cancelled; the archive appears only once it is whole.
// Afterwards the folder opens (or a message names it) and the archive is
// tested when the settings say so.
class CompressAction {
public:
    CompressAction(Services& services, ModuleHost& host);

    // How long the work may take before the progress window shows.
    static constexpr int kProgressDelayMs = 500;

    // Runs the action for files dropped on `target`; returns when it is
    // over (the event loop runs meanwhile). False when nothing was packed.
    bool run(DropTarget target, const QList<QByteArray>& paths);

    // The archive the last run wrote, for the caller and tests.
    const QByteArray& lastArchive() const { return m_lastArchive; }

    // The texts of its questions and messages.
    static QString askText();
    static QString subfolderText(const QString& folder);
    static QString failedText(const QString& reason);
    static QString doneText(const QString& folder);
    static QString testText(const QString& archive, bool sound);

private:
    bool runAction(DropTarget target, const QList<QByteArray>& paths);
    archiver::LzhWriteResult pack(const QByteArray& archive, const QList<archiver::LzhItem>& items,
                                  archiver::LzhMethod method);

    Services& m_services;
    ModuleHost& m_host;
    bool m_running = false;
    QByteArray m_lastArchive;
};

} // namespace zentalo
