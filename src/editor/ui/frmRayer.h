#pragma once
#include "shell/ui/Form.h"

#include <array>

class PictureBox;
class QCheckBox;
class QFrame;
class QPushButton;

// The layers window: four layer slots, each a frame with an enable box, a visibility toggle and a
// 74 x 94 picture box. Its one behaviour is the selection highlight: either the window's free area
// or one slot's frame carries it.
class frmRayer : public Form {
    Q_OBJECT
public:
    static constexpr FormId kId = FormId::Rayer;
    explicit frmRayer(App& app);

    void Form_Load() override;

    // The window's controls, slot 0 at the bottom, slot 3 at the top. Its own handlers use them;
    // tests drive and read them through controls(). Nothing else touches them.
    struct Controls {
        std::array<QFrame*, 4> Frame1{};
        std::array<QCheckBox*, 4> chkEnabled{};
        std::array<QPushButton*, 4> chkVisible{};
        std::array<PictureBox*, 4> pctRayer{};
    };
    const Controls& controls() const { return ui; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Click();
    void Frame1_Click(int index);

    Controls ui;
};
