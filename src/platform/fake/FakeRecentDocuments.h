#pragma once

#include "RecentDocuments.h"

#include <utility>

namespace zentalo {

// A recently-used list the test fills.
class FakeRecentDocuments : public RecentDocuments {
public:
    QList<Document> documents() override {
        return m_state == State::Read ? m_documents : QList<Document>();
    }
    State state() const override { return m_state; }

    void setDocuments(QList<Document> documents) {
        m_documents = std::move(documents);
        m_state = State::Read;
    }
    void setState(State state) { m_state = state; }

private:
    State m_state = State::Missing;
    QList<Document> m_documents;
};

} // namespace zentalo
