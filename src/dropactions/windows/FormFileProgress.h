#pragma once

#include "FileOperations.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zentalo {

// The progress of a copy or move: files and bytes so far, the file being
// copied and a cancel button. The action shows it only when the work lasts
// longer than half a second, so a small drop goes by without a flicker.
class FormFileProgress : public QDialog {
    Q_OBJECT

public:
    explicit FormFileProgress(FileOpKind kind, QWidget* parent = nullptr);

    void setProgress(const FileOpProgress& progress);

    // The same-name question, asked over this window (or the desktop when it
    // is not shown yet): 上書き, すべて上書き, スキップ or キャンセル. Closing the
    // box counts as キャンセル.
    static SameNameAnswer askSameName(QWidget* parent, const SameNameQuestion& question);
    // The question's text, for the box and its tests.
    static QString sameNameText(const SameNameQuestion& question);

    QLabel* Files = nullptr;
    QLabel* Bytes = nullptr;
    QLabel* Current = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    void cancelRequested();

protected:
    // Closing the window is the same as the cancel button: the work stops
    // and the action reports what was done.
    void reject() override;
};

} // namespace zentalo
