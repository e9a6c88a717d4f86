// The real Keldrami.exe started in a fresh prefix: data folder, template copy, damaged and missing
// databases, single instance, and its end with the Windows session.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/ShownTexts.h"
#include "support/WinProcess.h"

namespace {

// Returns the whole file in binary form. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Enter, as the keyboard delivers it to the window in front.
void PressEnter(HWND window)
{
    // The lParam of 1 means a repeat count of one. The key-up lParam also sets the previous-state
    // and transition bits, as a real key release does. The messages are posted, not sent, so the
    // test never blocks inside the program's message handling.
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(window, WM_KEYUP, VK_RETURN, 0xC0000001);
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    // Truncates any earlier content; an empty string makes an empty file, used as a flag.
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
}

bool Shows(HWND window, const std::wstring& text)
{
    // True only when one whole shown text matches exactly.
    const std::vector<std::wstring> texts = ShownTexts(window);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The files of the folder whose names match the pattern.
std::vector<std::wstring> FilesLike(const std::wstring& folder, const std::wstring& pattern)
{
    // Unlike FileNames in the installer test, this keeps folders too, and it closes the search
    // handle itself.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// Derives from the plain gtest fixture, so it prepares the data folder itself.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileExists(program)) << "build the dist target first";
        // Remove what an earlier scenario left in the data folder.
        CreateDirectoryW(dataFolder.c_str(), nullptr);
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite", L"Keldrami.lock", L"Keldrami.flag", L"Keldrami.ini"})
            DeleteFileW((dataFolder + name).c_str());
        // Removes copies kept aside by the damaged-database test, so test 880 finds exactly one.
        for (const std::wstring& name : FilesLike(dataFolder, L"*.damaged-*"))
            DeleteFileW((dataFolder + name).c_str());
    }

    // Returns an empty string when there is no such row; test 936 relies on that to mean "not
    // saved yet".
    std::string Setting(const std::string& name)
    {
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
                         .GetTable("SELECT value FROM settings WHERE name = '" + name + "'");
        return table->MoveFirst() ? table->AsText(0) : "";
    }

    // The first start shows the settings wizard before the main window; Esc on its first page
    // leaves it with nothing changed.
    static void CancelFirstRunWizard(const TTestProcess& process)
    {
        HWND wizard = nullptr;
        // A failed ASSERT here leaves only this helper. The calling test goes on, then fails at
        // its own wait for the main window.
        ASSERT_TRUE(WaitUntil([&] { return (wizard = FindProcessWindow(process.Id(), L"Settings")) != nullptr; }));
        // Esc is posted as a key-down/key-up pair, in the same way PressEnter sends Enter.
        PostMessageW(wizard, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(wizard, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    }

    // The message box the program shows at start, or null when none shows in time.
    static HWND WaitForNote(const TTestProcess& process)
    {
        HWND note = nullptr;
        // The note stays null when none appears before WaitUntil gives up.
        WaitUntil([&] { return (note = FindProcessWindow(process.Id(), L"Please Note")) != nullptr; });
        return note;
    }

    std::wstring distFolder = TestExecutableFolder() + L"dist\\";
    std::wstring program = distFolder + L"Keldrami.exe";
    std::wstring dataFolder = AppDataFolder() + L"\\Keldrami\\";
};

TEST_F(Startup, FirstRunCopiesTemplatesAndASecondStartIsRefused)
{
    TTestProcess first(program);
    ASSERT_TRUE(first.Started());
    // A lock file held open is the first sign that the program has started.
    ASSERT_TRUE(WaitUntil([&] { return HeldOpen(dataFolder + L"Keldrami.lock"); })) << "first instance holds no lock";
    // The copies follow the lock; both data files end up as the templates byte for byte.
    EXPECT_TRUE(WaitUntil([&] {
        return ReadBytes(dataFolder + L"settings.sqlite") == ReadBytes(distFolder + L"settings.sqlite") &&
               ReadBytes(dataFolder + L"actmondb.sqlite") == ReadBytes(distFolder + L"actmondb.sqlite");
    }));

    // The flag file is created before the second start; test 841 expects the refused instance to
    // remove it.
    std::ofstream(std::filesystem::path(dataFolder + L"Keldrami.flag")) << "";
    TTestProcess second(program);
    HWND warning = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (warning = FindProcessWindow(second.Id(), L"Please Note")) != nullptr; }));
    const std::vector<std::wstring> texts = ShownTexts(warning);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Application is already running"), texts.end());
    PressEnter(warning);
    ASSERT_TRUE(second.WaitForExit(20000));

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(HeldOpen(dataFolder + L"Keldrami.lock"));
    EXPECT_FALSE(FileExists(dataFolder + L"Keldrami.flag")) << "the refused instance removes the flag file";
}

TEST_F(Startup, StaleLockFileDoesNotBlockTheNextStart)
{
    {
        // Terminate gives the program no orderly end, so the lock file stays behind (checked in
        // 851) but is no longer held open. The next start must treat it as stale.
        TTestProcess crashed(program);
        ASSERT_TRUE(WaitUntil([&] { return HeldOpen(dataFolder + L"Keldrami.lock"); }));
        crashed.Terminate();
    }
    ASSERT_TRUE(FileExists(dataFolder + L"Keldrami.lock"));
    TTestProcess next(program);
    ASSERT_TRUE(WaitUntil([&] { return HeldOpen(dataFolder + L"Keldrami.lock"); }));
    EXPECT_TRUE(next.Running());
    // No "already running" note may appear.
    EXPECT_EQ(FindProcessWindow(next.Id(), L"Please Note"), nullptr);
}

TEST_F(Startup, ALockFileThatCannotBeCreatedStopsTheStartAndLeavesNoFlagFile)
{
    // A folder of the lock file's name: the file cannot be created.
    ASSERT_TRUE(CreateDirectoryW((dataFolder + L"Keldrami.lock").c_str(), nullptr));
    WriteBytes(dataFolder + L"Keldrami.flag", "");
    TTestProcess keldrami(program);
    HWND failure = nullptr;
    // The window titled "Keldrami" is the failure message. Posting IDOK to it acts as pressing its
    // OK button.
    EXPECT_TRUE(WaitUntil([&] { return (failure = FindProcessWindow(keldrami.Id(), L"Keldrami")) != nullptr; }));
    PostMessageW(failure, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(keldrami.WaitForExit(20000));
    EXPECT_FALSE(FileExists(dataFolder + L"Keldrami.flag"));
    // DeleteFileW in SetUp cannot remove a folder, so the folder is removed here.
    RemoveDirectoryW((dataFolder + L"Keldrami.lock").c_str());
}

TEST_F(Startup, ADamagedSettingsDatabaseIsKeptAsideReplacedAndReported)
{
    // 5000 copies of one byte, so the file cannot be a database that SQLite opens.
    const std::string damaged(5000, '\x5A');
    WriteBytes(dataFolder + L"settings.sqlite", damaged);
    TTestProcess keldrami(program);
    const HWND note = WaitForNote(keldrami);
    ASSERT_NE(note, nullptr);
    // Exactly one copy must be kept aside, with its bytes unchanged, while settings.sqlite is
    // replaced by the template.
    const std::vector<std::wstring> kept = FilesLike(dataFolder, L"settings.damaged-*.sqlite");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(dataFolder + kept[0]), damaged);
    EXPECT_EQ(ReadBytes(dataFolder + L"settings.sqlite"), ReadBytes(distFolder + L"settings.sqlite"));
    EXPECT_TRUE(Shows(note, L"Keldrami could not read \"" + dataFolder + L"settings.sqlite\" and has replaced it with a "
                            L"new one. The damaged file is kept as \"" + dataFolder + kept[0] + L"\"."));
    PressEnter(note);
    // The replacement is the template, so the first-run wizard follows the note.
    CancelFirstRunWizard(keldrami);
    EXPECT_TRUE(WaitUntil([&] { return FindWindowOf(keldrami.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false); }))
        << "the program goes on with the new database";
}

TEST_F(Startup, MissingTemplatesAreReportedAndCopiedOnceTheyAreBack)
{
    // A program folder of its own, without the templates.
    const std::wstring bare = AppDataFolder() + L"\\KeldramiBare\\";
    CreateDirectoryW(bare.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(program.c_str(), (bare + L"Keldrami.exe").c_str(), FALSE));
    {
        TTestProcess first(bare + L"Keldrami.exe");
        const HWND note = WaitForNote(first);
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(Shows(note, L"Keldrami cannot find these files of its installation: \"" + bare +
                                    L"settings.sqlite\", \"" + bare +
                                    L"actmondb.sqlite\". Installing Keldrami again puts them back."));
        PressEnter(note);
        ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(first.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false); }));
        // Its orderly end, which saves the settings.
        WriteBytes(bare + L"uninstall.flag", "");
        ASSERT_TRUE(first.WaitForExit(20000));
        // Removed so that the next start, in test 916, is not ended right away.
        DeleteFileW((bare + L"uninstall.flag").c_str());
    }
    EXPECT_FALSE(FileExists(dataFolder + L"settings.sqlite")) << "no empty database stands in the template's way";
    EXPECT_FALSE(FileExists(dataFolder + L"actmondb.sqlite"));

    for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite"})
        ASSERT_TRUE(CopyFileW((distFolder + name).c_str(), (bare + name).c_str(), FALSE));
    TTestProcess next(bare + L"Keldrami.exe");
    // The data files were never created, so this start is a first run again and shows the wizard.
    CancelFirstRunWizard(next);
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(next.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false); }));
    EXPECT_EQ(FindProcessWindow(next.Id(), L"Please Note"), nullptr);
    EXPECT_EQ(ReadBytes(dataFolder + L"settings.sqlite"), ReadBytes(distFolder + L"settings.sqlite"));
    EXPECT_EQ(ReadBytes(dataFolder + L"actmondb.sqlite"), ReadBytes(distFolder + L"actmondb.sqlite"));
}

TEST_F(Startup, TheEndOfTheWindowsSessionSavesReleasesTheLockAndRemovesTheFlag)
{
    TTestProcess keldrami(program);
    CancelFirstRunWizard(keldrami);
    // After the first run's wizard the main window shows.
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        main = FindWindowOf(keldrami.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false);
        return main && IsWindowVisible(main);
    }));
    ASSERT_TRUE(HeldOpen(dataFolder + L"Keldrami.lock"));
    // The first run is marked in memory; only a save puts it into the database.
    ASSERT_EQ(Setting("IsNotFirstRun"), "");
    // The flag file is written here so test 945 can show that the session end removes it.
    WriteBytes(dataFolder + L"Keldrami.flag", "");

    DWORD_PTR answer = 0;
    // SendMessageTimeoutW returns nonzero when the program answers within ten seconds. An answer
    // of TRUE means the program agrees to end the session.
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    // wParam TRUE tells the program that the session really is ending.
    SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer);
    // From here on Windows may end the process at any moment: everything must be done by now.
    EXPECT_EQ(Setting("IsNotFirstRun"), "1");
    EXPECT_FALSE(FileExists(dataFolder + L"Keldrami.flag"));
    // The lock file must be deleted, not just released.
    EXPECT_FALSE(FileExists(dataFolder + L"Keldrami.lock"));
    EXPECT_TRUE(keldrami.WaitForExit(20000));
}

}  // namespace
