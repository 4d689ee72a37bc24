#include "RecorderPanel.h"

#include "Fonts.h"
#include "Formats.h"
#include "Twips.h"

#include <QFontMetrics>
#include <QLabel>

namespace zentalo {

namespace {

constexpr int kPad = 90;
constexpr int kLine = 300;

const QString kStartCaption = QStringLiteral("起動日時：");
const QString kEndCaption = QStringLiteral("終了日時：");
const QString kDurationCaption = QStringLiteral("稼動時間：");

// A run's start or end; 0 where the slot never held a run.
QString stampOrNoData(double date) {
    return date == 0 ? QStringLiteral("No Data") : FormatStamp(date);
}

} // namespace

RecorderPanel::RecorderPanel(const QRect& twipsRect, const QString& countCaption,
                             const QString& lastCaption, QWidget* parent)
    : QWidget(parent)
    , m_countCaption(countCaption) {
    setGeometry(twips::rect(twipsRect));
    setAutoFillBackground(true);
    const QFont font = fonts::gothic(9);
    const QFontMetrics metrics(font);
    // Rows in twips inside the panel, as wide as the panel leaves them.
    const auto line = [&](int row, int lines = 1, int indentPx = 0) {
        auto* label = new QLabel(this);
        const QRect rect = twips::rect(kPad, kPad + row * kLine, 0, kLine * lines);
        label->setGeometry(rect.x() + indentPx, rect.y(), width() - 2 * rect.x() - indentPx,
                           rect.height());
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | (lines > 1 ? Qt::AlignTop : Qt::AlignVCenter));
        label->setWordWrap(lines > 1);
        return label;
    };
    StartLabel = line(0);
    CountLabel = line(1);
    LastCaption = line(2);
    LastCaption->setText(lastCaption);
    // The last item in two lines at most: what does not fit is cut off
    // whole, not halfway through a line (the list shows the whole item).
    LastLabel = line(3, 2, twips::toPx(150));
    LastLabel->setFixedHeight(2 * metrics.lineSpacing());
    HistoryStart = line(0);
    HistoryEnd = line(1);
    HistoryDuration = line(2);
    HistoryCountCaption = line(3);
    HistoryCountCaption->setText(countCaption);
    HistoryCount = line(3, 1, metrics.horizontalAdvance(countCaption) + 4);
    // At the foot of the panel, below both views.
    NoticeLabel = line(0, 3);
    NoticeLabel->move(NoticeLabel->x(), height() - twips::toPx(kPad) - NoticeLabel->height());
    NoticeLabel->hide();
}

void RecorderPanel::showView(bool current) {
    for (QLabel* label : {StartLabel, CountLabel, LastCaption, LastLabel})
        label->setVisible(current);
    for (QLabel* label :
         {HistoryStart, HistoryEnd, HistoryDuration, HistoryCountCaption, HistoryCount})
        label->setVisible(!current);
}

void RecorderPanel::showCurrent(double runStart, qsizetype count, const QString& last) {
    StartLabel->setText(kStartCaption + stampOrNoData(runStart));
    showCount(count, last);
    showView(true);
}

void RecorderPanel::showCount(qsizetype count, const QString& last) {
    CountLabel->setText(m_countCaption + QString::number(count));
    LastLabel->setText(last);
}

void RecorderPanel::showHistory(const RecorderRecords::SavedRun& run) {
    HistoryStart->setText(kStartCaption + stampOrNoData(run.start));
    HistoryEnd->setText(kEndCaption + stampOrNoData(run.end));
    // As stored, even where one of the two is missing.
    HistoryDuration->setText(kDurationCaption + FormatDuration(run.end - run.start));
    showHistoryCount(run.items.size());
    showView(false);
}

void RecorderPanel::showHistoryCount(qsizetype count) {
    HistoryCount->setText(QString::number(count));
}

void RecorderPanel::setNotice(const QString& text) {
    if (NoticeLabel->text() == text)
        return;
    NoticeLabel->setText(text);
    NoticeLabel->setVisible(!text.isEmpty());
}

void RecorderPanel::setColours(const QColor& text, const QColor& back) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, text);
    setPalette(colours);
}

} // namespace zentalo
