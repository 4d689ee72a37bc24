#pragma once

#include <QList>
#include <QListWidget>
#include <QStringList>

namespace zentalo {

// A list of items with a check box before each, as the recorder windows show
// their lists: every row as wide as the list scrolls sideways, so that a long
// item can be read to its end.
class CheckList : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kExtentPx = 2000;

    explicit CheckList(QWidget* parent = nullptr);

    // Every row anew, none ticked.
    void fill(const QStringList& items);
    // One row more at the end; the rows there keep their ticks.
    void append(const QString& item);
    // Takes the rows out (any order, each once); the rows left keep their
    // ticks.
    void removeRows(const QList<int>& rows);
    QList<int> tickedRows() const;

    void setColours(const QColor& back, const QColor& text);
};

} // namespace zentalo
