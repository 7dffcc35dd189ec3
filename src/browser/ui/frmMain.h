#pragma once
#include "browser/BrowserModel.h"
#include "browser/FolderWatch.h"
#include "browser/ui/ClickLabel.h"
#include "companion/APIravlo.h"
#include "platform/ui/FitLabel.h"
#include "platform/Color.h"
#include "shell/ui/Form.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class DirListBox;
class iniRW;
class DriveListBox;
class KeyedToolBar;
class PictureBox;
class QAction;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class TextWindow;

// Buttons of the browser's upper tool bar (`tb`), by id: the listed picture type (the same numbers
// as the stored setting), save, and the whole-background toggle of the background repaint.
namespace TbButton {
inline constexpr int AllTypes = 1; // every format ("bmp&&png")
inline constexpr int Bmp = 2;
inline constexpr int Png = 3;
inline constexpr int Save = 5;
inline constexpr int WholeBackground = 6; // pressed: repaint mode 0, every pixel of the key colour
inline constexpr int FirstType = AllTypes, LastType = Png;
} // namespace TbButton

// Buttons of the browser's second tool bar (`Toolbar1`), by id; each also has a key. (The editor's
// tool window has a Toolbar1 of its own.)
namespace BrowserToolbar1Button {
inline constexpr int Path = 1;        // "Path": the navigation panel shown
inline constexpr int Desktop = 5;     // "PathW"
inline constexpr int FirstRecall = 7; // "Mem1".."Mem6": the bookmark slots 0..5
} // namespace BrowserToolbar1Button

// The browser window: the pictures of one folder as pages of eighteen 74 x 94 thumbnails, two
// toolbars above them and the navigation panel (drive list, folder list, bookmarks) below.
class frmMain : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Main;
    explicit frmMain(App& app);

    void Form_Load() override;
    // With a picture named on the command line, opens it in the editor at once, before anything
    // else is loaded, the canvas first, and then loads the browser minimised on the picture's
    // folder and page once the editor's windows are shown; a file manager's "open with" waits only
    // for the canvas. False, with nothing opened, when the start names no picture the browser would
    // list and draw (a folder, a missing or damaged file...) or one that another running program's
    // editor has open: the start then goes the usual way, through the splash, and the browser says
    // what is wrong or asks.
    static bool OpenStartPictureFirst(App& app);
    // Closing the browser closes the editor: the editor answers.
    bool Form_QueryUnload() override;
    void Form_Unload() override;

    // Outer size of the window: 7110 twips wide, NOWHSIZE high (the panel shown or cut off).
    static constexpr int kOuterWidthTwips = 7110;
    static constexpr int kHeightWithPanel = 7305;
    static constexpr int kHeightWithoutPanel = 6105;
    // NOWHSIZE: the outer height in twips, with or without the navigation panel.
    int outerHeightTwips() const { return NOWHSIZE; }

    // The listed pictures, the page, the boxes' names, the selection and the background repaint.
    const BrowserModel& model() const { return m_model; }

    // The thumbnail menu's opening at a screen position; tests replace it to see what would open.
    std::function<void(const QPoint& globalPos)> popupMenu;

    // The window's controls. Its own handlers use them; tests drive and read them through
    // controls(). Nothing else touches them.
    struct Controls {
        // Menus
        QMenuBar* menuBar;
        QMenu* mnuFile;
        QAction* mnuSave;
        QAction* mnuEnd;
        QMenu* mnuHelp;
        QAction* mnuVersion;
        QAction* mnuMethod;
        QMenu* mnuPopup1;
        QAction* mnuEdit;
        QAction* mnuFileCopy;
        QAction* mnuSaveAs;
        QAction* mnuName;

        // Upper toolbar with the page and background controls over it
        KeyedToolBar* tb;
        QFrame* Frame2;
        QLabel* lblAll;
        FitLabel* allpage;
        QLabel* lblNow;
        std::array<FitLabel*, 1> pageN;
        std::array<ClickLabel*, 2> page;
        std::array<QFrame*, 2> Frame1; // 0 the navigation panel, 1 the background controls
        QLabel* lblNowColor;
        PictureBox* NowBackColor;
        QLabel* lblDefault;
        std::array<PictureBox*, 7> DeffPic;

        // Second toolbar and the path box on it
        KeyedToolBar* Toolbar1;
        QLineEdit* txtFullPath;

        // Thumbnails
        QFrame* FramePct;
        std::array<PictureBox*, kBoxesPerPage> pctMain;

        // Navigation panel
        DriveListBox* drv;
        DirListBox* dir;
        std::array<QPushButton*, 6> cmdMemory;
        std::array<QPushButton*, 6> cmdRead;
        QPushButton* cmdBack;
    };
    const Controls& controls() const { return ui; }

signals:
    // The current folder was listed (or listed again); page `page` was drawn into the boxes.
    void folderListed();
    void pageDrawn(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Restored from minimised, the window takes its size again (the rule waits while minimised).
    void changeEvent(QEvent* event) override;
    // The wheel over the thumbnails; the second click of a double click, which lands on the menu.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, by area (frmMain_Controls.cpp)
    void buildMenus();
    void buildUpperToolbar(QWidget* client);
    void buildSecondToolbar(QWidget* client);
    void buildThumbnails(QWidget* client);
    void buildNavigationPanel(QWidget* client);
    void connectHandlers();
    // What a screen reader says of each control, and the order Tab takes (frmMain_Accessible.cpp).
    void describeControls();
    void orderTabs();
    // Each thumbnail by the name of the picture it shows.
    void nameThumbnails();
    void addPageKeys();

    // Sets the outer size to 7110 x NOWHSIZE twips, wider by what the page row needs (not while minimised).
    void applySizeRule();
    QSize outerSize() const;
    // Places the page numbers, their words and arrows for the count shown, widening the row where
    // the count's digits need more room than the design gives.
    void layOutPageRow();

    // Settings
    void restoreSettings();
    // The background toggle as the settings left it ("MofSetColor" 1: pressed).
    static bool StoredWholeBackground(const iniRW& ini);
    bool openFolderAtLoad(const QByteArray& folder);
    void saveSettings();
    // The folder closing stores: what the path box holds.
    QString storedFolderText() const;
    int pressedTypeButton() const;

    // Navigation
    void drv_Change();
    void dir_Change();
    void cmdBack_Click();
    void cmdMemory_Click(int i);
    void Toolbar1_ButtonClick(QAction* button);
    void recallSlot(int i);
    void showStoredPathMissing();
    void setSlotToolTip(int i, const QString& folder);
    void goToDesktop();
    // Lists `folder` and shows its page 1, the drive list following; false when it is no folder.
    bool goToFolder(const QByteArray& folder);
    // The same short of drawing the page, for a caller that draws another one.
    bool listFolderAt(const QByteArray& folder);
    void txtFullPath_Enter();
    // Takes the keyboard focus out of the path box and the folder list, which keep the page keys
    // for themselves, after a command that goes to a folder or a page.
    void focusThumbnails();
    QByteArray driveCurrentFolder(const QString& root) const;

    // The folder or picture named on the command line
    QByteArray applyStartPath();
    // Shows the listed folder's picture `name` named on the command line at its page (the one
    // page drawn), and opens it in the editor.
    void showStartPicture(const QByteArray& name);
    // Moves the window to the centre of the free area of `window`'s screen, as a window manager
    // places a window it opens.
    void centreOnScreenOf(const QWidget& window);
    // A picture the type filter hides is shown with both types listed: presses that button when
    // the one pressed hides picture `name`, before its folder is listed.
    void showTypeOf(const QByteArray& name);
    // Draws the page of the current folder's picture `name`, the folder listed and not yet drawn,
    // its box selected; false, with the page as listed drawn and the message the command line
    // gives, when the folder lists no such picture or it cannot be drawn.
    bool showPictureAtItsPage(const QByteArray& name);
    void showNotAPicture(const QString& path);
    void showNotFound(const QString& path);
    // A file or folder dropped on a window of the program (App::drop): a folder is shown; a
    // picture is shown at its page, and dropped on the editor's windows opens in the editor.
    void openDropped(const QByteArray& path, FormId onto);

    // Pages
    // Lists the current folder anew: its acceptable pictures, the page count, page 1.
    void ListFolder();
    // Lists it again after it changed on disk, keeping the page, and draws that page.
    void followFolder();
    QList<QByteArray> listCurrentFolder() const;
    // The selected box's file: the shown folder and its name's bytes.
    QByteArray selectedPath() const;
    // Draws the model's page into the eighteen boxes.
    void DrawPage();
    void tb_ButtonClick();
    void page_Click(int index);
    // Pages by keyboard and wheel: the page number shows at once and the drawing follows once the
    // turns so far are handled, so that quick turns draw only the page they end on.
    void turnPageTo(int page);
    void turnPagesByWheel(int angleDelta);
    void pctMain_MouseDown(int k, int button, float x, float y);
    // The thumbnail menu of box k, opened at a screen position.
    void openBoxMenu(int k, QPoint at);
    // Keys on a thumbnail that has the focus: Enter opens it in the editor, Space or the menu key
    // opens its menu. False for any other key.
    bool thumbnailKey(int k, const QKeyEvent& key);
        // Whether a press at a screen position on box k is the second click of a double click on it.
    bool isSecondClick(int k, QPoint globalPos) const;
    void openByDoubleClick();

    // Commands
    void mnuEdit_Click();
    void mnuFileCopy_Click();
    void mnuSaveAs_Click();
    void mnuMethod_Click();
    void mnuVersion_Click();
    void DeffPic_Click(int i);
    void NowBackColor_Click();
    void applyBackColor(ColorRef color);

    // The settings file's section of every key the browser reads and writes.
    static const QString kSection;

    Controls ui;
    BrowserModel m_model;
    APIravlo m_library; // the companion library, which knows the page boxes' backgrounds
    FolderWatch* m_folderWatch; // a child of the window
    int NOWHSIZE = kHeightWithPanel; // outer height in twips
    int m_pageRowGrowth = 0; // pixels the page numbers widen the window by
    QTimer m_pageDraw; // the drawing of a page turned by keyboard or wheel
    int m_wheelDelta = 0; // the wheel's turn short of a notch
    // The press that opened the thumbnail menu last.
    struct MenuPress {
        int box = -1;
        QPoint at;
        QElapsedTimer time;
        bool doubled = false; // its double click has opened the editor
    } m_menuPress;
    QPointer<TextWindow> m_helpWindow; // method.txt, made the first time it is asked for
    bool m_doubleClickInMenu = false; // the menu was closed by a double click's second click
    ColorRef m_dialogColor = kBlack; // what the colour dialog holds: the last colour picked in it
    // Whether a change of folder lists and draws it; off where the caller lists it once itself.
    bool m_listOnFolderChange = true;
};
