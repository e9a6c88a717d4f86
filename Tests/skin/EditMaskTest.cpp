#include "skin/EditMask.h"

#include <gtest/gtest.h>

#include "core/Errors.h"

namespace {

const TEditMask Required("00:00;1;_");
const TEditMask Optional("!90:90;1;_");

}  // namespace

TEST(EditMask, ShowsEachValueInItsPositions)
{
    struct Case {
        const TEditMask* mask;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {&Required, "", "__:__"},
        {&Required, "08:30", "08:30"},
        {&Required, "8:30", "8_:0_"},         // position by position: nothing moves to fit
        {&Required, "12:345", "12:34"},       // cut to the mask
        {&Required, "1a:b5", "1_:_5"},
        {&Optional, "", "__:__"},
        {&Optional, "8:30", "_8:30"},         // right-aligned: the blank leads
        {&Optional, "830", "__:30"},          // the '8' falls on the colon
        {&Optional, "23:59", "23:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mask->Display(c.value), c.shown) << c.value;
}

TEST(EditMask, ValueHasBlanksAsSpacesAndTheLiteralsAsTheMaskSays)
{
    struct Case {
        const char* mask;
        const char* shown;
        const char* value;
    };
    const Case cases[] = {
        {"00:00;1;_", "08:30", "08:30"},
        {"00:00;1;_", "__:__", "  :  "},
        {"00:00;1;_", "1_:_5", "1 : 5"},
        {"!90:90;1;_", "_8:30", "8:30"},      // leading blanks dropped
        {"!90:90;1;_", "__:__", ":  "},
        {"00:00;0;_", "08:30", "0830"},       // literals dropped
        {"00:00;0;_", "0_:3_", "0 3 "},
        {"00\\:00;1;*", "12:**", "12:  "},    // an escaped literal, another blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEditMask(c.mask).Value(c.shown), c.value) << c.mask << " " << c.shown;
}

TEST(EditMask, DigitsWithoutLiteralsFillTheEditablePositions)
{
    const TEditMask bare("00:00;0;_");
    EXPECT_EQ(bare.Display("0830"), "08:30");
    EXPECT_EQ(bare.Display("08"), "08:__");
    EXPECT_EQ(TEditMask("!90:90;0;_").Display("830"), "_8:30");
}

TEST(EditMask, TypingOverwritesDigitsWhereTheMaskTakesThemAndStepsOverTheColon)
{
    struct Case {
        const TEditMask* mask;
        const char* shown;
        int start, end;
        char typed;
        std::optional<TMaskedText> result;
    };
    const Case cases[] = {
        {&Required, "__:__", 0, 0, '1', TMaskedText{"1_:__", 1}},
        {&Required, "1_:__", 1, 1, '2', TMaskedText{"12:__", 3}},     // the caret jumps the colon
        {&Required, "12:__", 2, 2, '3', TMaskedText{"12:3_", 4}},     // typed on the colon: next digit
        {&Required, "12:__", 2, 2, ':', TMaskedText{"12:__", 3}},     // the colon steps over itself
        {&Required, "12:34", 0, 0, '9', TMaskedText{"92:34", 1}},     // overwrites, never inserts
        {&Required, "12:34", 1, 4, '7', TMaskedText{"17:_4", 3}},     // the selection is blanked first
        {&Required, "12:34", 5, 5, '1', std::nullopt},                // past the end
        {&Required, "12:34", 0, 0, 'a', std::nullopt},
        {&Required, "12:34", 0, 0, ' ', std::nullopt},                // a required digit takes no blank
        {&Required, "__:__", 1, 1, ':', std::nullopt},
        {&Optional, "12:34", 0, 0, ' ', TMaskedText{"_2:34", 1}},     // an optional digit does
        {&Optional, "12:34", 1, 1, ' ', std::nullopt},
        {&Optional, "__:__", 3, 3, '5', TMaskedText{"__:5_", 4}},
        {&Optional, "__:__", 4, 4, '5', TMaskedText{"__:_5", 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mask->Type(c.shown, c.start, c.end, c.typed), c.result)
            << c.shown << " [" << c.start << ", " << c.end << ") '" << c.typed << "'";
}

TEST(EditMask, BackspaceAndDeleteBlankAPositionAndKeepTheColon)
{
    struct Case {
        const char* shown;
        int start, end;
        TMaskedText backspace, del;
    };
    const Case cases[] = {
        {"12:34", 5, 5, {"12:3_", 4}, {"12:34", 5}},
        {"12:34", 3, 3, {"1_:34", 1}, {"12:_4", 3}},    // the colon is skipped over
        {"12:34", 2, 2, {"1_:34", 1}, {"12:_4", 2}},
        {"12:34", 0, 0, {"12:34", 0}, {"_2:34", 0}},
        {"12:34", 1, 4, {"1_:_4", 1}, {"1_:_4", 1}},    // a selection: both blank it all
        {"12:34", 0, 5, {"__:__", 0}, {"__:__", 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Required.Backspace(c.shown, c.start, c.end), c.backspace) << c.start << "-" << c.end;
        EXPECT_EQ(Required.Delete(c.shown, c.start, c.end), c.del) << c.start << "-" << c.end;
    }
}

TEST(EditMask, PasteKeepsOnlyWhatThePositionsTake)
{
    struct Case {
        const char* shown;
        int start, end;
        const char* pasted;
        TMaskedText result;
    };
    const Case cases[] = {
        {"__:__", 0, 0, "12:34", {"12:34", 5}},
        {"__:__", 0, 0, "1234", {"12:34", 5}},
        {"__:__", 0, 0, "a1b2 c3-4x", {"12:34", 5}},
        {"__:__", 0, 0, "123456789", {"12:34", 5}},     // what does not fit is dropped
        {"99:99", 3, 5, "07", {"99:07", 5}},
        {"99:99", 1, 4, "x", {"9_:_9", 1}},             // nothing taken: the selection is still blanked
        {"__:__", 3, 3, "", {"__:__", 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Required.Paste(c.shown, c.start, c.end, c.pasted), c.result) << c.pasted;
}

TEST(EditMask, APastedTimeGoesInPlaceOrIsRefused)
{
    struct Case {
        const TEditMask* mask;
        const char* shown;
        int start, end;
        const char* pasted;
        TMaskedText result;
    };
    const Case cases[] = {
        {&Optional, "_8:00", 0, 0, "01:30", {"01:30", 5}},
        {&Optional, "_8:00", 1, 1, "01:30", {"01:30", 5}},      // wherever the caret stands
        {&Optional, "_8:50", 0, 5, " 1:30\r\n", {"_1:30", 5}},
        {&Optional, "12:00", 3, 3, "8:30", {"_8:30", 5}},
        {&Optional, "_8:00", 1, 1, "123:45", {"_8:00", 1}},     // more than the mask holds: refused
        {&Optional, "_8:00", 0, 0, "at 7:45 pm", {"_8:00", 0}},
        {&Required, "__:__", 0, 0, "01:30", {"01:30", 5}},
        {&Required, "__:__", 0, 0, "1:30", {"__:__", 0}},       // the hour would lose a digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mask->Paste(c.shown, c.start, c.end, c.pasted), c.result) << c.shown << " + " << c.pasted;
}

TEST(EditMask, AnyShownTextIsFittedToTheMaskBeforeAnEdit)
{
    // A field whose text was set around the mask still ends up in it.
    EXPECT_EQ(Required.Type("", 0, 0, '4'), (TMaskedText{"4_:__", 1}));
    EXPECT_EQ(Required.Backspace("1234567", 2, 2), (TMaskedText{"1_:45", 1}));
    EXPECT_EQ(Required.Blank(), "__:__");
    EXPECT_EQ(TEditMask("!90:90;1;_").Length(), 5);
}

TEST(EditMask, MasksWithPositionsItDoesNotKnowAreRefused)
{
    for (const char* mask : {"LL:00;1;_", "00:00;1;0", "00\\"})
        EXPECT_THROW(TEditMask{mask}, EAssertionFailed) << mask;
}
