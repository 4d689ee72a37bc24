/*
 * A month panel that maps days onto a fixed 37-cell grid and paints them. showMonth fills the
 * day-per-cell table and clears the marks; setMarks and the single-day setters change the two mark
 * sets. Each setter ends in update, so paintEvent redraws from that state. Cell rectangles are
 * worked out from the current widget size at each call, so hit testing and painting use the same
 * cells. Presses on a day raise dayPressed, a right press elsewhere raises colourRequested, and
 * everything else is ignored so that the parent window receives it.
 */
#include "CalendarGrid.h"

#include "Fonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace zentalo {

const QColor CalendarGrid::kWhite{0xff, 0xff, 0xff};
const QColor CalendarGrid::kRed{0xff, 0x00, 0x00};
const QColor CalendarGrid::kBlue{0x00, 0x00, 0xff};
// 33023, &H000080FF&
const QColor CalendarGrid::kToday{0xff, 0x80, 0x00};

namespace {

// The fills of the two day marks, each drawn with a dark outline.
const QColor kJobMark(0xff, 0xff, 0x00);
const QColor kUsedFileMark(0x00, 0x60, 0xff);

} // namespace

CalendarGrid::CalendarGrid(QWidget* parent)
    : QWidget(parent) {
    // Mouse tracking gives move events with no button held, which the hover border needs.
    setMouseTracking(true);
    // paintEvent fills the whole rect first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CalendarGrid::showMonth(int firstWeekday, int days, const QSet<int>& redDays, int today) {
    // Zero means no day: the cells before the 1st and after the last day stay zero.
    m_days.fill(0);
    m_firstCell = firstWeekday;
    m_dayCount = days;
    // Day after day until the next would be the 1st of the following month;
    // a 31-day month that starts on a Saturday ends in the last cell.
    for (int day = 1; day <= days && firstWeekday + day - 1 < kCells; ++day)
        m_days[std::size_t(firstWeekday + day - 1)] = day;
    m_red = redDays;
    m_today = today;
    m_jobDays.clear();
    m_usedDays.clear();
    // The pointer may now rest on a cell that has no day.
    if (m_hovered >= 0 && !dayIn(m_hovered))
        m_hovered = -1;
    update();
}

void CalendarGrid::setMarks(const QSet<int>& jobDays, const QSet<int>& usedFileDays) {
    m_jobDays = jobDays;
    m_usedDays = usedFileDays;
    update();
}

void CalendarGrid::setJobMark(int day, bool shown) {
    if (shown)
        m_jobDays.insert(day);
    else
        m_jobDays.remove(day);
    update();
}

void CalendarGrid::setUsedFileMark(int day, bool shown) {
    if (shown)
        m_usedDays.insert(day);
    else
        m_usedDays.remove(day);
    update();
}

void CalendarGrid::setPanelColour(const QColor& colour) {
    m_panel = colour;
    update();
}

QColor CalendarGrid::inkOf(int cell) const {
    const int day = dayIn(cell);
    // A holiday is red in any column. Otherwise the Sunday column is red, the Saturday column blue
    // and the rest white; a cell without a day gets its column colour.
    if (day && m_red.contains(day))
        return kRed;
    switch (cell % kColumns) {
    case 0:
        return kRed;
    case kColumns - 1:
        return kBlue;
    default:
        return kWhite;
    }
}

int CalendarGrid::cellOf(int day) const {
    // A day outside the month gives -1, and so does a day whose cell would fall past cell 36,
    // which the loop in showMonth also leaves out.
    if (day < 1 || day > m_dayCount)
        return -1;
    const int cell = m_firstCell + day - 1;
    return cell < kCells ? cell : -1;
}

QRect CalendarGrid::cellRect(int cell) const {
    // The columns share the width as evenly as whole pixels allow.
    const int column = cell % kColumns;
    const int row = cell / kColumns;
    // Example: at a width of 200, column 0 runs from 0 to 28 and column 1 from 28 to 57. Each
    // pixel belongs to exactly one column, and the last column ends at the width.
    const int left = width() * column / kColumns;
    const int right = width() * (column + 1) / kColumns;
    const int top = height() * row / kRows;
    const int bottom = height() * (row + 1) / kRows;
    return QRect(left, top, right - left, bottom - top);
}

int CalendarGrid::cellAt(const QPoint& pos) const {
    // The cells tile the widget, but cells 37 onward don't exist: a point in the last row past
    // column 1 finds no cell and gives -1.
    if (!rect().contains(pos))
        return -1;
    for (int cell = 0; cell < kCells; ++cell) {
        if (cellRect(cell).contains(pos))
            return cell;
    }
    return -1;
}

void CalendarGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_panel);
    const int todayCell = this->todayCell();
    QFont numberFont = fonts::gothic(10, true);
    // Numbers take 9/20 of a cell's height, clamped to 8–15 px: a 30 px cell gives 13 px.
    numberFont.setPixelSize(qMax(8, qMin(cellRect(0).height() * 9 / 20, 15)));
    p.setFont(numberFont);
    // A border and outlines that show on a light panel as on a dark one.
    const QColor edge = m_panel.lightness() > 150 ? QColor(0x10, 0x10, 0x10) : kWhite;
    for (int cell = 0; cell < kCells; ++cell) {
        const int day = m_days[std::size_t(cell)];
        if (!day)
            continue;
        const QRect r = cellRect(cell);
        // Today's ground is inset by one pixel, so the hover border drawn on the cell's edge stays
        // visible.
        if (cell == todayCell)
            p.fillRect(r.adjusted(1, 1, -1, -1), kToday);
        // The number takes the top three fifths of the cell; the marks are centred in the lower
        // two fifths.
        const QRect numberBox(r.left(), r.top() + 1, r.width(), r.height() * 3 / 5);
        p.setPen(inkOf(cell));
        p.drawText(numberBox, Qt::AlignCenter, QString::number(day));

        // The marks side by side under the number, the yellow one first.
        const int markWidth = qMax(4, r.width() / 3 - 1);
        const int markHeight = qMax(3, r.height() / 6);
        const int markTop = r.top() + r.height() * 3 / 5 + (r.height() * 2 / 5 - markHeight) / 2;
        // The yellow mark ends just before the centre and the blue one starts just after it, one
        // pixel gap between them. Each keeps its own slot, so a blue mark stays in place when
        // there is no yellow one.
        const int markLeft = r.center().x() - markWidth;
        const auto mark = [&](int left, const QColor& colour) {
            const QRect box(left, markTop, markWidth, markHeight);
            p.fillRect(box, colour);
            p.setPen(QColor(0x20, 0x20, 0x20));
            p.drawRect(box.adjusted(0, 0, -1, -1));
        };
        if (m_jobDays.contains(day))
            mark(markLeft, kJobMark);
        if (m_usedDays.contains(day))
            mark(markLeft + markWidth + 1, kUsedFileMark);
        if (cell == m_hovered) {
            p.setPen(edge);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}

void CalendarGrid::mousePressEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    // A press between cells, or on a cell with no day, counts as a press on the bare panel.
    const int day = cell >= 0 ? dayIn(cell) : 0;
    if (day && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        event->accept();
        emit dayPressed(day, event->button(), event->modifiers());
        return;
    }
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit colourRequested();
        return;
    }
    // The panel without a day: the window moves.
    event->ignore();
}

void CalendarGrid::mouseMoveEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    // Only cells that hold a day get the hover border.
    setHovered(cell >= 0 && dayIn(cell) ? cell : -1);
    // A drag that began on the panel goes on moving the window.
    event->ignore();
}

void CalendarGrid::leaveEvent(QEvent* event) {
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void CalendarGrid::setHovered(int cell) {
    // Move events come with every motion of the pointer, so the panel repaints only when the
    // hovered cell changes.
    if (cell == m_hovered)
        return;
    m_hovered = cell;
    update();
}

} // namespace zentalo
