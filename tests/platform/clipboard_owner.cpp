// Another program on the clipboard tests' X server: offers what its
// arguments say, writes "ready" once it owns the clipboard, and ends
// normally (destroying its application, as the program does) when its
// standard input closes.
//
//   clipboard_owner text TEXT [HINT]  text/plain, and the password
//                                     managers' hint of the value HINT
//   clipboard_owner image             image/png only
//   clipboard_owner service TEXT      TEXT through QtClipboard::setText

#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;

    zentalo::QtClipboard service;
    if (args[0] == QLatin1String("service") && args.size() == 2) {
        service.setText(args[1]);
    } else {
        auto* data = new QMimeData;
        if (args[0] == QLatin1String("text") && args.size() >= 2) {
            data->setText(args[1]);
            if (args.size() == 3)
                data->setData(QStringLiteral("x-kde-passwordManagerHint"), args[2].toUtf8());
        } else if (args[0] == QLatin1String("image")) {
            // Only the signature: nobody decodes it.
            data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
        } else {
            delete data;
            return 2;
        }
        QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    }
    if (!QGuiApplication::clipboard()->ownsClipboard())
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
