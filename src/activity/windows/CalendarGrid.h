#pragma once

#include <QColor>
#include <QSet>
#include <QWidget>
#include <array>

namespace zentalo {

// The calendar panel: 37 day cells in seven columns from Sunday to
// Saturday, cell i in column i mod 7 and row i div 7. Each cell that holds a
// day shows its number in the colour of its column (red on a holiday), today
// on an orange ground, and under the number the marks of the day's record
// files: yellow for the window titles, blue beside it for the documents.
//
// Presses on a day are the owner's (the files of that day); a right press
// elsewhere asks for the panel's colour, and a left press elsewhere is left
// to the window, which moves.
class CalendarGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kCells = 37;
    static constexpr int kColumns = 7;
    static constexpr int kRows = (kCells + kColumns - 1) / kColumns;

    explicit CalendarGrid(QWidget* parent = nullptr);

    // The month shown: its 1st in the cell of weekday `firstWeekday` (0 =
    // Sunday), `days` days, the days in `redDays` red and `today` (0: none)
    // on the orange ground. The marks are cleared.
    void showMonth(int firstWeekday, int days, const QSet<int>& redDays, int today);
    void setMarks(const QSet<int>& jobDays, const QSet<int>& usedFileDays);
    void setJobMark(int day, bool shown);
    void setUsedFileMark(int day, bool shown);
    void setPanelColour(const QColor& colour);

    // What a cell shows: its day (0 for none) and the colour of its number.
    int dayIn(int cell) const { return m_days[std::size_t(cell)]; }
    QColor inkOf(int cell) const;
    int cellOf(int day) const;
    // The cell on the orange ground; -1 when none is.
    int todayCell() const { return m_today ? cellOf(m_today) : -1; }
    bool jobMark(int day) const { return m_jobDays.contains(day); }
    bool usedFileMark(int day) const { return m_usedDays.contains(day); }
    QColor panelColour() const { return m_panel; }
    // The cell bordered under the pointer; -1 when none is.
    int hoveredCell() const { return m_hovered; }
    QRect cellRect(int cell) const;
    // The cell at `pos`, in the panel's coordinates; -1 between the cells.
    int cellAt(const QPoint& pos) const;

    // The colours of the numbers and of today's ground.
    static const QColor kWhite;
    static const QColor kRed;
    static const QColor kBlue;
    static const QColor kToday;

signals:
    void dayPressed(int day, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void colourRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(int cell);

    std::array<int, kCells> m_days{};
    int m_firstCell = 0;
    int m_dayCount = 0;
    QSet<int> m_red;
    int m_today = 0;
    QSet<int> m_jobDays;
    QSet<int> m_usedDays;
    QColor m_panel;
    int m_hovered = -1;
};

} // namespace zentalo
