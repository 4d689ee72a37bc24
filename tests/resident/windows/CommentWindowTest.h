#pragma once

#include "FormComment.h"
#include "StoreValues.h"
#include "WindowTest.h"

#include <memory>

namespace zentalo::test {

// The comment window on the shared window-test services, for the window and
// the save panel docked under it. The session's user is "alice". A test class
// calls setUpCommentWindow() in init() and tearDownCommentWindow() in cleanup().
class CommentWindowTest : public WindowTest {
protected:
    void setUpCommentWindow();
    void tearDownCommentWindow();

    void put(const StoreValues& values) { writeValues(*m_store, values); }
    // The stored value of "Section/Key"; "<absent>" when there is none.
    QString get(const QString& where) const;
    std::unique_ptr<FormComment> makeWindow();
};

} // namespace zentalo::test
