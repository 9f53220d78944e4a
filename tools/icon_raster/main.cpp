// Renders SVG icons to PNG, at build time, for the style sheets. A style sheet reads the size of each image
// it names for every widget and state it styles; a PNG gives its size from its header, an SVG only by
// parsing the whole document each time.
//
// A style sheet draws an SVG image as large as its box, while a PNG is only ever scaled down: each icon is
// rendered with its longer side at least MIN_SIDE pixels, as large as the largest box it fills, and at twice
// that as "<name>@2x.png", which QIcon takes on screens scaled by two or more.
//
// Each icon is rendered a second time for the dark look, as "dark/<name>.png": its colours that are the
// light value of an icon colour token become that token's dark value.
//
// Usage: icon_raster OUT_DIR MIN_SIDE SVG...
//        icon_raster --hicolor OUT_DIR SIDE,SIDE,... SVG
// The second form renders an application icon for the desktop's icon theme: one square PNG per side, as
// OUT_DIR/<side>x<side>/apps/<name>.png.

#include "ui_base/style/ColorTokenTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool Render(QSvgRenderer& svg, const QSize& size, const QString& file)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image.save(file, "PNG");
}

int RenderThemeSizes(const QStringList& args)
{
    QStringList sides = args.size() == 3 ? args.at(1).split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    QSvgRenderer svg(args.value(2));
    if (sides.isEmpty() || !svg.isValid()) {
        std::fprintf(stderr, "usage: icon_raster --hicolor OUT_DIR SIDE,SIDE,... SVG (a usable SVG)\n");
        return 2;
    }
    const QString name = QFileInfo(args.at(2)).completeBaseName();
    for (const QString& text : sides) {
        bool ok = false;
        const int side = text.toInt(&ok);
        const QDir dir(QStringLiteral("%1/%2x%2/apps").arg(args.first()).arg(side));
        if (!ok || side <= 0 || !dir.mkpath(QStringLiteral("."))
            || !Render(svg, QSize(side, side), dir.filePath(name + QStringLiteral(".png")))) {
            std::fprintf(stderr, "icon_raster: can not write the %s px icon of %s\n", qPrintable(text),
                         qPrintable(name));
            return 1;
        }
    }
    return 0;
}

QByteArray DarkVariant(QByteArray svg)
{
    for (const ColorTokenEntry& token : kColorTokens) {
        if (token.iconRole)
            svg.replace(QByteArray(token.light), QByteArray(token.dark));
    }
    return svg;
}

bool RenderBoth(QSvgRenderer& svg, const QSize& size, const QString& base)
{
    return Render(svg, size, base + QStringLiteral(".png")) && Render(svg, size * 2, base + QStringLiteral("@2x.png"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs in builds without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("--hicolor"))
        return RenderThemeSizes(args.mid(1));
    bool minOk = false;
    const int minSide = args.size() >= 3 ? args.at(1).toInt(&minOk) : 0;
    if (!minOk || minSide <= 0) {
        std::fprintf(stderr, "usage: icon_raster OUT_DIR MIN_SIDE SVG...\n");
        return 2;
    }
    const QDir out(args.first());
    if (!out.mkpath(QStringLiteral("dark"))) {
        std::fprintf(stderr, "icon_raster: can not create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (const QString& path : args.mid(2)) {
        QFile file(path);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QSvgRenderer svg(text);
        QSize size = svg.defaultSize();
        if (!svg.isValid() || size.isEmpty()) {
            std::fprintf(stderr, "icon_raster: %s is no usable SVG with a size\n", qPrintable(path));
            return 1;
        }
        if (qMax(size.width(), size.height()) < minSide)
            size.scale(minSide, minSide, Qt::KeepAspectRatio);
        const QString name = QFileInfo(path).completeBaseName();
        QSvgRenderer dark(DarkVariant(text));
        if (!RenderBoth(svg, size, out.filePath(name)) || !dark.isValid()
            || !RenderBoth(dark, size, out.filePath(QStringLiteral("dark/") + name))) {
            std::fprintf(stderr, "icon_raster: can not write the PNG files of %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
