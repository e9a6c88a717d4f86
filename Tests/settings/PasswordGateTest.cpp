/*
 * Tests that CheckEditPermission prompts for a password only in the administered edition and
 * passes on the prompt's answer, counting prompts with a fixed-answer fake.
 */
#include "settings/PasswordGate.h"

#include <gtest/gtest.h>

#include "storage/Options.h"
#include "storage/ProgramOptions.h"
#include "support/FakeClockSource.h"
#include "support/ProgramDataFolder.h"

namespace {

// Counts each password request and answers every one with the value given at construction.
class TCountingPrompt : public IPasswordPrompt {
public:
    explicit TCountingPrompt(bool answer) : FAnswer(answer) {}
    bool AskPassword() override
    {
        ++Asked;
        return FAnswer;
    }
    int Asked = 0;

private:
    bool FAnswer;
};

}  // namespace

TEST(PasswordGate, OnlyTheAdministeredEditionAsksAndThenPassesOnTheAnswer)
{
    TProgramDataFolder folder;
    TFakeProgramClock clock{EncodeDate(2026, 5, 4) + EncodeTime(10, 0, 0)};
    struct Case {
        TEdition edition;
        bool answer;
        bool passes;
        int asked;
    };
    const Case cases[] = {
        {TEdition::PersonalEdition, false, true, 0},
        {TEdition::PersonalEdition, true, true, 0},
        {TEdition::AdministeredEdition, false, false, 1},
        {TEdition::AdministeredEdition, true, true, 1},
    };
    // The personal edition passes whatever the prompt would say and never asks. The administered
    // edition asks exactly once and passes only on a right password.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition == TEdition::PersonalEdition ? "personal" : "administered") +
                     (c.answer ? ", password right" : ", password wrong"));
        // Options are built per case over the program's store files with the case's edition.
        const TOptions options(ProgramStoreFiles(), c.edition);
        TCountingPrompt prompt(c.answer);
        EXPECT_EQ(CheckEditPermission(options, prompt), c.passes);
        EXPECT_EQ(prompt.Asked, c.asked);
    }
}
