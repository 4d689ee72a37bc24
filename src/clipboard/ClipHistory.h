#pragma once

#include "ClipCapture.h"
#include "ClipStore.h"

#include <QAbstractListModel>

// The clipboard history in memory: the entries in their slots, the order
// the list shows them in (top row first), and the last clipboard text the
// history knows of. A list model, so that the window's list shows it as it
// changes; every change of what a save writes says contentChanged().
namespace zentalo {

class ClipHistory : public QAbstractListModel {
    Q_OBJECT

public:
    // Beside Qt::DisplayRole (the list line) and Qt::ToolTipRole (none).
    enum Role {
        TextRole = Qt::UserRole + 1, // the entry's whole text
        StampRole,
        SourceRole,
        SlotRole,  // 0 to 100
        BytesRole, // the text's byte size (qsizetype)
    };

    explicit ClipHistory(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A row dragged out offers its entry's whole text as plain text.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    int rows() const { return int(m_rows.size()); }
    // The entry of a row (0 = top); the row must exist.
    const ClipEntry& entry(int row) const;
    int slot(int row) const { return m_rows.at(row).slot; }
    const QString& line(int row) const { return m_rows.at(row).line; }
    qsizetype bytes(int row) const { return m_rows.at(row).bytes; }
    // Every entry, top first: what a save writes.
    QList<ClipEntry> entries() const;

    // The options captures follow. A lower GetNum than rows held drops the
    // rows beyond it from the bottom; a new mark applies to later rows only.
    const clipcapture::Settings& settings() const { return m_settings; }
    void setSettings(const clipcapture::Settings& settings);

    // The last clipboard text known: a capture happens only for another text.
    const QString& lastClipText() const { return m_state.lastClipText; }
    void setLastClipText(const QString& text) { m_state.lastClipText = text; }

    // One look at the clipboard holding `clipText` with `title` in front at
    // `now`: a new text becomes row 0, and the bottom rows past GetNum go.
    clipcapture::Result capture(const QString& clipText, const QString& title,
                                const QDateTime& now);

    // The saved history (top first) in place of what is held; the top row's
    // text becomes the last clipboard text. Entries beyond 100 are ignored.
    void load(const QList<ClipEntry>& entries);

    // Row operations; a row outside the list does nothing.
    void moveToTop(int row);
    void moveUp(int row);
    void moveDown(int row);
    void remove(int row);
    // Every row gone; the last clipboard text stays.
    void clear();
    // Every row gone and the last clipboard text forgotten (the history
    // lets go of everything when it is released).
    void release();

Q_SIGNALS:
    // Rows, their order or their texts changed: what a save writes.
    void contentChanged();

private:
    struct Row {
        int slot = 0;
        QString line;
        qsizetype bytes = 0;
    };
    void insertRow(int row, Row value);
    void dropFromBottom(int count);
    void swapRows(int upper);

    clipcapture::Settings m_settings;
    // The slot table and the last clipboard text, as a capture looks at them.
    clipcapture::History m_state;
    QList<Row> m_rows;
};

} // namespace zentalo
