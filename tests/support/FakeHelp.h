#pragma once

#include "Help.h"

#include <QList>

namespace zentalo::test {

// Help that only notes what was asked of it: the topics in order, and 0 for
// the contents page.
class FakeHelp : public Help {
public:
    void showTopic(int topic) override { shown.append(topic); }
    void showContents() override { shown.append(0); }
    QList<int> shown;
};

} // namespace zentalo::test
