/*
 * Implements the single help window and the static calls that reach it. A topic number becomes a
 * page among the resources built into the program, and the contents page is used when that topic
 * has no page. Every request goes through open(), which reuses the window held by a guarded
 * pointer or else builds and centres a new one. The window deletes itself when closed, and that
 * resets the pointer. The browser's history enables the back and forward buttons.
 */
#include "HelpWindow.h"

#include "Artwork.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

// Resources of a static library are registered by name, outside any namespace.
static void initHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace zentalo {

namespace {

// The one help window, while it is open.
QPointer<HelpWindow>& openWindow() {
    // QPointer turns null once the window is deleted on close, which is how open() knows to build
    // a fresh one.
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

QUrl HelpWindow::contentsUrl() {
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

QUrl HelpWindow::topicUrl(int topic) {
    // The resources must be registered before QFile::exists looks at the path.
    initHelpResources();
    // Topic 12, for example, gives ":/help/topic12.html", which is returned as
    // "qrc:/help/topic12.html".
    const QString path = QStringLiteral(":/help/topic%1.html").arg(topic);
    if (!QFile::exists(path))
        return {};
    return QUrl(QStringLiteral("qrc") + path);
}

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Windows ZENTALO ヘルプ"));
    setWindowIcon(Artwork::appIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* contents = new QPushButton(QStringLiteral("目次"), this);
    m_back = new QPushButton(QStringLiteral("戻る"), this);
    m_forward = new QPushButton(QStringLiteral("進む"), this);
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    // One style sheet for every page, instead of a copy in each of them.
    QFile css(QStringLiteral(":/help/help.css"));
    if (css.open(QIODevice::ReadOnly))
        m_browser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(contents, &QPushButton::clicked, this, [this] { m_browser->setSource(contentsUrl()); });
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    // Both buttons start disabled until the browser reports history to move through.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    resize(560, 520);
}

QUrl HelpWindow::currentPage() const {
    return m_browser->source();
}

HelpWindow* HelpWindow::open(const QUrl& page) {
    initHelpResources();
    QPointer<HelpWindow>& window = openWindow();
    const bool fresh = !window;
    if (fresh)
        window = new HelpWindow;
    window->m_browser->setSource(page);
    // Only a new window is centred, so a reused one stays where the user left it.
    if (fresh) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow* HelpWindow::showTopic(int topic) {
    const QUrl page = topicUrl(topic);
    // A topic with no page opens the contents page.
    return open(page.isEmpty() ? contentsUrl() : page);
}

HelpWindow* HelpWindow::showContents() {
    return open(contentsUrl());
}

void HelpWindow::closeOpen() {
    // Closing deletes the window, which leaves the pointer null for the next request.
    if (QPointer<HelpWindow>& window = openWindow())
        window->close();
}

} // namespace zentalo
