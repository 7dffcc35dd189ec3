#pragma once
#include "platform/ui/FitLabel.h"
#include "shell/ui/Form.h"

class QLabel;
class QPushButton;
class QTimer;

// The splash window at start ("NOW LOADING...", topmost, its one-shot timer loads the browser) and,
// reused, the version box of the browser's help menu (OK instead of the loading text, timer off).
class frmAbout : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::About;
    explicit frmAbout(App& app);

    void Form_Load() override;
    // The version command's four steps: show, timer off, OK shown, loading text hidden.
    void showAsVersionBox();

    // The window's controls. Its own handlers use them; tests drive and read them through
    // controls(). Nothing else touches them.
    struct Controls {
        QLabel* picIcon;
        FitLabel* lblTitle;
        FitLabel* lblVersion;
        FitLabel* Label1;
        FitLabel* lblLoad;
        QPushButton* cmdOK;
        QTimer* Timer1;
    };
    const Controls& controls() const { return ui; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Timer1_Timer();
    void cmdOK_Click();

    Controls ui;
    bool m_drawn = false;  // the window has been drawn on screen at least once
    int m_ticksUndrawn = 0; // ticks that found it not drawn yet
};
