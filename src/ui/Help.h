#pragma once

namespace zentalo {

// The program's help, opened at the topic number a window asks for or at
// its contents page. Windows reach it through Services, so a help button is
// never left without somewhere to go, and tests see which topic was asked.
class Help {
public:
    virtual ~Help() = default;
    virtual void showTopic(int topic) = 0;
    virtual void showContents() = 0;
};

} // namespace zentalo
