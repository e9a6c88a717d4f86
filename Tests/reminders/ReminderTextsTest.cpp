/*
 * Tests TReminderTexts, which keeps the stored reminder text of each day period in step with a
 * view: a period list, one memo for the selected period (the All page) and one memo for each type.
 * The fake view raises the texts' change handlers whenever it is written, as real controls do, and
 * counts every event raised while Updating() is false. Tests can therefore check that the window's
 * own writes are guarded and store nothing. Start makes a fake clock at the given time, loads the
 * options once with three texts and connects a fresh view; Construct then calls LoadAtConstruction
 * and UpdatePeriod in the window's order.
 */
#include "reminders/ReminderTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ProgramClock.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/ProgramDataFolder.h"

namespace {

// A fixed day; each test adds a time of day to it.
const TDateTime Monday = EncodeDate(2026, 5, 4);

// The controls as the window has them: writing a memo raises its change event, as a real memo
// does, and each event notes whether the texts were being written by the window itself.
class TFakeReminderView : public IReminderTextsView {
public:
    // Must point at the texts before any write, since every event goes through it; a Row of -1
    // means no period is selected.
    TReminderTexts* Texts = nullptr;
    int Row = -1;
    int Selections = 0;
    std::string PeriodText;
    // Indexed by TReminderType cast to int, in the order Morning, Afternoon, Evening.
    std::array<std::string, 3> TypeTexts;
    std::array<bool, 3> Marks{};
    int PeriodTextWrites = 0;
    // Events raised by the window's own writes while the texts were not marked as updating.
    int UnguardedEvents = 0;

    int SelectedPeriod() const override { return Row; }
    void SelectPeriod(int row) override
    {
        ++Selections;
        Row = row;
    }
    void SetPeriodText(const std::string& text) override
    {
        ++PeriodTextWrites;
        PeriodText = text;
        // The handler runs at once inside Raise, so capturing text by reference is enough.
        Raise([&] { Texts->mmReminderChange(text); });
    }
    void SetTypeText(TReminderType type, const std::string& text) override
    {
        TypeTexts[static_cast<int>(type)] = text;
        Raise([&] { Texts->TypeMemoChange(type, text); });
    }
    void SetPeriodMarks(const std::array<bool, 3>& marks) override { Marks = marks; }

private:
    template <typename F>
    void Raise(F event)
    {
        // An event raised while the texts are not updating is one the window would have to store
        // as a user edit.
        if (!Texts->Updating())
            ++UnguardedEvents;
        event();
    }
};

class ReminderTexts : public ::testing::Test {
protected:
    void Start(TDateTime at)
    {
        texts.reset();
        clock.reset();
        clock = std::make_unique<TFakeProgramClock>(at);
        // The options are loaded only on the first Start, so later Starts in the same test keep
        // their edits; the evening text is only blanks and line breaks, so it is stored but counts
        // as unmarked.
        if (!options) {
            options = std::make_unique<TOptions>(ProgramStoreFiles(), TEdition::PersonalEdition);
            options->SetReminderText(TReminderType::Morning, "read mail");
            options->SetReminderText(TReminderType::Afternoon, "write report");
            options->SetReminderText(TReminderType::Evening, " \r\n\t ");
        }
        // A fresh view, then the texts over it, then the view's back pointer, which its events
        // need.
        view = TFakeReminderView();
        texts = std::make_unique<TReminderTexts>(*options, view);
        view.Texts = texts.get();
    }
    // The window's construction: the texts through the period list, then the current period.
    void Construct(TDateTime at)
    {
        Start(at);
        texts->LoadAtConstruction();
        texts->UpdatePeriod();
    }

    TProgramDataFolder folder;
    std::unique_ptr<TFakeProgramClock> clock;
    std::unique_ptr<TOptions> options;
    TFakeReminderView view;
    std::unique_ptr<TReminderTexts> texts;
};

}  // namespace

// A text is marked only if it holds something other than spaces, tabs, carriage returns and line
// feeds, so "" and " \r\n \t\r\n" stay unmarked.
TEST(ReminderTextMarks, OnlyTextBeyondBlanksAndLineBreaksMarks)
{
    const struct {
        const char* Text;
        bool Marked;
    } cases[] = {{"", false}, {" ", false}, {" \r\n \t\r\n", false}, {"x", true}, {"\r\n call mum \r\n", true}};
    for (const auto& c : cases)
        EXPECT_EQ(ReminderTextMarked(c.Text), c.Marked) << '"' << c.Text << '"';
}

TEST(ReminderPeriodRows, RowsLabelsAndTypes)
{
    EXPECT_EQ(ReminderPeriodItems(), (std::vector<std::string>{"Morning", "Afternoon", "Evening"}));
    EXPECT_EQ(ReminderMemoLabels(), (std::vector<std::string>{"This Morning:", "This Afternoon:", "This Evening:"}));
    EXPECT_EQ(ReminderTypeOfRow(0), TReminderType::Morning);
    EXPECT_EQ(ReminderTypeOfRow(1), TReminderType::Afternoon);
    EXPECT_EQ(ReminderTypeOfRow(2), TReminderType::Evening);
    // Row -1, nothing selected, falls back to Morning.
    EXPECT_EQ(ReminderTypeOfRow(-1), TReminderType::Morning);
}

TEST(ReminderPeriodRows, CheckMarkOnlyInTheOpenListForMarkedPeriods)
{
    // The check box is 14 wide and sits 10 in from the right edge at 120, so CheckLeft is 96 and
    // the text stops where the check begins; either of the last two flags being false hides the
    // check.
    const TReminderItemLayout open = ReminderItemLayout(0, 14, 120, 28, true, true);
    EXPECT_EQ(open.CheckLeft, 120 - 14 - 10);
    EXPECT_EQ(open.CheckRight, 120);
    EXPECT_EQ(open.TextRight, open.CheckLeft);
    EXPECT_TRUE(open.CheckShown);
    EXPECT_FALSE(ReminderItemLayout(0, 14, 120, 28, false, true).CheckShown);
    EXPECT_FALSE(ReminderItemLayout(0, 14, 120, 28, true, false).CheckShown);
}

// Morning runs up to noon, afternoon from 12:00 until just before 18:00, and evening from 18:00
// past midnight until 04:00, when morning starts again, so 03:00 still gives row 2.
TEST_F(ReminderTexts, PeriodFollowsTheTimeOfDay)
{
    const struct {
        TDateTime Time;
        int Row;
        const char* Text;
    } cases[] = {
        {EncodeTime(11, 59, 0), 0, "read mail"},
        {EncodeTime(12, 0, 0), 1, "write report"},
        {EncodeTime(17, 59, 59), 1, "write report"},
        {EncodeTime(18, 0, 0), 2, " \r\n\t "},
        {EncodeTime(3, 0, 0), 2, " \r\n\t "},
        {EncodeTime(4, 0, 0), 0, "read mail"},
    };
    for (const auto& c : cases) {
        // Each case builds the texts again at its own time; the loaded options carry over.
        Construct(Monday + c.Time);
        EXPECT_EQ(view.Row, c.Row) << FormatDbDateTime(Monday + c.Time);
        EXPECT_EQ(view.PeriodText, c.Text) << FormatDbDateTime(Monday + c.Time);
        EXPECT_EQ(texts->CurrentPeriod(), c.Row);
    }
    EXPECT_EQ(view.UnguardedEvents, 0);
}

// From 11:59:00, 30 seconds gives 11:59:30, still morning, so nothing is selected again; 31 more
// seconds gives 12:00:01, afternoon.
TEST_F(ReminderTexts, FirstTickAfterNoonShowsTheAfternoonText)
{
    Construct(Monday + EncodeTime(11, 59, 0));
    EXPECT_EQ(view.PeriodText, "read mail");
    // Ticks within the same period select nothing again.
    const int selections = view.Selections;
    clock->Source.AdvanceSeconds(30);
    texts->UpdatePeriod();
    EXPECT_EQ(view.Selections, selections);
    clock->Source.AdvanceSeconds(31);
    texts->UpdatePeriod();
    EXPECT_EQ(view.Row, 1);
    EXPECT_EQ(view.PeriodText, "write report");
    EXPECT_EQ(view.UnguardedEvents, 0);
}

// At 09:00 the marks follow the stored texts, and each type memo edit stores its text and
// recomputes that period's mark: "walk" marks the evening, "\r\n" unmarks the morning.
TEST_F(ReminderTexts, MarksFollowTheStoredTexts)
{
    Construct(Monday + EncodeTime(9, 0, 0));
    EXPECT_EQ(view.Marks, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(view.TypeTexts, (std::array<std::string, 3>{"read mail", "write report", " \r\n\t "}));
    texts->TypeMemoChange(TReminderType::Evening, "walk");
    EXPECT_EQ(view.Marks, (std::array<bool, 3>{true, true, true}));
    texts->TypeMemoChange(TReminderType::Morning, "\r\n");
    EXPECT_EQ(view.Marks, (std::array<bool, 3>{false, true, true}));
}

// At 09:00 the All page shows the morning, so editing it stores the morning text with the advanced
// clock's time and copies it into the morning memo; that copy's event is raised while updating, so
// nothing is counted.
TEST_F(ReminderTexts, EditingTheAllPageMemoStoresAndCopiesToTheRemindersPage)
{
    Construct(Monday + EncodeTime(9, 0, 0));
    const TDateTime before = options->ReminderChangedDateTime;
    clock->Source.AdvanceSeconds(60);
    texts->mmReminderChange("plan the week");
    EXPECT_EQ(options->ReminderText(TReminderType::Morning), "plan the week");
    EXPECT_GT(options->ReminderChangedDateTime, before);
    EXPECT_EQ(view.TypeTexts[0], "plan the week");
    EXPECT_EQ(view.UnguardedEvents, 0);
}

// Editing the afternoon memo while the morning is selected stores the text but leaves the All page
// memo unwritten; selecting row 1 and raising the list's change then shows the stored afternoon
// text.
TEST_F(ReminderTexts, AfternoonMemoEditedAtTwoIsStoredAndShownWhenItsPeriodIsSelected)
{
    Construct(Monday + EncodeTime(9, 0, 0));
    const int periodWrites = view.PeriodTextWrites;
    texts->TypeMemoChange(TReminderType::Afternoon, "call the bank");
    EXPECT_EQ(options->ReminderText(TReminderType::Afternoon), "call the bank");
    // The All page's memo is left as it is.
    EXPECT_EQ(view.PeriodTextWrites, periodWrites);
    EXPECT_EQ(view.PeriodText, "read mail");
    view.SelectPeriod(1);
    texts->cbxReminderChange();
    EXPECT_EQ(view.PeriodText, "call the bank");
}

// At 14:00 the text is changed in the store directly, and LoadAfterSettings writes it to both
// memos; the unchanged stamp shows that those writes stored nothing, and Updating is false again
// afterwards.
TEST_F(ReminderTexts, WritesByTheWindowStoreNothing)
{
    Construct(Monday + EncodeTime(14, 0, 0));
    options->SetReminderText(TReminderType::Afternoon, "from the wizard");
    const TDateTime stamp = options->ReminderChangedDateTime;
    clock->Source.AdvanceSeconds(60);
    texts->LoadAfterSettings();
    EXPECT_EQ(view.PeriodText, "from the wizard");
    EXPECT_EQ(view.TypeTexts[1], "from the wizard");
    EXPECT_EQ(options->ReminderChangedDateTime, stamp);
    EXPECT_EQ(view.UnguardedEvents, 0);
    EXPECT_FALSE(texts->Updating());
}
