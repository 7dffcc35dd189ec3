#include "shell/ui/ApplicationStyle.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

struct GroupBoxCase {
    const char* name;
    QString title;
    bool checkable;
    QSize size;
};

// The group box as `style` draws it.
QImage DrawnGroupBox(const GroupBoxCase& c, QStyle& style)
{
    QGroupBox box(c.title);
    box.setCheckable(c.checkable);
    box.setStyle(&style);
    box.resize(c.size);
    return box.grab().toImage();
}

} // namespace

// Fusion's frame, drawn without its plug-in probing reader, is the frame Fusion draws: for the
// tool window's untitled box (taller than its parent shows) and for boxes the proxy leaves to Fusion.
TEST(ProgramStyle, DrawsGroupBoxesPixelForPixelAsFusion)
{
    const GroupBoxCase cases[] = {
        {"untitled, the tool window's", QString(), false, {175, 43}},
        {"untitled, small", QString(), false, {14, 14}},
        {"untitled, large", QString(), false, {300, 200}},
        {"titled", QStringLiteral("背景色"), false, {175, 60}},
        {"checkable", QString(), true, {175, 60}},
    };
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> program(ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    ASSERT_TRUE(fusion && program);
    for (const GroupBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage expected = DrawnGroupBox(c, *fusion);
        EXPECT_FALSE(expected.isNull());
        EXPECT_EQ(DrawnGroupBox(c, *program), expected);
    }
}
