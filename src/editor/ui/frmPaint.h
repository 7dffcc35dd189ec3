#pragma once
#include "shell/ui/Form.h"

#include <QByteArray>
#include <QPointer>

struct CanvasLayout;
class EditorSession;
class PictureBox;
class Surface;
class QPushButton;
class QScrollBar;

// The canvas window: the picture magnified 4, 6 or 8 times, taking the mouse for every painting
// tool. Its caption is the full path of the picture being edited, as a person reads it; the file
// itself is named by its bytes (filePath). The user cannot close it; it goes with the tool window.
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

    // The picture being edited, where the editor's plain save writes: its path's bytes (a name need
    // not be text), shown in the caption (ShownName).
    void setFilePath(const QByteArray& path);
    const QByteArray& filePath() const { return m_filePath; }

    // Gives the canvas 74·m x 94·m pixels and the window its outer size, both from twips. A window
    // already shown keeps its place where its new size fits its screen there, and goes next to the
    // tool window (PlaceNextTo) where it does not.
    void SetZoomSizes(int canvasWidthTwips, int canvasHeightTwips, int windowWidthTwips, int windowHeightTwips);
    // Places the window next to `upper` (the tool window), wholly on that window's screen: right
    // under it where the window fits there, else beside it, else under it as tall as the room
    // there. Where the screen is smaller than the window, the window is made smaller and its
    // scroll bars scroll the canvas.
    void PlaceNextTo(const QWidget& upper);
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
    // The wheel over a canvas larger than the window scrolls it, as over its bars.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitOuterSize();
    void LayOut();
    // Gives each shown bar the canvas's overflow past the part of the window it shows, a step a
    // picture pixel, and moves the canvas to the bars' values.
    void setScrollRanges(const CanvasLayout& layout);
    void scrollCanvas();

    // The mouse over the canvas, handed to the session's painting tools. While a button is held
    // the canvas keeps the mouse, so a drag goes on outside it.
    void pctPaint_MouseDown(int button, int shift, float x, float y);
    void pctPaint_MouseMove(int buttons, int shift, float x, float y);
    void pctPaint_MouseUp(int button, int shift, float x, float y);

    Controls ui;
    QPointer<EditorSession> m_session;
    QSize m_zoomSize;  // asked for by the zoom, frame included
    QSize m_outerSize; // the zoom's, or smaller to fit the screen
    QByteArray m_filePath;
};
