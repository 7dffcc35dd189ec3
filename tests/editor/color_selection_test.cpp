/*
 * Runs ColorSelection against recording controls and checks that sliders, their texts, the work
 * colour and the paint colour stay in step whichever way a colour is chosen. Strip picks and the
 * eyedropper set the sliders, redraw the field for the new hue and mark the colour there; a field
 * pick reads the colour from the redrawn field. Shared memory keeps the field's hue, and its
 * mailbox carries the eyedropper's hue to the next field press. Load has to run first, because it
 * draws the strip and the field.
 */
#include "editor/ColorSelection.h"
#include "editor/HueStrip.h"
#include "editor/M_class_nise.h"
#include "SurfaceChecks.h"
#include "companion/APIravlo.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

constexpr int kLeft = 1, kRight = 2;
const ColorRef kPen = ColorRef::rgb(1, 2, 3); // the marker's circle

// Keeps a log of slider calls as well as the latest values: the log tells whether a call happened
// at all, the values what the user would see.
class RecordingControls : public ColorControlsView {
public:
    void ShowSlider(int index, int value) override
    {
        sliders.push_back({index, value});
        shown[size_t(index)] = value;
    }
    // What a slider shows: as designed (0, 0, 0 and 100) until it is set.
    int slider(int index) const { return shown[size_t(index)]; }
    void ShowText(int index, int value) override { texts[size_t(index)] = value; }
    void ShowWorkColor(ColorRef color) override { workColor = color; }
    void ShowField() override { ++fieldShown; }

    // Grows with each ShowSlider call, so its size shows when setting an unchanged value stayed
    // silent.
    std::vector<std::pair<int, int>> sliders;
    std::array<int, 4> shown{0, 0, 0, 100};
    std::array<int, 4> texts{0, 0, 0, 100};
    ColorRef workColor;
    int fieldShown = 0;
};

// Each test starts after Load, with black as paint colour, transparency 100 and the field drawn
// for red without a marker.
class ColorControls : public ::testing::Test {
protected:
    EditorState state;
    Surface strip{120, 10, kBlack};
    Surface field{88, 88, kBlack};
    RecordingControls controls;
    EditorMemory memory;
    ColorSelection selection{state, memory, strip, field, controls};

    void SetUp() override
    {
        // The marker's circle gets a colour of its own, so that expected markers can be drawn with
        // the same pen.
        selection.SetMarkerPen(kPen);
        selection.Load();
    }
    // The field as the library draws it for the hue of `color`.
    static Surface fieldFor(ColorRef color)
    {
        Surface f(88, 88, kBlack);
        // Uses the library's own drawing, so the tests check which hue the field was drawn for,
        // not how the drawing is done.
        APIravlo::E_SETPCTCOLORD(f, 88, 88, color.red(), color.green(), color.blue());
        return f;
    }
    // Compares all the places that hold the colour, so one left behind is noticed. Transparency,
    // slider 3, is left out because a colour pick does not change it.
    void expectSliders(int r, int g, int b)
    {
        EXPECT_EQ(controls.slider(0), r);
        EXPECT_EQ(controls.slider(1), g);
        EXPECT_EQ(controls.slider(2), b);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(controls.texts[size_t(i)], controls.slider(i));
        EXPECT_EQ(state.paintColor, ColorRef::rgb(r, g, b));
        EXPECT_EQ(controls.workColor, ColorRef::rgb(r, g, b));
    }
};

} // namespace

TEST_F(ColorControls, MinAndMaxButtonsMoveTheirSliderAndTheWorkColourFollows)
{
    struct Case {
        int button, slider, value;
    };
    // Even buttons set the minimum and odd ones the maximum; buttons 0 and 1 belong to
    // transparency, whose minimum is 1. The maxima of the colours come first so that the minima
    // have something to change.
    const Case cases[] = {{3, 0, 255}, {5, 1, 255}, {7, 2, 255}, {2, 0, 0}, {4, 1, 0}, {6, 2, 0}, {0, 3, 1}, {1, 3, 100}};
    for (const Case& c : cases) {
        selection.cmdSK_Click(c.button);
        EXPECT_EQ(controls.slider(c.slider), c.value) << "button " << c.button;
        EXPECT_EQ(controls.texts[size_t(c.slider)], c.value) << "button " << c.button;
        EXPECT_EQ(state.paintColor, ColorRef::rgb(controls.slider(0), controls.slider(1), controls.slider(2)));
    }
    selection.cmdSK_Click(0);
    EXPECT_EQ(state.transparency, 1);
}

TEST_F(ColorControls, ASliderRaisesItsChangeOnlyWhenItsValueChangesAndKeepsToItsRange)
{
    selection.SetSlider(1, 77);
    ASSERT_EQ(controls.sliders.size(), 1u);
    EXPECT_EQ(state.paintColor, ColorRef::rgb(0, 77, 0));
    selection.SetSlider(1, 77);
    // Still one entry: the second call with 77 changes nothing and is not passed on.
    EXPECT_EQ(controls.sliders.size(), 1u);
    // Values outside the range are limited, not refused: 300 becomes 255 and transparency 0
    // becomes 1.
    selection.SetSlider(0, 300);
    selection.SetSlider(3, 0);
    EXPECT_EQ(controls.slider(0), 255);
    EXPECT_EQ(controls.slider(3), 1);
    EXPECT_EQ(state.transparency, 1);
    EXPECT_EQ(controls.texts[3], 1);
}

TEST_F(ColorControls, DraggingAThumbShowsTheSlidersValuesAndSetsTheWorkColour)
{
    selection.SetSlider(2, 30);
    // Marks the texts with an impossible value to reveal which ones a scroll writes. A colour
    // slider rewrites all three colour texts and leaves that of transparency alone.
    controls.texts = {-1, -1, -1, -1};
    selection.hsC_Scroll(0, 200);
    EXPECT_EQ(controls.slider(0), 200);
    EXPECT_EQ(controls.texts, (std::array<int, 4>{200, 0, 30, -1}));
    EXPECT_EQ(state.paintColor, ColorRef::rgb(200, 0, 30));
    selection.hsC_Scroll(3, 40);
    EXPECT_EQ(controls.texts[3], 40);
    EXPECT_EQ(state.transparency, 40);
}

TEST_F(ColorControls, LoadingPaintsTheStripAndDrawsTheFieldForRed)
{
    for (int x = 0; x < 120; ++x)
        ASSERT_EQ(strip.pixel(x, 5), HueStripColor(x));
    // The paint colour is black, yet the field is drawn for red and bears no marker until
    // something is picked.
    EXPECT_EQ(field, fieldFor(ColorRef::rgb(255, 0, 0)));
    EXPECT_EQ(state.paintColor, kBlack);
    EXPECT_EQ(state.transparency, 100);
}

TEST_F(ColorControls, AStripPickSetsTheSlidersDrawsTheFieldAndMarksThePureColour)
{
    struct Case {
        float x;
        int column;
    };
    // Positions are rounded to pixels first and then limited to the strip.
    for (const Case c : {Case{0, 0}, Case{10, 10}, Case{9.5f, 10}, Case{119.6f, 119}, Case{-40, 0}, Case{500, 119}}) {
        selection.pctColorM_MouseDown(kLeft, c.x, 4);
        const ColorRef K = HueStripColor(c.column);
        expectSliders(K.red(), K.green(), K.blue());
        Surface expected = fieldFor(K);
        // A pure colour has saturation 1 and lightness 0.5, so its marker sits at x 88 and y 44.
        DrawMarker(expected, MarkerAt(88, 44), kPen);
        EXPECT_EQ(field, expected) << "x " << c.x;
        // That is one column past the field's last, so the marker's white centre is visible just
        // in column 87.
        EXPECT_EQ(field.pixel(87, 43), kWhite);
        EXPECT_EQ(field.pixel(87, 44), kWhite);
        HSLColor hsl;
        RGBToHSL(K, hsl);
        // The hue is remembered, since later field picks redraw the field from it.
        EXPECT_EQ(memory.FieldHsl.H, hsl.H);
    }
    selection.pctColorM_MouseDown(kLeft, 10, 0);
    expectSliders(255, 128, 0); // 127.5 rounds to the even 128
}

TEST_F(ColorControls, StripMovesPickOnlyWithTheLeftButtonAlone)
{
    selection.pctColorM_MouseMove(0, 40, 3);
    // The test is for exactly the left button; a second one held along with it stops the pick.
    selection.pctColorM_MouseMove(kLeft | kRight, 40, 3);
    expectSliders(0, 0, 0);
    selection.pctColorM_MouseMove(kLeft, 40, 3);
    expectSliders(0, 255, 0);
    selection.pctColorM_MouseDown(kRight, 80, 3); // a press with any button
    expectSliders(0, 0, 255);
}

// The order matters: the field is redrawn, then the pixel is read, then the marker is drawn.
// Reading before the redraw could return a colour of the previous marker instead of the field's.
TEST_F(ColorControls, AFieldPickTakesThePixelOfTheRedrawnFieldAndMarksIt)
{
    selection.pctColorD_MouseDown(kLeft, 0, 0);
    expectSliders(255, 255, 255); // saturation 0, lightness 1
    Surface marked = fieldFor(ColorRef::rgb(255, 0, 0));
    DrawMarker(marked, MarkerAt(0, 0), kPen);
    EXPECT_EQ(field, marked);
    EXPECT_EQ(field.pixel(0, 0), kWhite);

    struct Case {
        float x, y;
        int px, py;
    };
    // Rounding comes before limiting here too: 87.6 becomes 88 and then 87, -9 becomes 0, and 44.5
    // goes to the even 44.
    for (const Case c : {Case{30, 50, 30, 50}, Case{87.6f, 20, 87, 20}, Case{200, -9, 87, 0}, Case{44.5f, 10.4f, 44, 10}}) {
        selection.pctColorD_MouseMove(kLeft, c.x, c.y);
        const ColorRef K = fieldFor(ColorRef::rgb(255, 0, 0)).pixel(c.px, c.py);
        expectSliders(K.red(), K.green(), K.blue());
        Surface expected = fieldFor(ColorRef::rgb(255, 0, 0));
        DrawMarker(expected, MarkerAt(c.px, c.py), kPen);
        EXPECT_EQ(field, expected) << c.x << "," << c.y;
    }
}

TEST_F(ColorControls, MovingOverTheFieldWithoutTheLeftButtonChangesNothing)
{
    // A value other than the starting one, so that a pick or a reset by mistake would show in the
    // sliders.
    selection.SetSlider(0, 9);
    const Surface before = field;
    const int shown = controls.fieldShown;
    selection.pctColorD_MouseMove(0, 40, 40);
    selection.pctColorD_MouseMove(kRight, 40, 40);
    EXPECT_EQ(field, before);
    // Counts the repaints too, since redrawing the same field would leave its pixels equal.
    EXPECT_EQ(controls.fieldShown, shown);
    expectSliders(9, 0, 0);
}

TEST_F(ColorControls, TheEyedroppersHueWinsAtTheNextFieldPressEvenAfterAStripPick)
{
    const ColorRef green = ColorRef::rgb(20, 160, 40);
    selection.EyedropperPick(green);
    expectSliders(20, 160, 40);
    HSLColor g;
    RGBToHSL(green, g);
    // The field uses the picked hue at full saturation and half lightness, while the marker shows
    // the picked colour's own saturation and lightness.
    Surface expected = fieldFor(HSLToRGB({g.H, 1, 0.5}));
    DrawMarker(expected, MarkerOf(g), kPen);
    EXPECT_EQ(field, expected);

    // This pick neither takes nor clears what the eyedropper posted, so the hue of green is still
    // waiting when the field is pressed.
    selection.pctColorM_MouseDown(kLeft, 80, 5); // blue on the strip
    selection.pctColorD_MouseDown(kLeft, 88, 44);
    const Surface greenField = fieldFor(HSLToRGB({g.H, 1, 0.5}));
    const ColorRef K = greenField.pixel(87, 44);
    expectSliders(K.red(), K.green(), K.blue());
    EXPECT_EQ(memory.FieldHsl.H, g.H);
    // The slot is empty now; a move never takes, and a further press keeps the hue.
    selection.pctColorD_MouseDown(kLeft, 87, 44);
    EXPECT_EQ(memory.FieldHsl.H, g.H);
    // The sevens stay if the slot is empty, because a take then leaves its argument alone.
    HSLColor probe{7, 7, 7};
    memory.mailbox.MailboxTake(probe);
    EXPECT_EQ(probe.H, 7);
}

TEST_F(ColorControls, AGreyPickedByTheEyedropperPostsHueMinus1)
{
    selection.EyedropperPick(ColorRef::rgb(100, 100, 100));
    // Starts with values the post does not contain, so a take from an empty slot could not pass
    // for a real one.
    HSLColor posted{5, 5, 5};
    memory.mailbox.MailboxTake(posted);
    EXPECT_EQ(posted.H, -1);
    EXPECT_EQ(posted.S, 1.0);
    EXPECT_EQ(posted.L, 0.5);
    // The field is drawn for hue -1, which turns like 359 degrees; the marker sits at saturation 0.
    Surface expected = fieldFor(HSLToRGB({-1, 1, 0.5}));
    HSLColor grey;
    // Grey has no saturation, which puts the marker on the left edge whatever hue is used.
    RGBToHSL(ColorRef::rgb(100, 100, 100), grey);
    DrawMarker(expected, MarkerOf(grey), kPen);
    EXPECT_EQ(field, expected);
    EXPECT_EQ(MarkerOf(grey).x, 0);
}

TEST(FieldMarker, ShowsLightnessFromTheBottomUpAndSaturationFromTheLeft)
{
    struct Case {
        double s, l;
        FieldMarker expected; // x, y, xBefore, yBefore, then the circle's box
    };
    // On the 88-pixel field x is S * 88 and y is (1 - L) * 88: S 0.25 and L 0.75 give 22 and 22.
    // The point before is one less, and the circle's box runs from 2 below to 2 above. Nothing is
    // limited to the field, so white has a top of -2.
    const Case cases[] = {
        {0.5, 0.0, {44, 88, 43, 87, 42, 86, 46, 90}},  // black sits on the bottom edge
        {0.5, 0.25, {44, 66, 43, 65, 42, 64, 46, 68}},
        {0.5, 0.5, {44, 44, 43, 43, 42, 42, 46, 46}},
        {0.5, 0.75, {44, 22, 43, 21, 42, 20, 46, 24}},
        {0.5, 1.0, {44, 0, 43, -1, 42, -2, 46, 2}},    // white on the top edge
        {0.25, 0.75, {22, 22, 21, 21, 20, 20, 24, 24}},
        {1.0, 0.25, {88, 66, 87, 65, 86, 64, 90, 68}},
    };
    for (const Case& c : cases) {
        const FieldMarker m = MarkerOf(HSLColor{120, c.s, c.l});
        const FieldMarker& e = c.expected;
        EXPECT_EQ(std::tuple(m.x, m.y, m.xBefore, m.yBefore), std::tuple(e.x, e.y, e.xBefore, e.yBefore))
            << "S " << c.s << " L " << c.l;
        EXPECT_EQ(std::tuple(m.left, m.top, m.right, m.bottom), std::tuple(e.left, e.top, e.right, e.bottom))
            << "S " << c.s << " L " << c.l;
    }
}

TEST_F(ColorControls, TheFieldIsDrawnFromExactComponents)
{
    // Saturation and lightness are deliberately off. The press has to keep the hue of 60 and
    // replace the others by 1 and 0.5, or the field would not be that of pure yellow.
    memory.FieldHsl = HSLColor{60, 0.3, 0.9};
    selection.pctColorD_MouseDown(kLeft, 87, 44);
    // Compares a pixel far from the marker, which the pick has drawn near (87, 44).
    EXPECT_EQ(field.pixel(10, 10), fieldFor(ColorRef::rgb(255, 255, 0)).pixel(10, 10));
    EXPECT_EQ(memory.FieldHsl.S, 1.0);
    EXPECT_EQ(memory.FieldHsl.L, 0.5);
}

// Works without the fixture, so that nothing but Load has touched the memory before the press.
TEST(FieldHslAtStart, TheFirstFieldPickOfAFreshEditorMemoryDrawsRed)
{
    struct : ColorControlsView {
        void ShowSlider(int, int) override {}
        void ShowText(int, int) override {}
        void ShowWorkColor(ColorRef) override {}
        void ShowField() override {}
    } quiet;
    EditorState state;
    EditorMemory memory; // as the program starts with
    Surface strip(120, 10);
    Surface field(88, 88);
    ColorSelection selection(state, memory, strip, field, quiet);
    selection.Load();
    // Wipes what Load has drawn, so the red can come only from the redraw at the press.
    field.fill(kBlack);
    selection.pctColorD_MouseDown(1, 87, 44);
    Surface red(88, 88);
    APIravlo::E_SETPCTCOLORD(red, 88, 88, 255, 0, 0);
    EXPECT_EQ(state.paintColor, red.pixel(87, 44));
    // Guards against both surfaces being equally wrong, for instance black. The value need not be
    // 255, because column 87 of 88 is just short of full saturation.
    EXPECT_GT(state.paintColor.red(), 250);
    EXPECT_EQ(memory.FieldHsl.H, 0);
}
