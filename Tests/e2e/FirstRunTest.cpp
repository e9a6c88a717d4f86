// The real Keldrami.exe on its very first start in a fresh data folder: the settings wizard comes
// before the main window, what it applies reaches settings.sqlite, and the next start goes
// straight to the main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/ProgramScenario.h"

namespace {

void Press(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// The visible edit fields of a window: on a wizard page, those of the page shown.
std::vector<HWND> VisibleEdits(HWND window)
{
    std::vector<HWND> edits;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (_wcsicmp(name, L"Edit") == 0 && IsWindowVisible(child))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&edits));
    return edits;
}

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
    // Keys go to the window with the keyboard focus, on the wizard's thread.
    static HWND Focused(HWND wizard)
    {
        GUITHREADINFO info{sizeof info};
        GetGUIThreadInfo(GetWindowThreadProcessId(wizard, nullptr), &info);
        return info.hwndFocus ? info.hwndFocus : wizard;
    }

    std::wstring program = distFolder + L"Keldrami.exe";
};

TEST_F(FirstRun, TheWizardComesFirstAndWhatItAppliesIsStoredSoTheNextStartShowsNone)
{
    {
        TTestProcess first(program);
        const HWND wizard = WaitForWizard(first);
        ASSERT_NE(wizard, nullptr) << "no settings wizard on the first start";
        EXPECT_EQ(FindWindowOf(first.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false), nullptr)
            << "the main window comes after the wizard";

        // Background, list, then the time limit.
        Press(Focused(wizard), VK_RETURN);
        Press(Focused(wizard), VK_RETURN);
        std::vector<HWND> fields;
        ASSERT_TRUE(WaitUntil([&] { return (fields = VisibleEdits(wizard)).size() == 1; }))
            << "the time-limit page shows one field";
        SendMessageW(fields[0], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"00:30"));
        Press(Focused(wizard), VK_RETURN);
        // The reminder page: its first control, the period list, has the focus; Enter applies.
        ASSERT_TRUE(WaitUntil([&] { return VisibleEdits(wizard).size() == 1 && VisibleEdits(wizard)[0] != fields[0]; }));
        Press(Focused(wizard), VK_RETURN);

        ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(first.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false); }));
        EXPECT_EQ(FindProcessWindow(first.Id(), L"Settings"), nullptr);
        EXPECT_EQ(Setting("TimeLimitSeconds"), "1800");
        EXPECT_EQ(Setting("IsNotFirstRun"), "1");
        first.Terminate();
    }
    TTestProcess second(program);
    ASSERT_TRUE(WaitUntil([&] { return FindWindowOf(second.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false); }));
    EXPECT_EQ(FindProcessWindow(second.Id(), L"Settings"), nullptr) << "the wizard shows on the first start only";
    EXPECT_EQ(Setting("TimeLimitSeconds"), "1800");
}

}  // namespace
