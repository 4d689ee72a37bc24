#pragma once

#include "Help.h"
#include "HelpWindow.h"

#include <QList>

namespace zentalo::test {

// Help that notes what was asked of it (the topics in order, 0 for the
// contents page) and shows the real help window, as the program does.
class FakeHelp : public Help {
public:
    void showTopic(int topic) override {
        shown.append(topic);
        HelpWindow::showTopic(topic);
    }
    void showContents() override {
        shown.append(0);
        HelpWindow::showContents();
    }
    void close() override { HelpWindow::closeOpen(); }
    QList<int> shown;
};

} // namespace zentalo::test
