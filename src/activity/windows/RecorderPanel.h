#pragma once

#include "RecorderRecords.h"

#include <QWidget>

class QLabel;

namespace zentalo {

// The information panel of a recorder window, in the resident window's
// colours. The current view tells when the run began, how many items it has
// and the last one recorded; the history view tells when a saved run began
// and ended, how long it ran and how many items it kept. A note on what the
// desktop keeps the recorder from seeing stands at its foot in both.
class RecorderPanel : public QWidget {
    Q_OBJECT

public:
    // The panel at `twipsRect` of `parent`. `countCaption` ("記録項目数：")
    // stands before the counts, `lastCaption` over the last item.
    RecorderPanel(const QRect& twipsRect, const QString& countCaption, const QString& lastCaption,
                  QWidget* parent);

    void showCurrent(double runStart, qsizetype count, const QString& last);
    // The counts of the current view, as items come in.
    void showCount(qsizetype count, const QString& last);
    void showHistory(const RecorderRecords::SavedRun& run);
    void showHistoryCount(qsizetype count);
    // An empty note shows nothing.
    void setNotice(const QString& text);
    void setColours(const QColor& text, const QColor& back);

    // The current view.
    QLabel* StartLabel = nullptr;
    QLabel* CountLabel = nullptr;
    QLabel* LastCaption = nullptr;
    QLabel* LastLabel = nullptr;
    // The history view.
    QLabel* HistoryStart = nullptr;
    QLabel* HistoryEnd = nullptr;
    QLabel* HistoryDuration = nullptr;
    QLabel* HistoryCountCaption = nullptr;
    QLabel* HistoryCount = nullptr;
    QLabel* NoticeLabel = nullptr;

private:
    void showView(bool current);

    QString m_countCaption;
};

} // namespace zentalo
