#pragma once

#include <QString>

namespace zentalo {

// Opens files and folders in the programs the desktop associates with them:
// a text file in the user's editor, a folder in the file manager.
class Launcher {
public:
    virtual ~Launcher() = default;

    // Asks the desktop to open `path`, a local file or folder. False when the
    // desktop could not be asked (no opener installed, no session); whether
    // the program it picks then manages to open the file is its own affair.
    virtual bool open(const QString& path) = 0;
};

} // namespace zentalo
