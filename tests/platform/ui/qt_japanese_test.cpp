/*
 * Checks that Qt's own dialogs read Japanese while a QtJapanese object exists and English again
 * once it is destroyed, or throughout when its folder holds no translation. Each check builds new
 * dialogs, so their texts come from the translators installed at that moment.
 */
#include "platform/ui/QtJapanese.h"

#include <gtest/gtest.h>

#include <QColorDialog>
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
    QColorDialog colors;
    QFileDialog files;
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Retry);
    return QStringList{colors.windowTitle(), files.labelText(QFileDialog::LookIn),
                       files.labelText(QFileDialog::FileName), files.labelText(QFileDialog::FileType),
                       box.button(QMessageBox::Cancel)->text(), box.button(QMessageBox::Retry)->text()}
        .join(QLatin1Char('|'))
        .toStdString();
}

// The "&" marks the shortcut letter and is part of the label as Qt returns it.
const std::string kEnglish = "Select Color|Look in:|File &name:|Files of type:|Cancel|Retry";

} // namespace

TEST(QtJapanese, QtsOwnDialogsSpeakJapaneseWhileItLives)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(QDir(folder).filePath("qtbase_ja.qm")))
        GTEST_SKIP() << "Qt's Japanese translation is not installed (qt6-translations-l10n)";
    // English must be the starting point, or the return to it after the block would prove nothing.
    ASSERT_EQ(QtDialogTexts(), kEnglish);
    {
        const QtJapanese japanese;
        EXPECT_TRUE(japanese.installed());
        EXPECT_EQ(QtDialogTexts(), "色を選択|アドレス:|ファイル名(&N):|ファイルの種類:|キャンセル|再試行");
    }
    EXPECT_EQ(QtDialogTexts(), kEnglish);
}

TEST(QtJapanese, WithoutTheTranslationQtStaysEnglishQuietly)
{
    // The folder exists but holds no translation file, so loading fails and installed() is false.
    const QTemporaryDir empty;
    const QtJapanese japanese(empty.path());
    EXPECT_FALSE(japanese.installed());
    EXPECT_EQ(QtDialogTexts(), kEnglish);
}
