#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QScrollBar;

namespace zentalo {

// What a recorder window shows of its recorder's settings beside the lists:
// the status words "Now Recording" and "Date Save", the option boxes and the
// reaction time. It only shows them and tells what the user changes.
class RecorderSettings : public QWidget {
    Q_OBJECT

public:
    // One option box, by the index of its option in the recorder.
    struct OptionBox {
        int index;
        QString label;
    };

    // At `twipsRect` of `parent`, with the boxes in the order given.
    RecorderSettings(const QRect& twipsRect, const QList<OptionBox>& options, QWidget* parent);

    // What the recorder says, shown without telling it back.
    void showOption(int box, bool on);
    void showInterval(int seconds);
    void showRecording(bool on);
    void showSaving(bool on);

    QLabel* RecordingWord = nullptr; // "Now Recording"
    QLabel* SaveWord = nullptr;      // "Date Save"
    QList<QCheckBox*> OptionBoxes;   // in the order given
    QList<QLabel*> OptionLabels;
    QScrollBar* HScroll1 = nullptr; // the reaction time, 1 to 60 seconds
    QLabel* IntervalLabel = nullptr;

signals:
    // A box ticked or cleared by the user: the option's index.
    void optionToggled(int index, bool on);
    void intervalChanged(int seconds);
};

} // namespace zentalo
