#pragma once

#include <QHash>
#include <QStringList>

namespace zentalo {

// A recorder's list of one run: the items in the order they were first
// recorded, with the last one recorded. Next to the order it keeps every
// item, and every item's coarse key, in a hash, so that asking whether a
// candidate is there already costs the same for ten items as for two
// thousand.
class RecordedList {
public:
    // The coarse key of an item: what two items share when they count as
    // the same under a recorder's coarse test ("the first four
    // characters", "the document's name").
    using CoarseKey = QString (*)(const QString& item);

    explicit RecordedList(CoarseKey coarseKey);

    const QStringList& items() const { return m_items; }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QString& last() const { return m_last; }
    void setLast(const QString& last);

    bool contains(const QString& item) const { return m_exact.contains(item); }
    bool containsCoarse(const QString& key) const { return m_coarse.contains(key); }

    void append(const QString& item, const QString& last);
    // Replaces every item and the last one (loading, the auto-save).
    void assign(const QStringList& items, const QString& last);
    void clear();
    // Removes the items at `rows` (any order, each once).
    void removeRows(QList<int> rows);
    // Removes every item `doomed` is true for; the number removed.
    template <typename Predicate> qsizetype removeIf(Predicate doomed) {
        QList<int> rows;
        for (int row = 0; row < m_items.size(); ++row) {
            if (doomed(m_items.at(row)))
                rows << row;
        }
        removeRows(rows);
        return rows.size();
    }

    // Counts every change; a saved copy is up to date while the revision it
    // was taken at is the current one.
    quint64 revision() const { return m_revision; }
    // The revision of the last change that did more than append items (a
    // removal, a replacement): a view that showed the list at this revision
    // or later brings itself up to date by adding the items past its own.
    quint64 reshapedRevision() const { return m_reshaped; }

private:
    void add(const QString& item);
    void forget(const QString& item);

    CoarseKey m_coarseKey;
    QStringList m_items;
    QString m_last;
    // Each item and each coarse key with the number of items that have it.
    QHash<QString, int> m_exact;
    QHash<QString, int> m_coarse;
    quint64 m_revision = 0;
    quint64 m_reshaped = 0;
};

} // namespace zentalo
