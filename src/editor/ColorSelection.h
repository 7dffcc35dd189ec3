#pragma once
#include "editor/EditorMemory.h"
#include "editor/EditorState.h"
#include "imaging/RGB_HSL.h"
#include "platform/Surface.h"

#include <array>

// The marker on the colour field: four white pixels and a small circle round them.
struct FieldMarker {
    int x = 0, y = 0;           // the marked pixel
    int xBefore = 0, yBefore = 0; // the other column and row of the white pixels
    int left = 0, top = 0, right = 0, bottom = 0; // the circle's box, right and bottom exclusive
};
// The marker of the field pixel (x, y).
FieldMarker MarkerAt(int x, int y);
// The marker of a colour's saturation and lightness, where the field shows them.
FieldMarker MarkerOf(const HSLColor& hsl);
// Draws the marker in white and `pen`; what falls outside the field is dropped.
void DrawMarker(Surface& field, const FieldMarker& marker, ColorRef pen);

// What the colour controls show; the tool window implements it.
class ColorControlsView {
public:
    virtual ~ColorControlsView() = default;
    virtual void ShowSlider(int index, int value) = 0;
    virtual void ShowText(int index, int value) = 0;
    virtual void ShowWorkColor(ColorRef color) = 0;
    // The field's pixels changed.
    virtual void ShowField() = 0;
};

// The colour controls of the tool window as values: the sliders hsC (red, green, blue,
// transparency) with their text boxes txtC, the work colour (the editor state's paint colour and
// transparency), the hue strip and the colour field, whose hue (FieldHsl) and mailbox are the
// editor memory's. The windows pass pointer positions in strip or field pixels and buttons as the
// canvas does (1 left, 2 right, 4 middle).
class ColorSelection {
public:
    static constexpr int kRed = 0, kGreen = 1, kBlue = 2, kTransparency = 3;
    static constexpr int kStripWidth = 120, kStripHeight = 10, kFieldSide = 88;

    // Starts as the controls are designed: sliders 0, 0, 0 and 100, the work colour black.
    ColorSelection(EditorState& state, EditorMemory& memory, Surface& strip, Surface& field, ColorControlsView& view);

    // The editor opens: the mailbox is emptied, the strip painted and the field drawn for red.
    void Load();
    // The field's foreground pen, in which the marker's circle is drawn.
    void SetMarkerPen(ColorRef pen) { m_markerPen = pen; }

    // Sets a slider by user or by code: limited to its range, and its change handling runs only
    // when the value changes.
    void SetSlider(int index, int value);
    // The user drags a slider's thumb to `value`: the sliders' texts and the work colour follow.
    void hsC_Scroll(int index, int value);
    // "<<" and ">>": one slider to its minimum or maximum.
    void cmdSK_Click(int index);
    // The slider that "<<" / ">>" button `index` (0 to 7) moves, and the value it sets.
    struct SliderSetting {
        int slider;
        int value;
    };
    static SliderSetting cmdSK_Target(int index);

    void pctColorM_MouseDown(int button, float x, float y);
    void pctColorM_MouseMove(int buttons, float x, float y);
    void pctColorD_MouseDown(int button, float x, float y);
    void pctColorD_MouseMove(int buttons, float x, float y);

    // The eyedropper picked `color` on the canvas: the work colour and the sliders take it, its
    // hue is posted for the field, and the field shows that hue with the colour marked.
    void EyedropperPick(ColorRef color);

    // Where the last pick was: the strip's column, and the field's marked pixel (the hue's pure
    // colour, marked just right of the field, counts as its last column).
    int PickedStripColumn() const { return m_stripColumn; }
    QPoint MarkedFieldPixel() const { return m_fieldMark; }

private:
    void hsC_Change(int index);
    void setWorkColor(ColorRef color);
    void setColorSliders(ColorRef color);
    void drawField(ColorRef hueOf);
    void stripPick(float x);
    void fieldPick(float x, float y, bool press);
    void markField(const FieldMarker& marker);

    EditorState& m_state;
    EditorMemory& m_memory;
    Surface& m_strip;
    Surface& m_field;
    ColorControlsView& m_view;
    ColorRef m_markerPen = kBlack;
    std::array<int, 4> m_sliders{0, 0, 0, 100};
    std::array<int, 4> m_texts{0, 0, 0, 100};
    int m_stripColumn = 0;
    QPoint m_fieldMark{kFieldSide - 1, kFieldSide / 2};
};
