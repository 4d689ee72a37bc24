#include "RecordedList.h"

#include <algorithm>

namespace zentalo {

RecordedList::RecordedList(CoarseKey coarseKey)
    : m_coarseKey(coarseKey) {}

void RecordedList::setLast(const QString& last) {
    if (last == m_last)
        return;
    m_last = last;
    ++m_revision;
}

void RecordedList::add(const QString& item) {
    ++m_exact[item];
    ++m_coarse[m_coarseKey(item)];
}

void RecordedList::forget(const QString& item) {
    const auto drop = [](QHash<QString, int>& counts, const QString& key) {
        const auto it = counts.find(key);
        if (it != counts.end() && --it.value() == 0)
            counts.erase(it);
    };
    drop(m_exact, item);
    drop(m_coarse, m_coarseKey(item));
}

void RecordedList::append(const QString& item, const QString& last) {
    m_items << item;
    add(item);
    m_last = last;
    ++m_revision;
}

void RecordedList::assign(const QStringList& items, const QString& last) {
    m_items = items;
    m_exact.clear();
    m_coarse.clear();
    for (const QString& item : items)
        add(item);
    m_last = last;
    m_reshaped = ++m_revision;
}

void RecordedList::clear() {
    assign({}, {});
}

void RecordedList::removeRows(QList<int> rows) {
    if (rows.isEmpty())
        return;
    // From the last to the first, so that every row still names its item.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) {
        if (row < 0 || row >= m_items.size())
            continue;
        forget(m_items.at(row));
        m_items.removeAt(row);
    }
    m_reshaped = ++m_revision;
}

} // namespace zentalo
