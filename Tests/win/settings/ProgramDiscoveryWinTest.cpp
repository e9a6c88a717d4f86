// Both scans and the process query of program discovery with the real system: shortcuts in both
// Start menus, an uninstall key, a Program Files tree of fixture programs and a running fixture.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "monitor/MonitoredObjects.h"
#include "platform/ComApartment_win.h"
#include "platform/FolderLister_win.h"
#include "platform/MessagePump_win.h"
#include "platform/ProgramRegistry_win.h"
#include "platform/ProgramShell_win.h"
#include "platform/RunningProcesses_win.h"
#include "platform/SystemActions_win.h"
#include "platform/WinText.h"
#include "settings/CompleteScan.h"
#include "settings/FastScan.h"
#include "settings/ProgramDiscovery.h"
#include "settings/ScanControl.h"
#include "support/DiscoveryFiles.h"
#include "support/RecordedProgress.h"
#include "support/WinProcess.h"

namespace {

// The name is appended with no separator of its own; the tests copy each fixture from there into
// folders of their own rather than scan it where it lies.
std::wstring Fixture(const wchar_t* name)
{
    return TestExecutableFolder() + name;
}

std::wstring SpecialFolder(int csidl)
{
    // The buffer starts zeroed, so a failed lookup yields an empty path; FALSE asks the shell not
    // to create the folder when it is missing.
    wchar_t folder[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, folder, csidl, FALSE);
    return folder;
}

// The candidates whose path lies below the folder, ignoring case, in the order found.
std::vector<std::string> Below(const std::vector<std::string>& candidates, const std::wstring& folder)
{
    // Only each candidate's first prefix.size() characters are compared, so the "=caption" tail of
    // a "path=caption" candidate plays no part, and substr clamps a shorter candidate, which then
    // fails to match. A length of -1 means null-terminated and TRUE ignores case, so C:\KELDRAMI
    // RUNNING\x.exe=X counts as below C:\Keldrami running\.
    const std::string prefix = Narrow(folder);
    std::vector<std::string> below;
    for (const std::string& candidate : candidates) {
        if (CompareStringOrdinal(Widen(candidate.substr(0, prefix.size())).c_str(), -1, Widen(prefix).c_str(), -1,
                                 TRUE) == CSTR_EQUAL)
            below.push_back(candidate);
    }
    return below;
}

// Members are built in declaration order, so the COM apartment exists before the shell and the
// others, and stop is built from pump, which is declared just above it; each test gets a fresh
// set.
class ProgramDiscoveryWin : public ::testing::Test {
protected:
    TComApartment apartment;
    TWin32ProgramShell shell;
    TWin32FolderLister folders;
    TWin32ProgramRegistry registry;
    TWin32RunningProcesses processes;
    TWin32MessagePump pump;
    TScanStop stop{pump};
    TRecordedProgress progress;
};

}  // namespace

TEST_F(ProgramDiscoveryWin, TheFastScanOffersTheProgramsOfBothStartMenus)
{
    // These program folders lie outside both Start menus, so Below can pick out just the
    // candidates these shortcuts lead to from whatever the machine already has.
    const TTestFolder programs(L"C:\\Keldrami fast scan");
    const std::wstring game = programs.Copy(Fixture(L"fixture_described.exe"), L"Game\\game.exe");
    const std::wstring tool = programs.Copy(Fixture(L"fixture_window.exe"), L"Tool\\tool.exe");
    // The uninstaller and the text file get shortcuts too, and the expectation shows that neither
    // is offered.
    const std::wstring uninstaller = programs.Copy(Fixture(L"fixture_window.exe"), L"Game\\Unins000.exe");
    const std::wstring advertised = programs.Copy(Fixture(L"fixture_window.exe"), L"Office\\word.exe");
    const std::wstring readme = programs.Write(L"Game\\readme.txt", "Read me");
    // One folder sits in the user's Start menu and one in the common one; the expectation holds
    // shortcuts from each.
    const TTestFolder userMenu(SpecialFolder(CSIDL_PROGRAMS) + L"\\Keldrami Fast Scan");
    const TTestFolder commonMenu(SpecialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Keldrami Fast Scan");

    ASSERT_TRUE(SaveShortcut(userMenu.Path() + L"Described Game.lnk", game));
    ASSERT_TRUE(SaveShortcut(commonMenu.Path() + L"Tool.lnk", tool));
    ASSERT_TRUE(SaveShortcut(commonMenu.Path() + L"Uninstall Game.lnk", uninstaller));
    ASSERT_TRUE(SaveShortcut(userMenu.Path() + L"Read me.lnk", readme));
    // Advertised: the target lies in the installer's cache, the program is found through the
    // relative path that the shortcut also stores.
    const std::wstring cache = L"C:\\windows\\Installer\\{5F1A6A0B-1D2C-4B5F-9E1A-0C3D2E4F5A6B}\\";
    std::wstring upToRoot;
    for (size_t at = commonMenu.Path().find(L'\\'); (at = commonMenu.Path().find(L'\\', at + 1)) != std::wstring::npos;)
        upToRoot += L"..\\";
    ASSERT_TRUE(SaveShortcut(commonMenu.Path() + L"Word.lnk", cache + L"word.exe",
                             upToRoot + L"Keldrami fast scan\\Office\\word.exe"));
    // This cache target has no relative path to fall back on, so nothing of it may appear among
    // the candidates, which the loop at the end checks.
    ASSERT_TRUE(SaveShortcut(commonMenu.Path() + L"Excel.lnk", cache + L"excel.exe"));

    std::vector<std::string> candidates;
    TFastScan(shell, folders, stop).Run(candidates);
    std::vector<std::string> ours = Below(candidates, programs.Path());
    std::sort(ours.begin(), ours.end());
    EXPECT_EQ(ours, (std::vector<std::string>{Narrow(game) + "=Described Game", Narrow(advertised) + "=Word",
                                              Narrow(tool) + "=Tool"}));
    // No candidate, of this test or of any other installed program, may keep a path inside the
    // installer cache.
    for (const std::string& candidate : candidates)
        EXPECT_EQ(candidate.find("\\Installer\\{"), std::string::npos) << candidate;
}

TEST_F(ProgramDiscoveryWin, TheCompleteScanWalksUninstallFoldersAndProgramFiles)
{
    // Program Files is read through the registry for this computer rather than taken as a fixed
    // path.
    const std::wstring programFiles = Widen(registry.ProgramFilesFolder(Win32SystemActions().ComputerName()));
    const TTestFolder installed(programFiles + L"\\Keldrami complete scan");
    // Of the four files in Game\, only described.exe and plain.exe are expected; setup.exe,
    // Install Helper.exe and notes.txt are not offered.
    const std::wstring described = installed.Copy(Fixture(L"fixture_described.exe"), L"Game\\described.exe");
    const std::wstring plain = installed.Copy(Fixture(L"fixture_window.exe"), L"Game\\Bin\\x64\\plain.exe");
    installed.Copy(Fixture(L"fixture_window.exe"), L"Game\\setup.exe");
    installed.Copy(Fixture(L"fixture_window.exe"), L"Game\\Install Helper.exe");
    installed.Write(L"Game\\notes.txt", "notes");
    // The uninstall string points into this folder's Tools\, which is expected as a root even
    // though uninstall.exe itself is never created.
    const TTestFolder outside(L"C:\\Keldrami outside program files");
    const std::wstring outsideTool = outside.Copy(Fixture(L"fixture_window.exe"), L"Tools\\tool.exe");
    // This folder is named only by a DisplayIcon value of type REG_EXPAND_SZ; the expectations
    // show that this yields neither a root nor a candidate.
    const TTestFolder expandOnly(L"C:\\Keldrami expandable only");
    expandOnly.Copy(Fixture(L"fixture_window.exe"), L"hidden.exe");

    TTestUninstallKey key(L"Keldrami complete scan");
    ASSERT_TRUE(key.Created());
    // InstallLocation lies inside Program Files, so the Program Files root covers it and it is not
    // listed as a root of its own.
    key.SetText(L"InstallLocation", installed.Path() + L"Game");
    key.SetText(L"UninstallString", L"\"" + outside.Path() + L"Tools\\uninstall.exe\" /S");
    key.SetText(L"DisplayIcon", expandOnly.Path() + L"hidden.exe", REG_EXPAND_SZ);

    TCompleteScan scan(shell, folders, registry, Win32SystemActions());
    const std::vector<std::string> roots = scan.Roots();
    // A root matches only when it equals the folder, trailing backslash included, ignoring case; a
    // folder below a root does not count.
    const auto rooted = [&](const std::wstring& folder) {
        return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
            return CompareStringOrdinal(Widen(root).c_str(), -1, folder.c_str(), -1, TRUE) == CSTR_EQUAL;
        });
    };
    EXPECT_TRUE(rooted(outside.Path() + L"Tools\\"));
    EXPECT_TRUE(rooted(programFiles + L"\\"));
    EXPECT_FALSE(rooted(installed.Path() + L"Game\\"));
    EXPECT_FALSE(rooted(expandOnly.Path()));

    std::vector<std::string> candidates;
    scan.Walk(roots, candidates, progress, stop);
    std::vector<std::string> ours = Below(candidates, installed.Path());
    // The list is left unsorted, so the walk's order is checked as well; described.exe carries a
    // caption other than its file name, while plain.exe gets its file name without .exe.
    EXPECT_EQ(ours, (std::vector<std::string>{Narrow(described) + "=Described Fixture Game", Narrow(plain) + "=plain"}));
    EXPECT_EQ(Below(candidates, outside.Path()), (std::vector<std::string>{Narrow(outsideTool) + "=tool"}));
    EXPECT_TRUE(Below(candidates, expandOnly.Path()).empty());
    // Progress must end at 100 and never move backwards.
    ASSERT_FALSE(progress.Positions.empty());
    EXPECT_EQ(progress.Positions.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.Positions.begin(), progress.Positions.end()));
}

TEST_F(ProgramDiscoveryWin, TheRunningFixtureIsOfferedOnceWithItsPathAfterAStoppedScan)
{
    const TTestFolder folder(L"C:\\Keldrami running");
    const std::wstring running = folder.Copy(Fixture(L"fixture_window.exe"), L"Running Game.exe");
    // The argument becomes the fixture's window title, by which the wait below finds the window.
    const TTestProcess fixture(running, L"\"Keldrami running game\"");
    ASSERT_TRUE(fixture.Started());
    // Waiting for the window makes sure the process is up before discovery asks for the running
    // processes.
    ASSERT_TRUE(WaitUntil([&] { return FindProcessWindow(fixture.Id(), L"Keldrami running game") != nullptr; }));
    // The same program behind a shortcut in the Start menu.
    const TTestFolder menu(SpecialFolder(CSIDL_PROGRAMS) + L"\\Keldrami Running");
    // The same executable is now both behind a shortcut and running, so the count below checks
    // that it is offered only once.
    ASSERT_TRUE(SaveShortcut(menu.Path() + L"Running Game.lnk", running));

    TMonitoredList results;
    TProgramDiscovery discovery(TDiscoverySystem{shell, folders, registry, processes, Win32SystemActions()});
    discovery.Run(TScanType::Fast, results, progress, stop);
    int found = 0;
    // Names are compared ignoring case, as Windows paths are.
    for (int i = 0; i < results.Count(); ++i) {
        if (CompareStringOrdinal(Widen(results.Items(i).Name).c_str(), -1, running.c_str(), -1, TRUE) == CSTR_EQUAL) {
            ++found;
            EXPECT_EQ(results.Items(i).Caption, "Running Game");
        }
    }
    EXPECT_EQ(found, 1);

    // The program's end during a Complete scan stops it at its first check, is posted again, and
    // the running program is still offered.
    TMonitoredList stopped;
    // PostQuitMessage queues a WM_QUIT with exit code 3 on this thread before the Complete scan
    // starts, so the stop built on the pump finds it waiting.
    PostQuitMessage(3);
    discovery.Run(TScanType::Complete, stopped, progress, stop);
    MSG quit;
    // The quit must be back in the queue with its code 3; PM_REMOVE takes it out so that no later
    // message loop on this thread ends because of it.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3u);
    EXPECT_NE(stopped.IndexOfName(Narrow(running)), -1);
    const std::wstring programFiles = Widen(registry.ProgramFilesFolder(Win32SystemActions().ComputerName()));
    // Nothing below Program Files is offered, which shows that the walk stopped before it reached
    // there.
    for (int i = 0; i < stopped.Count(); ++i)
        EXPECT_TRUE(Below({stopped.Items(i).Name}, programFiles).empty()) << stopped.Items(i).Name;
}
