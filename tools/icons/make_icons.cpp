// Draws the program icon into FOLDER/hicolor/<n>x<n>/apps/ravlo.png at the sizes a desktop looks
// for, and into FOLDER/hicolor/scalable/apps/ravlo.svg, from the same drawing the windows show.
#include "shell/ui/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int kSvgSize = 32; // the drawing's own units

bool WriteSvg(const QString& file)
{
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setResolution(96); // CSS pixels: the size, written in millimetres, reads as 32 px
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle(QStringLiteral("ravlo"));
    svg.setDescription(QStringLiteral("The program icon of ravlo (Pictana V.2)"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    drawProgramIcon(painter, kSvgSize);
    return painter.end();
}

QString IconFolder(const char* root, const QString& size)
{
    return QStringLiteral("%1/hicolor/%2/apps").arg(QString::fromLocal8Bit(root), size);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_icons FOLDER\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // pixmaps need a window system, not a display
    QGuiApplication application(argc, argv);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = IconFolder(argv[1], QStringLiteral("%1x%1").arg(size));
        if (!QDir().mkpath(folder) || !programIconPixmap(size).save(folder + QStringLiteral("/ravlo.png"), "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write the %dx%d icon into %s\n", size, size, argv[1]);
            return 1;
        }
    }
    const QString scalable = IconFolder(argv[1], QStringLiteral("scalable"));
    if (!QDir().mkpath(scalable) || !WriteSvg(scalable + QStringLiteral("/ravlo.svg"))) {
        std::fprintf(stderr, "make_icons: cannot write the scalable icon into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
