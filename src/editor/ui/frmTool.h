#pragma once
#include "editor/ColorSelection.h"
#include "editor/EditorSession.h"
#include "editor/PictureCommands.h"
#include "editor/ui/ToolPalette.h"
#include "platform/PictureLock.h"
#include "shell/ui/Form.h"

#include <QPoint>

#include <array>
#include <memory>

class KeyedToolBar;
class PictureBox;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QScrollBar;
class frmPaint;

// The editor's tool window: the picture being edited at actual size (the view), the tool palette,
// the colour controls, the editor's menus and the colour reduction. Always above other windows.
// Opening it opens the editor session and sizes the canvas window; closing it closes the whole
// editor and restores the browser. Other windows and the painting code reach the editor through
// session(), never through this window's controls.
class frmTool : public Form, private ColorControlsView {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Tool;
    // The window with the standard palette's buttons, or (for a test) another palette's.
    explicit frmTool(App& app, const ToolPalette& bars = StandardPalette());
    ~frmTool() override;

    void Form_Load() override;
    // A picture changed since it was opened or saved is not dropped without a question.
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    // Before another picture takes the place of the one being edited: the editor starts over as
    // if it had closed and opened again, with new buffers made from a blank view, no undo picture
    // and no mask.
    void StartOver();

    // The lock on the file the editor has open (the canvas's file), held against the editors of
    // other running programs for as long as it is open here; taken again after each save, which
    // replaces the file.
    void HoldPicture(PictureLock lock) { m_pictureLock = std::move(lock); }
    bool HoldsPicture(const QByteArray& path) const;

    // The editor's state, buffers and view, kept in step with this window's controls.
    EditorSession& session() { return *m_session; }
    // The colour controls' values and handlers, which the sliders, buttons, strip and field drive.
    ColorSelection& colors() { return *m_colors; }

    // The colour controls' one way to set the work colour: shown in its box and painted with.
    void SetWorkColor(ColorRef color);

    // Whether the button with that id is pressed.
    bool Toolbar1Pressed(int id) const;
    bool Toolbar2Pressed(int id) const;

    // The window's controls. Its own handlers use them; tests drive and read them through
    // controls(). Nothing else touches them.
    struct Controls {
        QMenuBar* menuBar;
        QMenu* mnuFile;
        QAction* mnuSave;
        QAction* mnuSaveAs;
        QAction* mnuQuit;
        QMenu* mnuEdit;
        QAction* mnuUndo;
        QAction* mnuRedo;
        QAction* mnuCopy;
        QAction* mnuPaste;
        QMenu* mnuEffect;
        std::array<QAction*, 3> mnuHanten{}; // items 1 (left-right) and 2 (top-bottom); 0 unused
        QMenu* mnuMask;
        QAction* mnuMaskOff;
        QAction* mnuMaskOn1;
        QAction* mnuMaskOn2;

        // The tools, the shapes, the zooms and the view toggle, with separators between the
        // groups; buttons by their ids (ButtonId).
        KeyedToolBar* Toolbar1;
        // The brush sizes, then the brush shapes.
        KeyedToolBar* Toolbar2;
        std::array<QPushButton*, 4> cmdScroll{}; // "←", "↑", "↓", "→"
        QGroupBox* Frame1;
        std::array<PictureBox*, 7> DeffPic{};
        PictureBox* NowBackColor;
        QLabel* lblNow;
        QLabel* lblDeff;
        PictureBox* workColor;

        PictureBox* pctView;
        std::array<QScrollBar*, 4> hsC{}; // red, green, blue, transparency
        std::array<QLineEdit*, 4> txtC{};
        std::array<QPushButton*, 8> cmdSK{}; // "<<" / ">>" of transparency, red, green, blue
        std::array<QLabel*, 4> lblC{};       // "R", "G", "B", "透明度"
        QLabel* lblPercent;
        PictureBox* pctColorD;
        PictureBox* pctColorM;

        QLabel* lblLocX;
        QLabel* LocX;
        QLabel* lblLocY;
        QLabel* LocY;
        QLabel* Label8;
        QLabel* Label9;
        QLabel* SlocX;
        QLabel* Label10;
        QLabel* SlocY;

        QProgressBar* pgBar;
        QLineEdit* txtGensyoku;
        QLabel* Label12;
        QPushButton* cmdGensyoku;
    };
    const Controls& controls() const { return ui; }

private:
    // The controls in their places (frmTool_Controls.cpp).
    void buildMenus();
    // Both bars, and the window as wide as they need (the design width for the standard palette).
    void buildToolbars(QWidget* client, const ToolPalette& palette);
    void buildColorControls(QWidget* client);
    void buildStatusControls(QWidget* client);
    void connectSession();
    // The colour controls' handlers (frmTool_Colors.cpp).
    void connectColorControls();
    // What a screen reader says of each control, and the order Tab takes (frmTool_Accessible.cpp).
    void describeControls();
    // The hue strip and the colour field pick by the arrow keys too.
    void pickByArrowKeys();
    void orderTabs();

    // The canvas window, loaded and attached to the session.
    frmPaint& canvasWindow();
    // Copies what the controls say into the session's state; every control change ends here.
    void ReadControls();
    void SetTopmost();
    void ApplyZoom();
    void UpdateTitle();
    // Exactly one of the mask items carries the check mark.
    void SetMaskCheck(QAction* item);
    void Toolbar1_ButtonClick();
    void mnuQuit_Click();
    // A swatch repaints the picture's background in its colour, in place, with no undo picture.
    void DeffPic_Click(int index);

    void ShowSlider(int index, int value) override;
    void ShowText(int index, int value) override;
    void ShowWorkColor(ColorRef color) override;
    void ShowField() override;

    // The commands on the whole picture and the saves (frmTool_Commands.cpp).
    void connectCommands();
    void ShowWholeView();
    void mnuUndo_Click();
    void mnuCopy_Click();
    // A 74 x 94 picture on the clipboard replaces the one being edited; anything else is said.
    void mnuPaste_Click();
    void mnuHanten_Click(FlipDirection direction);
    void mnuMask_Click(QAction* item, MaskMode mode);
    void cmdScroll_Click(ShiftDirection direction);
    void txtGensyoku_Change();
    void cmdGensyoku_Click();
    // The plain save over the file being edited, with its message; true when the file holds the picture.
    bool SaveOverCurrentFile();
    void mnuSave_Click();
    void mnuSaveAs_Click();

    Controls ui;
    std::unique_ptr<EditorSession> m_session;
    std::unique_ptr<ColorSelection> m_colors;
    PictureLock m_pictureLock;
};
