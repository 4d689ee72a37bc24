#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace zentalo {

namespace {

const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("キャンセル");

QMessageBox::Icon boxIcon(Dialogs::Icon icon) {
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct BoxButton {
    QMessageBox::StandardButton button;
    Dialogs::Answer answer;
    const char16_t* text;
};

constexpr BoxButton kBoxButtons[] = {
    {QMessageBox::Ok, Dialogs::Answer::Ok, u"OK"},
    {QMessageBox::Yes, Dialogs::Answer::Yes, u"はい(&Y)"},
    {QMessageBox::No, Dialogs::Answer::No, u"いいえ(&N)"},
    {QMessageBox::Retry, Dialogs::Answer::Retry, u"再試行(&R)"},
    {QMessageBox::Cancel, Dialogs::Answer::Cancel, u"キャンセル"},
};

QList<Dialogs::Answer> answersOf(Dialogs::Buttons buttons) {
    using A = Dialogs::Answer;
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return {A::Ok};
    case Dialogs::Buttons::OkCancel:
        return {A::Ok, A::Cancel};
    case Dialogs::Buttons::YesNo:
        return {A::Yes, A::No};
    case Dialogs::Buttons::YesNoCancel:
        return {A::Yes, A::No, A::Cancel};
    case Dialogs::Buttons::RetryCancel:
        return {A::Retry, A::Cancel};
    }
    return {A::Ok};
}

// Qt's translation names the rest of these dialogs; their two buttons say
// what every other box of the program says.
void nameButtons(QDialog& dialog) {
    const auto boxes = dialog.findChildren<QDialogButtonBox*>();
    for (QDialogButtonBox* box : boxes) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(kOk);
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
            cancel->setText(kCancel);
    }
}

// The folder dialog keeps Qt's name for its box ("ディレクトリ:"). Only that
// box's label leads somewhere: an access key in the other two labels would
// be shown as it is written, "(&I)" and all.
void nameFileDialog(QFileDialog& dialog, const QString& accept) {
    // Room for the Japanese column texts, which are wider than Qt's English
    // ones were; the columns take the width of what they list once it is in.
    const int line = dialog.fontMetrics().height();
    dialog.resize(dialog.sizeHint().expandedTo(QSize(60 * line, 36 * line)));
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QTreeView*>();
    if (model && list) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, list, [list] {
            for (int column = 1; column < list->model()->columnCount(); ++column)
                list->resizeColumnToContents(column);
        });
    }
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
    if (dialog.fileMode() != QFileDialog::Directory)
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名(&N):"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, kCancel);
}

// Whether a window of the program keeps above the others (the resident
// window, the saving window): a box under it could hide its buttons there.
bool programWindowOnTop() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

} // namespace

// Quiet unless asked: the system tests turn it on to read what a box said,
// since a message box's text cannot be read from outside the program on X11.
Q_LOGGING_CATEGORY(lcDialogs, "zentalo.dialogs", QtWarningMsg)

Dialogs::Answer QtDialogs::message(QWidget* parent, const Message& message) {
    qCInfo(lcDialogs).noquote() << "message" << message.title << message.text;
    QMessageBox box(parent);
    box.setWindowTitle(message.title.isEmpty() ? QStringLiteral("Windows ZENTALO") : message.title);
    box.setText(message.text);
    box.setIcon(boxIcon(message.icon));
    // Messages are plain texts; a "<" in a file name must not turn into markup.
    box.setTextFormat(Qt::PlainText);

    const QList<Answer> answers = answersOf(message.buttons);
    QHash<QAbstractButton*, Answer> answerOf;
    for (const BoxButton& b : kBoxButtons) {
        if (!answers.contains(b.answer))
            continue;
        QPushButton* button = box.addButton(b.button);
        button->setText(QString::fromUtf16(b.text));
        answerOf.insert(button, b.answer);
        if (b.answer == message.defaultAnswer)
            box.setDefaultButton(button);
    }
    if (!box.defaultButton())
        box.setDefaultButton(qobject_cast<QPushButton*>(box.buttons().constFirst()));

    if (message.foreground || programWindowOnTop()) {
        // The program usually sits in the background; a box that must be
        // seen stays above the other windows and asks for the focus. So does
        // every box while one of the program's windows keeps above the
        // others: shown later in the same layer, the box comes above it.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    box.exec();
    return answerOf.value(box.clickedButton(), Dialogs::refusal(message.buttons));
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& prompt,
                                        const QString& title, const QString& initial) {
    QInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title.isEmpty() ? QStringLiteral("Windows ZENTALO") : title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QColor> QtDialogs::colour(QWidget* parent) {
    QColorDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    dialog.setCurrentColor(m_lastColour);
    nameButtons(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return std::nullopt;
    m_lastColour = chosen;
    return chosen;
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileOpen& request) {
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    nameFileDialog(dialog, QStringLiteral("開く(&O)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::folder(QWidget* parent, const QString& title,
                                         const QString& start) {
    QFileDialog dialog(parent, title, start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    nameFileDialog(dialog, QStringLiteral("選択"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace zentalo
