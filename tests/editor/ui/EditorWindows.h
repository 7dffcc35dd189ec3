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

#include <QFile>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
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
        OpenInEditor(app, picture, QFile::encodeName(path));
        return *app.loaded<frmTool>();
    }
    frmTool& tool() { return *app.loaded<frmTool>(); }
    frmPaint& canvas() { return *app.loaded<frmPaint>(); }
    Surface& canvasSurface() { return canvas().controls().pctPaint->surface(); }

    void clickToolbar1(int button) { QTest::mouseClick(ButtonWidget(*tool().controls().Toolbar1, button), Qt::LeftButton); }

    // The test screen with that name ("1366x768", "1280x720": laptops beside the large primary one
    // the windows open on), or nullptr where the platform has no such screen.
    static QScreen* screenNamed(const QString& name)
    {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }
    // Opens the editor with its tool window on `screen`, at its design place there, the canvas
    // window placed next to it as the opening places it.
    frmTool& openOn(const QScreen& screen, const Surface& picture = patternPicture())
    {
        frmTool& t = open(picture);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&t));
        t.move(t.pos() + screen.geometry().topLeft());
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.geometry().contains(t.frameGeometry()); }, 2000));
        PlaceCanvasNextTo(t, canvas());
        return t;
    }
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
