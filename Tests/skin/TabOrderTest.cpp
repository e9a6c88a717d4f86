/*
 * Checks NextTabStop, which takes a control count, the current index if any, a direction and a
 * predicate for which controls can take the focus, and returns the next such index, wrapping round
 * at either end, or nothing when none can.
 */
#include "skin/TabOrder.h"

#include <gtest/gtest.h>

#include <string>

TEST(TabOrder, TabAndShiftTabGoRoundTheControlsThatCanTakeTheFocus)
{
    struct Case {
        const char* name;
        std::string focusable;  // one letter per control: 'x' takes the focus, '-' does not
        std::optional<std::size_t> current;
        bool backward;
        std::optional<std::size_t> next;
    };
    // Worked: in "x-x-" from 2 forward, 3 cannot take the focus, so the search wraps to 0; without
    // a valid current, Tab starts at the first control that can and Shift+Tab at the last; a lone
    // focusable current gives itself.
    const Case cases[] = {
        {"next", "xxx", 0, false, 1},
        {"previous", "xxx", 1, true, 0},
        {"skips those that cannot", "x--x", 0, false, 3},
        {"wraps at the end", "x-x-", 2, false, 0},
        {"wraps at the start", "-x-x", 1, true, 3},
        {"no current: Tab starts at the first", "-xx", std::nullopt, false, 1},
        {"no current: Shift+Tab starts at the last", "xx-", std::nullopt, true, 1},
        {"current out of range counts as none", "xx", 7, false, 0},
        {"the only one stays", "-x-", 1, false, 1},
        {"the only one, backward", "-x-", 1, true, 1},
        {"a current that cannot be focused is left", "x-x", 1, false, 2},
        {"none can", "---", 0, false, std::nullopt},
        {"no controls", "", std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // at() throws for an index past the string, so any call outside the control count fails
        // the case.
        const auto canFocus = [&](std::size_t index) { return c.focusable.at(index) == 'x'; };
        EXPECT_EQ(NextTabStop(c.focusable.size(), c.current, c.backward, canFocus), c.next) << c.name;
    }
}
