#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace zentalo {

// Every question and message the program puts to the user goes through this
// service: the real one shows Qt dialogs, the test one answers from a script.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    struct Message {
        QString text;
        QString title = QStringLiteral("Windows ZENTALO");
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        // The preselected button; destructive questions preselect No.
        Answer defaultAnswer = Answer::Ok;
        // Bring the box to the front even when the program is in the background.
        bool foreground = false;
    };

    struct FileOpen {
        QString title;
        QString folder;
        QStringList filters; // "ログファイル (*.log)"
    };

    virtual ~Dialogs() = default;

    virtual Answer message(QWidget* parent, const Message& message) = 0;
    // Nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt,
                                         const QString& title, const QString& initial = {}) = 0;
    // Preselects the colour chosen last in any window; nullopt when cancelled.
    virtual std::optional<QColor> colour(QWidget* parent) = 0;
    virtual std::optional<QString> openFile(QWidget* parent, const FileOpen& request) = 0;
    virtual std::optional<QString> folder(QWidget* parent, const QString& title,
                                          const QString& start = {}) = 0;

    // The answer of a user who wants nothing to happen: what closing a box
    // without pressing a button means.
    static Answer refusal(Buttons buttons) {
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }

    // Shorthands for the common boxes.
    void inform(QWidget* parent, const QString& text, Icon icon = Icon::Information) {
        message(parent,
                {text, QStringLiteral("Windows ZENTALO"), icon, Buttons::Ok, Answer::Ok, false});
    }
    bool askYesNo(QWidget* parent, const QString& text, Answer preselected = Answer::No) {
        return message(parent, {text, QStringLiteral("Windows ZENTALO"), Icon::Question,
                                Buttons::YesNo, preselected, false}) == Answer::Yes;
    }
};

} // namespace zentalo
