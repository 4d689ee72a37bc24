#include "WindowTitleSource.h"

#include <QRegularExpression>

namespace zentalo {

namespace {

// The programs the two options name, by the class or instance name their
// windows carry (WM_CLASS), lower case. One table for the filter of the
// recorder; a program missing here is recorded as any other.
struct KnownProgram {
    QLatin1StringView name;
    WindowTitleSource::Program program;
};

constexpr KnownProgram kKnownPrograms[] = {
    // File managers: their windows show folders.
    {QLatin1StringView("nautilus"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("org.gnome.nautilus"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("thunar"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("dolphin"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("pcmanfm"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("pcmanfm-qt"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("caja"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("nemo"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("konqueror"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("spacefm"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("doublecmd"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("krusader"), WindowTitleSource::Program::FileManager},
    {QLatin1StringView("xfe"), WindowTitleSource::Program::FileManager},
    // Web browsers.
    {QLatin1StringView("firefox"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("firefox-esr"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("navigator"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("librewolf"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("chromium"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("chromium-browser"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("google-chrome"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("brave-browser"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("microsoft-edge"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("vivaldi-stable"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("opera"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("epiphany"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("org.gnome.epiphany"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("falkon"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("qutebrowser"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("midori"), WindowTitleSource::Program::WebBrowser},
    {QLatin1StringView("seamonkey"), WindowTitleSource::Program::WebBrowser},
};

WindowTitleSource::Program lookUp(const QString& name) {
    if (name.isEmpty())
        return WindowTitleSource::Program::Other;
    const QString lower = name.toLower();
    for (const KnownProgram& known : kKnownPrograms) {
        if (lower == known.name)
            return known.program;
    }
    return WindowTitleSource::Program::Other;
}

} // namespace

WindowTitleSource::Program WindowTitleSource::programOf(const WindowSystem::Window& window) {
    const Program byClass = lookUp(window.className);
    return byClass != Program::Other ? byClass : lookUp(window.instanceName);
}

WindowTitleSource::WindowTitleSource(WindowSystem& windows,
                                     std::function<QSet<quint64>()> ownWindows)
    : m_windows(windows)
    , m_ownWindows(std::move(ownWindows)) {}

bool WindowTitleSource::passes(const WindowSystem::Window& window, const Options& options) {
    if (!window.shown || window.title.isEmpty() || window.desktopItself)
        return false;
    if (window.owner != 0 && !options[OwnedWindows])
        return false;
    const QString& title = window.title;
    if (title.startsWith(QLatin1StringView("Program Manager")) ||
        title.endsWith(QStringLiteral("完了しました")))
        return false;
    const Program program = programOf(window);
    if (program == Program::FileManager && !options[Folders])
        return false;
    // Owned windows recorded means browsers recorded too, whatever their
    // own box says.
    if (program == Program::WebBrowser && !options[OwnedWindows] && !options[Browsers])
        return false;
    return true;
}

QString WindowTitleSource::itemOf(const QString& title) {
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|[\r\n]"));
    if (!title.contains(QLatin1Char('\n')) && !title.contains(QLatin1Char('\r')))
        return title;
    QString item = title;
    return item.replace(lineBreaks, QStringLiteral(" "));
}

QList<RecorderSource::Candidate> WindowTitleSource::look(const QDateTime& now,
                                                         const Options& options) {
    Q_UNUSED(now)
    const QList<WindowSystem::Window> windows = m_windows.windows();
    const QSet<quint64> own = m_ownWindows ? m_ownWindows() : QSet<quint64>();
    QList<Candidate> candidates;
    for (const WindowSystem::Window& window : windows) {
        if (own.contains(window.id) || !passes(window, options))
            continue;
        const QString item = itemOf(window.title);
        candidates.append({item, coarseKey(item), item});
    }
    return candidates;
}

} // namespace zentalo
