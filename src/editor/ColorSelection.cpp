/*
 * Turns clicks and drags on sliders, buttons, hue strip and colour field into one work colour, and
 * keeps the controls in step with it. Slider changes pass through SetSlider, which limits the
 * value and lets hsC_Change update the text and the editor state. Strip, field and eyedropper
 * picks set the work colour first, then move the sliders to it. The field is redrawn before it is
 * marked, because drawing it wipes the old marker.
 */
#include "editor/ColorSelection.h"

#include "editor/HueStrip.h"
#include "editor/PaintEngine.h"
#include "companion/APIravlo.h"

#include <algorithm>

namespace {

constexpr int kLeftButton = 1;

struct SliderRange {
    int min, max;
};
// Indexed by slider number; transparency starts at 1, so it cannot be set to 0.
constexpr SliderRange kRanges[4] = {{0, 255}, {0, 255}, {0, 255}, {1, 100}};

// The slider each "<<" / ">>" button moves, and where to.
struct MinMaxButton {
    int slider;
    bool toMax;
};
constexpr MinMaxButton kMinMaxButtons[8] = {
    {ColorSelection::kTransparency, false}, {ColorSelection::kTransparency, true},
    {ColorSelection::kRed, false},          {ColorSelection::kRed, true},
    {ColorSelection::kGreen, false},        {ColorSelection::kGreen, true},
    {ColorSelection::kBlue, false},         {ColorSelection::kBlue, true},
};

// A pointer position in pixels: rounded first, then limited, so a drag beyond an edge picks the
// edge pixel and never one past it.
int pixelWithin(float v, int size)
{
    // On the 120-pixel strip, 119.6 rounds to 120 and is limited to column 119.
    return std::clamp(RoundHalfEven(v), 0, size - 1);
}

} // namespace

FieldMarker MarkerAt(int x, int y)
{
    // The white pixels fill columns x-1..x and rows y-1..y. With right and bottom exclusive, the
    // box spans x-2..x+1, one pixel more on each side.
    return {x, y, x - 1, y - 1, x - 2, y - 2, x + 2, y + 2};
}

FieldMarker MarkerOf(const HSLColor& hsl)
{
    // Inverse of the field's drawing: saturation 0.5 and lightness 0.25 give x = 44, y = 66. Black
    // gives y = 88, one row below the field.
    const double x = hsl.S * 88, y = 88 - hsl.L * 88;
    const auto n = RoundHalfEven;
    // Offsets are applied before rounding, so halves can merge neighbours: for x = 2.5 both x and
    // x - 1 round to 2.
    return {n(x), n(y), n(x - 1), n(y - 1), n(x - 2), n(y - 2), n(x + 2), n(y + 2)};
}

void DrawMarker(Surface& field, const FieldMarker& m, ColorRef pen)
{
    for (const auto& [x, y] : {std::pair{m.x, m.y}, {m.x, m.yBefore}, {m.xBefore, m.yBefore}, {m.xBefore, m.y}})
        field.setPixel(x, y, kWhite);
    field.ellipseOutline(m.left, m.top, m.right, m.bottom, pen);
}

ColorSelection::ColorSelection(EditorState& state, EditorMemory& memory, Surface& strip, Surface& field,
                               ColorControlsView& view)
    : m_state(state), m_memory(memory), m_strip(strip), m_field(field), m_view(view)
{
    m_state.paintColor = kBlack;
    m_state.transparency = m_sliders[kTransparency];
}

void ColorSelection::Load()
{
    m_memory.mailbox.MailboxClear();
    DrawHueStrip(m_strip, kStripWidth, kStripHeight);
    APIravlo::E_SETPCTCOLORD(m_field, kFieldSide, kFieldSide, 255, 0, 0);
    m_view.ShowField();
}

void ColorSelection::SetSlider(int index, int value)
{
    if (index < 0 || index > 3)
        return;
    value = std::clamp(value, kRanges[index].min, kRanges[index].max);
    // Compared after limiting, so asking for 300 on a red slider already at 255 changes and shows
    // nothing.
    if (m_sliders[size_t(index)] == value)
        return;
    m_sliders[size_t(index)] = value;
    m_view.ShowSlider(index, value);
    hsC_Change(index);
}

void ColorSelection::hsC_Scroll(int index, int value)
{
    SetSlider(index, value);
    // Runs even when SetSlider found no change. Adding index covers the transparency text; a
    // colour slider's text is merely shown twice.
    for (int i : {kRed, kGreen, kBlue, index}) {
        m_texts[size_t(i)] = m_sliders[size_t(i)];
        m_view.ShowText(i, m_texts[size_t(i)]);
    }
    setWorkColor(ColorRef::rgb(m_sliders[kRed], m_sliders[kGreen], m_sliders[kBlue]));
}

void ColorSelection::hsC_Change(int index)
{
    m_texts[size_t(index)] = m_sliders[size_t(index)];
    m_view.ShowText(index, m_texts[size_t(index)]);
    if (index == kTransparency)
        m_state.transparency = m_texts[kTransparency];
    setWorkColor(ColorRef::rgb(m_sliders[kRed], m_sliders[kGreen], m_sliders[kBlue]));
}

void ColorSelection::setWorkColor(ColorRef color)
{
    m_state.paintColor = color;
    m_view.ShowWorkColor(color);
}

// Each slider that changes sets the work colour from all three, so mixes of new and old channels
// appear briefly before the full colour. If none changes, nothing is set here, so callers set the
// work colour themselves.
void ColorSelection::setColorSliders(ColorRef color)
{
    const RgbChannels c = SplitColor(color);
    SetSlider(kRed, c.r);
    SetSlider(kGreen, c.g);
    SetSlider(kBlue, c.b);
}

void ColorSelection::cmdSK_Click(int index)
{
    if (index < 0 || index > 7)
        return;
    const SliderSetting target = cmdSK_Target(index);
    SetSlider(target.slider, target.value);
    setWorkColor(ColorRef::rgb(m_sliders[kRed], m_sliders[kGreen], m_sliders[kBlue]));
}

// The index must be 0 to 7, which cmdSK_Click checks first. Button 0 gives transparency 1, button
// 3 gives red 255.
ColorSelection::SliderSetting ColorSelection::cmdSK_Target(int index)
{
    const MinMaxButton b = kMinMaxButtons[index];
    return {b.slider, b.toMax ? kRanges[b.slider].max : kRanges[b.slider].min};
}

void ColorSelection::drawField(ColorRef hueOf)
{
    const RgbChannels c = SplitColor(hueOf);
    APIravlo::E_SETPCTCOLORD(m_field, kFieldSide, kFieldSide, c.r, c.g, c.b);
}

void ColorSelection::pctColorM_MouseDown(int, float x, float)
{
    stripPick(x);
}

void ColorSelection::pctColorM_MouseMove(int buttons, float x, float)
{
    // Equality means the left button alone: a drag with a second button held picks nothing.
    if (buttons == kLeftButton)
        stripPick(x);
}

void ColorSelection::stripPick(float x)
{
    const int column = pixelWithin(x, kStripWidth);
    m_stripColumn = column;
    const ColorRef K = m_strip.pixel(column, 1); // every row is alike
    setWorkColor(K);
    setColorSliders(K);
    drawField(ColorRef::rgb(m_sliders[kRed], m_sliders[kGreen], m_sliders[kBlue]));
    // The pure colour of the hue sits on the right edge at half height.
    markField(MarkerAt(kFieldSide, kFieldSide / 2));
    m_view.ShowField();
    // Only the hue matters later, since fieldPick overwrites saturation and lightness.
    RGBToHSL(K, m_memory.FieldHsl);
}

void ColorSelection::pctColorD_MouseDown(int, float x, float y)
{
    fieldPick(x, y, true);
}

void ColorSelection::pctColorD_MouseMove(int buttons, float x, float y)
{
    if (buttons == kLeftButton)
        fieldPick(x, y, false);
}

void ColorSelection::fieldPick(float fx, float fy, bool press)
{
    const int x = pixelWithin(fx, kFieldSide), y = pixelWithin(fy, kFieldSide);
    HSLColor& hsl = m_memory.FieldHsl;
    hsl.S = 1.0;
    hsl.L = 0.5;
    // A hue posted by the eyedropper and not yet taken wins over the strip's.
    if (press)
        m_memory.mailbox.MailboxTake(hsl);
    // Redrawn before the pixel is read, so the pick never sees the previous marker.
    drawField(HSLToRGB(hsl));
    m_view.ShowField();
    const ColorRef K = m_field.pixel(x, y);
    setWorkColor(K);
    const RgbChannels c = SplitColor(K);
    // Written directly because setColorSliders skips sliders that already hold their value.
    for (const auto& [index, value] : {std::pair{kRed, c.r}, {kGreen, c.g}, {kBlue, c.b}}) {
        m_texts[size_t(index)] = value;
        m_view.ShowText(index, value);
    }
    setColorSliders(K);
    markField(MarkerAt(x, y));
    m_view.ShowField();
}

void ColorSelection::EyedropperPick(ColorRef color)
{
    setWorkColor(color);
    setColorSliders(color);
    HSLColor hsl;
    RGBToHSL(color, hsl);
    const HSLColor pure{hsl.H, 1.0, 0.5};
    // FieldHsl stays unchanged here; the next press on the field takes the posted hue, while a
    // move does not look in the mailbox.
    m_memory.mailbox.MailboxPost(pure);
    drawField(HSLToRGB(pure));
    markField(MarkerOf(hsl));
    m_view.ShowField();
}

void ColorSelection::markField(const FieldMarker& marker)
{
    DrawMarker(m_field, marker, m_markerPen);
    // The pure colour's marker at x = 88 lies outside the field, so column 87 is remembered.
    m_fieldMark = QPoint(std::clamp(marker.x, 0, kFieldSide - 1), std::clamp(marker.y, 0, kFieldSide - 1));
}
