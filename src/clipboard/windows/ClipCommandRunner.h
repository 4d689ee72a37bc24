#pragma once

#include "TextCommands.h"

#include <QObject>
#include <functional>

class QThread;

namespace zentalo {

// Runs one text command at a time on a thread of its own, so that the
// window stays responsive and keeps painting while a command works on a
// large text. The command gets copies of its text and arguments and nothing
// else; its outcome comes back on the thread of this object.
class ClipCommandRunner : public QObject {
    Q_OBJECT

public:
    explicit ClipCommandRunner(QObject* parent = nullptr);
    // Waits for a command under way (the size limits keep every command
    // short); its outcome is dropped.
    ~ClipCommandRunner() override;

    bool running() const { return m_thread != nullptr; }

    // Starts `run` on `text`; `done` gets the outcome once the event loop
    // of this object's thread runs after the command ended, never before
    // start() returns. Does nothing and gives false while a command runs.
    bool start(textcommands::Function run, const QString& text,
               const textcommands::Arguments& arguments,
               std::function<void(const textcommands::Outcome&)> done);

private:
    QThread* m_thread = nullptr;
};

} // namespace zentalo
