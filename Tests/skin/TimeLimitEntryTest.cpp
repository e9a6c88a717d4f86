/*
 * Checks that TimeLimitEntryProblem accepts times from 0:01 to 23:59 and returns a message for
 * every other entry, and that both parsing and messages follow the time separator of the
 * TFormatSettings passed in.
 */
#include "skin/TimeLimitEntry.h"

#include <gtest/gtest.h>

TEST(TimeLimitEntry, EachKindOfEntryGetsItsMessage)
{
    struct Case {
        const char* text;
        std::optional<std::string> problem;
    };
    // A zero time counts as empty, and an entry with seconds past 23:59 gets the bound message
    // rather than the invalid-time one.
    const Case cases[] = {
        {"08:00", std::nullopt},
        {"23:59", std::nullopt},
        {" 0:01", std::nullopt},
        {"00:00", "Limit can't be empty"},
        {"  :  ", "'  :  ' is not a valid time"},
        {"24:00", "'24:00' is not a valid time"},
        {"12:60", "'12:60' is not a valid time"},
        {"1a:00", "'1a:00' is not a valid time"},
        {"8", "'8' is not a valid time"},
        {"23:59:30", "Limit can't be greater than 23:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeLimitEntryProblem(c.text, TFormatSettings{}), c.problem) << c.text;
}

TEST(TimeLimitEntry, UsesTheUserTimeSeparator)
{
    TFormatSettings dotted;
    dotted.TimeSeparator = ".";
    EXPECT_EQ(ParseTimeOfDay("01.30", dotted), EncodeTime(1, 30, 0));
    EXPECT_EQ(TimeLimitEntryProblem("01:30", dotted), "'01:30' is not a valid time");
    // The bound in the message is written with the settings' separator, here a dot.
    EXPECT_EQ(TimeLimitEntryProblem("23.59.01", dotted), "Limit can't be greater than 23.59");
}
