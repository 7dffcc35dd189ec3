// What a screen reader says of the tool window's controls, and the order Tab takes through them.
#include "editor/ui/frmTool.h"

#include "editor/CanvasLayout.h"
#include "editor/Shapes.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"
#include "shell/ui/Layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

void nameBox(PictureBox* box, QAccessible::Role role, const QString& name)
{
    SetAccessibleRole(*box, role);
    box->setAccessibleName(name);
}

// A tool-bar button is named by its tool: what its tool tip says.
void nameByToolTip(KeyedToolBar* bar, int id)
{
    bar->setButtonName(id, bar->button(id)->toolTip());
}

} // namespace

void frmTool::describeControls()
{
    ui.Toolbar1->setAccessibleName(tr("ツール・図形・拡大"));
    for (const ToolRow& row : Tools())
        nameByToolTip(ui.Toolbar1, ButtonId(row.tool));
    for (const ShapeRow& row : Shapes())
        nameByToolTip(ui.Toolbar1, ButtonId(row.shape));
    for (const ZoomSize& z : ZoomSizes())
        ui.Toolbar1->setButtonName(ZoomButtonId(z.magnification), tr("拡大 %1 倍").arg(z.magnification));
    ui.Toolbar1->setButtonName(kViewToggleId, tr("マスク表示"));

    ui.Toolbar2->setAccessibleName(tr("ペンのサイズと形・ずらし・背景色"));
    for (const BrushSizeRow& row : BrushSizes())
        nameByToolTip(ui.Toolbar2, BrushSizeButtonId(row.size));
    for (const BrushShapeRow& row : BrushShapes())
        nameByToolTip(ui.Toolbar2, ButtonId(row.shape));
    const QString shifts[4] = {tr("画像を左へ 1 ドットずらす"), tr("画像を上へ 1 ドットずらす"),
                               tr("画像を下へ 1 ドットずらす"), tr("画像を右へ 1 ドットずらす")};
    for (size_t i = 0; i < ui.cmdScroll.size(); ++i)
        ui.cmdScroll[i]->setAccessibleName(shifts[i]);

    ui.Frame1->setAccessibleName(tr("背景色"));
    nameBox(ui.NowBackColor, QAccessible::Graphic, tr("今の背景色"));
    for (size_t i = 0; i < ui.DeffPic.size(); ++i) {
        nameBox(ui.DeffPic[i], QAccessible::Button, SwatchName(i));
        ui.DeffPic[i]->setFocusPolicy(Qt::TabFocus);
    }
    nameBox(ui.workColor, QAccessible::Graphic, tr("描く色"));
    nameBox(ui.pctView, QAccessible::Graphic, tr("編集中の画像"));

    // Sliders and their value boxes by their row's label; "<<" and ">>" by the value they set.
    for (size_t i = 0; i < ui.hsC.size(); ++i) {
        ui.hsC[i]->setAccessibleName(ui.lblC[i]->text());
        ui.hsC[i]->setFocusPolicy(Qt::TabFocus);
        ui.txtC[i]->setAccessibleName(tr("%1 の値").arg(ui.lblC[i]->text()));
    }
    for (int i = 0; i < int(ui.cmdSK.size()); ++i) {
        const ColorSelection::SliderSetting target = ColorSelection::cmdSK_Target(i);
        ui.cmdSK[size_t(i)]->setAccessibleName(
            tr("%1 を %2 にする").arg(ui.lblC[size_t(target.slider)]->text()).arg(target.value));
    }
    nameBox(ui.pctColorD, QAccessible::Graphic, tr("彩度と明るさ"));
    nameBox(ui.pctColorM, QAccessible::Graphic, tr("色相"));
    pickByArrowKeys();

    ui.pgBar->setAccessibleName(tr("減色の進み具合"));
    ui.txtGensyoku->setAccessibleName(tr("減色の色数"));
}

void frmTool::pickByArrowKeys()
{
    // Each arrow picks as a click on the next pixel does, from where the last pick was (a click,
    // a drag, an arrow or the eyedropper).
    ColorSelection* colors = m_colors.get();
    StepByArrowKeys(*ui.pctColorM, [colors](int dx, int) {
        const int column = std::clamp(colors->PickedStripColumn() + dx, 0, ColorSelection::kStripWidth - 1);
        colors->pctColorM_MouseDown(1, float(column), float(ColorSelection::kStripHeight / 2));
    });
    StepByArrowKeys(*ui.pctColorD, [colors](int dx, int dy) {
        const QPoint from = colors->MarkedFieldPixel();
        const int last = ColorSelection::kFieldSide - 1;
        colors->pctColorD_MouseDown(1, float(std::clamp(from.x() + dx, 0, last)), float(std::clamp(from.y() + dy, 0, last)));
    });
}

void frmTool::orderTabs()
{
    QList<QWidget*> order = ui.Toolbar1->buttonWidgets() + ui.Toolbar2->buttonWidgets();
    for (QPushButton* b : ui.cmdScroll)
        order.append(b);
    for (PictureBox* box : ui.DeffPic)
        order.append(box);
    // The rows from the top, transparency, then red, green and blue; each left to right: "<<", the
    // slider, ">>", the value.
    for (const int row : {ColorSelection::kTransparency, ColorSelection::kRed, ColorSelection::kGreen,
                          ColorSelection::kBlue}) {
        QScrollBar* slider = ui.hsC[size_t(row)];
        for (const bool toMax : {false, true}) {
            for (int i = 0; i < int(ui.cmdSK.size()); ++i) {
                const ColorSelection::SliderSetting target = ColorSelection::cmdSK_Target(i);
                if (target.slider == row && (target.value == slider->maximum()) == toMax)
                    order.append(ui.cmdSK[size_t(i)]);
            }
            if (!toMax)
                order.append(slider);
        }
        order.append(ui.txtC[size_t(row)]);
    }
    order.append({ui.pctColorD, ui.pctColorM, ui.txtGensyoku, ui.cmdGensyoku});
    SetTabOrder(order);
}
