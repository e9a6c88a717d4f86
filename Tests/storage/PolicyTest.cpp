/*
 * Checks how ReadPolicy turns computer-wide and per-user entries of a TFakePolicySource into a
 * TPolicy. Each setting is found by name in either scope and checked against accepted ranges and
 * spellings. A rejected value is dropped with one diagnostic line that names the setting and its
 * key, and the other settings are unaffected. For each setting the computer's value wins, but a
 * rejected computer value gives way to the user's. Each kind of item list comes from the
 * computer's key when that key has a valid entry, and from the user's key otherwise.
 */
#include "storage/Policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FakePolicySource.h"

namespace {

constexpr TPolicyScope Computer = TPolicyScope::Computer;
constexpr TPolicyScope User = TPolicyScope::User;

// Each policy alone, in either scope, with a value the program accepts.
struct TAcceptedCase {
    const char* Name;
    // Picks which value is stored: true writes NumberValue as a number, false writes TextValue as
    // text, and the other field is ignored.
    bool Number;
    std::uint32_t NumberValue;
    const char* TextValue;
    // Checks the one TPolicy field that the entry should set.
    std::function<bool(const TPolicy&)> Holds;
};

class PolicyValue : public testing::TestWithParam<TAcceptedCase> {};

TEST_P(PolicyValue, IsTakenFromEitherScopeAlone)
{
    // Each scope gets a fresh source, so the value is the only entry and no fallback from the
    // other scope can hide a failure.
    for (const TPolicyScope scope : {Computer, User}) {
        TFakePolicySource source;
        if (GetParam().Number)
            source.SetNumber(scope, GetParam().Name, GetParam().NumberValue);
        else
            source.SetText(scope, GetParam().Name, GetParam().TextValue);
        const TPolicy policy = ReadPolicy(source);
        EXPECT_TRUE(GetParam().Holds(policy)) << GetParam().Name;
        // An accepted value must add no diagnostic line.
        EXPECT_TRUE(policy.Diagnostics.empty());
    }
}

// The cases show that names match without regard to case (timelimitseconds), that action names
// ignore case, that the time limit accepts both ends of 0 to 86400 and the scan period both ends
// of 1 to 3600, and that flags take 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    EachPolicy, PolicyValue,
    testing::Values(
        TAcceptedCase{"TimeLimitSeconds", true, 60, "", [](const TPolicy& p) { return p.TimeLimitSeconds == 60; }},
        TAcceptedCase{"TimeLimitSeconds", true, 0, "", [](const TPolicy& p) { return p.TimeLimitSeconds == 0; }},
        TAcceptedCase{"TimeLimitSeconds", true, 86400, "", [](const TPolicy& p) { return p.TimeLimitSeconds == 86400; }},
        TAcceptedCase{"timelimitseconds", true, 120, "", [](const TPolicy& p) { return p.TimeLimitSeconds == 120; }},
        TAcceptedCase{"ExpirationAction", false, 0, "Close Browser/App.",
                      [](const TPolicy& p) { return p.ExpirationAction == TExpirationAction::CloseBrowserApp; }},
        TAcceptedCase{"ExpirationAction", false, 0, "shutdown computer",
                      [](const TPolicy& p) { return p.ExpirationAction == TExpirationAction::ShutdownComputer; }},
        TAcceptedCase{"ExpirationAction", false, 0, "Reminder Only",
                      [](const TPolicy& p) { return p.ExpirationAction == TExpirationAction::ReminderOnly; }},
        TAcceptedCase{"ScanPeriodSeconds", true, 1, "", [](const TPolicy& p) { return p.ScanPeriodSeconds == 1; }},
        TAcceptedCase{"ScanPeriodSeconds", true, 3600, "", [](const TPolicy& p) { return p.ScanPeriodSeconds == 3600; }},
        TAcceptedCase{"Show5MinButton", true, 0, "", [](const TPolicy& p) { return p.Show5MinButton == false; }},
        TAcceptedCase{"Show5MinButton", true, 1, "", [](const TPolicy& p) { return p.Show5MinButton == true; }},
        TAcceptedCase{"AllowUserToChangeSettings", true, 0, "",
                      [](const TPolicy& p) { return p.AllowUserToChangeSettings == false; }},
        TAcceptedCase{"AllowUserItems", true, 1, "", [](const TPolicy& p) { return p.AllowUserItems == true; }}));

// Values the program does not accept: each is left out with one diagnostic line naming it.
struct TMalformedCase {
    const char* Name;
    // Unlike SetNumber and SetText, this lets a case store a value of the wrong kind, or of Other,
    // which is neither number nor text.
    TPolicyValue::TKind Kind;
    std::uint32_t NumberValue;
    const char* TextValue;
};

class MalformedPolicyValue : public testing::TestWithParam<TMalformedCase> {};

TEST_P(MalformedPolicyValue, IsLeftOutWithADiagnosticLineAndTheOthersStillHold)
{
    TFakePolicySource source;
    // Writes the raw entry straight into the computer scope's key map under the empty key name, so
    // that Kind can disagree with the value.
    source.Keys[{Computer, ""}].push_back({GetParam().Name, GetParam().Kind, GetParam().NumberValue, GetParam().TextValue});
    // A valid setting and a valid list entry sit beside the bad one, so the test also shows that
    // they still come through.
    source.SetNumber(Computer, "ScanPeriodSeconds", 5);
    source.SetText(Computer, "Ignored", "x", PolicyWebsitesKey);
    TPolicy expected;
    expected.ScanPeriodSeconds = 5;
    expected.Items = {{"Ignored", "x", ItemTypeWebSite}};

    TPolicy policy = ReadPolicy(source);

    // Exactly one line, which quotes the setting's name and gives the machine-wide policy key.
    ASSERT_EQ(policy.Diagnostics.size(), 1u);
    EXPECT_NE(policy.Diagnostics[0].find(std::string("\"") + GetParam().Name + "\""), std::string::npos)
        << policy.Diagnostics[0];
    EXPECT_NE(policy.Diagnostics[0].find("HKEY_LOCAL_MACHINE\\Software\\Policies\\Keldrami"), std::string::npos);
    // The diagnostics are cleared so that the equality below compares only settings and items.
    policy.Diagnostics.clear();
    EXPECT_EQ(policy, expected);
}

// 86401 is one past the time limit's maximum and 0xFFFFFFFF is the largest stored number. "60" is
// a number written as text, "Close" is only part of an action name, and an action given as a
// number is refused. Flags refuse 2 and 7 just as they refuse text.
INSTANTIATE_TEST_SUITE_P(
    EachFault, MalformedPolicyValue,
    testing::Values(TMalformedCase{"TimeLimitSeconds", TPolicyValue::TKind::Number, 86401, ""},
                    TMalformedCase{"TimeLimitSeconds", TPolicyValue::TKind::Number, 0xFFFFFFFF, ""},
                    TMalformedCase{"TimeLimitSeconds", TPolicyValue::TKind::Text, 0, "60"},
                    TMalformedCase{"TimeLimitSeconds", TPolicyValue::TKind::Other, 0, ""},
                    TMalformedCase{"ExpirationAction", TPolicyValue::TKind::Text, 0, "Close"},
                    TMalformedCase{"ExpirationAction", TPolicyValue::TKind::Number, 1, ""},
                    TMalformedCase{"Show5MinButton", TPolicyValue::TKind::Number, 2, ""},
                    TMalformedCase{"AllowUserToChangeSettings", TPolicyValue::TKind::Text, 0, "1"},
                    TMalformedCase{"AllowUserItems", TPolicyValue::TKind::Number, 7, ""}));

TEST(Policy, MalformedScanPeriodsAreLeftOut)
{
    // 0 and 3601 lie just outside the accepted range of 1 to 3600.
    for (const std::uint32_t period : {0u, 3601u}) {
        TFakePolicySource source;
        source.SetNumber(Computer, "ScanPeriodSeconds", period);
        const TPolicy policy = ReadPolicy(source);
        // A rejected period leaves the setting unset, which tests false.
        EXPECT_FALSE(policy.ScanPeriodSeconds) << period;
        EXPECT_EQ(policy.Diagnostics.size(), 1u) << period;
    }
}

// The time limit is valid in both scopes, so the computer's 60 beats the user's 300. The
// computer's "Close all" is rejected, giving the one diagnostic, and the user's Shutdown Computer
// applies. AllowUserItems, set only by the user, is used as well.
TEST(Policy, TheComputersValueWinsAndAMalformedOneGivesWayToTheUsers)
{
    TFakePolicySource source;
    source.SetNumber(User, "TimeLimitSeconds", 300);
    source.SetNumber(Computer, "TimeLimitSeconds", 60);
    source.SetText(User, "ExpirationAction", "Shutdown Computer");
    source.SetText(Computer, "ExpirationAction", "Close all");
    source.SetNumber(User, "AllowUserItems", 0);

    const TPolicy policy = ReadPolicy(source);

    EXPECT_EQ(policy.TimeLimitSeconds, 60);
    EXPECT_EQ(policy.ExpirationAction, TExpirationAction::ShutdownComputer);
    EXPECT_EQ(policy.AllowUserItems, false);
    EXPECT_EQ(policy.Diagnostics.size(), 1u);
}

TEST(Policy, ListsTakeTheComputersKeyOfEachKindElseTheUsers)
{
    TFakePolicySource source;
    // The computer has an application list, so the user's game is dropped. It has no website list,
    // so the user's websites are used.
    source.SetText(Computer, "C:\\Windows\\notepad.exe", "Notepad", PolicyApplicationsKey);
    source.SetText(User, "C:\\Games\\game.exe", "Game", PolicyApplicationsKey);
    source.SetText(User, "example.com", "Example", PolicyWebsitesKey);
    // No caption: the item is shown by its name.
    source.SetText(User, " news.example.org ", "", PolicyWebsitesKey);

    const TPolicy policy = ReadPolicy(source);

    // The padded name is trimmed, and because the caption was empty the trimmed name doubles as
    // the caption.
    const std::vector<TPolicyItem> expected = {{"C:\\Windows\\notepad.exe", "Notepad", ItemTypeApplication},
                                               {"example.com", "Example", ItemTypeWebSite},
                                               {"news.example.org", "news.example.org", ItemTypeWebSite}};
    EXPECT_EQ(policy.Items, expected);
    EXPECT_TRUE(policy.Diagnostics.empty());
}

TEST(Policy, EmptyListEntriesAndEntriesWithoutTextAreLeftOut)
{
    TFakePolicySource source;
    // Each of the three computer entries is rejected: an empty name, a name of only blanks, and a
    // number instead of text. Each gives one diagnostic line.
    source.SetText(Computer, "", "Nameless", PolicyWebsitesKey);
    source.SetText(Computer, "  ", "Blank", PolicyWebsitesKey);
    source.SetNumber(Computer, "numbered.example", 1, PolicyWebsitesKey);
    source.SetText(User, "kept.example", "Kept", PolicyWebsitesKey);

    const TPolicy policy = ReadPolicy(source);

    // With nothing valid in the computer's list, the user's applies.
    const std::vector<TPolicyItem> expected = {{"kept.example", "Kept", ItemTypeWebSite}};
    EXPECT_EQ(policy.Items, expected);
    ASSERT_EQ(policy.Diagnostics.size(), 3u);
    // The line for the numbered entry names the full key of the list it came from.
    EXPECT_NE(policy.Diagnostics[2].find("Software\\Policies\\Keldrami\\Websites"), std::string::npos);
}

TEST(Policy, NoKeysSetNothing)
{
    TFakePolicySource source;
    // An empty source yields a default TPolicy: no settings, no items and no diagnostics.
    EXPECT_EQ(ReadPolicy(source), TPolicy());
}

}  // namespace
