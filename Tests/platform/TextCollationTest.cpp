#include "platform/TextCollation.h"

#include <gtest/gtest.h>

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

}  // namespace

TEST(TextCollation, DefaultFoldsAsciiCaseThenComparesBytes)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"abc", "ABC", 0},
        {"Alpha", "beta", -1},
        {"alpha", "Beta", -1},
        {"ab", "abc", -1},
        {"", "a", -1},
        {"_", "A", -1},  // compared as "a": folding comes before the byte order
        {"z", "\xC3\xA9", -1},  // "é": bytes above 0x7F sort after ASCII
        {"\xC3\x89", "\xC3\xA9", -1},  // "É" and "é" are not folded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareTextAsciiFold(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(CollateText(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
    }
}
