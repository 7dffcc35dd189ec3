/*
 * Works the editor through its own menu items, arrow buttons, count box and canvas, and checks the
 * outcome in the session's view, in the canvas at magnification 4 and in what Undo brings back.
 * Undo serves as a probe throughout: one picture is kept, so what it returns tells whether the
 * last command took a new one. Expected states are therefore copied out of the view before the
 * next command runs. The tests that open the editor in a loop unload its tool window at the end of
 * each round, so a changed picture raises no question at the next opening.
 */
#include "EditorWindows.h"
#include "platform/ui/SurfaceImage.h"
#include "PictureFiles.h"
#include "SurfaceChecks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QProgressBar>
#include <QPushButton>
#include <set>

namespace {

// The helpers look the tool window up at each call, so they follow whichever window a loop has
// opened last.
class EditorCommands : public EditorWindows {
protected:
    const frmTool::Controls& ui() { return tool().controls(); }
    // A reference to the live picture. Tests that need an earlier state copy it into a Surface of
    // their own, as a kept reference would change with the next command.
    Surface& view() { return tool().session().view(); }
    // The view, and the canvas showing all of it at magnification 4.
    void expectShown(const Surface& picture)
    {
        EXPECT_EQ(view(), picture);
        // Needed beside the first check: the session's picture can be right while the canvas still
        // shows the one before.
        EXPECT_TRUE(showsWholeView(canvasSurface(), view(), 4));
    }
    void shift(int button) { QTest::mouseClick(ui().cmdScroll[size_t(button)], Qt::LeftButton); }
    void typeCount(const QString& text)
    {
        // With everything selected, the insertion replaces the old text, so an empty string clears
        // the box.
        ui().txtGensyoku->selectAll();
        ui().txtGensyoku->insert(text);
    }
};

// Indexes into cmdScroll. A shift moves the picture by one pixel and wraps round: after kLeft the
// old column 0 is column 73, after kUp the old row 0 is row 93.
enum { kLeft = 0, kUp = 1, kDown = 2, kRight = 3 };

int colorCount(const Surface& s)
{
    // The set keeps one entry for each distinct value, so its size is the number of colours.
    std::set<uint32_t> colors;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            colors.insert(s.pixel(x, y).value);
    return int(colors.size());
}

// A picture of three colours in bands.
Surface threeColors()
{
    // Rows 0-29 keep this colour, rows 30-59 and 60-93 are painted over, giving bands of 30, 30
    // and 34 rows. The mask tests rely on the first band being at the top left and 74 * 30 = 2220
    // pixels large.
    Surface s(74, 94, ColorRef(0x102030));
    s.fillRect(QRect(0, 30, 74, 30), ColorRef(0x00FF00));
    s.fillRect(QRect(0, 60, 74, 34), ColorRef(0x0000FF));
    return s;
}

// The values the bar shows each time it is painted.
class PaintedValues : public QObject {
public:
    // The bar is watched, not owned, and has to outlive this object's use of it.
    explicit PaintedValues(QProgressBar* bar) : m_bar(bar) { bar->installEventFilter(this); }
    std::vector<int> values;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Repaints at an unchanged value are dropped: paints at 1, 1, 2 give {1, 2}. A value that
        // is set but replaced before a paint is never listed, which is what tells a shown stage
        // from one merely set.
        if (event->type() == QEvent::Paint && (values.empty() || values.back() != m_bar->value()))
            values.push_back(m_bar->value());
        // The event goes on to the bar; true would swallow it and the bar would not be drawn.
        return false;
    }

private:
    QProgressBar* m_bar;
};

} // namespace

TEST_F(EditorCommands, FlippingTwiceGivesThePictureBackAndUndoRestoresTheOneBefore)
{
    const Surface original = patternPicture();
    open(original);
    for (int i : {1, 2}) {
        ui().mnuHanten[size_t(i)]->trigger();
        const Surface flipped = view();
        // Item 1 mirrors left to right, so column 0 comes from column 73; item 2 mirrors top to
        // bottom, so row 0 comes from row 93.
        EXPECT_EQ(i == 1 ? flipped.pixel(0, 5) : flipped.pixel(5, 0), i == 1 ? original.pixel(73, 5) : original.pixel(5, 93));
        EXPECT_TRUE(showsWholeView(canvasSurface(), flipped, 4));
        ui().mnuHanten[size_t(i)]->trigger();
        expectShown(original);
    }
    ui().mnuHanten[1]->trigger();
    ui().mnuUndo->trigger();
    expectShown(original);
    // A second Undo stays at the original: it neither goes further back nor swaps the flipped
    // picture in again.
    ui().mnuUndo->trigger();
    expectShown(original);
}

TEST_F(EditorCommands, ShiftingBackGivesThePictureBackAndUndoGoesBackOneShiftOnly)
{
    const Surface original = patternPicture();
    open(original);
    shift(kLeft);
    const Surface left = view();
    EXPECT_EQ(left.pixel(73, 10), original.pixel(0, 10));
    shift(kRight);
    expectShown(original);
    // The shift to the right replaced the undo picture, so this gives the picture after the first
    // shift, not the original.
    ui().mnuUndo->trigger();
    expectShown(left);

    shift(kUp);
    EXPECT_EQ(view().pixel(10, 93), left.pixel(10, 0));
    shift(kDown);
    expectShown(left);
}

TEST_F(EditorCommands, UndoBeforeAnyChangeLeavesThePicture)
{
    const Surface original = patternPicture();
    open(original);
    ui().mnuUndo->trigger();
    expectShown(original);
    EXPECT_FALSE(ui().mnuRedo->isEnabled());
}

TEST_F(EditorCommands, TheCountBoxKeepsSixteenBitNumbersAndOtherwiseSays256)
{
    open();
    const struct {
        const char* typed;
        // Fractions stay as typed, since the rounding happens at the reduction. 40000 is a number
        // but exceeds 32767, the largest signed sixteen-bit value, so it falls back like the words
        // do.
        const char* shown;
    } cases[] = {{"abc", "256"}, {"", "256"}, {"300", "300"}, {"-5", "-5"}, {"2.5", "2.5"},
                 {"3.5", "3.5"}, {"40000", "256"}, {"inf", "256"}, {"nan", "256"}, {"1e308", "256"}};
    for (const auto& c : cases) {
        typeCount(QString::fromUtf8(c.typed));
        EXPECT_EQ(ui().txtGensyoku->text(), QString::fromUtf8(c.shown)) << '"' << c.typed << '"';
    }
    // Keys as a user types them: each letter turns the text back into "256" at once.
    ui().txtGensyoku->setFocus();
    ui().txtGensyoku->selectAll();
    // The x replaces the selection and becomes "256" with the cursor at the end, so the 1 makes
    // "2561", which is in range and stays. The letter typed next makes that text invalid and
    // brings "256" back.
    QTest::keyClicks(ui().txtGensyoku, "x1");
    EXPECT_EQ(ui().txtGensyoku->text(), "2561");
    QTest::keyClick(ui().txtGensyoku, Qt::Key_A);
    EXPECT_EQ(ui().txtGensyoku->text(), "256");
    ui().txtGensyoku->selectAll();
    QTest::keyClick(ui().txtGensyoku, Qt::Key_Backspace);
    EXPECT_EQ(ui().txtGensyoku->text(), "256");
}

TEST_F(EditorCommands, TheReductionRoundsTheCountHalvesToEven)
{
    // The two halves together pin the rule down: rounding halves up would give 3 and 4, cutting
    // the fraction off 2 and 3, while halves to even give 2 and 4.
    for (const auto& [typed, colors] : {std::pair{"2.5", 2}, std::pair{"3.5", 4}, std::pair{"5", 5}}) {
        open(patternPicture());
        typeCount(QString::fromUtf8(typed));
        QTest::mouseClick(ui().cmdGensyoku, Qt::LeftButton);
        EXPECT_EQ(colorCount(view()), colors) << typed;
        EXPECT_TRUE(showsWholeView(canvasSurface(), view(), 4));
        app.unload<frmTool>(); // the reduced picture dropped without the question
    }
}

TEST_F(EditorCommands, TheReductionShowsEachStageAsItIsReachedAndEndsAtZero)
{
    const Surface original = patternPicture();
    open(original);
    tool().show();
    // A window that is not exposed gets no paint events, and the list below would stay empty.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool()));
    // Attached after the exposure, so that the bar's first painting at rest is not taken for a
    // stage.
    PaintedValues painted(ui().pgBar);
    typeCount("16");
    QTest::mouseClick(ui().cmdGensyoku, Qt::LeftButton);
    // The stages have to be painted while the click is being handled. Updates left to the event
    // loop would be merged into one paint showing the last value.
    EXPECT_EQ(painted.values, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(ui().pgBar->value(), 0);
    EXPECT_LE(colorCount(view()), 16);
    ui().mnuUndo->trigger();
    expectShown(original);
}

TEST_F(EditorCommands, AReductionToNoFewerColorsChangesNothingButTakesTheUndoPicture)
{
    const Surface original = threeColors();
    open(original);
    // Makes the view differ from the undo picture. Without this shift the final check could not
    // tell whether the reduction took a picture of its own.
    shift(kDown);
    const Surface shifted = view();
    typeCount("3");
    QTest::mouseClick(ui().cmdGensyoku, Qt::LeftButton);
    expectShown(shifted);
    EXPECT_EQ(ui().pgBar->value(), 0);
    ui().mnuUndo->trigger();
    expectShown(shifted); // the undo picture is the one the reduction took, not the one before the shift
}

// Another picture opened over the one being edited keeps nothing of it: Undo gives back no part
// of the old picture, and the old picture's mask protects nothing of the new one.
TEST_F(EditorCommands, AnotherPictureOpenedInPlaceStartsWithoutTheOldUndoPictureAndMask)
{
    open(threeColors(), QStringLiteral("/pics/a.bmp"));
    // A copy of the buffers as a new opening leaves them, compared with those after the second
    // opening.
    const EditorBuffers opened = tool().session().buffers();
    shift(kUp); // takes the undo picture of a.bmp
    ui().mnuMaskOn1->trigger();
    tool().session().MarkSaved(); // as if saved, so the opening asks nothing
    const Surface other = patternPicture();
    ASSERT_TRUE(OpenInEditor(app, other, "/pics/b.bmp"));

    EXPECT_TRUE(ui().mnuMaskOff->isChecked());
    EXPECT_EQ(tool().session().state().mask, MaskMode::Off);
    EXPECT_TRUE(allOf(tool().session().buffers().MaskBuffer, kWhite));
    EXPECT_EQ(tool().session().buffers().StrokeBuffer, opened.StrokeBuffer) << "as a new opening makes them";
    EXPECT_EQ(tool().session().buffers().PrevStrokeBuffer, opened.PrevStrokeBuffer);
    ui().mnuUndo->trigger();
    expectShown(other);
    // Undo on a picture that has not been changed does not mark it as changed either.
    EXPECT_FALSE(tool().session().HasUnsavedChanges());
}

TEST_F(EditorCommands, TheMaskItemsMoveTheCheckMarkAndBuildTheMaskFromThePictureAsItIsNow)
{
    Surface picture = threeColors();
    open(picture);
    // A reference, so the checks below see each rebuilding of the mask.
    const Surface& mask = tool().session().buffers().MaskBuffer;
    const auto checks = [this] {
        return std::vector<bool>{ui().mnuMaskOff->isChecked(), ui().mnuMaskOn1->isChecked(), ui().mnuMaskOn2->isChecked()};
    };
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(allOf(mask, kWhite));

    ui().mnuMaskOn1->trigger();
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(tool().session().state().mask, MaskMode::PassColor);
    EXPECT_EQ(mask.pixel(5, 5), kBlack);  // the pass colour is protected
    EXPECT_EQ(mask.pixel(5, 40), kWhite);
    EXPECT_EQ(countOf(mask, kBlack), 74 * 30);

    // Chosen again after the picture changed, the checked item rebuilds from the new pass colour.
    shift(kUp);
    shift(kUp); // still the first band's colour at the top left, now two rows fewer
    ui().mnuMaskOn1->trigger();
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    // The two rows pushed off the top come back as rows 92 and 93. The count therefore stays at
    // 2220, while (5, 92), in the third band before, is now protected.
    EXPECT_EQ(countOf(mask, kBlack), 74 * 30);
    EXPECT_EQ(mask.pixel(5, 92), kBlack);

    ui().mnuMaskOn2->trigger();
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
    // The second mask is the reverse of the first: the pass colour's 2220 pixels are open and the
    // rest is protected.
    EXPECT_EQ(countOf(mask, kWhite), 74 * 30);

    const Surface before = view();
    ui().mnuMaskOff->trigger();
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(allOf(mask, kWhite));
    expectShown(before); // the menu changes nothing on the picture
    // The undo picture is still the one from the second shift up, one row away from the present
    // view. Had a mask item taken one, Undo would give the same picture back.
    ui().mnuUndo->trigger();
    EXPECT_NE(view(), before) << "the mask items take no undo picture";
}

TEST_F(EditorCommands, CopyPutsThePictureOnTheClipboardAndChangesNothing)
{
    const Surface original = patternPicture();
    open(original);
    shift(kLeft);
    const Surface left = view();
    // Replaces whatever an earlier test left, so an old image cannot pass for the copied one.
    QGuiApplication::clipboard()->setText("something else");
    ui().mnuCopy->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(74, 94));
    EXPECT_EQ(SurfaceOf(copied), left);
    expectShown(left);
    ui().mnuUndo->trigger();
    expectShown(original); // copying took no undo picture
}

TEST_F(EditorCommands, CopyThenPasteGivesBackTheSamePixelsAfterTheUndoPicture)
{
    const Surface original = patternPicture();
    open(original);
    ui().mnuCopy->trigger();
    shift(kLeft);
    const Surface shifted = view();
    ASSERT_NE(shifted, original);
    // Ctrl+V, wherever the focus is in the tool window.
    tool().activateWindow();
    // Shortcuts reach a window only while it is active, so the key has to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool()));
    QTest::keyClick(&tool(), Qt::Key_V, Qt::ControlModifier);
    expectShown(original);
    EXPECT_TRUE(testApp.dialogs.messages.empty());
    ui().mnuUndo->trigger();
    expectShown(shifted); // pasting took the undo picture first
}

namespace {

// What a test puts on the clipboard, and what pasting it does.
struct PasteCase {
    const char* name;
    // Makes new data at each call, because the clipboard takes ownership of what it is given.
    std::function<QMimeData*(const QDir& folder)> content;
    std::optional<QImage> pasted;   // the picture afterwards; nothing: unchanged
    const char* message;            // the message shown instead, empty for none
};

QImage halfTransparent()
{
    QImage image(74, 94, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    // Columns 0-36 become transparent black. If the paste merely dropped the alpha, they would
    // turn out black instead of white.
    for (int y = 0; y < 94; ++y)
        for (int x = 0; x < 37; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

QImage onWhite(const QImage& image)
{
    // Works out the expected picture apart from the editor's code. It handles alpha 0 and 255, the
    // two values halfTransparent uses; a case with values between them would need blending here.
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                white.setPixel(x, y, image.pixel(x, y));
    return white;
}

QMimeData* imageData(const QImage& image)
{
    auto* data = new QMimeData;
    data->setImageData(image);
    return data;
}

// A file written into the test's folder and copied as a file manager copies it.
QMimeData* copiedFile(const QDir& folder, const char* name, const QByteArray& bytes)
{
    // The clipboard gets the path and not the bytes, so the folder has to exist until the paste is
    // done.
    const QString path = folder.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(PictureFiles::WriteFile(path, bytes));
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(path);
    return data;
}

// A case has either a picture or a message, never both. The sizes tried include 75 x 94, a single
// column too wide.
const PasteCase kPasteCases[] = {
    {"image data of 74 x 94, transparent pixels on white",
     [](const QDir&) { return imageData(halfTransparent()); }, onWhite(halfTransparent()), ""},
    {"a copied 8-bit BMP file of 74 x 94",
     [](const QDir& d) {
         return copiedFile(d, "s.bmp", PictureFiles::BmpBytes(PictureFiles::StripePicture(6), PictureFiles::BmpForm::Bits8));
     },
     PictureFiles::StripePicture(6), ""},
    {"a copied PNG file of 74 x 94",
     [](const QDir& d) { return copiedFile(d, "s.png", PictureFiles::PngBytes(PictureFiles::StripePicture(200))); },
     PictureFiles::StripePicture(200), ""},
    {"image data of 100 x 50",
     [](const QDir&) { return imageData(PictureFiles::StripePicture(3, 100, 50)); }, std::nullopt,
     "クリップボードの画像は 100 × 50 です。\n貼り付けられるのは 74 × 94 の画像だけです。"},
    {"a copied PNG file of 75 x 94",
     [](const QDir& d) { return copiedFile(d, "w.png", PictureFiles::PngBytes(PictureFiles::StripePicture(3, 75, 94))); },
     std::nullopt, "クリップボードの画像は 75 × 94 です。\n貼り付けられるのは 74 × 94 の画像だけです。"},
    {"text", [](const QDir&) { auto* d = new QMimeData; d->setText("74 x 94"); return d; }, std::nullopt,
     "クリップボードに貼り付けられる画像がありません。"},
    {"a copied text file", [](const QDir& d) { return copiedFile(d, "notes.txt", "not a picture"); }, std::nullopt,
     "クリップボードに貼り付けられる画像がありません。"},
    {"a copied BMP file that is damaged", [](const QDir& d) { return copiedFile(d, "bad.bmp", "BM"); }, std::nullopt,
     "クリップボードに貼り付けられる画像がありません。"},
};

} // namespace

TEST_F(EditorCommands, PasteTakesA74x94PictureAndSaysWhatElseTheClipboardHolds)
{
    for (const PasteCase& c : kPasteCases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop and ahead of the paste, so the copied file lasts as long as its
        // case.
        QTemporaryDir folder;
        const Surface original = patternPicture();
        open(original);
        shift(kLeft);
        const Surface shifted = view();
        testApp.dialogs.messages.clear();
        QGuiApplication::clipboard()->setMimeData(c.content(QDir(folder.path())));

        ui().mnuPaste->trigger();
        ui().mnuUndo->trigger(); // back to the picture before the paste, or before the shift when nothing was pasted
        // Undo comes first because it shows whether the paste took an undo picture: after a paste
        // it returns the shifted picture, after a refusal the one from before the shift.
        expectShown(c.pasted ? shifted : original);
        if (c.pasted) {
            // Pasted again to look at the result, which the Undo above removed. Refused content is
            // not pasted twice, so exactly one message is expected for it.
            ui().mnuPaste->trigger();
            expectShown(SurfaceOf(*c.pasted));
        }
        if (*c.message) {
            ASSERT_EQ(testApp.dialogs.messages.size(), 1u);
            EXPECT_EQ(testApp.dialogs.messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(testApp.dialogs.messages[0].icon, MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(testApp.dialogs.messages.empty());
        }
        app.unload<frmTool>(); // the changed picture is dropped without a question
        flushDeletes();
    }
}

TEST_F(EditorCommands, APenStrokeLeavesWhatTheMaskProtects)
{
    const Surface original = threeColors(); // rows 0-29 in the pass colour
    open(original);
    PictureBox* box = canvas().controls().pctPaint;
    const auto strokeDown = [box](int x) {
        // At magnification 4, picture pixel x covers canvas pixels 4x to 4x + 3, so adding 2 lands
        // inside it: x = 10 gives 42, rows 20 and 40 give 82 and 162. The single move between them
        // means the rows passed over must be filled in by the pen.
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(x * 4 + 2, 20 * 4 + 2));
        moveOver(box, QPoint(x * 4 + 2, 40 * 4 + 2), Qt::LeftButton);
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x * 4 + 2, 40 * 4 + 2));
    };
    const auto column = [this](int x) {
        std::vector<bool> black;
        // Entry 0 is row 20 and entry 20 is row 40, so entry 10 is row 30, the first row below the
        // pass colour.
        for (int y = 20; y <= 40; ++y)
            black.push_back(view().pixel(x, y) == kBlack);
        return black;
    };
    std::vector<bool> below(21, false);
    std::fill(below.begin() + 10, below.end(), true);

    ui().mnuMaskOn1->trigger();
    strokeDown(10);
    EXPECT_EQ(column(10), below); // only rows 30-40 took the pen
    ui().mnuMaskOn2->trigger();
    // Each stroke gets a column of its own, so black left by an earlier one cannot pass for the
    // new one.
    strokeDown(12);
    std::vector<bool> above(21, false);
    std::fill(above.begin(), above.begin() + 10, true);
    EXPECT_EQ(column(12), above); // only the pass colour's rows 20-29 took it
    ui().mnuMaskOff->trigger();
    strokeDown(14);
    EXPECT_EQ(column(14), std::vector<bool>(21, true));
    EXPECT_TRUE(showsWholeView(canvasSurface(), view(), 4));
}
