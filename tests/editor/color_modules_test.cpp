/*
 * Checks the colours of the hue strip column by column and the one-slot mailbox that passes an HSL
 * colour on.
 */
#include "editor/HueStrip.h"
#include "editor/M_class_nise.h"

#include <gtest/gtest.h>

TEST(HueStrip, BandsStartAtPureColorsAndStepTowardTheNext)
{
    struct Case {
        int column, r, g, b;
    };
    // Six bands of 20 columns, with one channel changing by 255 / 20 = 12.75 per column. Column 2
    // gives 25.5, rounded to the even 26; column 119 gives 255 - 19 * 12.75 = 12.75, so 13.
    const Case cases[] = {{0, 255, 0, 0},     {1, 255, 13, 0},   {2, 255, 26, 0},   {10, 255, 128, 0},
                          {19, 255, 242, 0},  {20, 255, 255, 0}, {30, 128, 255, 0}, {40, 0, 255, 0},
                          {60, 0, 255, 255},  {70, 0, 128, 255}, {80, 0, 0, 255},   {100, 255, 0, 255},
                          {110, 255, 0, 128}, {119, 255, 0, 13}};
    for (const Case& c : cases)
        EXPECT_EQ(HueStripColor(c.column), ColorRef::rgb(c.r, c.g, c.b)) << "column " << c.column;
}

TEST(HueStrip, EveryRowOfTheStripIsAlike)
{
    Surface strip(120, 10, kBlack);
    DrawHueStrip(strip, 120, 10);
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(strip.pixel(x, y), HueStripColor(x)) << x << "," << y;
}

TEST(Mailbox, ATakeGetsTheLastPostOnceAndAClearEmptiesTheSlot)
{
    M_class_nise mailbox;
    HSLColor field{10, 0.2, 0.3};
    mailbox.MailboxTake(field);
    EXPECT_EQ(field.H, 10); // empty: left alone

    mailbox.MailboxPost({120, 1.0, 0.5});
    // The slot holds one colour, so 120 is lost and the take below sees 240.
    mailbox.MailboxPost({240, 1.0, 0.5}); // overwrites
    mailbox.MailboxTake(field);
    EXPECT_EQ(field.H, 240);
    field.H = 7;
    mailbox.MailboxTake(field);
    EXPECT_EQ(field.H, 7); // taken already

    mailbox.MailboxPost({60, 1.0, 0.5});
    mailbox.MailboxClear();
    mailbox.MailboxTake(field);
    EXPECT_EQ(field.H, 7);
}
