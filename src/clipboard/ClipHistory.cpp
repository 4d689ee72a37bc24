/*
 * Holds the clipboard history as a list model. m_rows keeps the display order, and each Row names
 * a slot of m_state.slotTable, where the entry lives, along with its cached list line and byte
 * size. capture hands the decision to clipcapture::capture and then applies the result: the entry
 * goes into its slot, a row is inserted at the top and the oldest rows are dropped. Each change is
 * wrapped in the model's begin/end calls and refreshes m_state.rows. Freeing a row also empties
 * its slot, because capture treats an empty text as a free slot.
 */
#include "ClipHistory.h"

#include <QMimeData>
#include <algorithm>

namespace zentalo {

ClipHistory::ClipHistory(QObject* parent)
    : QAbstractListModel(parent) {
    // The table has all kSlotCount slots from the start, so a slot that capture returns can be
    // assigned directly.
    m_state.slotTable.resize(clipcapture::kSlotCount);
}

int ClipHistory::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows();
}

QVariant ClipHistory::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has already confirmed that the row is in range. The list line and byte size are
    // cached in the row, while the text, stamp and source are read from the slot.
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.line;
    case TextRole:
        return m_state.slotTable.at(row.slot).text;
    case StampRole:
        return m_state.slotTable.at(row.slot).stamp;
    case SourceRole:
        return m_state.slotTable.at(row.slot).source;
    case SlotRole:
        return row.slot;
    case BytesRole:
        return row.bytes;
    default:
        return {};
    }
}

Qt::ItemFlags ClipHistory::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) |
           (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList ClipHistory::mimeTypes() const {
    return {QStringLiteral("text/plain")};
}

// Only the first index is used, so a drag of several rows offers just the first row's text.
QMimeData* ClipHistory::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto* data = new QMimeData;
    data->setText(entry(indexes.first().row()).text);
    return data;
}

const ClipEntry& ClipHistory::entry(int row) const {
    return m_state.slotTable.at(m_rows.at(row).slot);
}

QList<ClipEntry> ClipHistory::entries() const {
    QList<ClipEntry> list;
    list.reserve(m_rows.size());
    for (const Row& row : m_rows)
        list << m_state.slotTable.at(row.slot);
    return list;
}

void ClipHistory::setSettings(const clipcapture::Settings& settings) {
    m_settings = settings;
    // The value is clamped again here, since the settings may have been built without
    // Settings::read.
    m_settings.getNum =
        std::clamp(m_settings.getNum, clipcapture::kGetNumMin, clipcapture::kGetNumMax);
    m_state.rows = rows();
    if (rows() > m_settings.getNum) {
        dropFromBottom(rows() - m_settings.getNum);
        Q_EMIT contentChanged();
    }
}

clipcapture::Result ClipHistory::capture(const QString& clipText, const QString& title,
                                         const QDateTime& now) {
    // This must be current, because the capture computes dropFromBottom as rows + 1 - GetNum. For
    // example, with 15 rows held and GetNum 15 the result is 1, which leaves 15 rows.
    m_state.rows = rows();
    clipcapture::Result result = clipcapture::capture(clipText, title, now, m_settings, m_state);
    if (!result.record)
        return result;
    // Without this, the same clipboard text would be captured again at the next look.
    m_state.lastClipText = result.entry.text;
    m_state.slotTable[result.slot] = result.entry;
    // The row is inserted before the drop, so the rows dropped are the oldest ones at the bottom
    // and never the new one.
    insertRow(0, {result.slot, result.line, result.bytes});
    dropFromBottom(result.dropFromBottom);
    Q_EMIT contentChanged();
    return result;
}

void ClipHistory::load(const QList<ClipEntry>& entries) {
    beginResetModel();
    m_rows.clear();
    m_state.slotTable.fill(ClipEntry{}, clipcapture::kSlotCount);
    // At most kSlotCount - 1 (100) entries are loaded, which keeps at least one slot free for the
    // next capture. Row i goes into slot i, and GetNum is not applied here.
    const qsizetype count = std::min<qsizetype>(entries.size(), clipcapture::kSlotCount - 1);
    for (qsizetype i = 0; i < count; ++i) {
        const ClipEntry& entry = entries.at(i);
        const int slot = int(i);
        m_state.slotTable[slot] = entry;
        // A loaded row gets the marks of an ordinary text, whatever its size.
        m_rows.append(
            {slot,
             clipcapture::listLine(entry.text, m_settings.newLineMark, clipcapture::kMarksInLine),
             clipcapture::byteSize(entry.text)});
    }
    m_state.rows = rows();
    // An empty saved list leaves the last clipboard text as it was.
    if (!m_rows.isEmpty())
        m_state.lastClipText = entry(0).text;
    endResetModel();
}

void ClipHistory::moveToTop(int row) {
    if (row <= 0 || row >= rows())
        return;
    // Rejecting row 0 avoids a move onto its own place, which beginMoveRows does not accept.
    beginMoveRows({}, row, row, {}, 0);
    m_rows.move(row, 0);
    endMoveRows();
    Q_EMIT contentChanged();
}

void ClipHistory::moveUp(int row) {
    if (row <= 0 || row >= rows())
        return;
    swapRows(row - 1);
}

void ClipHistory::moveDown(int row) {
    if (row < 0 || row + 1 >= rows())
        return;
    swapRows(row);
}

void ClipHistory::swapRows(int upper) {
    // Qt's move takes the row before which the moved row lands.
    beginMoveRows({}, upper + 1, upper + 1, {}, upper);
    m_rows.swapItemsAt(upper, upper + 1);
    endMoveRows();
    Q_EMIT contentChanged();
}

void ClipHistory::remove(int row) {
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows({}, row, row);
    // Emptying the slot frees it for a later capture.
    m_state.slotTable[m_rows.at(row).slot] = ClipEntry{};
    m_rows.removeAt(row);
    endRemoveRows();
    m_state.rows = rows();
    Q_EMIT contentChanged();
}

void ClipHistory::clear() {
    const bool had = !m_rows.isEmpty();
    beginResetModel();
    m_rows.clear();
    m_state.slotTable.fill(ClipEntry{}, clipcapture::kSlotCount);
    m_state.rows = 0;
    endResetModel();
    // Clearing an already empty history emits no signal.
    if (had)
        Q_EMIT contentChanged();
}

void ClipHistory::release() {
    clear();
    // Once the last text is forgotten, the text now on the clipboard can be captured again.
    m_state.lastClipText.clear();
}

void ClipHistory::insertRow(int row, Row value) {
    beginInsertRows({}, row, row);
    m_rows.insert(row, std::move(value));
    endInsertRows();
    m_state.rows = rows();
}

void ClipHistory::dropFromBottom(int count) {
    // A count of zero or less does nothing, and a count above rows() removes every row. For
    // example, with 17 rows and a count of 2, rows 15 and 16 go as one range, and each freed slot
    // is emptied.
    count = std::min(count, rows());
    if (count <= 0)
        return;
    beginRemoveRows({}, rows() - count, rows() - 1);
    for (int i = 0; i < count; ++i) {
        m_state.slotTable[m_rows.last().slot] = ClipEntry{};
        m_rows.removeLast();
    }
    endRemoveRows();
    m_state.rows = rows();
}

} // namespace zentalo
