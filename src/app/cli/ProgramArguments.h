#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

namespace zentalo {

// One of Qt's standard options that the program accepts before a subcommand
// (and passes on to QApplication, which takes them out of argv itself): the
// session manager restarts a program with -session, and users choose the
// platform, the display or a style with the others.
struct QtOption {
    QString name;      // without the leading "-"
    QString valueName; // empty for a flag
    QString summary;   // for --help and the manual page
};

// The options in the order --help lists them.
std::span<const QtOption> qtOptions();

// What the words of argv ask for.
struct ProgramArguments {
    enum class Mode {
        Resident, // no subcommand: the resident program starts
        Command,  // a subcommand (--help and --version included)
        Wrong     // an unknown option or one without its value
    };
    Mode mode = Mode::Resident;
    // The subcommand and its operands exactly as the system passed them:
    // the dispatcher reads them as strict UTF-8 itself.
    QList<QByteArray> command;
    // The values of -platform, -display and -session; empty when not given.
    QString platform;
    QString display;
    QString session;
    // Mode::Wrong: what is wrong, in Japanese.
    QString error;
};

// Reads argv (the program's name first). Qt's options and --help/-h/--version
// come first, in Qt's single-dash form ("-session ID", "-style=fusion");
// everything from the first other word on belongs to the subcommand, so
// "zentalo lha a -m lh7 ..." keeps its own options.
ProgramArguments parseProgramArguments(const QList<QByteArray>& argv);

} // namespace zentalo
