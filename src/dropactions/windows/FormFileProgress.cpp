/*
 * Shows a copy or move in progress and asks the same-name question. The constructor builds the
 * labels, bar and cancel button, and fills them once with empty progress so that the fixed size
 * fits real text. The caller then feeds setProgress, which rewrites the counts, the elided current
 * name and the bar. Cancel or Escape only emits cancelRequested and disables the button, leaving
 * the window open for the caller to close.
 */
#include "FormFileProgress.h"

#include "FormFileStocker.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentalo {

FormFileProgress::FormFileProgress(FileOpKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormFileProgress"));
    setWindowTitle(kind == FileOpKind::Copy ? QStringLiteral("コピー中...")
                                            : QStringLiteral("移動中..."));
    Current = new QLabel(this);
    Current->setObjectName(QStringLiteral("Current"));
    Current->setTextFormat(Qt::PlainText);
    // A fixed width lets setProgress elide the current name against a known width before the
    // layout has run.
    Current->setFixedWidth(360);
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    // A range of 0 to 1000 lets the bar move in tenths of a percent rather than whole percents.
    Bar->setRange(0, 1000);
    Bar->setValue(0);
    Bar->setTextVisible(false);
    Files = new QLabel(this);
    Files->setObjectName(QStringLiteral("Files"));
    Bytes = new QLabel(this);
    Bytes->setObjectName(QStringLiteral("Bytes"));
    CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &FormFileProgress::reject);

    auto* counts = new QHBoxLayout;
    counts->addWidget(Files);
    counts->addStretch();
    counts->addWidget(Bytes);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(Current);
    layout->addWidget(Bar);
    layout->addLayout(counts);
    layout->addLayout(bottom);
    // Filling the labels with zero counts first makes sizeHint include their text before the size
    // is fixed.
    setProgress({});
    setFixedSize(sizeHint());
}

void FormFileProgress::setProgress(const FileOpProgress& progress) {
    // The Japanese locale groups counts with commas, so 12345 shows as 12,345; sizes use
    // 1024-based units with two decimals.
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    Files->setText(
        QStringLiteral("ファイル: %1 / %2")
            .arg(locale.toString(progress.filesDone), locale.toString(progress.filesTotal)));
    Bytes->setText(QStringLiteral("%1 / %2").arg(
        locale.formattedDataSize(progress.bytesDone, 2, QLocale::DataSizeTraditionalFormat),
        locale.formattedDataSize(progress.bytesTotal, 2, QLocale::DataSizeTraditionalFormat)));
    Current->setText(
        Current->fontMetrics().elidedText(progress.currentName, Qt::ElideMiddle, Current->width()));
    Current->setToolTip(progress.currentName);
    // Bytes tell the time left better than files; a drop of empty files
    // has only files to go by.
    const qint64 total = progress.bytesTotal > 0 ? progress.bytesTotal : progress.filesTotal;
    const qint64 done = progress.bytesTotal > 0 ? progress.bytesDone : progress.filesDone;
    // Scaled to 0–1000: 512 of 2048 bytes gives 250, and a drop of empty files with 3 of 4 files
    // done gives 750. A zero total keeps the bar at 0.
    Bar->setValue(total > 0 ? int(done * 1000 / total) : 0);
}

void FormFileProgress::reject() {
    // QDialog::reject is not called, so the window stays open; disabling the button stops repeated
    // requests while the work winds down.
    CancelButton->setEnabled(false);
    emit cancelRequested();
}

QString FormFileProgress::sameNameText(const SameNameQuestion& question) {
    // The paths arrive in the file-system encoding and are decoded here for display.
    const QString existing = QFile::decodeName(question.existing);
    const QString source = QFile::decodeName(question.source);
    const QString what = question.folder ? QStringLiteral("フォルダ") : QStringLiteral("ファイル");
    QString text = QStringLiteral("同じ名前の%1があります。\n\n%2\n\n").arg(what, existing);
    text += question.folder
                ? QStringLiteral("中身を次のフォルダの中身と合わせますか？\n\n%1").arg(source)
                : QStringLiteral("次のファイルで上書きしますか？\n\n%1").arg(source);
    return text;
}

SameNameAnswer FormFileProgress::askSameName(QWidget* parent, const SameNameQuestion& question) {
    QMessageBox box(QMessageBox::Question, copyMoveTitle(), sameNameText(question),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("上書き"), QMessageBox::YesRole);
    QPushButton* replaceAll = box.addButton(QStringLiteral("すべて上書き"), QMessageBox::YesRole);
    QPushButton* skip = box.addButton(QStringLiteral("スキップ"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    // Nothing is overwritten by a stray Enter.
    box.setDefaultButton(skip);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == replace)
        return SameNameAnswer::Replace;
    if (box.clickedButton() == replaceAll)
        return SameNameAnswer::ReplaceAll;
    if (box.clickedButton() == skip)
        return SameNameAnswer::Skip;
    // The escape button, and any other end to the box without a recognised button, lands here.
    return SameNameAnswer::Cancel;
}

} // namespace zentalo
