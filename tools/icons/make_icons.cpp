// Draws the program icon into FOLDER/hicolor/<n>x<n>/apps/ravlo.png at the sizes a desktop looks
// for, from the same drawing the windows show.
#include "shell/ui/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_icons FOLDER\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen"); // pixmaps need a window system, not a display
    QGuiApplication application(argc, argv);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !programIconPixmap(size).save(folder + QStringLiteral("/ravlo.png"), "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write the %dx%d icon into %s\n", size, size, argv[1]);
            return 1;
        }
    }
    return 0;
}
