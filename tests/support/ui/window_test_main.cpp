#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The offscreen platform's screens: a large one, the primary, where the windows open, and two
// laptop screens beside it (named by their sizes) for the tests of small screens.
constexpr char kScreens[] = R"({"screens": [
    {"name": "1366x768", "x": 1920, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "1280x720", "x": 3286, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "large", "x": 0, "y": 0, "width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

} // namespace

// Every test runs with a real (offscreen) Qt application, so widgets can be made and driven.
int main(int argc, char** argv)
{
    // Qt's own dialogs keep their history in the user's settings; the tests' go to a folder of
    // their own, set before anything reads where the settings are.
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString screens = settings.filePath(QStringLiteral("screens.json"));
        QFile file(screens);
        if (!file.open(QIODevice::WriteOnly) || file.write(kScreens) != qint64(sizeof kScreens - 1) || !file.flush())
            return 1;
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens));
    }
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
