/*
 * Checks the tray icon request builders: each fills only the flags and text fields of its own
 * kind. Each text is cut by FitUtf16Field to fit its field, which counts UTF-16 code units and
 * drops characters whole.
 */
#include "main/TrayIconRequest.h"

#include <gtest/gtest.h>

#include <string>

TEST(TrayIconRequest, EachRequestFillsItsOwnFields)
{
    const TTrayIconRequest add = TrayAddRequest("Keldrami");
    EXPECT_EQ(7u, add.Flags);
    EXPECT_EQ("Keldrami", add.Tip);

    const TTrayIconRequest tip = TrayTipRequest("Keldrami \xE2\x80\x94 01:23 of 02:00 today");
    // A tip request sets only the TrayField::Tip flag.
    EXPECT_EQ(TrayField::Tip, tip.Flags);
    EXPECT_EQ("Keldrami \xE2\x80\x94 01:23 of 02:00 today", tip.Tip);

    const TTrayIconRequest balloon = TrayBalloonRequest("Keldrami", "5 minutes left on the list today");
    EXPECT_EQ(0x10u, balloon.Flags);
    EXPECT_EQ("Keldrami", balloon.InfoTitle);
    EXPECT_EQ("5 minutes left on the list today", balloon.Info);
    // A balloon leaves the tip text empty.
    EXPECT_EQ("", balloon.Tip);
}

TEST(TrayIconRequest, LongTextsAreCutToTheirFields)
{
    // All ASCII, so the units counted equal bytes here: the tip keeps 127, the balloon title 63
    // and the balloon text 255.
    const std::string longText(300, 'x');
    EXPECT_EQ(std::string(127, 'x'), TrayAddRequest(longText).Tip);
    EXPECT_EQ(std::string(127, 'x'), TrayTipRequest(longText).Tip);
    const TTrayIconRequest balloon = TrayBalloonRequest(longText, longText);
    EXPECT_EQ(std::string(63, 'x'), balloon.InfoTitle);
    EXPECT_EQ(std::string(255, 'x'), balloon.Info);
}

struct TFitCase {
    std::string Text;
    std::size_t FieldUnits;
    std::string Expected;
};

TEST(TrayIconRequest, FittingCountsUtf16UnitsAndKeepsCharactersWhole)
{
    const std::string dash = "\xE2\x80\x94";         // one unit, three bytes
    const std::string clock = "\xF0\x9F\x95\x90";    // a surrogate pair, four bytes
    // The result holds at most FieldUnits - 1 units: "abcd" in 4 keeps "abc", and a field of 0 or
    // 1 keeps nothing. For example, "a" plus clock fills 1 + 2 = 3 units, so the "b" after it no
    // longer fits.
    const TFitCase cases[] = {
        {"abc", 4, "abc"},
        {"abcd", 4, "abc"},
        {"abc", 0, ""},
        {"abc", 1, ""},
        {"a" + dash + "b", 3, "a" + dash},
        {"a" + clock + "b", 4, "a" + clock},
        // The pair does not fit in the last free unit: it is left out whole, not halved.
        {"ab" + clock, 4, "ab"},
        // A stray or cut-off byte stands for one replacement character.
        {"a\x80" "b", 3, "a\x80"},
        {"a\xE2\x80", 3, "a\xE2"},
        {"a\xFF" "b", 4, "a\xFF" "b"},
    };
    for (const TFitCase& c : cases)
        EXPECT_EQ(c.Expected, FitUtf16Field(c.Text, c.FieldUnits)) << c.Text << " in " << c.FieldUnits;
}
