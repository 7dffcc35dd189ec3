#pragma once
#include "editor/Buffers.h"
#include "shell/ui/Form.h"

#include <array>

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

// The editor's tool window: the picture being edited at actual size (the view), the tool palette,
// the colour controls, the editor's menus and the colour reduction. Always above other windows.
// Opening it sizes the canvas window; closing it closes the whole editor and restores the browser.
class frmTool : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Tool;
    explicit frmTool(App& app);

    void Form_Load() override;
    void Form_Unload() override;

    // The picture being edited, 74 x 94.
    Surface& view();
    // Shows the view's columns left..right-1 and rows top..bottom-1 magnified on the canvas and
    // repaints both; the rest of the canvas stays as it was.
    void RefreshCanvas(int left, int top, int right, int bottom);

    // The three off-screen buffers of the painting tools, from opening to closing.
    EditorBuffers Buffers;

    QMenuBar* menuBar;
    QMenu* mnuFile;
    QAction* mnuSave;
    QAction* mnuSaveAs;
    QAction* mnuQuit;
    QMenu* mnuEdit;
    QAction* mnuUndo;
    QAction* mnuRedo;
    QAction* mnuCopy;
    QMenu* mnuEffect;
    std::array<QAction*, 3> mnuHanten{}; // items 1 (left-right) and 2 (top-bottom); 0 unused
    QMenu* mnuMask;
    QAction* mnuMaskOff;
    QAction* mnuMaskOn1;
    QAction* mnuMaskOn2;

    // Tools 1-7, shapes 9-16, zoom 18-20, view toggle 22 (separators 8, 17, 21); 3, 7 and 22 hidden.
    KeyedToolBar* Toolbar1;
    // Brush sizes 1-4, brush shapes 6-7 (separator 5); 4 hidden.
    KeyedToolBar* Toolbar2;
    // Whether button `number` of the tool bar is pressed.
    bool Toolbar1Pressed(int number) const;
    bool Toolbar2Pressed(int number) const;
    std::array<QPushButton*, 4> cmdScroll{}; // "←", "↑", "↓", "→"
    QGroupBox* Frame1;
    std::array<PictureBox*, 7> DeffPic{};
    PictureBox* NowBackColor;
    QLabel* lblNow;
    QLabel* lblDeff;
    PictureBox* workColor;

    PictureBox* pctView;
    std::array<QScrollBar*, 4> hsC{};  // red, green, blue, transparency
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

private:
    void buildMenus();
    void buildToolbar1(QWidget* client);
    void buildToolbar2(QWidget* client);
    void buildColorControls(QWidget* client);
    void buildStatusControls(QWidget* client);

    void SetTopmost();
    void ApplyZoom();
    void UpdateTitle();
    // Exactly one of the mask items carries the check mark.
    void SetMaskCheck(QAction* item);
    void Toolbar1_ButtonClick();
    void mnuQuit_Click();
};
