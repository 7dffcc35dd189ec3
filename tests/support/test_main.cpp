#include <gtest/gtest.h>

#include <QGuiApplication>

// Tests of logic without windows run with an offscreen Qt GUI application: pictures, fonts and
// image formats, no widgets.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
