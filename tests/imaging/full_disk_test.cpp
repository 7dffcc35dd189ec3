#include "FullDisk.h"
#include "SaveFormPrinter.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "imaging/SavePicture.h"
#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// The three forms a save writes, each over an old file of its name.
struct SavedForm {
    const char* name;
    int colors;
    PictureFormat format;
};
const SavedForm kForms[] = {
    {"eight-bit.bmp", 10, PictureFormat::Bmp},
    {"full-colour.bmp", 300, PictureFormat::Bmp},
    {"picture.png", 10, PictureFormat::Png},
};

// Every form saved into `folder` fails with the writing failure (61) and leaves the old file.
void ExpectEverySaveRefused(const std::function<QString(const QString&)>& pathOf, const char* label)
{
    for (const SavedForm& form : kForms) {
        const QString path = pathOf(QString::fromUtf8(form.name));
        const SaveOutcome outcome = SavePictureAs(PictureOfDistinctColors(form.colors), path, form.format);
        EXPECT_EQ(outcome.savedAs, nullptr) << label << " " << form.name;
        EXPECT_EQ(outcome.failure, WriteFailure::WriteError) << label << " " << form.name;
        EXPECT_EQ(ReadAll(path), QByteArray("old contents")) << label << " " << form.name;
    }
}

} // namespace

TEST(SaveOntoAFullDisk, ReportsTheFailureAndKeepsEveryOldFile)
{
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "only root may mount the small filesystem";
    for (const SavedForm& form : kForms)
        ASSERT_TRUE(WriteAll(disk.filePath(QString::fromUtf8(form.name)), "old contents"));
    ASSERT_TRUE(disk.fill());
    ExpectEverySaveRefused([&disk](const QString& name) { return disk.filePath(name); }, "full disk");
    EXPECT_EQ(disk.names(), (QStringList{"eight-bit.bmp", FullDisk::kFillerName, "full-colour.bmp", "picture.png"}));
}

// A save whose write, flush or final rename fails reports it and keeps the old file, with no
// temporary file left beside it.
TEST(SaveWithAFailingStep, ReportsTheFailureAndKeepsEveryOldFile)
{
    for (const WriteStep step : {WriteStep::Write, WriteStep::Flush, WriteStep::Rename}) {
        QTemporaryDir dir;
        QStringList names;
        for (const SavedForm& form : kForms) {
            names << QString::fromUtf8(form.name);
            ASSERT_TRUE(WriteAll(dir.filePath(names.last()), "old contents"));
        }
        names.sort();
        {
            const InjectedWriteFault fault(step);
            ExpectEverySaveRefused([&dir](const QString& name) { return dir.filePath(name); },
                                   step == WriteStep::Write ? "write" : step == WriteStep::Flush ? "flush" : "rename");
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    }
}
