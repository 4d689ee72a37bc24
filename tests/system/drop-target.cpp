// A window titled "drop target" that takes file lists (text/uri-list) on its
// left half only; the right half is a child widget that takes no drops. For
// each drop it writes to stdout what arrived, exactly as Qt handed it over:
//
//   drop bytes=<length> lines=<count> action=<copy|move|link> sha256=<hex>
//   first <first line>
//   last <last line>
//
// Lines end with CR LF in the data; the first and last are shown without it.
// With --quit-after-drop it exits after the first drop.

#include <QApplication>
#include <QCryptographicHash>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QWidget>
#include <cstdio>

namespace {

constexpr auto uriList = "text/uri-list";

class DropTarget : public QWidget {
public:
    explicit DropTarget(bool quitAfterDrop)
        : quitAfterDrop_(quitAfterDrop) {
        setWindowTitle(QStringLiteral("drop target"));
        setAcceptDrops(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(new QLabel(QStringLiteral("drop files here")), 1);
        // A drop over a child that takes none would reach this window in
        // the end, so the window itself turns down positions over it.
        noDrops_ = new QLabel(QStringLiteral("no drops here"));
        noDrops_->setAutoFillBackground(true);
        layout->addWidget(noDrops_, 1);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { judge(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { judge(event); }

    void dropEvent(QDropEvent* event) override {
        if (!takes(event)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        const QByteArray data = event->mimeData()->data(QString::fromLatin1(uriList));
        const QList<QByteArray> lines = splitLines(data);
        const char* action = event->dropAction() == Qt::MoveAction   ? "move"
                             : event->dropAction() == Qt::LinkAction ? "link"
                                                                     : "copy";
        std::printf("drop bytes=%lld lines=%lld action=%s sha256=%s\n",
                    static_cast<long long>(data.size()), static_cast<long long>(lines.size()),
                    action,
                    QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().constData());
        std::printf("first %s\nlast %s\n", lines.value(0).constData(),
                    lines.isEmpty() ? "" : lines.last().constData());
        std::fflush(stdout);
        if (quitAfterDrop_) {
            // After Qt has told the source that the drop is done.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }

private:
    bool takes(const QDropEvent* event) const {
        return event->mimeData()->hasFormat(QString::fromLatin1(uriList)) &&
               !noDrops_->geometry().contains(event->position().toPoint());
    }

    void judge(QDragMoveEvent* event) {
        if (takes(event)) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }

    static QList<QByteArray> splitLines(const QByteArray& data) {
        QList<QByteArray> lines = data.split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.removeLast(); // the line break that ends the last line
        }
        for (QByteArray& line : lines) {
            if (line.endsWith('\r')) {
                line.chop(1);
            }
        }
        return lines;
    }

    bool quitAfterDrop_;
    QLabel* noDrops_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    DropTarget window(QApplication::arguments().contains(QStringLiteral("--quit-after-drop")));
    window.setGeometry(100, 100, 400, 200);
    window.show();
    return QApplication::exec();
}
