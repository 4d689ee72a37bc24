#pragma once

#include "Recorder.h"
#include "WindowSystem.h"

#include <QSet>
#include <functional>

namespace zentalo {

// The titles of the windows on the screen, topmost first, for the
// operation-content recorder. A title passes when the window is shown, is
// not one of the program's own recorder windows, and is none of what the
// options leave out: windows of a file manager ("開いたフォルダも記録"),
// windows with an owner such as dialogs ("子ウィンドウも記録"), windows of a
// web browser ("Internet Explorerを記録", which the owned-windows option
// overrides), the desktop itself (its background and panels, and a title
// beginning "Program Manager") and finished-download notices (a title ending
// in "完了しました").
class WindowTitleSource : public RecorderSource {
public:
    // The options in the order of their keys.
    enum Option { Folders = 0, AvoidErrors = 1, OwnedWindows = 2, Browsers = 3 };

    // What the window-class table says a program is.
    enum class Program { Other, FileManager, WebBrowser };
    // By the window's class or instance name (WM_CLASS), without regard to case.
    static Program programOf(const WindowSystem::Window& window);

    // `ownWindows` names the windows never recorded (the recorder's own).
    WindowTitleSource(WindowSystem& windows, std::function<QSet<quint64>()> ownWindows = {});

    QList<Candidate> look(const QDateTime& now, const Options& options) override;
    RecordedList::CoarseKey coarseKeyOfItem() const override { return &coarseKey; }
    bool coarse(const Options& options) const override { return options[AvoidErrors]; }

    // Whether the window's title is recorded under `options`.
    static bool passes(const WindowSystem::Window& window, const Options& options);
    // The item a title is recorded as: a line break becomes a blank, so an
    // item is one line wherever it is shown or written.
    static QString itemOf(const QString& title);
    // "エラーを回避": items with the same first four characters are the same.
    static QString coarseKey(const QString& item) { return item.left(4); }

    WindowSystem::Availability availability() const { return m_windows.availability(); }

private:
    WindowSystem& m_windows;
    std::function<QSet<quint64>()> m_ownWindows;
};

} // namespace zentalo
