/*
 * Sets up the comment-window tests: a clock at 09:00 on 25 June 2002, the session user, a check
 * that every scripted dialog was answered, and a reader for "Section/Key" values.
 */
#include "CommentWindowTest.h"

#include "CommentLook.h"
#include "FormCommentSave.h"

#include <QtTest>

namespace zentalo::test {

void CommentWindowTest::setUpCommentWindow() {
    setUpServices(QDateTime(QDate(2002, 6, 25), QTime(9, 0)), 5400);
    m_session.setUserName(QStringLiteral("alice"));
}

void CommentWindowTest::tearDownCommentWindow() {
    QVERIFY2(m_dialogs->allAnswered(), qPrintable(m_dialogs->pending()));
    tearDownServices();
}

// Splits at the first slash, so the key may itself hold slashes.
QString CommentWindowTest::get(const QString& where) const {
    return m_store->read(where.section(QLatin1Char('/'), 0, 0), where.section(QLatin1Char('/'), 1),
                         QStringLiteral("<absent>"));
}

std::unique_ptr<FormComment> CommentWindowTest::makeWindow() {
    return std::make_unique<FormComment>(*m_services, m_session, CommentLook{});
}

} // namespace zentalo::test
