#pragma once

#include "UserFolders.h"

namespace zentalo {

// The documents and desktop folders that xdg-user-dirs names.
//
// Qt answers $HOME/Documents (or $HOME/Desktop) when the desktop names no
// such folder, whether or not it exists, and $HOME itself when the user has
// switched the folder off (xdg-user-dirs writes "$HOME/" for that). Neither is
// a documents folder: a feature handed $HOME would scatter files over the
// home folder, and one handed a missing folder would fail on its first write.
// So both come back empty, and the feature says there is no such folder.
class XdgUserFolders : public UserFolders {
public:
    QString documents() const override;
    QString desktop() const override;
};

} // namespace zentalo
