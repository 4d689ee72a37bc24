/*
 * A check-box list built on QListWidget. fill and append make rows that are unchecked and
 * user-checkable. tickedRows reports the checked rows in ascending order, and removeRows deletes
 * rows by index. A delegate widens every row to kExtentPx, so the horizontal scroll bar reaches
 * the end of long items.
 */
#include "CheckList.h"

#include "Fonts.h"

#include <QStyledItemDelegate>
#include <algorithm>

namespace zentalo {

namespace {

// Every row is as wide as the list scrolls; the rows are alike, so the list
// asks only one of them.
class WideRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height is the style's; the width is at least kExtentPx, and wider only if the style asks
    // for more.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize hint = QStyledItemDelegate::sizeHint(option, index);
        return {qMax(hint.width(), CheckList::kExtentPx), hint.height()};
    }
};

} // namespace

CheckList::CheckList(QWidget* parent)
    : QListWidget(parent) {
    setFont(fonts::gothic(9));
    setUniformItemSizes(true);
    setItemDelegate(new WideRows(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CheckList::fill(const QStringList& items) {
    // Updates are off while the list is rebuilt, so it repaints once at the end.
    setUpdatesEnabled(false);
    clear();
    for (const QString& item : items)
        append(item);
    setUpdatesEnabled(true);
}

void CheckList::append(const QString& item) {
    auto* row = new QListWidgetItem(item, this);
    // There is no ItemIsEditable flag: the text can be ticked and selected, not edited.
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
}

void CheckList::removeRows(const QList<int>& rows) {
    QList<int> descending = rows;
    // Deleting from the highest index down keeps the lower indices valid. In ascending order each
    // deletion would shift the later rows up and the wrong ones would go; a repeated index would
    // delete the row that slid into its place.
    std::sort(descending.begin(), descending.end(), std::greater<>());
    for (int row : std::as_const(descending))
        delete takeItem(row);
}

QList<int> CheckList::tickedRows() const {
    QList<int> rows;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

void CheckList::setColours(const QColor& back, const QColor& text) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, back);
    colours.setColor(QPalette::Text, text);
    setPalette(colours);
}

} // namespace zentalo
