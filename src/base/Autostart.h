#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// Starting the program at login, through the desktop's autostart folders: a
// "zentalo.desktop" entry in the user's folder ($XDG_CONFIG_HOME/autostart)
// overrides one of the same name in the system's ($XDG_CONFIG_DIRS, e.g.
// /etc/xdg/autostart). Only the user turns it on; nothing here is called
// behind their back.
namespace zentalo::autostart {

// $XDG_CONFIG_HOME/autostart/zentalo.desktop
QString userEntryPath();

// The first system entry of the same name along $XDG_CONFIG_DIRS; empty when
// there is none.
QString systemEntryPath();

struct Status {
    // The desktop will start the program at the next login.
    bool enabled = false;
    // The entry that decides: the user's when present, else the system's;
    // empty when there is neither.
    QString file;
    // The program the entry starts, as written in it (empty when it names
    // none), and whether it is still there to be started.
    QString program;
    bool programExists = false;
    // The entry asks for a start, but its program is gone: the desktop
    // skips it. Run `zentalo autostart on` again to point it at the program.
    bool programMissing = false;
    // The deciding entry cannot be read (or is no desktop entry): the
    // desktop starts nothing from it.
    bool unreadable = false;
};

Status status();

// Writes the user's entry starting `programFile` (made absolute), replacing
// whatever entry was there. False, with a Japanese message naming the path
// and the reason in `error`, when it cannot be written; the old entry is
// then left as it was.
bool enable(const QString& programFile, QString* error = nullptr);

enum class DisableOutcome {
    Removed,   // the user's entry was deleted
    Hidden,    // a system entry is overridden by a user entry with Hidden=true
    AlreadyOff // there was nothing to turn off
};

// Turns starting at login off. A system entry cannot be deleted by the user,
// so it is overridden by a hidden user entry (naming `programFile`, so the
// entry stays a valid one); otherwise the user's entry is removed. nullopt,
// with the message in `error`, when that fails.
std::optional<DisableOutcome> disable(const QString& programFile, QString* error = nullptr);

// The keys of a desktop entry file's [Desktop Entry] group, string escapes
// undone; localised keys (Name[ja]) are left out. nullopt when the file
// cannot be read or has no such group.
std::optional<QMap<QString, QString>> readEntry(const QString& path);

// An Exec value (string escapes already undone) split into its words, with
// the quoting and %% undone and field codes (%f, %U, ...) dropped.
QStringList execWords(const QString& exec);

// The Exec value that starts `program` with no arguments, before string
// escaping: quoted when it has a reserved character, a literal % doubled.
QString quoteExecWord(const QString& program);

} // namespace zentalo::autostart
