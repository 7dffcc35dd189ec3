#pragma once
#include "editor/ViewRefresh.h"
#include "shell/ui/Form.h"

class PictureBox;
class QPushButton;
class QScrollBar;
class frmTool;

// The canvas window: the picture magnified 4, 6 or 8 times, taking the mouse for every painting
// tool. Its caption is the full path of the picture being edited. The user cannot close it; it goes
// with the tool window.
class frmPaint : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Paint;
    explicit frmPaint(App& app);

    void Form_Unload() override;

    // Gives the canvas 74·m x 94·m pixels and the window its outer size, both from twips.
    void SetZoomSizes(int canvasWidthTwips, int canvasHeightTwips, int windowWidthTwips, int windowHeightTwips);
    // The magnification of the canvas as it is now sized.
    int Magnification() const;

    // The picture pixel under a mouse position in canvas pixels; shows it as the current point,
    // then clears the stroke buffers for the next stamp (the previous stroke only for the shapes).
    PicturePoint MapMousePoint(float x, float y);

    PictureBox* pctPaint;
    QScrollBar* sclH;
    QScrollBar* sclV;
    QPushButton* cmdKorner;

    // The start point in picture pixels: the press point of the current drag.
    int StartX = 0;
    int StartY = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitOuterSize();
    void LayOut();
    frmTool* tool() const;
    PicturePoint pictureAt(float x, float y) const;
    void showCurrentPoint(PicturePoint p);
    void showStartPoint(PicturePoint p);

    void pctPaint_MouseDown(int button, int shift, float x, float y);
    void pctPaint_MouseMove(int button, int shift, float x, float y);

    QSize m_outerSize; // asked for by the zoom, frame included
};
