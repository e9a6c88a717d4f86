// The real Keldrami.exe under a computer policy written to the registry as Group Policy writes it:
// the policy's limit, action and list hold over the stored settings, the main window shows them
// as set by the administrator, and once the policy is removed and Windows announces the refresh
// the stored settings are back, never having been overwritten.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "main/MainTimers_win.h"
#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/DiscoveryFiles.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"
#include "support/ShownTexts.h"
#include "support/WinProcess.h"

using namespace programwindows;

namespace {

constexpr wchar_t PolicyKey[] = L"Software\\Policies\\Keldrami";
constexpr wchar_t PolicyApplicationsKey[] = L"Software\\Policies\\Keldrami\\Applications";
constexpr wchar_t AdministratorNote[] = L"Set by your administrator";
constexpr int PolicyLimitSeconds = 60;

std::string Value(const std::string& file, const std::string& sql)
{
    auto table = TSQLiteDatabase(file).GetTable(sql);
    return table->MoveFirst() ? table->AsText(0) : "";
}

// The read-only field of the window that shows the text, visible or not; null when none does.
HWND FieldShowing(HWND window, const std::wstring& text)
{
    struct Search {
        const std::wstring& text;
        HWND found;
    } search{text, nullptr};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM value) -> BOOL {
            auto* s = reinterpret_cast<Search*>(value);
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            wchar_t shown[64] = {};
            SendMessageW(child, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(shown));
            if (_wcsicmp(className, L"Edit") == 0 && s->text == shown) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Shows(HWND window, const std::wstring& text)
{
    const std::vector<std::wstring> texts = ShownTexts(window);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The main window shown with its All page, as a user opens it to read it: a hidden window shows a
// screen reader nothing.
bool ShowAllPage(HWND mainWindow, DWORD processId)
{
    return RestoreMainWindow(mainWindow) && ChooseView(mainWindow, processId, 2) &&
           WaitUntil([&] { return Shows(mainWindow, L"Time Limit:"); }, 5000);
}

// Whether one of the window's list boxes, shown or not, has the row.
bool ListsRow(HWND window, const std::wstring& text)
{
    std::vector<std::wstring> rows;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM value) -> BOOL {
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            if (_wcsicmp(className, L"ListBox") == 0)
                for (const std::wstring& row : RowTexts(child))
                    reinterpret_cast<std::vector<std::wstring>*>(value)->push_back(row);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&rows));
    return std::find(rows.begin(), rows.end(), text) != rows.end();
}

class Policy : public TProgramScenarioTest {
protected:
    void SetUp() override
    {
        TProgramScenarioTest::SetUp();
        // The user's own choices: eight hours, a reminder only, nothing listed.
        WriteEarlierStart("('TimeLimitSeconds', '28800'), ('ExpirationAction', 'Reminder Only'), "
                          "('ScanPeriodSeconds', '1')");
    }
    void TearDown() override { RemovePolicy(); }

    // The computer's policy as the Group Policy editor writes it: a one-minute limit, closing, and
    // notepad listed.
    void SetPolicy(const std::string& notepadPath)
    {
        FPolicyKey.emplace(HKEY_LOCAL_MACHINE, PolicyKey);
        FPolicyKey->SetNumber(L"TimeLimitSeconds", PolicyLimitSeconds);
        FPolicyKey->SetText(L"ExpirationAction", L"Close Browser/App.");
        FApplicationsKey.emplace(HKEY_LOCAL_MACHINE, PolicyApplicationsKey);
        FApplicationsKey->SetText(Widen(notepadPath), L"Notepad");
    }
    void RemovePolicy()
    {
        FApplicationsKey.reset();
        FPolicyKey.reset();
    }
    bool PolicySet() const { return FPolicyKey && FPolicyKey->Created() && FApplicationsKey->Created(); }

    std::string SettingsFile() const { return Narrow(dataFolder + L"settings.sqlite"); }
    std::string ActivityFile() const { return Narrow(dataFolder + L"actmondb.sqlite"); }

    // What settings.sqlite and the activity log's copy of the lists hold must be the user's own.
    void ExpectTheStoredSettingsAlone()
    {
        EXPECT_EQ(Value(SettingsFile(), "SELECT value FROM settings WHERE name = 'TimeLimitSeconds'"), "28800");
        EXPECT_EQ(Value(SettingsFile(), "SELECT value FROM settings WHERE name = 'ExpirationAction'"), "Reminder Only");
        for (const std::string& file : {SettingsFile(), ActivityFile()})
            EXPECT_EQ(Value(file, "SELECT COUNT(*) FROM applications_list"), "0") << file;
    }

    std::int64_t LoggedSeconds(const std::string& notepadPath)
    {
        const std::string total = Value(ActivityFile(), "SELECT TOTAL(duration) FROM applications WHERE app_name = " +
                                                            QuotedSql(notepadPath) + " AND origin = 1");
        return total.empty() ? 0 : static_cast<std::int64_t>(std::stod(total));
    }

private:
    std::optional<TTestRegistryKey> FPolicyKey;
    std::optional<TTestRegistryKey> FApplicationsKey;
};

TEST_F(Policy, AComputerPolicyHoldsOverTheStoredSettingsUntilItIsRemovedAndNeverEntersThem)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    TWindowedProcess unlisted(TestExecutableFolder() + L"fixture_window.exe", L"\"Keldrami e2e unlisted\"",
                              L"KeldramiFixtureWindow");
    ASSERT_NE(notepad.Window(), nullptr);
    ASSERT_NE(unlisted.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    SetPolicy(notepadPath);
    ASSERT_TRUE(PolicySet());
    ASSERT_TRUE(BringToFront(unlisted.Window()));
    const TProgramFolderCopy folder(distFolder);
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    const HWND mainWindow = WaitForStartedMainWindow(program);
    ASSERT_NE(mainWindow, nullptr);

    // The main window shows the policy's limit and action, not offered for a change.
    ASSERT_TRUE(ShowAllPage(mainWindow, program.Id()));
    const HWND limitField = FieldShowing(mainWindow, L"00:01");
    ASSERT_NE(limitField, nullptr) << "the policy's one minute is not shown";
    EXPECT_FALSE(IsWindowEnabled(limitField));
    const HWND actionField = FieldShowing(mainWindow, L"Close Browser/App.");
    ASSERT_NE(actionField, nullptr);
    EXPECT_FALSE(IsWindowEnabled(actionField));
    EXPECT_TRUE(Shows(mainWindow, AdministratorNote));
    EXPECT_TRUE(ListsRow(mainWindow, L"Notepad")) << "notepad, listed by the policy alone, is not in the main window's list";

    // Notepad, listed by the policy alone, counts from the moment it is in front; the reminder
    // comes at the policy's minute, and notepad is closed after it.
    ASSERT_TRUE(BringToFront(notepad.Window()));
    const ULONGLONG inFront = GetTickCount64();
    HWND reminder = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (reminder = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Reminder", true)) != nullptr; },
        3 * PolicyLimitSeconds * 1000))
        << "no reminder";
    const double reminderAfter = static_cast<double>(GetTickCount64() - inFront) / 1000.0;
    EXPECT_GE(reminderAfter, PolicyLimitSeconds - 2.0);
    EXPECT_LE(reminderAfter, PolicyLimitSeconds + 15.0);
    EXPECT_GE(LoggedSeconds(notepadPath), PolicyLimitSeconds - 1) << "notepad's time was not counted";
    EXPECT_TRUE(notepad.Process().Running()) << "nothing is closed before the reminder is done";
    PressKey(reminder, VK_ESCAPE);
    EXPECT_TRUE(notepad.Process().WaitForExit(15000)) << "notepad was not closed";
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(reminder); }, 5000));

    // The timed save writes what the user stored, not what the policy sets.
    PostMessageW(mainWindow, WM_TIMER, TWindowTimers::IdOf(TMainTimer::SaveOptions), 0);
    ASSERT_TRUE(WaitUntil([&] {
        return Value(SettingsFile(), "SELECT COUNT(*) FROM settings WHERE name = 'ResetDateTime'") == "1";
    })) << "the timed save wrote nothing";
    ExpectTheStoredSettingsAlone();

    // Removed, and announced as Group Policy announces a refresh: the user's eight hours are back.
    RemovePolicy();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"), SMTO_ABORTIFHUNG,
                        5000, &ignored);
    HWND storedLimit = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (storedLimit = FieldShowing(mainWindow, L"08:00")) != nullptr; }, 5000))
        << "the stored limit did not come back";
    EXPECT_TRUE(IsWindowEnabled(storedLimit));
    const HWND storedAction = FieldShowing(mainWindow, L"Reminder Only");
    ASSERT_NE(storedAction, nullptr);
    EXPECT_TRUE(IsWindowEnabled(storedAction));
    ASSERT_TRUE(ShowAllPage(mainWindow, program.Id()));
    EXPECT_FALSE(Shows(mainWindow, AdministratorNote));
    EXPECT_FALSE(ListsRow(mainWindow, L"Notepad"));

    // The program's end saves everything once more.
    std::ofstream(std::filesystem::path(folder.Folder() + L"uninstall.flag")) << "";
    EXPECT_TRUE(program.WaitForExit(20000));
    ExpectTheStoredSettingsAlone();
}

}  // namespace
