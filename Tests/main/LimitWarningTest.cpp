/*
 * Tests TLimitWarning::Check, which takes a time, the seconds on the list, the limit in seconds
 * and whether focus mode is on, and returns a warning text or nothing. It warns once a day in the
 * last five minutes, counting the minutes left rounded up. In focus mode it stays silent without
 * using up the day's warning. Limits under ten minutes never warn.
 */
#include "main/LimitWarning.h"

#include <gtest/gtest.h>

namespace {

const TDateTime Monday = EncodeDate(2026, 5, 4) + EncodeTime(4, 0, 0);
const TDateTime Tuesday = Monday + 1;
constexpr std::int32_t Hour = 3600;

TEST(LimitWarning, ComesInTheLastFiveMinutesBeforeTheLimit)
{
    struct TCase {
        std::int32_t OnList;
        std::optional<std::string> Text;
    };
    // 301 s left is too early and 300 s is the first warning. 121 s left rounds up to 3 minutes, 1
    // s left to "1 minute" in the singular, and at the limit nothing comes.
    for (const TCase& c : {TCase{Hour - 301, std::nullopt}, TCase{Hour - 300, "5 minutes left on your list today."},
                          TCase{Hour - 299, "5 minutes left on your list today."},
                          TCase{Hour - 121, "3 minutes left on your list today."},
                          TCase{Hour - 60, "1 minute left on your list today."},
                          TCase{Hour - 1, "1 minute left on your list today."}, TCase{Hour, std::nullopt},
                          TCase{Hour + 30, std::nullopt}}) {
        SCOPED_TRACE(c.OnList);
        TLimitWarning warning;
        EXPECT_EQ(warning.Check(Monday, c.OnList, Hour, false), c.Text);
    }
}

TEST(LimitWarning, ComesOncePerDayAndAgainAfterTheDayChange)
{
    TLimitWarning warning;
    EXPECT_FALSE(warning.Check(Monday, Hour - 400, Hour, false));
    EXPECT_TRUE(warning.Check(Monday, Hour - 290, Hour, false));
    for (const std::int32_t onList : {Hour - 280, Hour - 200, Hour - 10})
        EXPECT_FALSE(warning.Check(Monday, onList, Hour, false)) << onList;
    // On Tuesday a total below the window is silent, but the day's warning is free again.
    EXPECT_FALSE(warning.Check(Tuesday, 0, Hour, false));
    EXPECT_TRUE(warning.Check(Tuesday, Hour - 250, Hour, false));
    EXPECT_FALSE(warning.Check(Tuesday, Hour - 240, Hour, false));
}

TEST(LimitWarning, NotInFocusModeButLaterThatDayOnceFocusModeEnds)
{
    TLimitWarning warning;
    EXPECT_FALSE(warning.Check(Monday, Hour - 250, Hour, true));
    EXPECT_EQ(warning.Check(Monday, Hour - 170, Hour, false), "3 minutes left on your list today.");
}

TEST(LimitWarning, NotWithALimitUnderTenMinutes)
{
    struct TCase {
        std::int32_t Limit;
        bool Warns;
    };
    for (const TCase c : {TCase{0, false}, TCase{299, false}, TCase{599, false}, TCase{600, true}, TCase{86400, true}}) {
        SCOPED_TRACE(c.Limit);
        TLimitWarning warning;
        // Each limit is checked 100 s before it is reached, and limits under 600 s never warn.
        EXPECT_EQ(warning.Check(Monday, c.Limit - 100, c.Limit, false).has_value(), c.Warns);
    }
}

TEST(LimitWarning, AStartInsideTheLastMinutesStillWarnsWithWhatIsLeft)
{
    TLimitWarning warning;
    // 90 s left rounds up to 2 minutes.
    EXPECT_EQ(warning.Check(Monday, 2 * Hour - 90, 2 * Hour, false), "2 minutes left on your list today.");
}

}  // namespace
