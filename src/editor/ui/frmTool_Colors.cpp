// The colour controls' handlers: the sliders, their buttons, the strip, the field and the
// background swatches, and what the colour selection shows in them.
#include "editor/ui/frmTool.h"

#include "platform/PictureSize.h"
#include "platform/ui/PictureBox.h"
#include "shell/ui/Layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

void frmTool::connectColorControls()
{
    // The handlers keep this plain pointer. It stays valid because the constructor makes the
    // selection once, before connecting, and the window owns it.
    ColorSelection* colors = m_colors.get();
    for (int i = 0; i < 4; ++i) {
        ui.hsC[size_t(i)]->setSingleStep(1);
        // valueChanged comes from any change, also one made by ShowSlider, while sliderMoved comes
        // only from dragging. A drag therefore reaches both handlers.
        connect(ui.hsC[size_t(i)], &QScrollBar::valueChanged, this, [colors, i](int v) { colors->SetSlider(i, v); });
        connect(ui.hsC[size_t(i)], &QScrollBar::sliderMoved, this, [colors, i](int v) { colors->hsC_Scroll(i, v); });
    }
    for (int i = 0; i < 8; ++i)
        connect(ui.cmdSK[size_t(i)], &QPushButton::clicked, this, [colors, i] { colors->cmdSK_Click(i); });
    connect(ui.pctColorM, &PictureBox::mouseDown, this,
            [colors](int button, int, float x, float y) { colors->pctColorM_MouseDown(button, x, y); });
    connect(ui.pctColorM, &PictureBox::mouseMove, this,
            [colors](int buttons, int, float x, float y) { colors->pctColorM_MouseMove(buttons, x, y); });
    connect(ui.pctColorD, &PictureBox::mouseDown, this,
            [colors](int button, int, float x, float y) { colors->pctColorD_MouseDown(button, x, y); });
    connect(ui.pctColorD, &PictureBox::mouseMove, this,
            [colors](int buttons, int, float x, float y) { colors->pctColorD_MouseMove(buttons, x, y); });
    for (int i = 0; i < 7; ++i)
        connect(ui.DeffPic[size_t(i)], &PictureBox::clicked, this, [this, i] { DeffPic_Click(i); });
}

void frmTool::ShowSlider(int index, int value)
{
    // A changed value comes back through valueChanged into SetSlider; an equal one raises nothing,
    // which ends the round. The bar also keeps values in its range: 0 for the transparency slider,
    // whose range is 1 to 100, becomes 1.
    ui.hsC[size_t(index)]->setValue(value);
}

void frmTool::ShowText(int index, int value)
{
    ui.txtC[size_t(index)]->setText(QString::number(value));
}

void frmTool::ShowWorkColor(ColorRef color)
{
    SetWorkColor(color);
}

void frmTool::ShowField()
{
    ui.pctColorD->refresh();
}

void frmTool::DeffPic_Click(int index)
{
    // The index is not checked; it comes from the seven swatch boxes, which were given their
    // colours from this same table in the same order.
    const ColorRef color = kSwatchColors[size_t(index)];
    ui.NowBackColor->setBackColor(color);
    m_session->library().E_SETBACKCOLOR(m_session->view(), color, 0);
    // The library call changes only the view, so the whole canvas has to be drawn again from it.
    m_session->RefreshCanvas(0, 0, kPictureWidth, kPictureHeight);
}
void frmTool::SetWorkColor(ColorRef color)
{
    // The box must change first, because ReadControls takes the paint colour from its background;
    // in the other order the state would keep the previous colour.
    ui.workColor->setBackColor(color);
    ReadControls();
}
