/*
 * Turns the editor's settings into what one paint application needs. The tool row supplies the
 * colour rule and the press and release flags; the brush size and shape give a brush code, which
 * indexes the footprint table. PaintKindOf joins rule and code, while InkOf carries the colour and
 * its weight separately. The tables are constant and the colour rules keep no state, so the
 * lookups can come in any order.
 */
#include "editor/PaintTools.h"

#include "editor/PaintEngine.h"
#include "imaging/RGB_HSL.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

QString ToolText(const char* text)
{
    // QT_TRANSLATE_NOOP only marks the table texts for extraction, so the lookup is made here at
    // each call. The context must stay the one used in the tables, or the source text comes back
    // untranslated.
    return QCoreApplication::translate("EditorTools", text);
}

namespace {

ColorRef penRule(ColorRef under, const Ink& ink)
{
    // At weight 25, a channel of 200 under a work colour's 100 becomes 200 × 0.75 + 100 × 0.25 =
    // 175; at 100 the work colour replaces the pixel.
    return BlendColor(ink.paint, under, ink.t);
}

// The pixel keeps its saturation and lightness and takes the work colour's hue.
ColorRef hueRule(ColorRef under, const Ink& ink)
{
    HSLColor pixel, paint;
    RGBToHSL(under, pixel);
    RGBToHSL(ink.paint, paint);
    return HSLToRGB(HSLColor{paint.H, pixel.S, pixel.L});
}

ColorRef withLightnessChanged(ColorRef under, double step)
{
    HSLColor pixel;
    RGBToHSL(under, pixel);
    // Lightness stops at the ends of 0..1: 0.99 + 0.017 would be 1.007 and becomes 1.0. The
    // opposite pen does not take back a step cut short like this, since it leads from 1.0 to
    // 0.983.
    pixel.L = std::clamp(pixel.L + step, 0.0, 1.0);
    return HSLToRGB(pixel);
}

ColorRef brightenRule(ColorRef under, const Ink&)
{
    return withLightnessChanged(under, +0.017);
}

ColorRef darkenRule(ColorRef under, const Ink&)
{
    return withLightnessChanged(under, -0.017);
}

// In the order of the buttons. The hue pen starts a stroke only where it dabs: with a shape its
// press leaves the previous stroke as it is.
constexpr ToolRow kTools[] = {
    {.tool = Tool::Pen,
     .button = {"pen", QT_TRANSLATE_NOOP("EditorTools", "ペン")},
     .titleTag = QT_TRANSLATE_NOOP("EditorTools", " [ペン]"),
     .colorRule = penRule,
     .dabsOnPress = true,
     .clearsOnPress = true,
     .clearsOnRelease = true},
    {.tool = Tool::Fill,
     .button = {"fill", QT_TRANSLATE_NOOP("EditorTools", "塗りつぶし")},
     .titleTag = QT_TRANSLATE_NOOP("EditorTools", " [塗りつぶし]"),
     .fillsOnRelease = true},
    // The canvas ignores the mouse while the airbrush is chosen.
    {.tool = Tool::Airbrush, .button = {"airbrush", QT_TRANSLATE_NOOP("EditorTools", "エアブラシ"), false}, .titleTag = ""},
    {.tool = Tool::HuePen,
     .button = {"hue_pen", QT_TRANSLATE_NOOP("EditorTools", "色彩変化ペン")},
     .titleTag = QT_TRANSLATE_NOOP("EditorTools", " [色相ペン]"),
     .colorRule = hueRule,
     .dabsOnPress = true},
    {.tool = Tool::Brighten,
     .button = {"lighten_pen", QT_TRANSLATE_NOOP("EditorTools", "明るくするペン")},
     .titleTag = QT_TRANSLATE_NOOP("EditorTools", " [明るくする]"),
     .colorRule = brightenRule,
     .dabsOnPress = true,
     .clearsOnPress = true},
    {.tool = Tool::Darken,
     .button = {"darken_pen", QT_TRANSLATE_NOOP("EditorTools", "暗くするペン")},
     .titleTag = QT_TRANSLATE_NOOP("EditorTools", " [暗くする]"),
     .colorRule = darkenRule,
     .dabsOnPress = true,
     .clearsOnPress = true},
    // Adds the picked point's colour to the mask by its name; the canvas does nothing for it.
    {.tool = Tool::MaskPick,
     .button = {"mask_pick", QT_TRANSLATE_NOOP("EditorTools", "選択ポイントの色をマスクに加える"), false},
     .titleTag = QT_TRANSLATE_NOOP("EditorTools", " [選択色をマスクに加える]")},
};
// ToolOf's answer for a tool without a row: no colour rule, so paints() is false, and no press or
// release flag set.
constexpr ToolRow kNoTool{.tool = Tool::None, .button = {"", ""}, .titleTag = ""};

constexpr BrushOffset kDot[] = {{0, 0}};
constexpr BrushOffset kBlock2[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// A 4 x 4 disc: the square without its corners.
constexpr BrushOffset kDisc4[] = {{0, -1}, {1, -1},                   //
                                  {-1, 0}, {0, 0},  {1, 0},  {2, 0},  //
                                  {-1, 1}, {0, 1},  {1, 1},  {2, 1},  //
                                  {0, 2},  {1, 2}};
constexpr BrushOffset kBlock3[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// The footprints hold spans into the arrays above, which live as long as the program. The two
// reaches must match the offsets, because the engine widens its rectangle by them; too small a
// reach would leave stamped pixels outside it.
const Footprint kDotPrint{kDot, 0, 0};
// By brush code.
const std::array<Footprint, 10> kFootprints = {
    kDotPrint,                // 0: no size pressed
    kDotPrint,                // 1: size 1
    Footprint{kBlock2, 0, 1}, // 2: size 2
    Footprint{kDisc4, 1, 2},  // 3: round size 3
    kDotPrint,                // 4: round size 4
    kDotPrint,                // 5
    Footprint{kBlock3, 1, 1}, // 6: square size 3
    kDotPrint,                // 7: square size 4
    kDotPrint,                // 8
    kDotPrint,                // 9
};

constexpr BrushSizeRow kBrushSizes[] = {
    {1, {"size1", QT_TRANSLATE_NOOP("EditorTools", "サイズ1")}, 1, 1},
    {2, {"size2", QT_TRANSLATE_NOOP("EditorTools", "サイズ2")}, 2, 2},
    {3, {"size3", QT_TRANSLATE_NOOP("EditorTools", "サイズ3")}, 3, 6},
    {4, {"size4", QT_TRANSLATE_NOOP("EditorTools", "サイズ4"), false}, 4, 7},
};

constexpr BrushShapeRow kBrushShapes[] = {
    {BrushShape::Round, {"brush_round", QT_TRANSLATE_NOOP("EditorTools", "ペン形状:円")}},
    {BrushShape::Square, {"brush_square", QT_TRANSLATE_NOOP("EditorTools", "ペン形状:四角")}},
};

} // namespace

Ink InkOf(const EditorState& state)
{
    return {state.paintColor, state.transparency};
}

std::span<const ToolRow> Tools()
{
    return kTools;
}

const ToolRow& ToolOf(Tool tool)
{
    const auto row = std::ranges::find(kTools, tool, &ToolRow::tool);
    return row != std::end(kTools) ? *row : kNoTool;
}

const Footprint& FootprintOf(int brushCode)
{
    // Codes outside the table are pulled to its ends, so -1 gives row 0 and 12 gives row 9, a
    // single pixel in both cases.
    return kFootprints[size_t(std::clamp(brushCode, 0, int(kFootprints.size()) - 1))];
}

std::span<const BrushSizeRow> BrushSizes()
{
    return kBrushSizes;
}

std::span<const BrushShapeRow> BrushShapes()
{
    return kBrushShapes;
}

int BrushCode(const EditorState& state)
{
    const auto row = std::ranges::find(kBrushSizes, state.brushSize, &BrushSizeRow::size);
    if (row == std::end(kBrushSizes))
        return 0;
    // BrushShape::None counts as round: size 3 gives 6 for Square and 3 otherwise.
    return state.brushShape == BrushShape::Square ? row->squareCode : row->roundCode;
}

PaintKind PaintKindOf(const EditorState& state)
{
    return {ToolOf(state.tool).colorRule, BrushCode(state)};
}
