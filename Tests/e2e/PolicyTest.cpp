// The real Keldrami.exe under a computer policy written into its prefix's registry: the policy's
// limit, action and list hold while it is set, the main window shows them locked, and once the
// policy is removed and Windows announces it, the stored settings are back, never overwritten.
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
#include "support/WinProcess.h"

using namespace programwindows;

namespace {

const wchar_t PolicyKey[] = L"Software\\Policies\\Keldrami";

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

void SetPolicyNumber(const wchar_t* name, DWORD value)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, PolicyKey, name, REG_DWORD, &value, sizeof value), ERROR_SUCCESS);
}

void SetPolicyText(const std::wstring& subKey, const std::wstring& name, const std::wstring& text)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, subKey.c_str(), name.c_str(), REG_SZ, text.c_str(),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

void RemovePolicy()
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, PolicyKey);
}

// The main window's read-only field that shows the text, or null.
HWND FieldShowing(HWND main, const std::wstring& text)
{
    struct Search {
        std::wstring text;
        HWND found = nullptr;
    } search{text};
    EnumChildWindows(
        main,
        [](HWND child, LPARAM value) -> BOOL {
            auto* s = reinterpret_cast<Search*>(value);
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            wchar_t shown[64] = {};
            GetWindowTextW(child, shown, 64);
            if (_wcsicmp(name, L"Edit") == 0 && s->text == shown)
                s->found = child;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Policy : public TProgramScenarioTest {
protected:
    void SetUp() override
    {
        TProgramScenarioTest::SetUp();
        RemovePolicy();
    }
    void TearDown() override { RemovePolicy(); }

    std::string Query(const std::string& sql)
    {
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).GetTable(sql);
        return table->MoveFirst() ? table->AsText(0) : "";
    }
    std::string Setting(const std::string& name)
    {
        return Query("SELECT value FROM settings WHERE name = " + Quoted(name));
    }
};

TEST_F(Policy, TheComputersPolicyHoldsWhileSetAndTheStoredSettingsComeBackWhenItIsRemoved)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    // Eight hours stored, nothing listed: notepad is listed by the policy alone.
    WriteEarlierStart("('TimeLimitSeconds', '28800'), ('ExpirationAction', 'Reminder Only'), "
                      "('ScanPeriodSeconds', '1')");
    SetPolicyNumber(L"TimeLimitSeconds", 60);
    SetPolicyText(PolicyKey, L"ExpirationAction", L"Close Browser/App.");
    SetPolicyText(std::wstring(PolicyKey) + L"\\Applications", Widen(notepadPath), L"Notepad");

    const TProgramFolderCopy folder(distFolder);
    TTestProcess program(folder.Folder() + L"Keldrami.exe");
    const HWND main = WaitForMainWindow(program);
    ASSERT_NE(main, nullptr);
    HWND limitField = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (limitField = FieldShowing(main, L"00:01")) != nullptr; }, 15000));
    EXPECT_FALSE(IsWindowEnabled(limitField)) << "the policy's limit is not offered for a change";
    const HWND actionField = FieldShowing(main, L"Close Browser/App.");
    ASSERT_NE(actionField, nullptr);
    EXPECT_FALSE(IsWindowEnabled(actionField));

    // A minute of notepad in front reaches the policy's limit: the reminder, then the closing.
    ASSERT_TRUE(BringToFront(notepad.Window()));
    HWND reminder = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (reminder = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Reminder", true)); }, 120000));
    PressKey(reminder, VK_ESCAPE);
    EXPECT_TRUE(notepad.Process().WaitForExit(15000)) << "notepad received WM_CLOSE";

    RemovePolicy();
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Policy"), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return (limitField = FieldShowing(main, L"08:00")) != nullptr; }, 15000));
    EXPECT_TRUE(IsWindowEnabled(limitField));
    EXPECT_NE(FieldShowing(main, L"Reminder Only"), nullptr);

    // The end of the program saves everything: what it writes is the stored settings.
    std::ofstream(std::filesystem::path(folder.Folder() + L"uninstall.flag")) << "";
    ASSERT_TRUE(program.WaitForExit(15000));
    EXPECT_EQ(Setting("TimeLimitSeconds"), "28800");
    EXPECT_EQ(Setting("ExpirationAction"), "Reminder Only");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM applications_list"), "0");
}

}  // namespace
