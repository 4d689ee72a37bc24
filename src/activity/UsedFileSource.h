#pragma once

#include "RecentDocuments.h"
#include "Recorder.h"

namespace zentalo {

// The documents opened since the last look, for the used-file recorder:
// every entry of the desktop's recently-used list whose time of use lies
// between the last look and now. An entry the desktop renews because the
// document was opened again is recorded again, with its new time, unless
// the option says a document is recorded once.
//
// An item is the time of day of the use and the document's file name:
// "09:05:00   報告書.odt".
class UsedFileSource : public RecorderSource {
public:
    // "既に書き込まれているファイルは書き込まない"
    enum Option { RecordOnce = 0 };
    // A list longer than this takes no more items.
    static constexpr qsizetype kMostCompared = 2101;

    explicit UsedFileSource(RecentDocuments& documents);

    QList<Candidate> look(const QDateTime& now, const Options& options) override;
    void begin(const QDateTime& now) override;
    RecordedList::CoarseKey coarseKeyOfItem() const override { return &nameOfItem; }
    bool coarse(const Options& options) const override { return options[RecordOnce]; }
    bool full(qsizetype listSize) const override { return listSize > kMostCompared; }

    // "09:05:00   報告書.odt" for a use at 09:05:00 local time.
    static QString itemOf(const QDateTime& used, const QString& name);
    // The name part of an item as the record-once test compares it: 60
    // characters from the 12th on.
    static QString nameOfItem(const QString& item) { return item.mid(11, 60); }

    RecentDocuments::State state() const { return m_documents.state(); }
    QDateTime lookedAt() const { return m_reference; }

private:
    RecentDocuments& m_documents;
    // The previous look: what was used from then on is recorded.
    QDateTime m_reference;
};

} // namespace zentalo
