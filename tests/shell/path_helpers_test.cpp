/*
 * Pins down the string rules of four path helpers: only the last name in a path counts, and of
 * that name only its last dot. The extension cases run as parameters of one test, while the other
 * helpers check their cases inside a single test each. No path named here is created on disk.
 */
#include "shell/Get_Extention.h"

#include <gtest/gtest.h>

struct ExtCase {
    const char* path;
    const char* extension;
};

// googletest finds this by argument type and prints the path in place of the struct's raw bytes.
void PrintTo(const ExtCase& c, std::ostream* os)
{
    *os << '"' << c.path << '"';
}

class GetExtentionTest : public ::testing::TestWithParam<ExtCase> {};

TEST_P(GetExtentionTest, GivesTheFinalNamesExtensionInItsCase)
{
    EXPECT_EQ(GetExtention(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().extension));
}

// A dot in a folder name gives no extension, so /my.dir/name yields an empty string, as does the
// bare dot ending /pics/name.
INSTANTIATE_TEST_SUITE_P(Paths, GetExtentionTest,
                         ::testing::Values(ExtCase{"/pics/a.png", "png"}, ExtCase{"A.PNG", "PNG"},
                                           ExtCase{"pic.Bmp", "Bmp"}, ExtCase{"/pics/name.", ""},
                                           ExtCase{"/my.dir/name", ""}, ExtCase{"", ""},
                                           ExtCase{"/pics/a.tar.bmp", "bmp"},
                                           ExtCase{"/写真/絵.png", "png"}));

TEST(WithoutExtension, DropsTheFinalNamesExtensionOnly)
{
    const struct {
        const char* path;
        const char* without;
    } cases[] = {{"/pics/a.bmp", "/pics/a"},     {"/my.dir/name", "/my.dir/name"}, {"/my.dir/a.b.png", "/my.dir/a.b"},
                 {"/pics/name.", "/pics/name"},  {"pic.PNG", "pic"},               {"", ""},
                 {"/pics/.bmp", "/pics/"}};
    for (const auto& c : cases)
        EXPECT_EQ(WithoutExtension(QString::fromUtf8(c.path)), QString::fromUtf8(c.without)) << c.path;
}

TEST(TrimTrailingSlash, DropsOneTrailingSeparator)
{
    // The root comes back empty, not as a slash.
    EXPECT_EQ(TrimTrailingSlash("/"), "");
    EXPECT_EQ(TrimTrailingSlash("/pics/"), "/pics");
    EXPECT_EQ(TrimTrailingSlash("/pics"), "/pics");
    EXPECT_EQ(TrimTrailingSlash(""), "");
}

TEST(JoinPath, PutsOneSeparatorAlsoAtTheRoot)
{
    EXPECT_EQ(JoinPath("/", "a.bmp"), "/a.bmp");
    EXPECT_EQ(JoinPath("/pics", "a.bmp"), "/pics/a.bmp");
    EXPECT_EQ(JoinPath("/pics/", "a.bmp"), "/pics/a.bmp");
}
