// Opens one top-level window per argument, titled with it, and keeps them
// open until it is killed: the windows a system test wants recorded.

#include <QApplication>
#include <QWidget>
#include <list>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::list<QWidget> windows;
    int offset = 0;
    for (const QString& title : QApplication::arguments().mid(1)) {
        QWidget& window = windows.emplace_back();
        window.setWindowTitle(title);
        window.setGeometry(300 + offset, 200 + offset, 240, 120);
        window.show();
        offset += 30;
    }
    return QApplication::exec();
}
