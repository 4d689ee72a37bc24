#pragma once

#include "SingleInstance.h"

namespace zentalo {

// Answers acquire() as the test says, and counts the questions so a test can
// see that the program asked before it touched anything.
class FakeSingleInstance : public SingleInstance {
public:
    explicit FakeSingleInstance(bool answer = true)
        : m_answer(answer) {}

    bool acquire() override {
        ++m_asked;
        return m_answer;
    }

    void setAnswer(bool answer) { m_answer = answer; }
    int timesAsked() const { return m_asked; }

private:
    bool m_answer;
    int m_asked = 0;
};

} // namespace zentalo
