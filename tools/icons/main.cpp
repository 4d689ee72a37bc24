// Paints the program's emblem into the files of the hicolor icon theme:
//
//   zentalo_render_icons ROOT SIZE...
//
// writes ROOT/<SIZE>x<SIZE>/apps/zentalo.png for every SIZE and
// ROOT/scalable/apps/zentalo.svg. Runs during the build, without a display.

#include "Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

bool ensureFolder(const QString& path) {
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "zentalo_render_icons: cannot make the folder %s\n", qPrintable(path));
    return false;
}

bool writePng(const QString& root, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!ensureFolder(folder))
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        zentalo::Artwork::paintEmblem(p, size);
    }
    const QString file = folder + QStringLiteral("/zentalo.png");
    if (image.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "zentalo_render_icons: cannot write %s\n", qPrintable(file));
    return false;
}

bool writeSvg(const QString& root) {
    const QString folder = root + QStringLiteral("/scalable/apps");
    if (!ensureFolder(folder))
        return false;
    // Drawn at a large size, so every mark of the full design is in it; the
    // view box lets it scale to any size from there.
    constexpr int kDesign = 256;
    const QString file = folder + QStringLiteral("/zentalo.svg");
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(kDesign, kDesign));
    svg.setViewBox(QRect(0, 0, kDesign, kDesign));
    svg.setTitle(QStringLiteral("Windows ZENTALO"));
    svg.setDescription(QStringLiteral("A clock face in a metal ring"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "zentalo_render_icons: cannot write %s\n", qPrintable(file));
        return false;
    }
    zentalo::Artwork::paintEmblem(p, kDesign);
    return p.end();
}

} // namespace

int main(int argc, char** argv) {
    // A build machine has no display to talk to.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zentalo_render_icons ROOT SIZE...\n");
        return 2;
    }
    const QString root = args.first();
    for (const QString& arg : args.mid(1)) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "zentalo_render_icons: not an icon size: %s\n", qPrintable(arg));
            return 2;
        }
        if (!writePng(root, size))
            return 1;
    }
    return writeSvg(root) ? 0 : 1;
}
