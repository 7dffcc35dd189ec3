/*
 * Turns the tables of tools, shapes, zooms and brushes into the descriptions of two tool bars.
 * Each table row becomes one button in table order, and the default choice of each group is marked
 * as pressed.
 */
#include "editor/ui/ToolPalette.h"

#include "editor/CanvasLayout.h"

namespace {

PaletteButton buttonOf(int id, const ButtonLook& look, bool pressed)
{
    return {id, QLatin1String(look.icon), look.toolTip, look.shown, pressed};
}

} // namespace

ToolPalette StandardPalette()
{
    PaletteGroup tools, shapes, zooms, sizes, brushShapes;
    for (const ToolRow& row : Tools())
        tools.buttons.push_back(buttonOf(ButtonId(row.tool), row.button, row.tool == Tool::Pen));
    for (const ShapeRow& row : Shapes())
        shapes.buttons.push_back(buttonOf(ButtonId(row.shape), row.button, row.shape == Shape::Freehand));
    for (const ZoomSize& z : ZoomSizes())
        zooms.buttons.push_back({ZoomButtonId(z.magnification), QStringLiteral("zoom%1").arg(z.magnification), "",
                                 true, z.magnification == OpeningZoom().magnification});
    // The last false makes the group non-exclusive, so its one hidden button may start unpressed.
    const PaletteGroup viewToggle{{{kViewToggleId, QStringLiteral("mask_view"), "", false, false}}, false};
    for (const BrushSizeRow& row : BrushSizes())
        sizes.buttons.push_back(buttonOf(BrushSizeButtonId(row.size), row.button, row.size == 1));
    for (const BrushShapeRow& row : BrushShapes())
        brushShapes.buttons.push_back(buttonOf(ButtonId(row.shape), row.button, row.shape == BrushShape::Round));
    // Ids are unique only within a bar: brush size 1 has 101, which a tool on the first bar may
    // have too.
    return {{tools, shapes, zooms, viewToggle}, {sizes, brushShapes}};
}
