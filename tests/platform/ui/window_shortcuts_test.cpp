/*
 * Checks that GiveWindowShortcutsPrecedence lets a window's Ctrl shortcuts run even while a text
 * box has the focus. The Window helper builds a real window whose actions record their firing, and
 * pressIn() types a key into one box and reports whether the matching action ran.
 */
#include "platform/ui/WindowShortcuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a read-only and an editable text box and one action per key.
struct Window {
    QWidget window;
    QLineEdit* readOnly = new QLineEdit(QStringLiteral("100"), &window);
    QLineEdit* editable = new QLineEdit(QStringLiteral("256"), &window);
    std::vector<std::pair<QKeySequence, int>> fired;

    explicit Window(bool precedence)
    {
        readOnly->setReadOnly(true);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(readOnly);
        layout->addWidget(editable);
        for (const auto key : {Qt::Key_C, Qt::Key_A, Qt::Key_U}) {
            auto* a = new QAction(&window);
            a->setShortcut(QKeySequence(Qt::CTRL | key));
            window.addAction(a);
            // The lambda keeps `this`, so a Window must stay where it was built.
            QObject::connect(a, &QAction::triggered, &window, [this, a] { fired.emplace_back(a->shortcut(), 0); });
        }
        if (precedence)
            GiveWindowShortcutsPrecedence(window);
        window.show();
        window.activateWindow();
        // Qt runs window shortcuts only in the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Presses Ctrl+key in `box`; whether the window's action for it ran.
    bool pressIn(QLineEdit* box, Qt::Key key)
    {
        box->setFocus();
        fired.clear();
        QTest::keyClick(box, key, Qt::ControlModifier);
        // Exactly one firing counts, so an action that ran twice fails too.
        return fired.size() == 1 && fired[0].first == QKeySequence(Qt::CTRL | key);
    }
};

} // namespace

TEST(WindowShortcuts, TextBoxesOtherwiseKeepCopyAndSelectAll)
{
    // A focused text box claims its own editing keys before shortcuts are tried, even when
    // read-only.
    Window w(false);
    EXPECT_FALSE(w.pressIn(w.readOnly, Qt::Key_C));
    EXPECT_FALSE(w.pressIn(w.readOnly, Qt::Key_A));
}

TEST(WindowShortcuts, TheWindowsKeysWinInEveryTextBox)
{
    Window w(true);
    for (QLineEdit* box : {w.readOnly, w.editable})
        for (const auto key : {Qt::Key_C, Qt::Key_A, Qt::Key_U})
            EXPECT_TRUE(w.pressIn(box, key)) << box->text().toStdString() << " key " << key;
    // The shortcuts must not have edited the text on their way.
    EXPECT_EQ(w.editable->text(), "256");
    // Other keys still reach the box.
    w.editable->setFocus();
    // End drops any selection, so "0" is appended and not typed over "256".
    QTest::keyClick(w.editable, Qt::Key_End);
    QTest::keyClicks(w.editable, "0");
    EXPECT_EQ(w.editable->text(), "2560");
}
