/*
 * Tests for TZadoviZeroZirizudovar over a fake desktop. Execute(false, list) looks at the window
 * in front. It turns the owning process's device path into a drive-letter path in AppName, then
 * hands that window's children to the examiner until one reports a browser with its AppType and
 * BrowserUrl. Execute(true, list) walks every top-level window, matches each against the list and
 * posts close to those that match. Afterwards it clears CloseMatching and CloseList. Failures
 * inside Execute are swallowed, and the fields keep what was found up to that point.
 */
#include "monitor/Scanner.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "monitor/MonitoredObjects.h"
#include "support/FakeDesktop.h"

namespace {

// These device names are the fake's answers for C: and D:; window paths are built from them so the
// scanner has to map them back to drive letters.
const std::string VolumeC = "\\Device\\HarddiskVolume1";
const std::string VolumeD = "\\Device\\HarddiskVolume3";

// Stands in for the browser reader: records the children it is shown and can play a browser.
class TRecordingExaminer : public IChildWindowExaminer {
public:
    // Records every child offered, including the one that throws.
    std::vector<TWindowHandle> Seen;
    // What the reader would take from a child: AppType and the address it shows.
    std::map<TWindowHandle, std::pair<std::uint8_t, std::string>> Browsers;
    // The child handle that makes the examiner throw; the children used in these tests are never
    // 0.
    TWindowHandle ThrowAt = 0;

    // Returning true lets the walk go on to the next child; returning false after filling AppType
    // and BrowserUrl ends it.
    bool ExamineChildWindow(TZadoviZeroZirizudovar& scanner, TWindowHandle child) override
    {
        Seen.push_back(child);
        if (child == ThrowAt)
            throw Exception("child window gone");
        const auto browser = Browsers.find(child);
        if (browser == Browsers.end())
            return true;
        scanner.AppType = browser->second.first;
        scanner.BrowserUrl = browser->second.second;
        return false;
    }
};

// The caption doubles as the list key.
void AddItem(TMonitoredList& list, const std::string& caption, const std::string& name, std::uint8_t type)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = caption;
    item->Name = name;
    item->ItemType = type;
    list.Add(caption, std::move(item));
}

class Scanner : public ::testing::Test {
protected:
    // The list holds one application on D: and one site, so both match kinds can be reached.
    void SetUp() override
    {
        desktop.Devices = {{"C:", VolumeC}, {"D:", VolumeD}};
        AddItem(list, "Game", "D:\\Games\\game.exe", ItemTypeApplication);
        AddItem(list, "Video", "video.example", ItemTypeWebSite);
    }

    TFakeDesktop desktop;
    TRecordingExaminer examiner;
    // Members are built in declaration order, so the desktop and examiner already exist when the
    // scanner is given them.
    TZadoviZeroZirizudovar scanner{desktop, &examiner};
    TMonitoredList list;
};

TEST_F(Scanner, ForegroundModeExaminesOnlyTheWindowInFront)
{
    desktop.AddWindow(1, 10, VolumeC + "\\Tools\\editor.exe");
    desktop.AddWindow(2, 20, VolumeD + "\\Games\\game.exe");
    desktop.AddWindow(3, 30, VolumeC + "\\Tools\\other.exe");
    // Each window has children, so any window other than the one in front being examined would
    // show up in Seen.
    desktop.Children = {{1, {11}}, {2, {21, 22}}, {3, {31}}};
    desktop.Foreground = 2;
    // What an earlier examination left behind must not leak into this one.
    scanner.AppType = 3;
    scanner.BrowserUrl = "https://old.example/";

    scanner.Execute(false, &list);

    EXPECT_EQ(desktop.ProcessLookups, std::vector<TWindowHandle>{2});
    EXPECT_EQ(examiner.Seen, (std::vector<TWindowHandle>{21, 22}));
    EXPECT_TRUE(scanner.WindowTaken);
    EXPECT_EQ(scanner.Window, 2u);
    EXPECT_EQ(scanner.AppName, "D:\\Games\\game.exe");
    // Exactly the foreground window is looked up. AppType and BrowserUrl were reset before
    // examining, since no child here reports a browser.
    EXPECT_EQ(scanner.AppType, 0);
    EXPECT_EQ(scanner.BrowserUrl, "");
    // Foreground mode never closes anything, even when the window in front is listed.
    EXPECT_TRUE(desktop.Closed.empty());
    EXPECT_FALSE(scanner.CloseMatching);
    EXPECT_EQ(scanner.CloseList, nullptr);
}

TEST_F(Scanner, NoWindowInFrontIsExaminedAndMatchesNothing)
{
    desktop.AddWindow(2, 20, VolumeD + "\\Games\\game.exe");
    // Asked for the children of no window, the system lists the top-level windows.
    desktop.Children = {{0, {2}}, {2, {21}}};
    desktop.Foreground = 2;
    scanner.Execute(false, &list);
    ASSERT_EQ(scanner.AppName, "D:\\Games\\game.exe");
    desktop.ProcessLookups.clear();
    examiner.Seen.clear();

    // Between windows, or while a UAC prompt is up, the system has no window in front.
    desktop.Foreground = 0;
    scanner.Execute(false, &list);

    EXPECT_TRUE(desktop.ProcessLookups.empty());
    EXPECT_TRUE(examiner.Seen.empty());
    EXPECT_EQ(scanner.Window, 0u);
    EXPECT_EQ(scanner.AppName, "");
    EXPECT_EQ(scanner.AppType, 0);
    int index = 0;
    std::uint8_t matchKind = 0;
    // An empty AppName and no URL must match nothing and report index -1.
    EXPECT_FALSE(scanner.Match(&list, index, matchKind));
    EXPECT_EQ(index, -1);
}

TEST_F(Scanner, BrowserFoundAmongTheChildrenEndsTheirWalk)
{
    desktop.AddWindow(5, 50, VolumeC + "\\Browser\\browser.exe");
    desktop.Children = {{5, {51, 52, 53}}};
    desktop.Foreground = 5;
    examiner.Browsers[52] = {3, "https://video.example/watch"};

    // A null list is allowed in foreground mode, where nothing is matched.
    scanner.Execute(false, nullptr);

    // Child 53 is never offered, since 52 reported a browser.
    EXPECT_EQ(examiner.Seen, (std::vector<TWindowHandle>{51, 52}));
    EXPECT_EQ(scanner.AppName, "C:\\Browser\\browser.exe");
    EXPECT_EQ(scanner.AppType, 3);
    // The name comes from a fixed table indexed by AppType, checked in full further below.
    EXPECT_EQ(scanner.AppTypeName(), "Google Chrome");
    EXPECT_EQ(scanner.BrowserUrl, "https://video.example/watch");
}

TEST_F(Scanner, WithoutAnExaminerChildrenAreNotLookedAt)
{
    desktop.AddWindow(5, 50, VolumeC + "\\Browser\\browser.exe");
    desktop.Children = {{5, {51}}};
    desktop.Foreground = 5;
    // Built without an examiner: children are not walked, and AppType stays 0.
    TZadoviZeroZirizudovar plain(desktop);

    plain.Execute(false, nullptr);

    EXPECT_TRUE(examiner.Seen.empty());
    EXPECT_EQ(plain.AppName, "C:\\Browser\\browser.exe");
    EXPECT_EQ(plain.AppTypeName(), "Desktop Application");
}

TEST_F(Scanner, ProcessThatCannotBeOpenedGivesTheSystemTextAndItsChildrenAreStillExamined)
{
    desktop.TopLevel = {7};
    // The fake then fails the open with OpenError, and the scanner puts "Error: " before the
    // system text for that code.
    desktop.ProcessOf[7] = 70;  // no image known: opening fails
    desktop.OpenError = 87;
    desktop.ErrorTexts[87] = "The parameter is incorrect.";
    desktop.Children = {{7, {71, 72}}};
    desktop.Foreground = 7;
    examiner.Browsers[72] = {2, "https://video.example/"};

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.AppName, "Error: The parameter is incorrect.");
    // The failed open does not stop the children from being walked.
    EXPECT_EQ(examiner.Seen, (std::vector<TWindowHandle>{71, 72}));
    EXPECT_EQ(scanner.AppType, 2);
    EXPECT_EQ(scanner.BrowserUrl, "https://video.example/");
}

TEST_F(Scanner, OpenedProcessWithoutAnImageNameGivesAnEmptyPath)
{
    desktop.AddWindow(8, 80, "");
    desktop.Foreground = 8;

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.AppName, "");
    EXPECT_EQ(scanner.Window, 8u);
}

// A drive maps a path when its device name is a prefix that ends at a path separator or at the end
// of the path, so volume 10 does not take volume 1's C:. Matching is case-sensitive and drives are
// tried from C: on. No match gives an empty string.
TEST(DevicePathToDosPath, MapsTheVolumeOfTheFirstMatchingDriveLetter)
{
    struct TCase {
        const char* devicePath;
        const char* expected;
    } cases[] = {
        {"\\Device\\HarddiskVolume3\\Games\\game.exe", "D:\\Games\\game.exe"},
        {"\\Device\\HarddiskVolume1\\Windows\\notepad.exe", "C:\\Windows\\notepad.exe"},
        // E: and F: name the same volume: the earlier letter wins.
        {"\\Device\\HarddiskVolume5\\x.exe", "E:\\x.exe"},
        {"\\Device\\HarddiskVolume3", "D:"},
        // Volume 1 is C:, but volume 10 has no letter.
        {"\\Device\\HarddiskVolume10\\x.exe", ""},
        // A network share has no drive letter.
        {"\\Device\\Mup\\server\\share\\tool.exe", ""},
        // The prefix test is case-sensitive.
        {"\\device\\harddiskvolume3\\Games\\game.exe", ""},
        // A and B are never tried, even when their device would fit.
        {"\\Device\\Floppy0\\old.exe", ""},
        {"", ""},
    };
    TFakeDesktop desktop;
    desktop.Devices = {{"A:", "\\Device\\Floppy0"}, {"B:", "\\Device\\Floppy0"},
                       {"C:", VolumeC},        {"D:", VolumeD},
                       {"E:", "\\Device\\HarddiskVolume5"}, {"F:", "\\Device\\HarddiskVolume5"}};
    for (const TCase& c : cases)
        EXPECT_EQ(DevicePathToDosPath(desktop, c.devicePath), c.expected) << c.devicePath;
}

TEST(DevicePathToDosPath, AsksForTheDrivesCToZInOrderAndStopsAtTheMatch)
{
    std::vector<std::string> allDrives;
    for (char letter = 'C'; letter <= 'Z'; ++letter)
        allDrives.push_back(std::string{letter, ':'});

    TFakeDesktop desktop;
    // C: has no device: its failed query is skipped.
    desktop.Devices = {{"D:", VolumeD}, {"Z:", "\\Device\\Unix"}};
    EXPECT_EQ(DevicePathToDosPath(desktop, "\\Device\\Mup\\share\\x.exe"), "");
    EXPECT_EQ(desktop.DeviceQueries, allDrives);

    desktop.DeviceQueries.clear();
    EXPECT_EQ(DevicePathToDosPath(desktop, VolumeD + "\\x.exe"), "D:\\x.exe");
    EXPECT_EQ(desktop.DeviceQueries, (std::vector<std::string>{"C:", "D:"}));

    desktop.DeviceQueries.clear();
    EXPECT_EQ(DevicePathToDosPath(desktop, "\\Device\\Unix\\home\\x.exe"), "Z:\\home\\x.exe");
    EXPECT_EQ(desktop.DeviceQueries, allDrives);
}

TEST_F(Scanner, MatchReportsTheListedItem)
{
    struct TCase {
        const char* appName;
        const char* url;
        bool matched;
        const char* caption;
        std::uint8_t kind;
    } cases[] = {
        {"d:\\games\\GAME.exe", "", true, "Game", MatchKindApplication},
        {"C:\\Browser\\browser.exe", "https://www.video.example/watch", true, "Video", MatchKindWebSite},
        // The site wins over the listed executable.
        {"D:\\Games\\game.exe", "http://video.example", true, "Video", MatchKindWebSite},
        {"C:\\Browser\\browser.exe", "https://search.example/?q=video.example", false, "", MatchKindApplication},
        {"Error: Access is denied.", "", false, "", MatchKindApplication},
        {"", "", false, "", MatchKindApplication},
    };
    // On a match, Match fills the optional caption and index. Otherwise the caption is emptied,
    // index is -1 and kind is MatchKindApplication. An "Error: " AppName matches nothing.
    for (const TCase& c : cases) {
        scanner.AppName = c.appName;
        scanner.BrowserUrl = c.url;
        int index = 99;
        std::uint8_t kind = 99;
        std::string caption = "left over";
        EXPECT_EQ(scanner.Match(&list, index, kind, &caption), c.matched) << c.appName << " " << c.url;
        EXPECT_EQ(caption, c.caption) << c.appName << " " << c.url;
        EXPECT_EQ(kind, c.kind) << c.appName << " " << c.url;
        if (c.matched)
            EXPECT_EQ(list.Items(index).Caption, c.caption);
        else
            EXPECT_EQ(index, -1);
    }
}

TEST_F(Scanner, MatchWithoutCaptionOrWithoutListOrAgainstAnEmptyList)
{
    scanner.AppName = "D:\\Games\\game.exe";
    int index = 99;
    std::uint8_t kind = 99;
    // The caption pointer is optional.
    EXPECT_TRUE(scanner.Match(&list, index, kind));
    EXPECT_EQ(list.Items(index).Name, "D:\\Games\\game.exe");

    TMonitoredList empty;
    EXPECT_FALSE(scanner.Match(&empty, index, kind));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(kind, MatchKindApplication);

    // A null list is a programming error here, unlike in Execute's foreground mode.
    EXPECT_THROW(scanner.Match(nullptr, index, kind), EAssertionFailed);
}

TEST_F(Scanner, AppTypeNames)
{
    const char* names[] = {"Desktop Application", "MS Internet Explorer", "Mozila FireFox", "Google Chrome", "Opera"};
    // Types 0 to 4 each have a name, and any type past the table asserts.
    for (std::uint8_t type = 0; type < 5; ++type) {
        scanner.AppType = type;
        EXPECT_EQ(scanner.AppTypeName(), names[type]);
    }
    scanner.AppType = 5;
    EXPECT_THROW(scanner.AppTypeName(), EAssertionFailed);
}

// Window 1 and the hidden window 3 share the listed game's process. Windows 4 and 5 share one
// unlisted browser process, and only 4 shows a listed site. Window 2, the unlisted editor, is in
// front but plays no part in close mode.
class CloseMatching : public Scanner {
protected:
    void SetUp() override
    {
        Scanner::SetUp();
        desktop.AddWindow(1, 10, VolumeD + "\\Games\\game.exe");
        desktop.AddWindow(2, 20, VolumeC + "\\Tools\\editor.exe");
        // The listed game's second top-level window (one it keeps hidden).
        desktop.AddWindow(3, 10, VolumeD + "\\Games\\game.exe");
        // Two windows of an unlisted browser: one shows a listed site, the other does not.
        desktop.AddWindow(4, 40, VolumeC + "\\Browser\\browser.exe");
        desktop.AddWindow(5, 40, VolumeC + "\\Browser\\browser.exe");
        desktop.Children = {{4, {41}}, {5, {51}}};
        examiner.Browsers[41] = {3, "https://video.example/clip"};
        examiner.Browsers[51] = {3, "https://news.example/"};
        desktop.Foreground = 2;
    }
};

TEST_F(CloseMatching, PostsCloseToEveryMatchingTopLevelWindowAndResetsTheMode)
{
    scanner.Execute(true, &list);

    // Close goes to every top-level window that matches, whether by path (1, 3) or by the site
    // shown (4). Each window's process is looked up once, in enumeration order.
    EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{1, 3, 4}));
    EXPECT_EQ(desktop.ProcessLookups, (std::vector<TWindowHandle>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(scanner.WindowTaken);
    // The fields describe the last window enumerated.
    EXPECT_EQ(scanner.Window, 5u);
    EXPECT_EQ(scanner.AppName, "C:\\Browser\\browser.exe");
    EXPECT_EQ(scanner.BrowserUrl, "https://news.example/");
    EXPECT_FALSE(scanner.CloseMatching);
    EXPECT_EQ(scanner.CloseList, nullptr);
}

TEST_F(CloseMatching, ListedBrowserIsClosedWhateverItShows)
{
    AddItem(list, "Browser", "c:\\browser\\BROWSER.EXE", ItemTypeApplication);

    scanner.Execute(true, &list);

    // Listing the browser by path closes window 5 as well, even though its site is unlisted.
    EXPECT_EQ(desktop.Closed, (std::vector<TWindowHandle>{1, 3, 4, 5}));
}

TEST_F(CloseMatching, FailureMidEnumerationStopsItKeepsTheFieldsAndStillResetsTheMode)
{
    // The examiner throws on window 3's child, after the lookup but before the match.
    desktop.Children[3] = {31};
    examiner.ThrowAt = 31;

    EXPECT_NO_THROW(scanner.Execute(true, &list));

    // Window 3 failed before its match, and nothing after it was looked at.
    EXPECT_EQ(desktop.Closed, std::vector<TWindowHandle>{1});
    EXPECT_EQ(desktop.ProcessLookups, (std::vector<TWindowHandle>{1, 2, 3}));
    EXPECT_EQ(scanner.Window, 3u);
    EXPECT_EQ(scanner.AppName, "D:\\Games\\game.exe");
    EXPECT_FALSE(scanner.CloseMatching);
    EXPECT_EQ(scanner.CloseList, nullptr);
}

TEST_F(CloseMatching, WithoutAListNothingIsClosed)
{
    EXPECT_NO_THROW(scanner.Execute(true, nullptr));

    // The missing list stops the first window's match, and with it the enumeration.
    EXPECT_TRUE(desktop.Closed.empty());
    // Match asserts on the null list at the first window, and that swallowed failure ends the
    // walk.
    EXPECT_EQ(desktop.ProcessLookups, std::vector<TWindowHandle>{1});
    EXPECT_FALSE(scanner.CloseMatching);
}

TEST_F(Scanner, FailureInForegroundModeIsNotRaisedAndKeepsWhatWasFound)
{
    desktop.AddWindow(5, 50, VolumeC + "\\Browser\\browser.exe");
    desktop.Children = {{5, {51, 52}}};
    desktop.Foreground = 5;
    examiner.ThrowAt = 51;

    EXPECT_NO_THROW(scanner.Execute(false, nullptr));

    EXPECT_TRUE(scanner.WindowTaken);
    EXPECT_EQ(scanner.Window, 5u);
    EXPECT_EQ(scanner.AppName, "C:\\Browser\\browser.exe");
    // Child 52 is never reached, but the window and path found before the throw stay in the
    // fields.
    EXPECT_EQ(examiner.Seen, std::vector<TWindowHandle>{51});
}

}  // namespace
