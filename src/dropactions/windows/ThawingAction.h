#pragma once

#include "DropTarget.h"
#include "Services.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zentalo {

class ModuleHost;

// The unpacking drop action: each dropped LZH or ZIP archive is unpacked
// into a folder named after it on the desktop or beside it, or into its own
// folder, as the target's settings say; a question may come first and the
// folder opens (or a message names it) after. The unpacking checks every
// name in the archive and never writes outside that folder; it runs on a
// thread of its own with a progress window when it lasts, and can be
// cancelled. Each archive fails on its own: its message names it and the
// next one follows.
class ThawingAction {
public:
    ThawingAction(Services& services, ModuleHost& host);

    static constexpr int kProgressDelayMs = 500;

    // Runs the action for archives dropped on `target`; returns when it is
    // over (the event loop runs meanwhile). False when nothing was unpacked.
    bool run(DropTarget target, const QList<QByteArray>& paths);

    // Where the last unpacked archive went, for the caller and tests.
    const QString& lastDestination() const { return m_lastDestination; }

    static QString askText(const QString& path);
    static QString notArchiveText(const QString& path);
    static QString extensionText(const QString& path);
    static QString notLzhText(const QString& path);
    static QString failedText(const QString& fileName);
    static QString doneText(const QString& fileName, const QString& folder);

private:
    enum class Step { Next, Stop };
    Step unpack(const QString& section, const QString& path, bool several, bool* unpacked);

    Services& m_services;
    ModuleHost& m_host;
    bool m_running = false;
    QString m_lastDestination;
};

} // namespace zentalo
