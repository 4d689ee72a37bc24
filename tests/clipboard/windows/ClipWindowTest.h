#pragma once

#include "ClipRecorder.h"
#include "FormClip.h"
#include "WindowTest.h"

#include <QStringList>
#include <memory>

namespace zentalo::test {

// The history window's tests: the window fixture plus a real recorder over
// the fake clipboard and the window shown on it.
class ClipWindowTest : public WindowTest {
protected:
    // The recorder loaded with `texts` captured in order (the last on top),
    // and the window shown over it.
    void open(const QStringList& texts) {
        m_recorder =
            std::make_unique<ClipRecorder>(*m_store, *m_clock, *m_clipboard, m_windowSystem);
        m_recorder->load();
        for (const QString& text : texts)
            m_clipboard->offer(text);
        m_window = std::make_unique<FormClip>(*m_services, *m_host, *m_recorder);
        m_window->show();
    }

    // The history's texts, top first.
    QStringList texts() const {
        QStringList list;
        for (const ClipEntry& entry : m_recorder->history().entries())
            list << entry.text;
        return list;
    }

    std::unique_ptr<ClipRecorder> m_recorder;
    std::unique_ptr<FormClip> m_window;
};

} // namespace zentalo::test
