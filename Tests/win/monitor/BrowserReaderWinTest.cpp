// The browser reader with the scanner in front of fixture browsers, each in a process of its own,
// and in front of Wine's own Internet Explorer; and the accessibility seam across processes.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <oleacc.h>
#include <shlobj.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitor/BrowserReader.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "platform/Accessible_win.h"
#include "platform/ComApartment_win.h"
#include "platform/Desktop_win.h"
#include "platform/SystemActions_win.h"
#include "platform/WinText.h"
#include "support/SkinWindows.h"
#include "support/WinProcess.h"

namespace {

using skintest::PumpMessages;
using skintest::PumpUntil;

constexpr UINT WmHang = WM_APP + 1;
constexpr UINT WmChangeAddress = WM_APP + 2;
constexpr UINT WmChildQueries = WM_APP + 3;
constexpr UINT WmPageLoaded = WM_APP + 4;

std::wstring UniqueName(const std::wstring& name)
{
    static int counter = 0;
    return name + L" " + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++counter);
}

// A copy of the fixture browser under a browser's executable name, in a folder of its own.
class TBrowserCopy {
public:
    TBrowserCopy(const std::wstring& source, const std::wstring& executableName)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        FFolder = std::wstring(temp) + UniqueName(L"keldrami-browser");
        CreateDirectoryW(FFolder.c_str(), nullptr);
        FPath = FFolder + L"\\" + executableName;
        CopyFileW(source.c_str(), FPath.c_str(), FALSE);
    }
    ~TBrowserCopy()
    {
        DeleteFileW(FPath.c_str());
        RemoveDirectoryW(FFolder.c_str());
    }
    TBrowserCopy(const TBrowserCopy&) = delete;
    TBrowserCopy& operator=(const TBrowserCopy&) = delete;
    const std::wstring& Path() const { return FPath; }

private:
    std::wstring FFolder, FPath;
};

bool BringToFront(HWND window)
{
    SetForegroundWindow(window);
    return WaitUntil([&] { return GetForegroundWindow() == window; }, 5000);
}

// A fixture browser of the given kind, started under the given executable name (or its own) and
// put in front.
class TFixtureBrowser {
public:
    TFixtureBrowser(const std::wstring& kind, const std::wstring& executableName = L"")
    {
        const std::wstring fixture = TestExecutableFolder() + L"fixture_browser.exe";
        if (!executableName.empty())
            FCopy.emplace(fixture, executableName);
        const std::wstring title = UniqueName(L"Keldrami browser " + kind);
        FProcess.emplace(FCopy ? FCopy->Path() : fixture, kind + L" \"" + title + L"\"");
        if (FProcess->Started())
            WaitUntil([&] { return (FWindow = FindWindowW(nullptr, title.c_str())) != nullptr; }, 10000);
    }
    ~TFixtureBrowser() { FProcess.reset(); }
    TFixtureBrowser(const TFixtureBrowser&) = delete;
    TFixtureBrowser& operator=(const TFixtureBrowser&) = delete;

    HWND Window() const { return FWindow; }
    bool InFront() const { return FWindow && BringToFront(FWindow); }
    // Stops the process taking messages, until AnswerAgain.
    void Hang() const { PostMessageW(FWindow, WmHang, 0, 0); }
    void AnswerAgain() const
    {
        const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE,
                                        (L"Keldrami fixture " + std::to_wstring(FProcess->Id()) + L" answers").c_str());
        SetEvent(event);
        CloseHandle(event);
    }

private:
    // The process ends before its executable's copy is removed.
    std::optional<TBrowserCopy> FCopy;
    std::optional<TTestProcess> FProcess;
    HWND FWindow = nullptr;
};

void AddSite(TMonitoredList& list, const std::string& caption, const std::string& host)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = caption;
    item->Name = host;
    item->ItemType = ItemTypeWebSite;
    list.Add(caption, std::move(item));
}

class BrowserReaderWin : public ::testing::Test {
protected:
    TComApartment apartment;
    TWin32Desktop desktop;
    TWin32Accessibility accessibility;
    TBrowserReader reader{accessibility, Win32SystemActions()};
    TZadoviZeroZirizudovar scanner{desktop, &reader};
};

TEST_F(BrowserReaderWin, OlderBrowsersInFrontGiveTheirKindAndAddress)
{
    struct TCase {
        const wchar_t* kind;
        int appType;
        const char* url;
    } cases[] = {
        {L"ie-band", 1, "http://ie.example/page"},
        {L"ie-classic", 1, "http://example.org/some/page"},
        {L"ie-noedit", 1, ""},
        {L"chrome-classic", 3, "https://chrome.example/watch"},
        // Passed over on the way: a value without a scheme, another role, a role as text, a
        // simple element, an element deeper than 4; the address is below an object that hands out
        // its children through its enumerator only.
        {L"firefox-classic", 2, "https://firefox.example/page"},
        {L"firefox-nourl", 2, ""},
        // The focused element has one state bit more than the address element.
        {L"opera-classic", 4, "https://opera.example/"},
        {L"opera-deep", 4, ""},
    };
    for (const TCase& c : cases) {
        TFixtureBrowser browser(c.kind);
        ASSERT_TRUE(browser.InFront()) << Narrow(c.kind);

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.Window, reinterpret_cast<TWindowHandle>(browser.Window())) << Narrow(c.kind);
        EXPECT_EQ(scanner.AppType, c.appType) << Narrow(c.kind);
        EXPECT_EQ(scanner.BrowserUrl, c.url) << Narrow(c.kind);
    }
}

TEST_F(BrowserReaderWin, PresentDayBrowsersInFrontGiveTheAddressInTheirToolbar)
{
    struct TCase {
        const wchar_t* kind;
        const wchar_t* executable;
        int appType;
        const char* url;
    } cases[] = {
        {L"chrome", L"chrome.exe", 3, "https://example.org/some/page"},
        {L"chrome", L"msedge.exe", 3, "https://example.org/some/page"},
        {L"chrome", L"opera.exe", 4, "https://example.org/some/page"},
        {L"firefox", L"firefox.exe", 2, "https://example.org/some/page"},
        // Other programs with these window classes.
        {L"chrome", L"Code.exe", 0, ""},
        {L"firefox", L"thunderbird.exe", 0, ""},
    };
    TMonitoredList list;
    AddSite(list, "Example", "example.org");
    AddSite(list, "Video", "video.example");
    for (const TCase& c : cases) {
        TFixtureBrowser browser(c.kind, c.executable);
        ASSERT_TRUE(browser.InFront()) << Narrow(c.executable);

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.AppType, c.appType) << Narrow(c.executable);
        EXPECT_EQ(scanner.BrowserUrl, c.url) << Narrow(c.executable);
        int index = -1;
        std::uint8_t kind = 0;
        std::string caption;
        // The page's own addresses (a video site) never count.
        EXPECT_EQ(scanner.Match(&list, index, kind, &caption), c.appType != 0) << Narrow(c.executable);
        EXPECT_EQ(caption, c.appType != 0 ? "Example" : "") << Narrow(c.executable);
    }
}

TEST_F(BrowserReaderWin, AddressBarIsRememberedAndOnlyItsValueAskedForAgain)
{
    TFixtureBrowser browser(L"chrome", L"chrome.exe");
    ASSERT_TRUE(browser.InFront());
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.BrowserUrl, "https://example.org/some/page");
    const LRESULT queriesAfterSearch = SendMessageW(browser.Window(), WmChildQueries, 0, 0);
    EXPECT_GT(queriesAfterSearch, 0);

    scanner.Execute(false, nullptr);
    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/some/page");
    SendMessageW(browser.Window(), WmChangeAddress, 0, 0);
    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/other/page");
    EXPECT_EQ(SendMessageW(browser.Window(), WmChildQueries, 0, 0), queriesAfterSearch);
}

TEST_F(BrowserReaderWin, BrowserThatStopsAnsweringEndsTheTickWithoutAnAddress)
{
    struct TCase {
        const wchar_t* kind;
        const wchar_t* executable;
        int appType;
    } cases[] = {
        {L"chrome-classic", L"", 3},
        {L"firefox-classic", L"", 2},
        {L"chrome", L"chrome.exe", 3},
    };
    for (const TCase& c : cases) {
        TFixtureBrowser browser(c.kind, c.executable);
        ASSERT_TRUE(browser.InFront()) << Narrow(c.kind);
        browser.Hang();
        ASSERT_TRUE(WaitUntil([&] { return !accessibility.WindowAnswers(reinterpret_cast<TWindowHandle>(browser.Window())); }))
            << Narrow(c.kind);

        scanner.Execute(false, nullptr);

        EXPECT_EQ(scanner.Window, reinterpret_cast<TWindowHandle>(browser.Window())) << Narrow(c.kind);
        EXPECT_EQ(scanner.AppType, c.appType) << Narrow(c.kind);
        EXPECT_EQ(scanner.BrowserUrl, "") << Narrow(c.kind);
    }
}

// The real desktop, with the text requests that may wait for a window counted.
class TCountingDesktop : public TWin32Desktop {
public:
    std::optional<std::string> WindowText(TWindowHandle window) override
    {
        ++TextRequests;
        return TWin32Desktop::WindowText(window);
    }
    int TextRequests = 0;
};

TEST_F(BrowserReaderWin, BrowserFoundNotAnsweringIsNotAskedAgainUntilItAnswers)
{
    TCountingDesktop countingDesktop;
    TZadoviZeroZirizudovar countingScanner{countingDesktop, &reader};
    TFixtureBrowser browser(L"chrome-classic");
    ASSERT_TRUE(browser.InFront());
    browser.Hang();
    ASSERT_TRUE(WaitUntil([&] { return !accessibility.WindowAnswers(reinterpret_cast<TWindowHandle>(browser.Window())); }));

    countingScanner.Execute(false, nullptr);
    ASSERT_EQ(countingDesktop.TextRequests, 1);
    for (int tick = 0; tick < 2; ++tick) {
        PumpMessages();
        countingScanner.Execute(false, nullptr);
        EXPECT_EQ(countingScanner.AppType, 3);
        EXPECT_EQ(countingScanner.BrowserUrl, "");
    }
    EXPECT_EQ(countingDesktop.TextRequests, 1);

    browser.AnswerAgain();
    // The probe's answer reaches this thread with its messages.
    EXPECT_TRUE(PumpUntil([&] {
        countingScanner.Execute(false, nullptr);
        return !countingScanner.BrowserUrl.empty();
    }, 10000));
    EXPECT_EQ(countingScanner.BrowserUrl, "https://chrome.example/watch");
}

TEST_F(BrowserReaderWin, WindowThatDoesNotAnswerGivesNoTextAndItsProbeComesBackOnceItAnswers)
{
    TFixtureBrowser browser(L"chrome-classic");
    ASSERT_NE(browser.Window(), nullptr);
    const auto window = reinterpret_cast<TWindowHandle>(browser.Window());
    EXPECT_EQ(desktop.WindowText(window), std::optional<std::string>(desktop.Title(window)));
    browser.Hang();
    ASSERT_TRUE(WaitUntil([&] { return !accessibility.WindowAnswers(window); }));

    EXPECT_EQ(desktop.WindowText(window), std::nullopt);
    // The title is read without asking the window.
    EXPECT_EQ(desktop.Title(window).rfind("Keldrami browser chrome-classic", 0), 0u);
    desktop.StartProbe(window);
    PumpUntil([] { return false; }, 300);
    EXPECT_FALSE(desktop.ProbeAnswered(window));

    browser.AnswerAgain();
    EXPECT_TRUE(PumpUntil([&] { return desktop.ProbeAnswered(window); }, 10000));
    // An answer is told once.
    EXPECT_FALSE(desktop.ProbeAnswered(window));
}

TEST_F(BrowserReaderWin, NewPresentDayWindowIsReadAsSoonAsItsPageHasLoaded)
{
    TFixtureBrowser browser(L"chrome-loading", L"chrome.exe");
    ASSERT_TRUE(browser.InFront());
    scanner.Execute(false, nullptr);
    ASSERT_EQ(scanner.AppType, 3);
    ASSERT_EQ(scanner.BrowserUrl, "");

    SendMessageW(browser.Window(), WmPageLoaded, 0, 0);
    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.BrowserUrl, "https://example.org/some/page");
}

TEST_F(BrowserReaderWin, AccessibleObjectsOfAnotherProcessAnswerThroughTheSeam)
{
    TFixtureBrowser browser(L"objects");
    ASSERT_NE(browser.Window(), nullptr);
    const HWND treeWindow = FindWindowExW(browser.Window(), nullptr, L"KeldramiAccessibleWindow", nullptr);
    ASSERT_NE(treeWindow, nullptr);
    EXPECT_TRUE(accessibility.WindowAnswers(reinterpret_cast<TWindowHandle>(treeWindow)));
    const std::shared_ptr<IAccessibleNode> root =
        accessibility.WindowObject(reinterpret_cast<TWindowHandle>(treeWindow), Accessibility::ObjIdWindow);
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(root->Role(), std::optional<long>(ROLE_SYSTEM_WINDOW));
    EXPECT_EQ(root->Name(), u"Objects");
    EXPECT_EQ(root->Value(), u"");
    ASSERT_EQ(root->ChildCount(), std::optional<long>(5));
    const std::optional<std::vector<TAccessibleChild>> children = root->Children(5);
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 5u);
    using TKind = TAccessibleChild::TKind;
    const TKind kinds[] = {TKind::Object, TKind::ChildId, TKind::Object, TKind::Object, TKind::Object};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ((*children)[i].Kind, kinds[i]) << i;

    const std::shared_ptr<IAccessibleNode> alpha = (*children)[0].Node;
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Role(), std::optional<long>(ROLE_SYSTEM_TEXT));
    EXPECT_EQ(alpha->Value(), u"alpha value");
    EXPECT_EQ(alpha->State(), std::optional<long>(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_READONLY));
    EXPECT_EQ((*children)[1].Id, 2);
    ASSERT_NE((*children)[2].Node, nullptr);
    EXPECT_EQ((*children)[2].Node->Role(), std::nullopt);
    // The foreign object offers no accessibility.
    EXPECT_EQ((*children)[3].Node, nullptr);

    EXPECT_EQ(root->ChildObject(2).Kind, TAccessibleChildObject::TKind::None);
    EXPECT_EQ(root->ChildObject(4).Kind, TAccessibleChildObject::TKind::NotAccessible);
    EXPECT_EQ(root->ChildObject(9).Kind, TAccessibleChildObject::TKind::None);
    const TAccessibleChildObject first = root->ChildObject(1);
    ASSERT_EQ(first.Kind, TAccessibleChildObject::TKind::Accessible);
    EXPECT_TRUE(first.Node->SameObject(*alpha));
    EXPECT_FALSE(first.Node->SameObject(*(*children)[2].Node));

    // It hands out its children through its enumerator only, from the first each time.
    const std::shared_ptr<IAccessibleNode> enumerated = (*children)[4].Node;
    ASSERT_NE(enumerated, nullptr);
    EXPECT_FALSE(enumerated->Children(2));
    for (int round = 0; round < 2; ++round) {
        const std::unique_ptr<IAccessibleEnumerator> enumerator = enumerated->Enumerator();
        ASSERT_NE(enumerator, nullptr);
        const std::optional<TAccessibleChild> item1 = enumerator->Next();
        ASSERT_TRUE(item1);
        ASSERT_EQ(item1->Kind, TKind::Object);
        EXPECT_EQ(item1->Node->Name(), u"First");
        const std::optional<TAccessibleChild> item2 = enumerator->Next();
        ASSERT_TRUE(item2);
        EXPECT_EQ(item2->Kind, TKind::ChildId);
        EXPECT_EQ(item2->Id, 2);
        EXPECT_FALSE(enumerator->Next());
    }
    EXPECT_EQ(root->Enumerator(), nullptr);

    const std::optional<TAccessibleChild> firstChild =
        root->Navigate(TNavigation::FirstChild, TAccessibleChild::OfId(CHILDID_SELF));
    ASSERT_TRUE(firstChild);
    ASSERT_EQ(firstChild->Kind, TKind::Object);
    EXPECT_TRUE(firstChild->Node->SameObject(*alpha));
    const std::optional<TAccessibleChild> second = root->Navigate(TNavigation::Next, *firstChild);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Kind, TKind::ChildId);
    EXPECT_EQ(second->Id, 2);
    const std::optional<TAccessibleChild> afterLast = root->Navigate(TNavigation::Next, TAccessibleChild::OfId(5));
    ASSERT_TRUE(afterLast);
    EXPECT_EQ(afterLast->Kind, TKind::Empty);
    EXPECT_FALSE(root->Navigate(TNavigation::Next, TAccessibleChild::OfId(-3)));
    EXPECT_FALSE(root->Navigate(TNavigation::Next, {TKind::Other, 0, nullptr}));
}

TEST_F(BrowserReaderWin, WindowThatIsGoneHasNoObjectAndDoesNotAnswer)
{
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(accessibility.WindowAnswers(reinterpret_cast<TWindowHandle>(window)));
    DestroyWindow(window);

    EXPECT_FALSE(accessibility.WindowAnswers(reinterpret_cast<TWindowHandle>(window)));
    EXPECT_EQ(accessibility.WindowObject(reinterpret_cast<TWindowHandle>(window), Accessibility::ObjIdClient), nullptr);
}

TEST_F(BrowserReaderWin, WinesInternetExplorerIsReadFromItsAddressCombo)
{
    wchar_t programFiles[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, programFiles, CSIDL_PROGRAM_FILES, FALSE);
    TTestProcess iexplore(std::wstring(programFiles) + L"\\Internet Explorer\\iexplore.exe",
                          L"http://example.org/some/page");
    ASSERT_TRUE(iexplore.Started());
    HWND frame = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (frame = FindProcessWindow(iexplore.Id(), L"Wine Internet Explorer")) != nullptr; }));
    wchar_t className[64] = {};
    GetClassNameW(frame, className, 64);
    ASSERT_EQ(std::wstring(className), L"IEFrame");
    ASSERT_TRUE(BringToFront(frame));

    // The address appears in the combo box once the frame has started its navigation.
    EXPECT_TRUE(WaitUntil([&] {
        scanner.Execute(false, nullptr);
        return !scanner.BrowserUrl.empty();
    }));

    EXPECT_EQ(scanner.AppTypeName(), "MS Internet Explorer");
    EXPECT_EQ(scanner.BrowserUrl, "http://example.org/some/page");
    const std::string& path = scanner.AppName;
    ASSERT_GT(path.size(), 13u) << path;
    EXPECT_EQ(CompareStringOrdinal(Widen(path.substr(path.size() - 13)).c_str(), -1, L"\\iexplore.exe", -1, TRUE),
              CSTR_EQUAL)
        << path;
    TMonitoredList list;
    AddSite(list, "Example", "example.org");
    int index = -1;
    std::uint8_t kind = 0;
    std::string caption;
    EXPECT_TRUE(scanner.Match(&list, index, kind, &caption));
    EXPECT_EQ(kind, MatchKindWebSite);
    EXPECT_EQ(caption, "Example");
}

}  // namespace
