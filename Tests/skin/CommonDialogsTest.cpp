/*
 * Checks that SystemFileFilter turns "description|patterns" pairs into the NUL-separated text of
 * the Windows file dialogs, ending in one extra NUL. Pairs with an empty pattern list or no
 * pattern at all are dropped, but an empty description with patterns is kept.
 */
#include "skin/CommonDialogs.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(CommonDialogs, FilterPairsBecomeNulEndedTextsWithOneMoreNulAtTheEnd)
{
    struct Case {
        std::string filter, system;
    };
    const Case cases[] = {
        {"Executable Files|*.exe", "Executable Files\0*.exe\0\0"s},
        {"Pictures|*.png;*.bmp|All|*.*", "Pictures\0*.png;*.bmp\0All\0*.*\0\0"s},
        {"", "\0"s},
        {"Lonely description", "\0"s},
        {"Executable Files|*.exe|Dangling", "Executable Files\0*.exe\0\0"s},
        {"No patterns||Programs|*.exe", "Programs\0*.exe\0\0"s},
        {"|*.txt", "\0*.txt\0\0"s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemFileFilter(c.filter), c.system) << c.filter;
}

TEST(CommonDialogs, PictureFilterOffersEveryPictureTheSkinDecodesFirst)
{
    const std::string system = SystemFileFilter(PictureFileFilter);
    // Skips the first description to reach the first pattern list, then cuts that list at its
    // closing NUL.
    const std::string firstPatterns = system.substr(system.find('\0') + 1);
    EXPECT_EQ(firstPatterns.substr(0, firstPatterns.find('\0')), "*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.ico");
}
