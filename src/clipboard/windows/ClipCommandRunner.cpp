#include "ClipCommandRunner.h"

#include <QThread>
#include <memory>

namespace zentalo {

ClipCommandRunner::ClipCommandRunner(QObject* parent)
    : QObject(parent) {}

ClipCommandRunner::~ClipCommandRunner() {
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool ClipCommandRunner::start(textcommands::Function run, const QString& text,
                              const textcommands::Arguments& arguments,
                              std::function<void(const textcommands::Outcome&)> done) {
    if (m_thread)
        return false;
    // The thread writes the outcome before it finishes; the finished signal
    // reaches this object through its event queue, after that write.
    auto outcome = std::make_shared<textcommands::Outcome>();
    m_thread =
        QThread::create([run, text, arguments, outcome] { *outcome = run(text, arguments); });
    connect(m_thread, &QThread::finished, this, [this, outcome, done = std::move(done)] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        done(*outcome);
    });
    m_thread->start();
    return true;
}

} // namespace zentalo
