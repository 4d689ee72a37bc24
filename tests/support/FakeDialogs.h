#pragma once

#include "Dialogs.h"

#include <QList>
#include <QStringList>
#include <optional>
#include <variant>

namespace zentalo::test {

// The dialog service of the window tests. A test says, in order, which
// questions it expects and how the user answers them:
//
//     FakeDialogs dialogs;
//     dialogs.expectMessage("削除しますか", Dialogs::Answer::Yes);
//     dialogs.expectColour(QColor(Qt::red));
//     ... drive the window ...
//     QVERIFY2(dialogs.allAnswered(), qPrintable(dialogs.pending()));
//
// A question that was not expected, or that comes before its turn, fails
// the running test with the question's full text and gets the answer that
// changes nothing (No, Cancel, no text, no file). Expectations still left
// when the fake goes away fail the test too, unless it has failed already.
class FakeDialogs : public Dialogs {
public:
    FakeDialogs() = default;
    ~FakeDialogs() override;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;

    // An empty `textContains` matches any message (or prompt).
    void expectMessage(const QString& textContains, Answer answer);
    void expectInput(const QString& promptContains, std::optional<QString> answer);
    void expectColour(std::optional<QColor> answer);
    void expectOpenFile(std::optional<QString> answer);
    void expectFolder(std::optional<QString> answer);

    // Every message box asked for, expected or not, in order.
    QList<Message> messages() const { return m_messages; }
    // Every input prompt asked for, in order.
    QStringList prompts() const { return m_prompts; }
    // Descriptions of the questions that came unexpected or out of turn.
    QStringList unexpected() const { return m_unexpected; }

    bool allAnswered() const { return m_expected.isEmpty(); }
    // What is still expected, one line each, for a test's failure message.
    QString pending() const;

    Answer message(QWidget* parent, const Message& message) override;
    std::optional<QString> input(QWidget* parent, const QString& prompt, const QString& title,
                                 const QString& initial = {}) override;
    std::optional<QColor> colour(QWidget* parent) override;
    std::optional<QString> openFile(QWidget* parent, const FileOpen& request) override;
    std::optional<QString> folder(QWidget* parent, const QString& title,
                                  const QString& start = {}) override;

private:
    enum class Kind { Message, Input, Colour, OpenFile, Folder };
    struct Expectation {
        Kind kind;
        QString textContains;
        std::variant<Answer, std::optional<QString>, std::optional<QColor>> answer;
    };

    // The expectation that answers a question of `kind` with `text`, taken
    // off the queue; nothing (and the test failed) when it is not next.
    std::optional<Expectation> take(Kind kind, const QString& text);
    static QString describe(Kind kind, const QString& text);

    QList<Expectation> m_expected;
    QList<Message> m_messages;
    QStringList m_prompts;
    QStringList m_unexpected;
};

} // namespace zentalo::test
