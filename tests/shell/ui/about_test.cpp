/*
 * Drives one form, frmAbout, in its two roles: the splash that loads the browser by itself, and
 * the version box that stays until it is closed. The tests look forms up through app.loaded, where
 * a null pointer means that the form is not loaded. Timers and drawing need a running event loop,
 * so the tests that depend on them wait through QTest, while the others check the form directly
 * after loading or acting on it.
 */
#include "TestApp.h"
#include "TextFits.h"

#include "browser/ui/frmMain.h"
#include "shell/ui/Main.h"
#include "shell/ui/frmAbout.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class AboutBox : public ::testing::Test {
protected:
    TestApp t;
    // Declared after t because members are initialised in that order and this one calls t.start().
    App& app = t.start();
    // The splash loads the browser by its id, as the program's main provides it.
    void SetUp() override { app.provide<frmMain>(); }
};

} // namespace

TEST_F(AboutBox, SplashShowsLoadingThenItsTimerOpensTheBrowserAndCloses)
{
    Main(app);
    frmAbout* splash = app.loaded<frmAbout>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->controls().lblLoad->text(), "NOW LOADING...");
    EXPECT_FALSE(splash->controls().lblLoad->isHidden());
    EXPECT_TRUE(splash->controls().cmdOK->isHidden());
    EXPECT_EQ(splash->size(), QSize(296, 86));
    // The browser must not be loaded inside Main itself; that happens once events are processed
    // below.
    EXPECT_EQ(app.loaded<frmMain>(), nullptr);

    // Waiting runs the event loop, so the timer can fire; the 2000 ms are an upper limit, and the
    // wait ends once the splash is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.loaded<frmAbout>() == nullptr; }, 2000));
    ASSERT_NE(app.loaded<frmMain>(), nullptr);
    EXPECT_TRUE(app.loaded<frmMain>()->isVisible());
}

TEST_F(AboutBox, TheBrowserLoadsOnceTheSplashIsDrawnOrAfterHalfASecondWithoutIt)
{
    // Drawn: the browser follows the splash's first drawing.
    Main(app);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.loaded<frmAbout>()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.loaded<frmMain>() != nullptr; }, 2000));
    // Clears the first round's forms, so the browser awaited below can only come from the second
    // splash.
    app.unloadAll();
    flushDeletes();

    // Never shown, so never drawn: the browser still loads.
    app.load<frmAbout>();
    // Well short of the half second allowed without a drawing, so the browser must still be absent
    // here.
    QTest::qWait(100);
    EXPECT_EQ(app.loaded<frmMain>(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.loaded<frmMain>() != nullptr; }, 2000));
}

TEST_F(AboutBox, VersionBoxShowsOkAndNeverLoadsASecondBrowser)
{
    frmMain& browser = app.load<frmMain>();
    frmAbout& about = app.load<frmAbout>();
    about.showAsVersionBox();
    // A timer left running would go on to open the browser, as it does for the splash.
    EXPECT_FALSE(about.controls().Timer1->isActive());
    EXPECT_FALSE(about.controls().cmdOK->isHidden());
    EXPECT_TRUE(about.controls().lblLoad->isHidden());
    // Gives a leftover timer event the chance to act before both pointers are compared.
    QTest::qWait(50);
    EXPECT_EQ(app.loaded<frmAbout>(), &about);
    EXPECT_EQ(app.loaded<frmMain>(), &browser);

    // Showing it again reuses the same window.
    app.load<frmAbout>().showAsVersionBox();
    EXPECT_EQ(app.loaded<frmAbout>(), &about);
}

TEST_F(AboutBox, OkEnterAndEscCloseTheVersionBox)
{
    const auto closes = [&](auto action) {
        frmAbout& about = app.load<frmAbout>();
        about.showAsVersionBox();
        action(about);
        // Read before flushDeletes, so the form must already count as unloaded when the action
        // returns, not only after pending deletions have run.
        const bool closed = app.loaded<frmAbout>() == nullptr;
        flushDeletes();
        return closed;
    };
    EXPECT_TRUE(closes([](frmAbout& a) { QTest::mouseClick(a.controls().cmdOK, Qt::LeftButton); }));
    EXPECT_TRUE(closes([](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }));
    EXPECT_TRUE(closes([](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }));
}

TEST_F(AboutBox, TextsAndLayout)
{
    frmAbout& about = app.load<frmAbout>();
    EXPECT_EQ(about.controls().lblTitle->text(), "Pictana V.2");
    EXPECT_EQ(about.controls().lblVersion->text(), "VER. 2.02");
    EXPECT_EQ(about.controls().cmdOK->text(), "OK");
    EXPECT_EQ(about.controls().lblLoad->geometry().topLeft(), QPoint(51, 63));
    EXPECT_EQ(about.controls().cmdOK->geometry(), QRect(201, 63, 92, 23));
    EXPECT_TRUE(about.controls().lblTitle->font().bold());
    EXPECT_TRUE(about.controls().lblLoad->font().italic());
    EXPECT_FALSE(about.controls().picIcon->pixmap().isNull());
}

TEST_F(AboutBox, TextsFitTheirBoxesInTheFontsInstalled)
{
    frmAbout& about = app.load<frmAbout>();
    for (const FitLabel* label : {about.controls().lblTitle, about.controls().lblVersion, about.controls().Label1, about.controls().lblLoad})
        EXPECT_TRUE(TextFitsBox(*label));
    // Nothing reaches past the window or into the version box's OK button.
    for (const QWidget* control : {static_cast<QWidget*>(about.controls().lblTitle), static_cast<QWidget*>(about.controls().lblVersion),
                                   static_cast<QWidget*>(about.controls().Label1), static_cast<QWidget*>(about.controls().lblLoad)})
        EXPECT_TRUE(about.rect().contains(control->geometry()));
    EXPECT_FALSE(about.controls().Label1->geometry().intersects(about.controls().cmdOK->geometry()));
    // Where the text fits as designed, it keeps its design size.
    EXPECT_EQ(about.controls().lblTitle->drawnFont().pointSizeF(), 18.0);
}
