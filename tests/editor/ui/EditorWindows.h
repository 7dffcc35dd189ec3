#pragma once
#include "EditorFixtures.h"
#include "TestApp.h"
#include "ToolbarButtons.h"
#include "companion/APIravlo.h"
#include "editor/ui/OpenInEditor.h"
#include "editor/ui/frmPaint.h"
#include "editor/ui/frmTool.h"
#include "platform/ui/KeyedToolBar.h"
#include "platform/ui/PictureBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QIcon>
#include <QToolButton>

// An application with the editor opened on a picture, as the browser's edit command opens it.
class EditorWindows : public ::testing::Test {
protected:
    TestApp testApp;
    App& app = testApp.start();

    frmTool& open(const Surface& picture = patternPicture(), const QString& path = QStringLiteral("/pics/a.bmp"))
    {
        OpenInEditor(app, picture, path);
        return *app.loaded<frmTool>();
    }
    frmTool& tool() { return *app.loaded<frmTool>(); }
    frmPaint& canvas() { return *app.loaded<frmPaint>(); }
    Surface& canvasSurface() { return canvas().controls().pctPaint->surface(); }

    void clickToolbar1(int button) { QTest::mouseClick(ButtonWidget(*tool().controls().Toolbar1, button), Qt::LeftButton); }
};

// Sends a mouse move with the given buttons held, as the window system reports it over the canvas.
inline void moveOver(QWidget* widget, QPointF pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline void pressAt(QWidget* widget, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, widget->mapToGlobal(pos), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}
