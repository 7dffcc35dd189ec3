#pragma once
#include "shell/ui/Form.h"

#include <QPointer>

class EditorSession;
class PictureBox;
class Surface;
class QPushButton;
class QScrollBar;

// The canvas window: the picture magnified 4, 6 or 8 times, taking the mouse for every painting
// tool. Its caption is the full path of the picture being edited. The user cannot close it; it goes
// with the tool window.
class frmPaint : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Paint;
    explicit frmPaint(App& app);

    // The canvas closes with the tool window, so the tool window answers.
    bool Form_QueryUnload() override;
    void Form_Unload() override;

    // The canvas shows the session's view and hands it the mouse; the tool window attaches it.
    void AttachSession(EditorSession& session);

    // Shows `picture` at the opening zoom before a session is attached: the start shows the picture
    // while the rest of the editor is still being built. The session, once attached, draws over it.
    void ShowBeforeSession(const Surface& picture);

    // Gives the canvas 74·m x 94·m pixels and the window its outer size, both from twips.
    void SetZoomSizes(int canvasWidthTwips, int canvasHeightTwips, int windowWidthTwips, int windowHeightTwips);
    // The magnification of the canvas as it is now sized.
    int Magnification() const;

    // The window's controls, for its own handlers and for tests that drive and read them.
    struct Controls {
        PictureBox* pctPaint;
        QScrollBar* sclH;
        QScrollBar* sclV;
        QPushButton* cmdKorner;
    };
    const Controls& controls() const { return ui; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void fitOuterSize();
    void LayOut();

    // The mouse over the canvas, handed to the session's painting tools. While a button is held
    // the canvas keeps the mouse, so a drag goes on outside it.
    void pctPaint_MouseDown(int button, int shift, float x, float y);
    void pctPaint_MouseMove(int buttons, int shift, float x, float y);
    void pctPaint_MouseUp(int button, int shift, float x, float y);

    Controls ui;
    QPointer<EditorSession> m_session;
    QSize m_outerSize; // asked for by the zoom, frame included
};
