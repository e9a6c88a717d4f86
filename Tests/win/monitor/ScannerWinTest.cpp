// The scanner and its desktop against real windows of fixture programs and of Wine's notepad.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "monitor/MonitoredObjects.h"
#include "monitor/Scanner.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "support/WinProcess.h"

namespace {

const wchar_t FixtureClass[] = L"KeldramiFixtureWindow";

// A title no other test run shares.
std::wstring UniqueTitle(const std::wstring& name)
{
    static int counter = 0;
    return L"Keldrami sc\u00e4nner " + name + L" " + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(++counter);
}

std::string LongFullPath(const std::wstring& path)
{
    wchar_t full[MAX_PATH] = {}, longPath[MAX_PATH] = {};
    GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    const DWORD length = GetLongPathNameW(full, longPath, MAX_PATH);
    return Narrow(length ? longPath : full);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    return CompareStringOrdinal(Widen(a).c_str(), -1, Widen(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// A top-level window by class and title, hidden ones too; waits for it to appear.
HWND WaitForWindow(const wchar_t* className, const std::wstring& title)
{
    HWND window = nullptr;
    WaitUntil([&] { return (window = FindWindowW(className, title.c_str())) != nullptr; }, 10000);
    return window;
}

HWND WaitForProcessWindow(const wchar_t* className, DWORD processId)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
                 window = FindWindowExW(nullptr, window, className, nullptr)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == processId && IsWindowVisible(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        10000);
    return found;
}

bool BringToFront(HWND window)
{
    SetForegroundWindow(window);
    return WaitUntil([&] { return GetForegroundWindow() == window; }, 5000);
}

TWindowHandle Handle(HWND window)
{
    return reinterpret_cast<TWindowHandle>(window);
}

void AddApplication(TMonitoredList& list, const std::string& caption, const std::string& path)
{
    auto item = std::make_unique<TMonitoredItem>();
    item->Caption = caption;
    item->Name = path;
    item->ItemType = ItemTypeApplication;
    list.Add(caption, std::move(item));
}

// A copy of the fixture under another name in a temporary folder, removed with the object, so
// that a second application with a path of its own is at hand.
class TFixtureCopy {
public:
    explicit TFixtureCopy(const std::wstring& source)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        FFolder = std::wstring(temp) + L"keldrami-scan-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(FFolder.c_str(), nullptr);
        FPath = FFolder + L"\\unlisted_window.exe";
        CopyFileW(source.c_str(), FPath.c_str(), FALSE);
    }
    ~TFixtureCopy()
    {
        DeleteFileW(FPath.c_str());
        RemoveDirectoryW(FFolder.c_str());
    }
    TFixtureCopy(const TFixtureCopy&) = delete;
    TFixtureCopy& operator=(const TFixtureCopy&) = delete;
    const std::wstring& Path() const { return FPath; }

private:
    std::wstring FFolder, FPath;
};

class ScannerWin : public ::testing::Test {
protected:
    std::wstring fixture = TestExecutableFolder() + L"fixture_window.exe";
    TWin32Desktop desktop;
    TZadoviZeroZirizudovar scanner{desktop};
};

TEST_F(ScannerWin, ForegroundFixtureGivesItsDriveLetterPath)
{
    const std::wstring title = UniqueTitle(L"front");
    TTestProcess process(fixture, L"\"" + title + L"\"");
    ASSERT_TRUE(process.Started());
    const HWND window = WaitForWindow(FixtureClass, title);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BringToFront(window));

    scanner.Execute(false, nullptr);

    EXPECT_TRUE(scanner.WindowTaken);
    EXPECT_EQ(scanner.Window, Handle(window));
    EXPECT_TRUE(SameTextIgnoringCase(scanner.AppName, LongFullPath(fixture)))
        << scanner.AppName << " vs " << LongFullPath(fixture);
    EXPECT_EQ(scanner.AppType, 0);
    EXPECT_EQ(scanner.BrowserUrl, "");
}

TEST_F(ScannerWin, CloseMatchingClosesEveryWindowOfTheListedProgramOnly)
{
    const TFixtureCopy unlisted(fixture);
    const std::wstring listedTitle = UniqueTitle(L"listed");
    const std::wstring otherTitle = UniqueTitle(L"unlisted");
    TTestProcess listed(fixture, L"\"" + listedTitle + L"\" hidden");
    TTestProcess other(unlisted.Path(), L"\"" + otherTitle + L"\" hidden");
    ASSERT_TRUE(listed.Started());
    ASSERT_TRUE(other.Started());
    const HWND hiddenWindow = WaitForWindow(FixtureClass, listedTitle + L" hidden");
    ASSERT_NE(hiddenWindow, nullptr);
    ASSERT_FALSE(IsWindowVisible(hiddenWindow));
    const HWND otherWindow = WaitForWindow(FixtureClass, otherTitle + L" hidden");
    ASSERT_NE(otherWindow, nullptr);
    TMonitoredList list;
    AddApplication(list, "Fixture", LongFullPath(fixture));

    scanner.Execute(true, &list);

    // The fixture ends only once its hidden window has been closed as well.
    EXPECT_TRUE(listed.WaitForExit(10000));
    EXPECT_FALSE(IsWindow(hiddenWindow));
    EXPECT_TRUE(other.Running());
    EXPECT_TRUE(IsWindow(otherWindow));
    EXPECT_FALSE(scanner.CloseMatching);
    EXPECT_EQ(scanner.CloseList, nullptr);
}

TEST_F(ScannerWin, NotepadInFrontGivesWinesPathOfIt)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    TTestProcess notepad(std::wstring(system) + L"\\notepad.exe");
    ASSERT_TRUE(notepad.Started());
    const HWND window = WaitForProcessWindow(L"Notepad", notepad.Id());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BringToFront(window));

    scanner.Execute(false, nullptr);

    EXPECT_EQ(scanner.Window, Handle(window));
    const std::string& path = scanner.AppName;
    ASSERT_GT(path.size(), 3u) << path;
    EXPECT_TRUE(IsCharAlphaA(path[0]) && path[1] == ':' && path[2] == '\\') << path;
    EXPECT_TRUE(SameTextIgnoringCase(path.substr(path.size() - 12), "\\notepad.exe")) << path;
}

TEST_F(ScannerWin, DesktopSeesHiddenWindowsAndReadsOtherProcessesWindows)
{
    const std::wstring title = UniqueTitle(L"seam");
    TTestProcess process(fixture, L"\"" + title + L"\" hidden");
    ASSERT_TRUE(process.Started());
    const HWND hidden = WaitForWindow(FixtureClass, title + L" hidden");
    ASSERT_NE(hidden, nullptr);
    const HWND visible = WaitForWindow(FixtureClass, title);
    ASSERT_NE(visible, nullptr);

    // The system adds top-level windows of its own to the process (the input method's), so only
    // the fixture's class is counted.
    std::vector<TWindowHandle> ofFixture;
    desktop.ForEachTopLevelWindow([&](TWindowHandle window) {
        if (desktop.WindowProcessId(window) == process.Id() && desktop.ClassName(window) == "KeldramiFixtureWindow")
            ofFixture.push_back(window);
        return true;
    });
    EXPECT_EQ(ofFixture.size(), 2u);
    EXPECT_NE(std::find(ofFixture.begin(), ofFixture.end(), Handle(hidden)), ofFixture.end());
    EXPECT_NE(std::find(ofFixture.begin(), ofFixture.end(), Handle(visible)), ofFixture.end());

    EXPECT_EQ(desktop.ClassName(Handle(visible)), "KeldramiFixtureWindow");
    EXPECT_EQ(desktop.WindowText(Handle(visible)), Narrow(title));
    EXPECT_EQ(desktop.WindowText(Handle(nullptr)), "");
    const TProcessImage image = desktop.ProcessImage(process.Id());
    EXPECT_TRUE(image.Opened);
    EXPECT_EQ(DevicePathToDosPath(desktop, image.DevicePath), LongFullPath(fixture)) << image.DevicePath;
}

TEST_F(ScannerWin, ChildEnumerationGoesInOrderStopsWhenToldAndCarriesExceptionsOut)
{
    const HWND parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    std::vector<TWindowHandle> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(Handle(CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr,
                                              nullptr)));

    std::vector<TWindowHandle> seen;
    desktop.ForEachChildWindow(Handle(parent), [&](TWindowHandle child) {
        seen.push_back(child);
        return true;
    });
    EXPECT_EQ(seen, made);
    EXPECT_EQ(desktop.ClassName(made[0]), "Edit");

    seen.clear();
    desktop.ForEachChildWindow(Handle(parent), [&](TWindowHandle child) {
        seen.push_back(child);
        return seen.size() < 2;
    });
    EXPECT_EQ(seen.size(), 2u);

    int visits = 0;
    EXPECT_THROW(desktop.ForEachChildWindow(Handle(parent),
                                            [&](TWindowHandle) -> bool {
                                                ++visits;
                                                throw Exception("child gone");
                                            }),
                 Exception);
    EXPECT_EQ(visits, 1);
    visits = 0;
    EXPECT_THROW(desktop.ForEachTopLevelWindow([&](TWindowHandle) -> bool {
        ++visits;
        throw Exception("window gone");
    }),
                 Exception);
    EXPECT_EQ(visits, 1);
    DestroyWindow(parent);
}

TEST_F(ScannerWin, ProcessThatDoesNotExistGivesTheSystemsReason)
{
    // Process ids are multiples of four, so this one never names a process.
    const TProcessImage image = desktop.ProcessImage(0xFFFFFFF1);
    EXPECT_FALSE(image.Opened);
    EXPECT_NE(image.OpenError, 0u);
    EXPECT_EQ(ProcessImagePath(desktop, 0), "Error: " + SystemErrorText(ERROR_INVALID_PARAMETER));
}

TEST_F(ScannerWin, EveryDriveWithADeviceMapsItsOwnDevicePathBack)
{
    int drives = 0;
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const std::string drive{letter, ':'};
        const std::optional<std::string> device = desktop.DosDeviceName(drive);
        if (!device)
            continue;
        ++drives;
        // An earlier letter may share the device; the result is still a drive-letter path.
        const std::string path = DevicePathToDosPath(desktop, *device + "\\x.exe");
        ASSERT_EQ(path.size(), 8u) << drive << " " << *device;
        EXPECT_EQ(path.substr(1), ":\\x.exe") << drive << " " << *device;
        EXPECT_LE(path[0], letter) << drive << " " << *device;
    }
    EXPECT_GE(drives, 1);
}

}  // namespace
