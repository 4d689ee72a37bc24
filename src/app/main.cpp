// Windows ZENTALO: the resident program, or a command-line tool over the same
// records when given a subcommand.

#include "CommandLine.h"
#include "DataPaths.h"
#include "DesktopLauncher.h"
#include "DisplayCheck.h"
#include "HelpWindow.h"
#include "LinuxClock.h"
#include "LinuxSession.h"
#include "LinuxSessionEnd.h"
#include "LockFileInstance.h"
#include "MountinfoDisks.h"
#include "ProgramArguments.h"
#include "QtClipboard.h"
#include "QtDialogs.h"
#include "QtSound.h"
#include "QtTranslations.h"
#include "ResidentProgram.h"
#include "SettingsStore.h"
#include "XbelRecentDocuments.h"
#include "XcbTrayHost.h"
#include "XcbWindowSystem.h"
#include "XdgUserFolders.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace {

int runCommand(char* programName, const zentalo::ProgramArguments& arguments) {
    const QList<QByteArray>& words = arguments.command;
    // Qt's options are the resident program's; a subcommand's Qt gets only
    // the program's name (and -display, for the clipboard).
    if (!arguments.display.isEmpty())
        qputenv("DISPLAY", arguments.display.toLocal8Bit());
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    // Drawing a graph needs fonts and images, never a display.
    const bool draws = words.first() == "graph";
    if (draws)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Putting a text on the clipboard forks a process that keeps owning it,
    // and a Qt application does not survive a fork: that process makes its
    // own, and this one none.
    const bool ownsClipboard = words.size() > 1 && words[0] == "clip" && words[1] == "add";
    std::unique_ptr<QCoreApplication> app;
    if (draws)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else if (!ownsClipboard)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    zentalo::LinuxClock clock;
    const int code = zentalo::runCommandLine({clock}, words, out, err).value_or(0);
    out.flush();
    err.flush();
    return code;
}

// The program needs the X11 window list and tray protocols: on a Wayland
// session it runs through XWayland unless the user chose a platform.
void preferX11(const zentalo::ProgramArguments& arguments) {
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY") || !arguments.display.isEmpty();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && x11)
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The windows are small and the clock repaints all day: with shared
    // memory every paint first waits for the X server to finish the last
    // one (a round trip that wakes two threads); plain requests are as fast
    // for a few thousand pixels and leave the program asleep between ticks.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

// Benchmarks time the launch up to the first painted clock: with
// ZENTALO_QUIT_AFTER_START set the program leaves right after that paint,
// without ending the run (exit(), not quit(): quit() closes every window,
// and closing the resident window ends the run).
void quitAfterFirstPaint(QWidget* clock) {
    struct Filter : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return QObject::eventFilter(watched, event);
        }
    };
    clock->installEventFilter(new Filter);
}

} // namespace

int main(int argc, char** argv) {
    // The bytes themselves: QCoreApplication::arguments() would already have
    // put U+FFFD in place of bytes that are not UTF-8.
    QList<QByteArray> words;
    for (int i = 0; i < argc; ++i)
        words << QByteArray(argv[i]);
    const zentalo::ProgramArguments arguments = zentalo::parseProgramArguments(words);
    switch (arguments.mode) {
    case zentalo::ProgramArguments::Mode::Wrong: {
        QTextStream err(stderr);
        return zentalo::reportWrongUsage(arguments.error, err);
    }
    case zentalo::ProgramArguments::Mode::Command:
        return runCommand(argv[0], arguments);
    case zentalo::ProgramArguments::Mode::Resident:
        break;
    }

    preferX11(arguments);
    // Qt would abort with a message about plugins; say what is missing.
    if (const std::optional<QString> problem =
            zentalo::graphicalSessionProblem(arguments.platform, arguments.display)) {
        std::fprintf(stderr, "%s\n", problem->toUtf8().constData());
        return 1;
    }
    // Takes Qt's own options (-platform, -session, ...) out of argv.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Windows_ZENTALO"));
    // The desktop links the windows to the installed menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("zentalo"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTALO_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    // Before any window: Qt's own dialogs and menus take their texts when made.
    zentalo::installQtTranslations(app);

    zentalo::QtDialogs dialogs;
    using Icon = zentalo::Dialogs::Icon;

    // A second instance on the same store says so and leaves without
    // touching anything. The lock lives with the store, in the settings
    // folder and in the record folder.
    zentalo::LockFileInstance instance(
        {QFileInfo(zentalo::paths::settingsFile()).absolutePath(), zentalo::paths::ProgramDir()});
    if (!instance.acquire()) {
        // A session restored at login while the program already started from
        // the autostart folder (or the other way round): one is enough, and
        // a message box at login would only puzzle.
        if (app.isSessionRestored()) {
            std::fprintf(stderr, "zentalo: already running; the restored session is not "
                                 "started again.\n");
            return 0;
        }
        dialogs.message(nullptr,
                        {QStringLiteral("すでに「Windows ZENTALO」は起動されています。"),
                         QStringLiteral("Windows ZENTALO"), Icon::Critical,
                         zentalo::Dialogs::Buttons::Ok, zentalo::Dialogs::Answer::Ok, true});
        return 1;
    }

    QString error;
    if (!zentalo::paths::ensureProgramDir(&error)) {
        dialogs.inform(nullptr, error, Icon::Critical);
        return 1;
    }
    std::unique_ptr<zentalo::SettingsStore> store;
    try {
        store = zentalo::SettingsStore::open(zentalo::paths::settingsFile());
    } catch (const zentalo::SettingsError& e) {
        dialogs.inform(nullptr, e.message(), Icon::Critical);
        return 1;
    }

    zentalo::LinuxClock clock;
    zentalo::XdgUserFolders folders;
    zentalo::HelpWindowHelp help;
    zentalo::LinuxSession session;
    // Signals, the session manager and logind: taken before the start-up,
    // so that a signal during it ends the run once it has begun.
    zentalo::LinuxSessionEnd sessionEnd;
    zentalo::XcbTrayHost trayHost;
    zentalo::XcbWindowSystem windowSystem;
    zentalo::XbelRecentDocuments recentDocuments;
    zentalo::MountinfoDisks disks;
    // Qt hands an offer of ours to a running clipboard manager when `app`
    // goes at the end of main(), after everything here.
    zentalo::QtClipboard clipboard;
    zentalo::DesktopLauncher launcher;
    zentalo::QtSound sound;
    zentalo::Services services{*store,  clock,      dialogs,  folders,      help,
                               session, sessionEnd, trayHost, windowSystem, recentDocuments,
                               disks,   clipboard,  launcher, sound};

    zentalo::ResidentProgram program(services);
    // Ending at a start-up question the user answered is no failure; a
    // store that cannot be used is.
    if (!program.start())
        return program.resident().storeUnusable() ? 1 : 0;
    if (qEnvironmentVariableIsSet("ZENTALO_QUIT_AFTER_START"))
        quitAfterFirstPaint(program.resident().Label2);
    return app.exec();
}
