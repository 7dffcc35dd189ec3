/*
 * Checks how the session's language is picked and what it changes. ChooseLanguage maps the
 * system's ordered preferences onto the shipped translations; an InterfaceLanguage object then
 * applies one language to the program's texts, Qt's own dialogs and the default QLocale. That
 * state belongs to the whole application, so the tests that look at the time after it hold the
 * object in an inner block and read the texts again once it is destroyed. The program's source
 * texts are Japanese and Qt's are English, so an untranslated text shows in one of these two.
 */
#include "platform/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// What the user reads in Qt's own dialogs: the colour dialog's title, the file dialog's labels, the
// message box's buttons; joined by "|".
std::string QtDialogTexts()
{
    // The dialogs are built anew at each call and not shown, so their texts come from the
    // translators installed at that moment.
    QColorDialog colors;
    QFileDialog files;
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Retry);
    return QStringList{colors.windowTitle(), files.labelText(QFileDialog::LookIn),
                       files.labelText(QFileDialog::FileName), files.labelText(QFileDialog::FileType),
                       box.button(QMessageBox::Cancel)->text(), box.button(QMessageBox::Retry)->text()}
        .join(QLatin1Char('|'))
        .toStdString();
}

const std::string kQtEnglish = "Select Color|Look in:|File &name:|Files of type:|Cancel|Retry";
const std::string kQtJapanese = "色を選択|アドレス:|ファイル名(&N):|ファイルの種類:|キャンセル|再試行";

// One of the program's own texts as the session shows it.
std::string ToolWindowTitle()
{
    return QCoreApplication::translate("frmTool", "ツール").toStdString();
}

bool QtHasJapanese()
{
    return QFile::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath("qtbase_ja.qm"));
}

} // namespace

TEST(ChooseLanguage, TheFirstPreferredLanguageShippedElseEnglishAndJapaneseWhereNoneIsStated)
{
    // The order of preference decides, not the order of shipping: de:ja passes over German and
    // gives ja, while LANGUAGE=en gives en although ja is shipped first. A stated language that is
    // not shipped leads to en, even with C behind it as in fr:C; an empty list or a lone C or
    // POSIX leads to ja.
    const struct {
        const char* environment; // what sets the preferences
        QStringList preferred;   // QLocale::system().uiLanguages() for it
        const char* language;
    } cases[] = {
        {"LANG=ja_JP.UTF-8", {"ja-JP", "ja-Jpan-JP", "ja"}, "ja"},
        {"LANG=en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, "en"},
        {"LANG=en_GB.UTF-8", {"en-GB", "en-Latn-GB", "en"}, "en"},
        {"LANG=de_DE.UTF-8", {"de-DE", "de-Latn-DE", "de"}, "en"},
        {"LANG=C", {"C"}, "ja"},
        {"LANG=POSIX", {"POSIX"}, "ja"},
        {"nothing at all", {}, "ja"},
        {"LANG=C LANGUAGE=en", {"en", "en-Latn-US", "en-US"}, "en"},
        {"LANG=ja_JP.UTF-8 LANGUAGE=en", {"en", "en-Latn-US", "en-US"}, "en"},
        {"LANG=de_DE.UTF-8 LANGUAGE=de:ja", {"de", "de-Latn-DE", "de-DE", "ja", "ja-Jpan-JP", "ja-JP"}, "ja"},
        {"LANG=fr_FR.UTF-8 LANGUAGE=fr:C", {"fr", "fr-FR", "C"}, "en"},
        {"LANG=en_GB.UTF-8 LC_MESSAGES=ja_JP.UTF-8", {"ja-JP", "ja-Jpan-JP", "ja"}, "ja"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseLanguage(c.preferred, {"ja", "en"}).toStdString(), c.language) << c.environment;
}

TEST(ChooseLanguage, ALanguageIsChosenOnceItsTranslationIsShipped)
{
    // The shipped list is an argument, so German can be tried here although ShippedLanguages does
    // not name it.
    EXPECT_EQ(ChooseLanguage({"de-DE", "de"}, {"ja", "en", "de"}), "de");
    EXPECT_EQ(ShippedLanguages(), QStringList({"ja", "en"}));
}

TEST(InterfaceLanguage, EnglishTranslatesTheProgramAndLeavesQtEnglishWhileItLives)
{
    // The source text has to show beforehand, or the same check after the block would not prove
    // that the object restored anything.
    ASSERT_EQ(ToolWindowTitle(), "ツール");
    {
        const InterfaceLanguage english(QStringLiteral("en"));
        EXPECT_EQ(ToolWindowTitle(), "Tools");
        EXPECT_EQ(QtDialogTexts(), kQtEnglish);
        EXPECT_EQ(QLocale().language(), QLocale::English);
    }
    EXPECT_EQ(ToolWindowTitle(), "ツール");
}

TEST(InterfaceLanguage, JapaneseKeepsTheProgramsTextsAndTranslatesQtWhileItLives)
{
    if (!QtHasJapanese())
        GTEST_SKIP() << "Qt's Japanese translation is not installed (qt6-translations-l10n)";
    ASSERT_EQ(QtDialogTexts(), kQtEnglish);
    {
        const InterfaceLanguage japanese(QStringLiteral("ja"));
        EXPECT_TRUE(japanese.qtTranslated());
        EXPECT_EQ(ToolWindowTitle(), "ツール");
        EXPECT_EQ(QtDialogTexts(), kQtJapanese);
        EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    }
    EXPECT_EQ(QtDialogTexts(), kQtEnglish);
}

TEST(InterfaceLanguage, WithoutQtsTranslationQtStaysEnglishQuietly)
{
    const QTemporaryDir empty;
    // The second argument is the directory searched for Qt's translation; an empty one makes the
    // load fail whatever is installed on the machine.
    const InterfaceLanguage japanese(QStringLiteral("ja"), empty.path());
    EXPECT_FALSE(japanese.qtTranslated());
    EXPECT_EQ(QtDialogTexts(), kQtEnglish);
}
