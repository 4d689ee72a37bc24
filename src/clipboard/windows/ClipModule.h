#pragma once

#include "Module.h"
#include "Services.h"

#include <QPointer>
#include <memory>

class QMenu;
class QWidget;

namespace zentalo {

class ClipRecorder;
class FormClip;
class ModuleHost;

// The clipboard history. Loaded, it captures what passes through the
// clipboard whether its window shows or not; the program loads it at every
// start unless the user released it with "常駐解除", and opening the window
// loads it again.
class ClipModule : public Module {
public:
    // A load shows the small loading window only when the saved texts are
    // this large: below it the load is over before a window could be seen.
    static constexpr qint64 kLoadNoticeBytes = 2 * 1024 * 1024;

    ClipModule(Services& services, ModuleHost& host);
    ~ClipModule() override;

    QString name() const override { return QStringLiteral("clipboard"); }

    // Loads the history, hidden, unless it is loaded.
    void load();
    // Loads the history if needed and shows its window.
    void show();
    // Saves the history as the release does, lets go of it and closes the
    // window; `stationed` (the window's release key) keeps it unloaded at
    // the next start.
    void release(bool stationed);
    // Closes the window and lets go of the history without saving.
    void unload();

    // Null while unloaded.
    ClipRecorder* recorder() const { return m_recorder.get(); }
    // Null while not made.
    FormClip* window() const;

private:
    FormClip& makeWindow();
    // The history's files are damaged: the user may empty them, which
    // leaves an empty history shown.
    void askToEmpty();
    void tell(const QString& message);

    Services& m_services;
    ModuleHost& m_host;
    std::unique_ptr<ClipRecorder> m_recorder;
    QPointer<FormClip> m_window;
    // "クリップボード変換", shared through the host.
    std::unique_ptr<QMenu> m_convertMenu;
};

} // namespace zentalo
