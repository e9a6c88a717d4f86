/*
 * Tests for monitored items, the address rules and TMonitoredList, a list kept sorted by key that
 * owns its items. The helpers turn table rows into items, add them through the list's own sorted
 * Add, and read names or keys back in index order. Because of that, each test can compare the
 * whole resulting order at once. TComparerGuard swaps the global text comparer for one test only.
 * The closing test checks that each misuse throws EAssertionFailed before the list, or a list box,
 * is changed.
 */
#include "monitor/MonitoredObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "monitor/ListBox.h"
#include "platform/TextCollation.h"
#include "support/FakeListBox.h"
#include "support/ListedItems.h"

namespace {

// The field order matches the brace rows in the tables: {key, name} alone gives an active,
// unchecked application, and type, active and checked can follow.
struct TItemRow {
    std::string Key;
    std::string Name;
    std::uint8_t Type = ItemTypeApplication;
    bool Active = true;
    bool Checked = false;
};

// Rows keyed by caption, as the list tables below read best.
std::unique_ptr<TMonitoredItem> MakeItem(const TItemRow& row)
{
    return MakeListedItem({row.Type, row.Name, row.Key, row.Active, row.Checked});
}

// Adding row by row still yields key order, because Add inserts each item at its sorted place
// rather than at the end.
void Fill(TMonitoredList& list, const std::vector<TItemRow>& rows)
{
    for (const TItemRow& row : rows)
        list.Add(row.Key, MakeItem(row));
}

// Reads names in index order, which is the list's key order, so tests can compare whole orderings.
std::vector<std::string> Names(const TMonitoredList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Items(i).Name);
    return names;
}

std::vector<std::string> Keys(const TMonitoredList& list)
{
    std::vector<std::string> keys;
    for (int i = 0; i < list.Count(); ++i)
        keys.push_back(list.Keys(i));
    return keys;
}

// Restores the portable comparer however the test ends.
struct TComparerGuard {
    // SetTextComparer is process-wide, so it must be undone on every exit path; the destructor's
    // nullptr does that even when an EXPECT or exception ends the test early.
    explicit TComparerGuard(TTextComparer comparer) { SetTextComparer(comparer); }
    ~TComparerGuard() { SetTextComparer(nullptr); }
};

}  // namespace

// Checks that a fresh item starts active and unchecked with every other field empty or zero.
// Assign must copy all six fields, and the type names must come from the item type alone.
TEST(MonitoredItem, DefaultsAssignAndTypeNames)
{
    const TMonitoredItem fresh;
    EXPECT_TRUE(fresh.Active);
    EXPECT_FALSE(fresh.Checked);
    EXPECT_EQ(fresh.ItemType, 0);
    EXPECT_EQ(fresh.Duration, 0);
    EXPECT_EQ(fresh.Name, "");
    EXPECT_EQ(fresh.Caption, "");

    TMonitoredItem source;
    source.Active = false;
    source.Caption = "Chess";
    source.ItemType = ItemTypeApplication;
    source.Name = "C:\\Games\\chess.exe";
    source.Checked = true;
    source.Duration = 43200;
    TMonitoredItem copy;
    copy.Assign(source);
    EXPECT_FALSE(copy.Active);
    EXPECT_EQ(copy.Caption, "Chess");
    EXPECT_EQ(copy.ItemType, ItemTypeApplication);
    EXPECT_EQ(copy.Name, "C:\\Games\\chess.exe");
    EXPECT_TRUE(copy.Checked);
    EXPECT_EQ(copy.Duration, 43200);
    // 43200 seconds divided by the 86400 seconds in a day gives 0.5.
    EXPECT_DOUBLE_EQ(copy.DurationAsDays(), 0.5);

    struct Case {
        std::uint8_t type;
        const char* shortName;
        const char* longName;
    } cases[] = {{0, "all", "all"}, {1, "App", "Application"}, {2, "Web", "Web site"}};
    for (const Case& c : cases) {
        TMonitoredItem item;
        item.ItemType = c.type;
        EXPECT_EQ(item.ItemTypeName(), c.shortName);
        EXPECT_EQ(ItemTypeLongName(c.type), c.longName);
    }
}

TEST(AddressRules, StripSchemeAndWww)
{
    struct Case {
        const char* address;
        const char* withoutScheme;
        const char* normalized;
    } cases[] = {
        {"https://www.example.com/page", "www.example.com/page", "example.com/page"},
        {"example.com", "example.com", "example.com"},
        {"ftp://a://b", "a://b", "a://b"},
        // "www." is cut wherever it first stands, and only in small letters.
        {"http://mail.www.example.com", "mail.www.example.com", "example.com"},
        {"http://example.com/www.other", "example.com/www.other", "other"},
        {"http://WWW.example.com", "WWW.example.com", "WWW.example.com"},
    };
    // NormalizeAddress must equal StripWww applied after StripScheme for every row.
    for (const Case& c : cases) {
        EXPECT_EQ(StripScheme(c.address), c.withoutScheme) << c.address;
        EXPECT_EQ(StripWww(StripScheme(c.address)), c.normalized) << c.address;
        EXPECT_EQ(NormalizeAddress(c.address), c.normalized) << c.address;
    }
}

// Every listed form, even with surrounding whitespace, normalises to "example.com". A URL matches
// when that text stands in its host part, meaning before any "/" or "?", so "mail.example.com" and
// "example.com.other" match. The same text in a path or query does not match, and case must agree
// exactly.
TEST(AddressRules, ListedSiteMatchesItsHostPart)
{
    // Every form of the listed name reduces to the same site text.
    const char* listedForms[] = {"example.com", "www.example.com", "https://example.com", "http://www.example.com",
                                 " example.com\t\r\n"};
    struct Case {
        const char* url;
        bool matches;
    } cases[] = {
        {"example.com", true},
        {"www.example.com", true},
        {"https://example.com", true},
        {"https://www.example.com/page", true},
        {"https://mail.example.com", true},
        {"example.com?q=1", true},
        {"https://example.com.other/", true},
        {"  https://www.example.com/  ", true},
        {"https://search.other/?q=example.com", false},
        {"https://other/example.com", false},
        {"other?q=example.com", false},
        {"https://EXAMPLE.COM/", false},
        {"https://example.org/", false},
        {"", false},
    };
    // Crosses every listed form with every URL, so the result cannot depend on how the site was
    // entered.
    for (const char* listed : listedForms)
        for (const Case& c : cases)
            EXPECT_EQ(AddressMatches(listed, c.url), c.matches) << "'" << listed << "' / '" << c.url << "'";

    // Case counts on both sides: the capitalised listing fails against the lowercase host and
    // matches only the identical spelling.
    EXPECT_FALSE(AddressMatches("Example.com", "https://example.com/"));
    EXPECT_TRUE(AddressMatches("Example.com", "https://Example.com/"));
    // A name that normalises to nothing never matches.
    for (const char* empty : {"", "  ", "www.", "https://", "https://www."})
        EXPECT_FALSE(AddressMatches(empty, "https://example.com/")) << "'" << empty << "'";
}

// Add returns the index it inserted at. "ALPHA" compares equal to "Alpha" and lands at 0 in front
// of it. "Beta" equals "beta" and goes to 2, after the two alphas but ahead of the older "beta".
TEST(MonitoredList, SortsCaseInsensitivelyWithNewEqualKeysInFront)
{
    TMonitoredList list;
    EXPECT_EQ(list.Add("beta", MakeItem({"beta", "b"})), 0);
    EXPECT_EQ(list.Add("Alpha", MakeItem({"Alpha", "A1"})), 0);
    EXPECT_EQ(list.Add("gamma", MakeItem({"gamma", "g"})), 2);
    EXPECT_EQ(list.Add("ALPHA", MakeItem({"ALPHA", "A2"})), 0);
    EXPECT_EQ(list.Add("Beta", MakeItem({"Beta", "B2"})), 2);
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"ALPHA", "Alpha", "Beta", "beta", "gamma"}));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A2", "A1", "B2", "b", "g"}));
}

TEST(MonitoredList, SortsWithTheInstalledComparer)
{
    // Swapping the arguments reverses every comparison, so the list must sort descending; this
    // shows Add consults the installed comparer and not a fixed one.
    const TComparerGuard reverse([](std::string_view a, std::string_view b) { return CompareTextAsciiFold(b, a); });
    TMonitoredList list;
    Fill(list, {{"b", "1"}, {"c", "2"}, {"a", "3"}});
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(MonitoredList, IndexOfNameFoldsAsciiCaseOnly)
{
    TMonitoredList list;
    // The literal is split after the hex escape because "d" is a hex digit and would otherwise be
    // read as part of the escape.
    Fill(list, {{"a", "C:\\Tools\\\xC3\x89" "dit.exe"}, {"b", "C:\\Games\\game.exe"}, {"c", "c:\\games\\GAME.exe"}});
    // Keys a, b and c give indices 0, 1 and 2. Names are compared with only ASCII letters folded;
    // non-ASCII bytes and a trailing space must match exactly.
    struct Case {
        const char* name;
        int index;
    } cases[] = {
        {"C:\\GAMES\\game.EXE", 1},  // first of two equal names
        {"c:\\tools\\\xC3\x89" "DIT.EXE", 0},
        {"C:\\Tools\\\xC3\xA9" "dit.exe", -1},  // "é" is not "É"
        {"C:\\Games\\game.exe ", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        // IndexOfItem must agree with IndexOfName for an item carrying the same name.
        EXPECT_EQ(list.IndexOfName(c.name), c.index) << c.name;
        TMonitoredItem probe;
        probe.Name = c.name;
        EXPECT_EQ(list.IndexOfItem(&probe), c.index) << c.name;
    }
}

TEST(MonitoredList, FindActivity)
{
    TMonitoredList list;
    Fill(list, {{"a", "C:\\Tools\\\xC3\x89" "dit.exe"},
                {"b", "C:\\Games\\game.exe"},
                {"c", "example.com", ItemTypeWebSite},
                {"d", "C:\\GAMES\\GAME.EXE"},
                {"e", "https://www.news.org", ItemTypeWebSite, false}});
    // The keys sort a to e, giving indices 0 to 4. A URL that matches a site wins over the
    // application name. A URL of only whitespace counts as no URL. Among equal application paths
    // the later item is reported, unlike IndexOfName.
    struct Case {
        const char* appName;
        const char* url;
        int index;
        std::uint8_t kind;
    } cases[] = {
        {"c:\\games\\game.exe", "", 3, MatchKindApplication},  // the later of two equal paths
        {"C:\\Games\\game.exe", "https://www.example.com/x", 2, MatchKindWebSite},  // beats the app at 1
        {"C:\\Games\\game.exe", " \t", 3, MatchKindApplication},
        {"C:\\TOOLS\\\xC3\x89" "dit.exe", "", 0, MatchKindApplication},
        {"C:\\Tools\\\xC3\xA9" "dit.exe", "", -1, MatchKindApplication},
        {"C:\\browser.exe", "http://news.org/today", 4, MatchKindWebSite},  // inactive still matches
        {"C:\\browser.exe", "https://unlisted.org/", -1, MatchKindApplication},
        {"C:\\browser.exe", "https://example.com.news.org/", 2, MatchKindWebSite},  // the first matching site
        // Both tests apply to every item whatever its type.
        {"other.exe", "C:\\Games\\game.exe", 1, MatchKindWebSite},
        {"example.com", "", 2, MatchKindApplication},
    };
    for (const Case& c : cases) {
        // The 99 sentinel shows that kind is written on every outcome, including no match, where
        // it becomes MatchKindApplication.
        std::uint8_t kind = 99;
        EXPECT_EQ(list.FindActivity(c.appName, c.url, kind), c.index) << c.appName << " / " << c.url;
        EXPECT_EQ(kind, c.kind) << c.appName << " / " << c.url;
    }
}

TEST(MonitoredList, ItemStatus)
{
    const std::string own = "C:\\Program Files\\Keldrami\\Keldrami.exe";
    TMonitoredList list;
    Fill(list, {{"a", "C:\\a.exe", ItemTypeApplication, true, true},
                {"b", "C:\\b.exe", ItemTypeApplication, true, false},
                {"c", "C:\\c.exe", ItemTypeApplication, false, true},
                {"d", "c:\\B.EXE", ItemTypeApplication, false, true},
                {"e", own, ItemTypeApplication, true, true}});
    // The own-program test runs first, folding ASCII case, and leaves index untouched. Otherwise
    // index is the first item with an equal name, and that item's Active and Checked choose the
    // status; for no item, index is -1.
    struct Case {
        std::string name;
        std::uint8_t status;
        int index;
    } cases[] = {
        {"c:\\A.exe", ItemStatusActiveChecked, 0},
        {"C:\\b.exe", ItemStatusActiveUnchecked, 1},  // the first of two items with this name decides
        {"C:\\c.exe", ItemStatusInactive, 2},
        {"C:\\d.exe", ItemStatusNotListed, -1},
        {"c:\\program files\\keldrami\\KELDRAMI.EXE", ItemStatusOwnProgram, 42},  // tested first, index untouched
    };
    for (const Case& c : cases) {
        TMonitoredItem candidate;
        candidate.Name = c.name;
        int index = 42;
        EXPECT_EQ(list.ItemStatus(&candidate, index, own), c.status) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }

    TMonitoredItem self;
    self.Name = own;
    int index = 42;
    // The own path is global state: the test sets it for one call and then clears it so later
    // tests see no own program.
    SetOwnExecutablePath(own);
    EXPECT_EQ(list.ItemStatus(&self, index), ItemStatusOwnProgram);
    SetOwnExecutablePath("");
    // Before start-up has set the path, nothing counts as the program itself.
    EXPECT_EQ(list.ItemStatus(&self, index), ItemStatusActiveChecked);
    EXPECT_EQ(index, 4);
}

TEST(MonitoredList, MergeFromAddsUnlistedEntriesThatPassTheFilter)
{
    // Chess is already in the target so the merge can skip an entry whose path is listed under
    // another caption.
    TMonitoredList target;
    Fill(target, {{"Chess", "C:\\chess.exe"}});
    TMonitoredList source;
    Fill(source, {{"Mail CLIENT", "C:\\mail.exe"},
                  {"Chat client", "c:\\CHESS.EXE"},  // already listed under another caption
                  {"Games", "C:\\games.exe"},
                  {"News client", "news.org", ItemTypeWebSite},
                  {"News client 2", "news.org", ItemTypeWebSite}});
    // A nonzero duration on the source lets the test tell a copy from a fresh item.
    source.Items(source.IndexOfName("C:\\mail.exe")).Duration = 120;

    // The filter matches key text ignoring case, so "Mail CLIENT" passes and "Games" does not.
    // "Chat client" is skipped for its already listed path. "News client 2" is skipped because
    // "News client", merged first, already brought news.org in.
    target.MergeFrom(&source, "client");
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"Chess", "Mail CLIENT", "News client"}));
    EXPECT_EQ(Names(target), (std::vector<std::string>{"C:\\chess.exe", "C:\\mail.exe", "news.org"}));

    // The merged items are copies, not the source's own.
    TMonitoredItem& merged = target.Items(1);
    EXPECT_EQ(merged.Duration, 120);
    source.Items(source.IndexOfName("C:\\mail.exe")).Duration = 0;
    EXPECT_EQ(merged.Duration, 120);

    // An empty filter lets "Games" in; every other entry is already listed by path and is not
    // added twice.
    target.MergeFrom(&source, "");
    EXPECT_EQ(Keys(target), (std::vector<std::string>{"Chess", "Games", "Mail CLIENT", "News client"}));
}

TEST(MonitoredList, CopyFromReplacesWithFilteredCopiesUnderTheSourceKeys)
{
    TMonitoredList source;
    Fill(source,
         {{"Mail", "C:\\mail.exe"}, {"News", "news.org", ItemTypeWebSite}, {"Webmail", "mail.org", ItemTypeWebSite}});
    // With the caption changed, the "MAIL" row below can only keep "Mail" if the filter reads the
    // key and not the caption.
    source.Items(0).Caption = "caption differs from key";

    struct Case {
        std::uint8_t type;
        const char* filter;
        std::vector<std::string> keys;
    } cases[] = {
        {ItemTypeAll, "", {"Mail", "News", "Webmail"}},
        {ItemTypeWebSite, "", {"News", "Webmail"}},
        {ItemTypeApplication, "", {"Mail"}},
        {ItemTypeAll, "MAIL", {"Mail", "Webmail"}},
        {ItemTypeWebSite, "mail", {"Webmail"}},
        {ItemTypeApplication, "news", {}},
    };
    // Each case starts from a target holding "Old", so the expected keys also show that CopyFrom
    // clears the target before copying.
    for (const Case& c : cases) {
        TMonitoredList target;
        Fill(target, {{"Old", "C:\\old.exe"}});
        target.CopyFrom(&source, c.type, c.filter);
        EXPECT_EQ(Keys(target), c.keys) << int(c.type) << " " << c.filter;
        // Each copy is found in the source by name, and its address must differ from the source
        // item's.
        for (int i = 0; i < target.Count(); ++i)
            EXPECT_NE(&target.Items(i), &source.Items(source.IndexOfItem(&target.Items(i))));
    }
}

TEST(MonitoredList, RemoveInactiveAndDelete)
{
    struct Case {
        std::vector<bool> active;
        std::vector<std::string> remaining;
    } cases[] = {
        {{false, false, false}, {}},
        {{true, false, true}, {"0", "2"}},
        {{false, true, false}, {"1"}},
        {{true, true, true}, {"0", "1", "2"}},
    };
    for (const Case& c : cases) {
        TMonitoredList list;
        for (size_t i = 0; i < c.active.size(); ++i)
            Fill(list, {{"k" + std::to_string(i), std::to_string(i), ItemTypeApplication, c.active[i]}});
        list.RemoveInactive();
        EXPECT_EQ(Names(list), c.remaining);
    }

    TMonitoredList list;
    Fill(list, {{"a", "0"}, {"b", "1"}, {"c", "2"}});
    list.Delete(1);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "2"}));
    // Growing the capacity must keep the remaining items and their order.
    list.SetCapacity(40);
    EXPECT_GE(list.Capacity(), 40);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "2"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MonitoredList, AddApplicationsAddsUnmatchedPaths)
{
    TMonitoredList list;
    Fill(list, {{"Gamma", "C:\\c.exe", ItemTypeApplication, false}, {"Site", "example.com", ItemTypeWebSite}});
    // Each entry is split at its first "=", so "Beta=Two" is a caption. An entry is skipped when
    // its path is already listed, folding ASCII case, even as an inactive item or as a site, and
    // also when it has no "=".
    AddApplications({"C:\\a.exe=Alpha", "C:\\b.exe=Beta=Two", "c:\\A.EXE=Alpha again", "C:\\C.exe=Gamma again",
                     "no separator", "example.com=Example"},
                    &list);
    // New entries are keyed by caption and added as active applications.
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"Alpha", "Beta=Two", "Gamma", "Site"}));
    const TMonitoredItem& beta = list.Items(1);
    EXPECT_EQ(beta.Name, "C:\\b.exe");
    EXPECT_EQ(beta.Caption, "Beta=Two");
    EXPECT_EQ(beta.ItemType, ItemTypeApplication);
    EXPECT_TRUE(beta.Active);
}

TEST(FillListBox, ShowsItemsOfTheTypeAndUnchecksEveryInactiveItem)
{
    TMonitoredList list;
    Fill(list, {{"App active", "C:\\a.exe", ItemTypeApplication, true, true},
                {"App inactive", "C:\\b.exe", ItemTypeApplication, false, true},
                {"Site active", "a.org", ItemTypeWebSite, true, true},
                {"Site inactive", "b.org", ItemTypeWebSite, false, true}});

    TFakeListBox sites;
    FillListBox(sites, &list, ItemTypeWebSite);
    // Reserve receives the whole list's count, 4, not the two sites shown. Items are added in list
    // order between BeginUpdate and EndUpdate.
    EXPECT_EQ(sites.Calls, (std::vector<std::string>{"BeginUpdate", "Clear", "Reserve 4", "Add Site active",
                                                     "Add Site inactive", "EndUpdate"}));
    EXPECT_EQ(sites.Items, (std::vector<TMonitoredItem*>{&list.Items(2), &list.Items(3)}));
    // Every inactive item loses its check mark, including the inactive application that the sites
    // box does not show.
    const bool checked[] = {true, false, true, false};
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Items(i).Checked, checked[i]) << list.Keys(i);

    TFakeListBox all;
    FillListBox(all, &list, ItemTypeAll);
    EXPECT_EQ(all.Items.size(), 4u);

    TFakeListBox failing;
    failing.FailOnAdd = true;
    // The failing Add still leaves EndUpdate as the last call, so the box is never left in update
    // mode.
    EXPECT_THROW(FillListBox(failing, &list, ItemTypeAll), std::runtime_error);
    EXPECT_EQ(failing.Calls.back(), "EndUpdate");
}

TEST(MonitoredList, ProgrammingErrorsAreStoppedBeforeAnyChange)
{
    TMonitoredList list;
    Fill(list, {{"a", "0"}, {"b", "1"}});
    TFakeListBox box;
    int index = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> misuses = {
        {"Items(-1)", [&] { list.Items(-1); }},
        {"Items(Count)", [&] { list.Items(2); }},
        {"Keys(Count)", [&] { list.Keys(2); }},
        {"Delete(-1)", [&] { list.Delete(-1); }},
        {"Delete(Count)", [&] { list.Delete(2); }},
        {"Add(nullptr)", [&] { list.Add("c", nullptr); }},
        {"SetCapacity below Count", [&] { list.SetCapacity(1); }},
        {"IndexOfItem(nullptr)", [&] { list.IndexOfItem(nullptr); }},
        {"ItemStatus(nullptr)", [&] { list.ItemStatus(nullptr, index, ""); }},
        {"MergeFrom(nullptr)", [&] { list.MergeFrom(nullptr, ""); }},
        {"CopyFrom(nullptr)", [&] { list.CopyFrom(nullptr, ItemTypeAll, ""); }},
        {"AddApplications(nullptr)", [&] { AddApplications({"C:\\x.exe=X"}, nullptr); }},
        {"FillListBox(nullptr)", [&] { FillListBox(box, nullptr, ItemTypeAll); }},
    };
    // After each misuse, the list must still hold its two items unchanged, proving every check
    // runs before any change.
    for (const auto& [what, misuse] : misuses) {
        EXPECT_THROW(misuse(), EAssertionFailed) << what;
        EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "1"})) << what;
    }
    // FillListBox with no list must throw before its first call on the box.
    EXPECT_TRUE(box.Calls.empty());
}
