#pragma once

#include <QString>
#include <optional>

namespace zentalo {

class SettingsStore;

// The text shown when the system will not tell who is logged on.
QString unknownUserName();

// The last field of the month-log line of the run that is ending.
//
// `userName` is the login name asked for at the end of the run (nullopt when
// it cannot be had); `openWindowText` the input box of the comment window when
// that window is loaded (nullopt when it is not). Nothing with the write
// switch on "write nothing"; in user-name mode the name of the user who is
// logged on now, whether or not the comment window was ever opened; otherwise
// the comment being edited, or the stored one. Never throws: an unreadable
// switch counts as 0.
QString runComment(const SettingsStore& store, const std::optional<QString>& userName,
                   const std::optional<QString>& openWindowText);

} // namespace zentalo
