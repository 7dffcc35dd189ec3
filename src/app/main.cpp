#include "browser/ui/frmMain.h"
#include "platform/QtPlatformChoice.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/InterfaceLanguage.h"
#include "shell/ProgramPlace.h"
#include "shell/ui/App.h"
#include "shell/ui/ApplicationStyle.h"
#include "shell/ui/Main.h"
#include "shell/ui/ProgramIcon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

namespace {

void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("ravlo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RAVLO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(RAVLO_APP_ID)); // the windows belong to the desktop entry
}

void DescribeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Pictana V.2: browses folders of 74 x 94 BMP and PNG pictures as pages of thumbnails and edits them.\n"
        "With a folder, the browser opens on it; with a picture, on its folder, and the picture opens in the editor.\n"
        "The interface speaks the first language of the locale (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG) that\n"
        "it has: Japanese or English; English for any other language, Japanese for the C/POSIX locale."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("A folder, or a picture to edit."),
                                 QStringLiteral("[FOLDER | PICTURE]"));
}

// --help and --version print and exit before the window system is reached, so they work without
// a display.
void AnswerHelpAndVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--")
            return;
        if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-v"
            || argument == "--version") {
            QCoreApplication reader(argc, argv);
            NameTheProgram();
            QCommandLineParser parser;
            DescribeCommandLine(parser);
            parser.process(reader); // exits
        }
    }
}

// The folder or picture named on the command line (empty for none), once the application has
// taken its own options (-platform, -style, ...) out of `argv`: as its bytes, which the parser's
// text (decoded with replacement characters) does not keep for a name that is not text.
QByteArray StartPath(const QApplication& application, int argc, char** argv)
{
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(application);
    const QStringList paths = parser.positionalArguments();
    if (paths.size() > 1) {
        std::fputs("ravlo: give one folder or one picture\n", stderr);
        std::fputs(qPrintable(parser.helpText()), stderr);
        std::exit(2);
    }
    if (paths.isEmpty())
        return {};
    for (int i = argc - 1; i > 0; --i)
        if (QFile::decodeName(argv[i]) == paths[0])
            return argv[i];
    return QFile::encodeName(paths[0]);
}

} // namespace

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(argc, argv);
    // Every mouse move reaches the canvas as it comes: a freehand drag paints one segment per move.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    // The plug-in is chosen for the application object alone; the environment is then left as it was found.
    const QByteArray platform = ChooseQtPlatform(SessionEnvironment::OfThisProcess());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // The menus belong inside the windows' fixed layouts, never in a desktop's global menu bar;
    // asking the desktop for one would also hold up every window's opening.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    NameTheProgram();
    UseApplicationStyle();
    const QByteArray startPath = StartPath(application, argc, argv);
    QApplication::setWindowIcon(programIcon());
    const InterfaceLanguage language(ChooseLanguage(QLocale::system().uiLanguages()));
    QtDialogs dialogs;
    // The settings file is named after the executable.
    App app(LocateProgram(QCoreApplication::applicationDirPath(),
                          QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()),
            dialogs);
    app.setStartPath(startPath);
    app.provide<frmMain>();
    if (!frmMain::OpenStartPictureFirst(app))
        Main(app);
    return RunProgram(app);
}
