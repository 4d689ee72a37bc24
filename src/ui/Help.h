#pragma once

#include <QString>

namespace zentalo {

// The object name of every window's help button, by which the checks of the
// program's wiring find each one.
inline QString helpButtonName() {
    return QStringLiteral("HelpButton");
}

// The program's help, opened at the topic number a window asks for or at
// its contents page. Windows reach it through Services, so a help button is
// never left without somewhere to go, and tests see which topic was asked.
class Help {
public:
    virtual ~Help() = default;
    virtual void showTopic(int topic) = 0;
    virtual void showContents() = 0;
    // Closes the help when it shows: on locking the program and at the end
    // of the run.
    virtual void close() = 0;
};

} // namespace zentalo
