// The tool-bar pictures of both windows on a dark desktop palette, and on the light one.
#include "IconChecks.h"
#include "frmMain_fixture.h"

#include "browser/ui/BrowserIcons.h"
#include "editor/CanvasLayout.h"
#include "editor/PaintTools.h"
#include "editor/Shapes.h"
#include "editor/ui/frmTool.h"

#include <QApplication>
#include <QPalette>

namespace {

// The picture each button was drawn with, by bar and button id.
struct DrawnPicture {
    // Points to a bar owned by its window, so an entry is good only while that window exists.
    const KeyedToolBar* bar;
    int id;
    QImage picture;
};

// Reads the resource itself, not the button's icon, so the expected picture does not depend on
// what the tool bar did to it. A missing resource gives a null image.
QImage EditorPicture(const char* name)
{
    return QImage(QStringLiteral(":/icons/editor_%1.png").arg(QLatin1String(name)), "PNG");
}

// Takes what the button would paint at the bar's icon size. Both sides of a comparison are brought
// to ARGB32, because QImage finds images of different formats unequal.
QImage Shown(const KeyedToolBar& bar, int id)
{
    return bar.button(id)->icon().pixmap(bar.iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

class ToolbarPictures : public BrowserTest {
protected:
    // The palette belongs to the whole application, so the one found at the start is kept and put
    // back by the destructor, even after a failed assertion. Otherwise the next test would start
    // dark.
    const QPalette m_light = QApplication::palette();
    ~ToolbarPictures() override { setPalette(m_light); }

    // Opens the browser and the editor, then lists their buttons with the pictures expected on
    // them. The editor's entries come from the same tables that give the button ids, so a row
    // added there is checked without a change here.
    std::vector<DrawnPicture> openBothWindows()
    {
        writePictures(t.programFolder(), 1);
        open();
        QTest::keyClick(ui().pctMain[0], Qt::Key_Return);
        const frmTool::Controls& e = app->loaded<frmTool>()->controls();
        std::vector<DrawnPicture> drawn = {
            {ui().tb, TbButton::AllTypes, browserIcon(BrowserIcon::AllTypes).pixmap(16).toImage()},
            {ui().tb, TbButton::Bmp, browserIcon(BrowserIcon::Bmp).pixmap(16).toImage()},
            {ui().tb, TbButton::Png, browserIcon(BrowserIcon::Png).pixmap(16).toImage()},
            {ui().tb, TbButton::Save, browserIcon(BrowserIcon::Save).pixmap(16).toImage()},
            {ui().tb, TbButton::WholeBackground, browserIcon(BrowserIcon::Background).pixmap(16).toImage()},
            {ui().Toolbar1, BrowserToolbar1Button::Path, browserIcon(BrowserIcon::PathPanel).pixmap(16).toImage()},
            {ui().Toolbar1, BrowserToolbar1Button::Desktop, browserIcon(BrowserIcon::Desktop).pixmap(16).toImage()},
        };
        for (const ToolRow& row : Tools())
            drawn.push_back({e.Toolbar1, ButtonId(row.tool), EditorPicture(row.button.icon)});
        for (const ShapeRow& row : Shapes())
            drawn.push_back({e.Toolbar1, ButtonId(row.shape), EditorPicture(row.button.icon)});
        // A magnification of 4 reads editor_zoom4.png. The temporary string lives to the end of
        // the full expression, so its c_str() is valid during the call.
        for (const ZoomSize& z : ZoomSizes())
            drawn.push_back({e.Toolbar1, ZoomButtonId(z.magnification),
                             EditorPicture(("zoom" + std::to_string(z.magnification)).c_str())});
        for (const BrushSizeRow& row : BrushSizes())
            drawn.push_back({e.Toolbar2, BrushSizeButtonId(row.size), EditorPicture(row.button.icon)});
        for (const BrushShapeRow& row : BrushShapes())
            drawn.push_back({e.Toolbar2, ButtonId(row.shape), EditorPicture(row.button.icon)});
        for (DrawnPicture& d : drawn)
            d.picture = d.picture.convertToFormat(QImage::Format_ARGB32);
        return drawn;
    }

    static void setPalette(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents(); // the windows take the new palette from a posted event
    }

    // Checks each shown picture against the window and the button colour of its bar's current
    // palette, as either may lie behind it. An empty result from FaintEdge is a pass.
    static void expectEveryEdgeStandsOut(const std::vector<DrawnPicture>& drawn)
    {
        int outlined = 0;
        for (const DrawnPicture& d : drawn) {
            const QImage shown = Shown(*d.bar, d.id);
            // Counts the pictures that differ from the drawn ones. At least one must, or the
            // palette never reached the icons; the others may stay as drawn if their edges already
            // stand out.
            outlined += shown != d.picture ? 1 : 0;
            for (const QPalette::ColorRole face : {QPalette::Window, QPalette::Button})
                EXPECT_EQ(FaintEdge(shown, d.bar->palette().color(face)).join(QLatin1Char(' ')).toStdString(), "")
                    << d.bar->accessibleName().toStdString() << " button " << d.id << " face " << int(face);
        }
        EXPECT_GT(outlined, 0);
    }
};

// A dark grey desktop with light text, as Qt derives a palette from its button colour.
QPalette Dark()
{
    return QPalette(QColor(53, 53, 53));
}

} // namespace

TEST_F(ToolbarPictures, OnTheLightPaletteEachShowsAsDrawn)
{
    for (const DrawnPicture& d : openBothWindows()) {
        // Stops at a picture that failed to load, before it is compared with anything.
        ASSERT_FALSE(d.picture.isNull()) << d.id;
        EXPECT_EQ(Shown(*d.bar, d.id), d.picture) << d.bar->accessibleName().toStdString() << " button " << d.id;
    }
}

TEST_F(ToolbarPictures, OnADarkPaletteEveryEdgeStandsOutAndBackOnTheLightOneAsDrawn)
{
    const std::vector<DrawnPicture> drawn = openBothWindows();
    // A desktop switching to its dark theme while the program runs.
    setPalette(Dark());
    expectEveryEdgeStandsOut(drawn);

    // The way back must give the drawn pictures exactly, so nothing of the dark version may remain
    // in the icons.
    setPalette(m_light);
    for (const DrawnPicture& d : drawn)
        EXPECT_EQ(Shown(*d.bar, d.id), d.picture) << d.bar->accessibleName().toStdString() << " button " << d.id;
}

TEST_F(ToolbarPictures, StartedOnADarkPaletteEveryEdgeStandsOut)
{
    // Set before any window exists, so the icons must come out right when first made, without a
    // palette change to prompt them.
    setPalette(Dark());
    expectEveryEdgeStandsOut(openBothWindows());
}
