/*
 * Checks two settings-dialog helpers: that the delete question quotes the name exactly as given,
 * and that the transparency list holds fixed percent steps whose index lookup falls back to the
 * first entry for any value not in the list.
 */
#include "settings/SmallDialogs.h"

#include <gtest/gtest.h>

TEST(SmallDialogs, DeleteQuestionReplacesOnlyItsOwnPlaceholder)
{
    struct Case {
        const char* name;
        const char* question;
    };
    // The percent cases expect the name copied as is, so a "%" or "%s"/"%d" inside it is not
    // expanded, and an empty name still gives empty quotes.
    const Case cases[] = {
        {"www.games.com", "Are you sure you want to delete \"www.games.com\" from your time-limit list?"},
        {"100% Fun", "Are you sure you want to delete \"100% Fun\" from your time-limit list?"},
        {"a%sb %d", "Are you sure you want to delete \"a%sb %d\" from your time-limit list?"},
        {"", "Are you sure you want to delete \"\" from your time-limit list?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeleteQuestion(c.name), c.question) << c.name;
}

TEST(SmallDialogs, TransparencyListOffersTheFixedStepsAndFallsBackToTheFirst)
{
    const std::vector<std::string> expected = {"0", "5", "10", "15", "20", "25", "30", "40", "50", "60", "70", "80", "90"};
    EXPECT_EQ(TransparencyItems(), expected);
    struct Case {
        int percent, index;
    };
    // Indexes count list positions, so 30 is index 6; 35 lies between the 30 and 40 steps and -5
    // and 100 lie outside, and each gives 0 rather than a nearest step.
    for (const Case c : {Case{0, 0}, Case{10, 2}, Case{30, 6}, Case{90, 12}, Case{35, 0}, Case{-5, 0}, Case{100, 0}})
        EXPECT_EQ(TransparencyItemIndex(c.percent), c.index) << c.percent;
}
