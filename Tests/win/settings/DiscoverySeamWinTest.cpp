// The system side of program discovery against real files, shortcuts, keys, processes and
// messages in the test prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "platform/AdvertisedShortcut.h"
#include "platform/ComApartment_win.h"
#include "platform/FolderLister_win.h"
#include "platform/MessagePump_win.h"
#include "platform/ProgramRegistry_win.h"
#include "platform/ProgramShell_win.h"
#include "platform/RunningProcesses_win.h"
#include "platform/SystemActions_win.h"
#include "platform/WinText.h"
#include "settings/ProgramCaption.h"
#include "settings/ScanControl.h"
#include "support/DiscoveryFiles.h"
#include "support/WinProcess.h"

namespace {

std::wstring Fixture(const wchar_t* name)
{
    // The full path of a fixture program in the test executable's folder.
    return TestExecutableFolder() + name;
}

std::wstring ShortPath(const std::wstring& path)
{
    wchar_t shortPath[MAX_PATH] = {};
    // The call returns 0 on failure, so a missing path gives an empty string.
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
    return std::wstring(shortPath, length);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    // An ordinal comparison that ignores case, so the result does not depend on the user's locale;
    // the -1 lengths mean null-terminated strings.
    return CompareStringOrdinal(Widen(a).c_str(), -1, Widen(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

TEST(ProgramShellWin, VersionTextsOfTheFirstTranslationOrNoneWithoutAResource)
{
    TWin32ProgramShell shell;
    const std::optional<TVersionTexts> described = shell.VersionTexts(Narrow(Fixture(L"fixture_described.exe")));
    ASSERT_TRUE(described.has_value());
    EXPECT_EQ(described->FileDescription, "  Described Fixture Game  ");
    EXPECT_EQ(described->ProductName, "Fixture Product");
    EXPECT_EQ(described->InternalName, "fixture_internal");
    EXPECT_EQ(ProgramCaption(shell, Narrow(Fixture(L"fixture_described.exe"))), "Described Fixture Game");

    EXPECT_FALSE(shell.VersionTexts(Narrow(Fixture(L"fixture_window.exe"))).has_value());
    // Without a version resource, the caption falls back to the file name without its extension.
    EXPECT_EQ(ProgramCaption(shell, Narrow(Fixture(L"fixture_window.exe"))), "fixture_window");
    EXPECT_FALSE(shell.VersionTexts(Narrow(Fixture(L"no such program.exe"))).has_value());
}

TEST(ProgramShellWin, SpecialFoldersByTheirNumbers)
{
    TWin32ProgramShell shell;
    for (const int csidl : {CsidlPrograms, CsidlCommonPrograms, CsidlWindows}) {
        const std::string folder = shell.SpecialFolder(csidl);
        // Each of the three numbers must give an existing folder with no trailing backslash.
        ASSERT_FALSE(folder.empty()) << csidl;
        EXPECT_NE(GetFileAttributesW(Widen(folder).c_str()), INVALID_FILE_ATTRIBUTES) << csidl << " " << folder;
        EXPECT_NE(folder.back(), '\\') << folder;
    }
    EXPECT_TRUE(SameTextIgnoringCase(shell.SpecialFolder(CsidlWindows), "C:\\windows"));
    // An unknown folder number gives an empty string, not an exception.
    EXPECT_EQ(shell.SpecialFolder(0x7fff), "");
}

TEST(ProgramShellWin, ShortcutTargetsInLongFormAndAdvertisedOnesThroughTheirRelativePath)
{
    TComApartment apartment;
    TWin32ProgramShell shell;
    const TTestFolder folder(L"C:\\Keldrami shortcut targets");
    const std::wstring game = folder.Copy(Fixture(L"fixture_described.exe"), L"Long Game Folder\\Described Game.exe");
    const std::wstring links = folder.Path() + L"Menu\\Programs\\";
    CreateDirectoryW((folder.Path() + L"Menu").c_str(), nullptr);
    CreateDirectoryW(links.c_str(), nullptr);

    // The copy lies in folders with long names and spaces, so its short form differs; the shortcut
    // stores that form and ShortcutTarget must return the long one.
    const std::wstring shortForm = ShortPath(game);
    ASSERT_NE(shortForm, game);
    ASSERT_TRUE(SaveShortcut(links + L"Short.lnk", shortForm));
    EXPECT_EQ(shell.ShortcutTarget(Narrow(links + L"Short.lnk")), Narrow(game));

    const std::wstring cached = L"C:\\windows\\Installer\\{5F1A6A0B-1D2C-4B5F-9E1A-0C3D2E4F5A6B}\\game.exe";
    // This shortcut's target lies in the installer cache; the relative path, two levels up from
    // Menu\Programs, leads to the copied game, which is what comes back.
    ASSERT_TRUE(SaveShortcut(links + L"Advertised.lnk", cached, L"..\\..\\Long Game Folder\\Described Game.exe"));
    EXPECT_EQ(shell.ShortcutTarget(Narrow(links + L"Advertised.lnk")), Narrow(game));

    ASSERT_TRUE(SaveShortcut(links + L"Advertised, no path.lnk", cached));
    // With no relative path, the cached target is returned as stored.
    EXPECT_EQ(shell.ShortcutTarget(Narrow(links + L"Advertised, no path.lnk")), Narrow(cached));

    folder.Write(L"Menu\\Programs\\Not a shortcut.lnk", "plain text");
    // A file that is not a shortcut, and a missing file, both give an empty string.
    EXPECT_EQ(shell.ShortcutTarget(Narrow(links + L"Not a shortcut.lnk")), "");
    EXPECT_EQ(shell.ShortcutTarget(Narrow(links + L"Missing.lnk")), "");
}

TEST(ProgramShellWin, EnvironmentVariablesInATargetAreExpanded)
{
    TComApartment apartment;
    TWin32ProgramShell shell;
    const TTestFolder folder(L"C:\\Keldrami shortcut variables");
    const std::wstring game = folder.Copy(Fixture(L"fixture_window.exe"), L"game.exe");
    ASSERT_TRUE(SetEnvironmentVariableW(L"KELDRAMI_GAME_FOLDER", L"Keldrami shortcut variables"));
    // The stored target uses the variable set just before, and ShortcutTarget must expand it to
    // the copy's real path.
    ASSERT_TRUE(SaveShortcut(folder.Path() + L"Game.lnk", L"C:\\%KELDRAMI_GAME_FOLDER%\\game.exe"));
    EXPECT_EQ(shell.ShortcutTarget(Narrow(folder.Path() + L"Game.lnk")), Narrow(game));
    SetEnvironmentVariableW(L"KELDRAMI_GAME_FOLDER", nullptr);
}

TEST(FolderListerWin, EntriesWithTheirAttributesAsTheSystemGivesThem)
{
    const TTestFolder folder(L"C:\\Keldrami folder listing");
    folder.Write(L"game.exe", "MZ");
    folder.Write(L"GAME2.EXE", "MZ");
    folder.Write(L"readme.txt", "text");
    folder.Write(L"Sub\\inner.exe", "MZ");
    CreateDirectoryW((folder.Path() + L"Hidden").c_str(), nullptr);
    SetFileAttributesW((folder.Path() + L"Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);

    TWin32FolderLister lister;
    std::vector<std::string> all;
    for (const TFolderEntry& entry : lister.List(Narrow(folder.Path())))
        all.push_back(entry.Name + " " + std::to_string(entry.Attributes));
    // Sorted because the listing order is not relied on; std::sort puts upper case before lower
    // case, so GAME2.EXE comes first.
    std::sort(all.begin(), all.end());
    // The written files carry only the archive attribute, no "." or ".." entries appear, and
    // inner.exe is absent because only the folder's own entries are listed.
    EXPECT_EQ(all, (std::vector<std::string>{"GAME2.EXE " + std::to_string(FILE_ATTRIBUTE_ARCHIVE),
                                             "Hidden " + std::to_string(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN),
                                             "Sub " + std::to_string(FILE_ATTRIBUTE_DIRECTORY),
                                             "game.exe " + std::to_string(FILE_ATTRIBUTE_ARCHIVE),
                                             "readme.txt " + std::to_string(FILE_ATTRIBUTE_ARCHIVE)}));

    // True only for an existing folder; a file or a missing path gives false.
    EXPECT_TRUE(lister.FolderExists(Narrow(folder.Path() + L"Sub\\")));
    EXPECT_FALSE(lister.FolderExists(Narrow(folder.Path() + L"game.exe")));
    EXPECT_FALSE(lister.FolderExists(Narrow(folder.Path() + L"Missing\\")));
    // Listing a missing folder gives an empty list and does not throw.
    EXPECT_TRUE(lister.List(Narrow(folder.Path() + L"Missing\\")).empty());
    EXPECT_TRUE(lister.VolumeReady("C:\\"));
}

TEST(FolderListerWin, AFolderIsKnownByTheSameIdentityWhicheverPathLeadsToIt)
{
    const TTestFolder folder(L"C:\\Keldrami folder identity");
    folder.Write(L"Sub Folder\\inner.exe", "MZ");
    folder.Write(L"Other\\other.exe", "MZ");
    TWin32FolderLister lister;
    const std::string sub = lister.Identity(Narrow(folder.Path() + L"Sub Folder\\"));
    ASSERT_FALSE(sub.empty());
    // The same identity whether the path has a trailing backslash, other letter case, the short
    // form or a ".." segment.
    EXPECT_EQ(lister.Identity(Narrow(folder.Path() + L"Sub Folder")), sub);
    EXPECT_EQ(lister.Identity("c:\\KELDRAMI FOLDER IDENTITY\\sub folder\\"), sub);
    EXPECT_EQ(lister.Identity(Narrow(ShortPath(folder.Path() + L"Sub Folder"))), sub);
    EXPECT_EQ(lister.Identity(Narrow(folder.Path() + L"Sub Folder\\..\\Sub Folder\\")), sub);
    // A sibling folder and the parent folder each get a different identity, and a missing folder
    // gets an empty one.
    EXPECT_NE(lister.Identity(Narrow(folder.Path() + L"Other\\")), sub);
    EXPECT_NE(lister.Identity(Narrow(folder.Path())), sub);
    EXPECT_NE(lister.Identity("C:\\"), "");
    EXPECT_EQ(lister.Identity(Narrow(folder.Path() + L"Missing\\")), "");
}

TEST(FolderListerWin, ADriveLetterWithoutAVolumeDoesNotAnswer)
{
    TWin32FolderLister lister;
    // A drive letter with no volume behind it in the prefix.
    for (wchar_t drive = L'Y'; drive > L'D'; --drive) {
        const std::wstring root = std::wstring(1, drive) + L":\\";
        if (GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) {
            EXPECT_FALSE(lister.VolumeReady(Narrow(root)));
            return;
        }
    }
    GTEST_SKIP() << "every drive letter is taken";
}

TEST(ProgramRegistryWin, PlainStringValuesAndSubkeysOfTheUninstallKey)
{
    TTestUninstallKey key(L"Keldrami registry values");
    ASSERT_TRUE(key.Created());
    key.SetText(L"InstallLocation", L"C:\\Games\\Chess");
    key.SetText(L"UninstallString", L"\"C:\\Games\\Chess\\unins000.exe\" /S");
    key.SetText(L"DisplayIcon", L"%ProgramFiles%\\Chess\\chess.exe", REG_EXPAND_SZ);
    key.SetNumber(L"EstimatedSize", 1024);
    key.SetText(L"Languages", L"C:\\Multi", REG_MULTI_SZ);

    TWin32ProgramRegistry registry;
    std::vector<std::string> values =
        registry.PlainStringValues("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Keldrami registry values");
    // Sorted because the order the values come back in is not relied on.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<std::string>{"\"C:\\Games\\Chess\\unins000.exe\" /S", "C:\\Games\\Chess"}));

    const std::vector<std::string> subKeys = registry.SubKeyNames("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
    EXPECT_NE(std::find(subKeys.begin(), subKeys.end(), "Keldrami registry values"), subKeys.end());
    // A missing key gives empty lists for both calls.
    EXPECT_TRUE(registry.SubKeyNames("SOFTWARE\\Keldrami\\No such key").empty());
    EXPECT_TRUE(registry.PlainStringValues("SOFTWARE\\Keldrami\\No such key").empty());
}

TEST(ProgramRegistryWin, ProgramFilesThroughAConnectionToTheComputerOfTheLocalName)
{
    TWin32ProgramRegistry registry;
    // Naming the local computer by its own name reads its Program Files folder; an unknown name
    // throws an Exception that names the computer.
    EXPECT_TRUE(SameTextIgnoringCase(registry.ProgramFilesFolder(Win32SystemActions().ComputerName()),
                                     "C:\\Program Files"));
    try {
        registry.ProgramFilesFolder("NO-SUCH-COMPUTER");
        FAIL() << "connected to a computer that is not there";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Can't open registry on computer NO-SUCH-COMPUTER");
    }
}

TEST(ProgramRegistryWin, AppPathsGiveTheUsersExistingProgramBeforeTheComputers)
{
    const std::wstring appPaths = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    const std::string fixture = Narrow(Fixture(L"fixture_window.exe"));
    SetEnvironmentVariableW(L"KELDRAMI_FIXTURES", TestExecutableFolder().c_str());
    TTestRegistryKey user(HKEY_CURRENT_USER, appPaths + L"keldrami-user.exe");
    // An expandable, quoted value; AppPath must expand the variable and drop the quotes to give
    // the fixture's path.
    user.SetText(L"", L"\"%KELDRAMI_FIXTURES%fixture_window.exe\"", REG_EXPAND_SZ);
    TTestRegistryKey userMissing(HKEY_CURRENT_USER, appPaths + L"keldrami-both.exe");
    // The user entry for keldrami-both names a missing file, so the computer's entry, whose file
    // exists, is returned.
    userMissing.SetText(L"", L"C:\\No such folder\\both.exe");
    TTestRegistryKey machine(HKEY_LOCAL_MACHINE, appPaths + L"keldrami-both.exe");
    machine.SetText(L"", Fixture(L"fixture_described.exe"));
    TTestRegistryKey machineMissing(HKEY_LOCAL_MACHINE, appPaths + L"keldrami-missing.exe");
    machineMissing.SetText(L"", L"C:\\No such folder\\missing.exe");
    ASSERT_TRUE(user.Created() && userMissing.Created() && machine.Created() && machineMissing.Created());

    TWin32ProgramRegistry registry;
    EXPECT_EQ(registry.AppPath("keldrami-user.exe"), fixture);
    EXPECT_EQ(registry.AppPath("KELDRAMI-USER.EXE"), fixture) << "key names ignore case";
    EXPECT_EQ(registry.AppPath("keldrami-both.exe"), Narrow(Fixture(L"fixture_described.exe")))
        << "the user's entry names no file";
    // An entry naming a missing file gives an empty string, as does a name with no entry.
    EXPECT_EQ(registry.AppPath("keldrami-missing.exe"), "");
    EXPECT_EQ(registry.AppPath("keldrami-unregistered.exe"), "");
    SetEnvironmentVariableW(L"KELDRAMI_FIXTURES", nullptr);
}

TEST(ProgramShellWin, AFileOnTheSearchPathInItsLongForm)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    TWin32ProgramShell shell;
    EXPECT_TRUE(SameTextIgnoringCase(shell.SearchPathFile("notepad.exe"), Narrow(system) + "\\notepad.exe"));
    EXPECT_EQ(shell.SearchPathFile("keldrami-nowhere.exe"), "");
    // A folder of that name is not a program.
    EXPECT_EQ(shell.SearchPathFile("system32"), "");
}

TEST(RunningProcessesWin, AFixtureRunningUnderTheCurrentUserIsListedWithItsPath)
{
    // The argument is the window title the fixture uses; waiting for that window shows the process
    // is running before the list is taken.
    const TTestProcess fixture(Fixture(L"fixture_window.exe"), L"\"Keldrami running program\"");
    ASSERT_TRUE(fixture.Started());
    ASSERT_TRUE(WaitUntil([&] { return FindProcessWindow(fixture.Id(), L"Keldrami running program") != nullptr; }));

    const std::string user = Win32SystemActions().CurrentUserName();
    std::vector<TRunningProcess> found;
    TWin32RunningProcesses().ForEach([&](const TRunningProcess& process) { found.push_back(process); });
    // The fixture is found by its path, ignoring case, and must be owned by the current user.
    const auto fixtureEntry = std::find_if(found.begin(), found.end(), [&](const TRunningProcess& process) {
        return SameTextIgnoringCase(process.ExecutablePath, Narrow(Fixture(L"fixture_window.exe")));
    });
    ASSERT_NE(fixtureEntry, found.end());
    EXPECT_TRUE(SameTextIgnoringCase(fixtureEntry->OwnerName, user)) << fixtureEntry->OwnerName;
}

namespace {

// A message-only window that counts what reaches it.
class TCountingWindow {
public:
    TCountingWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KeldramiPumpTestWindow";
        // A second registration fails while the class from the first stays registered, so creating
        // the window still works in every test.
        RegisterClassW(&windowClass);
        FWindow.Reset(CreateWindowExW(0, L"KeldramiPumpTestWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
        // The object is stored only after creation, so messages sent during CreateWindowExW find
        // no object and are just handled by default.
        SetWindowLongPtrW(FWindow.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    HWND Handle() const { return FWindow.Get(); }
    std::vector<UINT> Received;
    std::function<void(UINT)> OnMessage;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TCountingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Only user messages, timers and key downs are recorded, so other system traffic does not
        // disturb the expected vectors; OnMessage runs after recording.
        if (self && (message >= WM_USER || message == WM_TIMER || message == WM_KEYDOWN)) {
            self->Received.push_back(message);
            if (self->OnMessage)
                self->OnMessage(message);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    TScopedWindow FWindow;
};

// Removes whatever the thread's queue still holds, WM_QUIT included, so no test leaves one behind.
void DrainQueue()
{
    MSG message;
    // Runs until PeekMessageW finds the queue empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

}  // namespace

TEST(MessagePumpWin, PendingMessagesAndTimersRunInBetween)
{
    TCountingWindow window;
    PostMessageW(window.Handle(), WM_USER + 1, 0, 0);
    PostMessageW(window.Handle(), WM_USER + 2, 0, 0);
    TWin32MessagePump pump;
    // Both posted messages are dispatched in order, and true means no quit was seen.
    EXPECT_TRUE(pump.ProcessMessages());
    EXPECT_EQ(window.Received, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));

    SetTimer(window.Handle(), 1, 10, nullptr);
    // The timer message only arrives when the queue is read, so the pump runs inside the wait.
    EXPECT_TRUE(WaitUntil([&] {
        pump.ProcessMessages();
        return std::count(window.Received.begin(), window.Received.end(), static_cast<UINT>(WM_TIMER)) > 0;
    }));
    KillTimer(window.Handle(), 1);
    DrainQueue();
}

TEST(MessagePumpWin, TheProgramsEndStopsThePumpAndIsPostedAgain)
{
    TCountingWindow window;
    PostMessageW(window.Handle(), WM_USER + 1, 0, 0);
    PostQuitMessage(7);
    TWin32MessagePump pump;
    // The quit ends the pump with false, after the user message posted before it has been
    // dispatched.
    EXPECT_FALSE(pump.ProcessMessages());
    EXPECT_EQ(window.Received, (std::vector<UINT>{WM_USER + 1}));

    // The loop further out still ends with the program's exit code.
    MSG message;
    // The pump posts the quit again with the same code, 7, so the loop further out sees it.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
    DrainQueue();
}

TEST(MessagePumpWin, TheWindowsOwnKeysAreTakenBeforeDispatch)
{
    TCountingWindow window;
    std::vector<WPARAM> taken;
    // The filter sees each message before dispatch; returning true takes the message, so the
    // window never gets it.
    TWin32MessagePump pump([&](MSG& message) {
        if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE)
            return false;
        taken.push_back(message.wParam);
        return true;
    });
    PostMessageW(window.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(window.Handle(), WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(pump.ProcessMessages());
    EXPECT_EQ(taken, (std::vector<WPARAM>{VK_ESCAPE}));
    // Only the 'A' key down reached the window.
    EXPECT_EQ(window.Received, (std::vector<UINT>{WM_KEYDOWN}));
    DrainQueue();
}

TEST(MessagePumpWin, AClickOnStopAmongTheMessagesEndsTheScanAtTheCheck)
{
    TCountingWindow window;
    TWin32MessagePump pump;
    // Check pumps the queue, and a Request made by a handler during that pumping makes it throw
    // EScanStopped.
    TScanStop stop(pump);
    window.OnMessage = [&](UINT message) {
        if (message == WM_USER + 5)
            stop.Request();
    };
    // With nothing pending and no request, Check returns normally.
    EXPECT_NO_THROW(stop.Check());
    PostMessageW(window.Handle(), WM_USER + 5, 0, 0);
    EXPECT_THROW(stop.Check(), EScanStopped);

    stop.Clear();
    PostQuitMessage(0);
    EXPECT_THROW(stop.Check(), EScanStopped);
    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    DrainQueue();
}
