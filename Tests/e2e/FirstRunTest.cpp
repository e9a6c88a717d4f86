// The real Keldrami.exe on its very first start in a fresh data folder: the settings wizard comes
// before the main window, what it applies (a limit, and what its list page added through the add
// wizard) reaches settings.sqlite and is counted, and the next start goes straight to the main
// window. KeldramiAdmin.exe's first start asks for the administrator's password first. An
// "uninstall.flag" ends the program while the wizard is open.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"

using namespace programwindows;

namespace {

class FirstRun : public TProgramScenarioTest {
protected:
    std::string Setting(const std::string& name)
    {
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite"))
                         .GetTable("SELECT value FROM settings WHERE name = '" + name + "'");
        return table->MoveFirst() ? table->AsText(0) : "";
    }
    static HWND WaitForWizard(const TTestProcess& program)
    {
        HWND wizard = nullptr;
        WaitUntil([&] { return (wizard = FindProcessWindow(program.Id(), L"Settings")) != nullptr; }, 30000);
        return wizard;
    }
    std::string Listed(const std::string& table)
    {
        auto rows = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).GetTable("SELECT name FROM " + table);
        std::string listed;
        for (bool row = rows->MoveFirst(); row && !rows->Eof(); row = rows->Next())
            listed += rows->AsText(0) + "\n";
        return listed;
    }
    bool Logged(const std::string& path)
    {
        auto rows = TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite"))
                        .GetTable("SELECT COUNT(*) FROM applications WHERE app_name = '" + path + "'");
        return rows->MoveFirst() && rows->AsInt64(0) > 0;
    }

    std::wstring program = distFolder + L"Keldrami.exe";
};

TEST_F(FirstRun, TheWizardComesFirstAndWhatItAppliesIsStoredSoTheNextStartShowsNone)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    {
        TTestProcess first(program);
        const HWND wizard = WaitForWizard(first);
        ASSERT_NE(wizard, nullptr) << "no settings wizard on the first start";
        EXPECT_EQ(FindWindowOf(first.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false), nullptr)
            << "the main window comes after the wizard";

        // Background, then the list, where Insert opens the add wizard.
        PressKey(Focused(wizard), VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return VisibleChildren(wizard, L"ListBox").size() == 1; }))
            << "the list page shows one list";
        PressKey(Focused(wizard), VK_INSERT);
        ASSERT_TRUE(AddThroughTheAddWizard(first.Id(), L"example.org", Widen(notepadPath)));
        ASSERT_TRUE(WaitUntil([&] { return ListShows(wizard, Widen(notepadPath)); }, 5000))
            << "the list page shows what the add wizard added";

        // Then the time limit.
        PressKey(Focused(wizard), VK_RETURN);
        std::vector<HWND> fields;
        ASSERT_TRUE(WaitUntil([&] { return (fields = VisibleChildren(wizard, L"Edit")).size() == 1; }))
            << "the time-limit page shows one field";
        SetText(fields[0], L"00:30");
        PressKey(Focused(wizard), VK_RETURN);
        // The reminder page: its first control, the period list, has the focus; Enter applies.
        ASSERT_TRUE(WaitUntil([&] {
            const std::vector<HWND> shown = VisibleChildren(wizard, L"Edit");
            return shown.size() == 1 && shown[0] != fields[0];
        }));
        PressKey(Focused(wizard), VK_RETURN);

        HWND main = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (main = FindWindowOf(first.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false)); }));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, 10000))
            << "after the first run the main window shows, so the newcomer sees where it lives";
        EXPECT_EQ(FindProcessWindow(first.Id(), L"Settings"), nullptr);
        EXPECT_EQ(Setting("TimeLimitSeconds"), "1800");
        EXPECT_EQ(Setting("IsNotFirstRun"), "1");
        EXPECT_EQ(Listed("applications_list"), notepadPath + "\n");
        EXPECT_EQ(Listed("websites_list"), "example.org\n");

        // The shown main window takes the front; the user then goes back to notepad.
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5000));
        Sleep(300);
        ASSERT_TRUE(BringToFront(notepad.Window()));
        EXPECT_TRUE(WaitUntil([&] { return Logged(notepadPath); }, 15000)) << "notepad in front was not counted";
        first.Terminate();
    }
    TTestProcess second(program);
    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (main = FindWindowOf(second.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false)); }));
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(main) && !IsWindowVisible(main); }, 10000))
        << "a later start comes minimised, out of sight";
    EXPECT_EQ(FindProcessWindow(second.Id(), L"Settings"), nullptr) << "the wizard shows on the first start only";
    EXPECT_EQ(Setting("TimeLimitSeconds"), "1800");
}

TEST_F(FirstRun, AnUninstallFlagEndsTheProgramWhileTheWizardIsOpenAndWhatItHadNotAppliedIsDropped)
{
    const TProgramFolderCopy folder(distFolder);
    TTestProcess first(folder.Folder() + L"Keldrami.exe");
    const HWND wizard = WaitForWizard(first);
    ASSERT_NE(wizard, nullptr);
    // On to the time-limit page, where a new limit is typed and never applied.
    PressKey(Focused(wizard), VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return VisibleChildren(wizard, L"ListBox").size() == 1; }));
    PressKey(Focused(wizard), VK_RETURN);
    std::vector<HWND> fields;
    ASSERT_TRUE(WaitUntil([&] { return (fields = VisibleChildren(wizard, L"Edit")).size() == 1; }));
    SetText(fields[0], L"00:30");

    std::ofstream(std::filesystem::path(folder.Folder() + L"uninstall.flag")) << "";
    // An installer gives up after ten seconds.
    ASSERT_TRUE(first.WaitForExit(10000)) << "the wizard kept the program from ending";
    EXPECT_FALSE(HeldOpen(dataFolder + L"Keldrami.lock"));
    EXPECT_EQ(Setting("TimeLimitSeconds"), "28800");
    EXPECT_EQ(Setting("IsNotFirstRun"), "1") << "as after a cancelled wizard";
}

TEST_F(FirstRun, TheAdministeredEditionsWizardAsksForThePasswordOnItsLogonPage)
{
    const std::wstring adminProgram = TestExecutableFolder() + L"dist-admin\\KeldramiAdmin.exe";
    ASSERT_TRUE(FileExists(adminProgram)) << "build the dist-admin target first";
    TTestProcess first(adminProgram);
    const HWND wizard = WaitForWizard(first);
    ASSERT_NE(wizard, nullptr) << "no settings wizard on the first start";
    EXPECT_TRUE(VisibleChildren(wizard, L"ListBox").empty()) << "the Background page comes first";

    PressKey(Focused(wizard), VK_RETURN);
    std::vector<HWND> fields;
    ASSERT_TRUE(WaitUntil([&] { return (fields = VisibleChildren(wizard, L"Edit")).size() == 2; }))
        << "the Logon page shows the password and its confirmation";
    for (const HWND field : fields)
        EXPECT_TRUE(GetWindowLongPtrW(field, GWL_STYLE) & ES_PASSWORD) << "typed behind a mask";

    // Nothing typed: the page says so and stays.
    PressKey(Focused(wizard), VK_RETURN);
    HWND note = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (note = FindProcessWindow(first.Id(), L"Please Note")) != nullptr; }, 5000))
        << "no word about the missing password";
    EXPECT_TRUE(IsWindowVisible(fields[0]));
    // Its OK, with the key sent to the note itself: the focus may not have moved there yet.
    PressKey(note, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return FindProcessWindow(first.Id(), L"Please Note") == nullptr; }, 5000));

    // A password and its confirmation lead on to the list.
    for (const HWND field : fields)
        SetText(field, L"secret");
    PressKey(Focused(wizard), VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return VisibleChildren(wizard, L"ListBox").size() == 1; }, 5000))
        << "the list page follows the Logon page";
    EXPECT_EQ(FindWindowOf(first.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false), nullptr)
        << "the main window comes after the wizard";
}

}  // namespace
