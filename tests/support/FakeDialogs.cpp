/*
 * Scripted dialogs: each expect call appends to the m_expected queue, and each dialog override
 * passes its kind and text to take(). take() pops the front expectation only when its kind matches
 * and the question's text contains its fragment. Otherwise take() records the question in
 * m_unexpected, fails the running test (or warns outside one), and the override returns the answer
 * that changes nothing. Messages and prompts are recorded before matching, so they are kept
 * whether or not they were expected.
 */
#include "FakeDialogs.h"

#include <QTest>

namespace zentalo::test {

namespace {

QString kindName(int kind) {
    // Indexed by Kind's value, so this order must stay that of Message, Input, Colour, OpenFile,
    // Folder.
    static const char* const names[] = {"message", "input", "colour dialog", "file-open dialog",
                                        "folder dialog"};
    return QString::fromLatin1(names[kind]);
}

} // namespace

FakeDialogs::~FakeDialogs() {
    if (m_expected.isEmpty())
        return;
    // Only worth a second failure when nothing has failed yet: an earlier
    // failure usually left the rest of the script unplayed.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed()) {
        const QByteArray text = ("questions expected but never asked:\n" + pending()).toUtf8();
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    }
}

void FakeDialogs::expectMessage(const QString& textContains, Answer answer) {
    m_expected.append({Kind::Message, textContains, answer});
}

void FakeDialogs::expectInput(const QString& promptContains, std::optional<QString> answer) {
    m_expected.append({Kind::Input, promptContains, std::move(answer)});
}

void FakeDialogs::expectColour(std::optional<QColor> answer) {
    m_expected.append({Kind::Colour, {}, answer});
}

void FakeDialogs::expectOpenFile(std::optional<QString> answer) {
    m_expected.append({Kind::OpenFile, {}, std::move(answer)});
}

void FakeDialogs::expectFolder(std::optional<QString> answer) {
    m_expected.append({Kind::Folder, {}, std::move(answer)});
}

QString FakeDialogs::describe(Kind kind, const QString& text) {
    QString d = kindName(int(kind));
    if (!text.isEmpty())
        d += QStringLiteral(" \"%1\"").arg(text);
    return d;
}

QString FakeDialogs::pending() const {
    QStringList lines;
    for (const Expectation& e : m_expected) {
        // An expectation without text is described by its kind alone, as "message"; one with text
        // reads, say, input "containing コメント".
        lines << describe(e.kind, e.textContains.isEmpty()
                                      ? QString()
                                      : QStringLiteral("containing ") + e.textContains);
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<FakeDialogs::Expectation> FakeDialogs::take(Kind kind, const QString& text) {
    if (!m_expected.isEmpty()) {
        const Expectation& next = m_expected.constFirst();
        // contains() with an empty fragment is true, so an empty textContains matches any text.
        if (next.kind == kind && text.contains(next.textContains))
            return m_expected.takeFirst();
    }
    QString why = QStringLiteral("unexpected %1").arg(describe(kind, text));
    why += m_expected.isEmpty() ? QStringLiteral("\n(nothing more was expected)")
                                : QStringLiteral("\n(expected next: %1)")
                                      .arg(pending().section(QLatin1Char('\n'), 0, 0));
    m_unexpected << why;
    const QByteArray utf8 = why.toUtf8();
    if (QTest::currentTestFunction())
        QTest::qFail(utf8.constData(), __FILE__, __LINE__);
    else
        qWarning("FakeDialogs: %s", utf8.constData());
    return std::nullopt;
}

Dialogs::Answer FakeDialogs::message(QWidget*, const Message& message) {
    m_messages.append(message);
    const auto e = take(Kind::Message, message.text);
    // Every Message expectation holds an Answer, so std::get finds that alternative; unanswered,
    // the refusal is derived from the message's buttons.
    return e ? std::get<Answer>(e->answer) : Dialogs::refusal(message.buttons);
}

std::optional<QString> FakeDialogs::input(QWidget*, const QString& prompt, const QString&,
                                          const QString&) {
    m_prompts.append(prompt);
    const auto e = take(Kind::Input, prompt);
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

std::optional<QColor> FakeDialogs::colour(QWidget*) {
    const auto e = take(Kind::Colour, {});
    return e ? std::get<std::optional<QColor>>(e->answer) : std::nullopt;
}

std::optional<QString> FakeDialogs::openFile(QWidget*, const FileOpen& request) {
    // The open-file question is matched against the request's title.
    const auto e = take(Kind::OpenFile, request.title);
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

std::optional<QString> FakeDialogs::folder(QWidget*, const QString& title, const QString&) {
    const auto e = take(Kind::Folder, title);
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

} // namespace zentalo::test
