#pragma once

#include "Help.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace zentalo {

// The program's help: pages of its own shipped inside the program, shown in
// one help window at the topic number each window asks for, or at the
// contents page.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // The page of a topic number; an empty URL for a number with no page.
    static QUrl topicUrl(int topic);
    static QUrl contentsUrl();

    // Shows the one help window at a topic, or at the contents page.
    static HelpWindow* showTopic(int topic);
    // Closes the help window if one is open.
    static void closeOpen();
    static HelpWindow* showContents();

    QUrl currentPage() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    HelpWindow();
    static HelpWindow* open(const QUrl& page);

    QTextBrowser* m_browser = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
};

// Help shown in the help window: the real service.
class HelpWindowHelp : public Help {
public:
    void showTopic(int topic) override { HelpWindow::showTopic(topic); }
    void showContents() override { HelpWindow::showContents(); }
    void close() override { HelpWindow::closeOpen(); }
};

} // namespace zentalo
