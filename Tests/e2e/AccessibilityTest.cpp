// The running program's main window read from this process as a screen reader reads it: every
// element named, with its role, state and place; the focus moved by Tab told and announced.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/WinText.h"
#include "support/ProgramScenario.h"
#include "support/ProgramWindows.h"
#include "support/SkinWindows.h"
#include "support/WinProcess.h"

namespace {

using Accessibility = TProgramScenarioTest;

const skintest::TAccessibleElement* Named(const std::vector<skintest::TAccessibleElement>& elements,
                                          const std::wstring& name)
{
    const auto found = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.Name == name; });
    return found == elements.end() ? nullptr : &*found;
}

// Focus events of the window's client area, delivered to this thread while it pumps.
std::vector<std::pair<HWND, LONG>>& FocusEvents()
{
    static std::vector<std::pair<HWND, LONG>> events;
    return events;
}

void CALLBACK RecordFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT)
        FocusEvents().emplace_back(window, child);
}

TEST_F(Accessibility, TheMainWindowIsReadFromOutsideWithNamesRolesStatesAndPlacesAndItsFocusIsAnnounced)
{
    WriteEarlierStart();
    TTestProcess program(distFolder + L"Keldrami.exe");
    const HWND main = WaitForStartedMainWindow(program);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(programwindows::RestoreMainWindow(main));
    ASSERT_TRUE(BringToFront(main));

    const std::vector<skintest::TAccessibleElement> elements = skintest::AccessibleElements(main);
    ASSERT_FALSE(elements.empty());
    // The picture-only buttons by their names.
    for (const wchar_t* name : {L"View Mode", L"Tools", L"Minimize"}) {
        const skintest::TAccessibleElement* button = Named(elements, name);
        ASSERT_NE(button, nullptr) << Narrow(name);
        EXPECT_EQ(button->Role, ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(button->State & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE), STATE_SYSTEM_FOCUSABLE);
    }
    // The lite view is short: nothing of the page below its edge is told, and each element
    // stands where a hit test finds it.
    RECT window{};
    GetWindowRect(main, &window);
    for (const skintest::TAccessibleElement& element : elements) {
        SCOPED_TRACE(Narrow(element.Name));
        EXPECT_FALSE(element.Name.empty());
        RECT shown{};
        ASSERT_TRUE(IntersectRect(&shown, &element.Location, &window))
            << "at " << element.Location.top << " in a window ending at " << window.bottom;
        EXPECT_EQ(skintest::AccessibleAt(main, POINT{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2}),
                  element.Id);
    }

    // Tab until a windowless control has the focus: told by the window and announced to this process.
    FocusEvents().clear();
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, RecordFocus,
                                               program.Id(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    LONG focused = -1;
    for (int press = 0; press < 12 && focused <= 0; ++press) {
        programwindows::PressKey(programwindows::Focused(main), VK_TAB);
        skintest::PumpUntil([] { return false; }, 200);
        focused = skintest::AccessibleFocus(main);
    }
    skintest::PumpUntil([&] { return std::count(FocusEvents().begin(), FocusEvents().end(), std::pair{main, focused}) > 0; },
                        2000);
    UnhookWinEvent(hook);
    ASSERT_GT(focused, 0) << "Tab reaches a windowless control";
    const std::vector<skintest::TAccessibleElement> now = skintest::AccessibleElements(main);
    ASSERT_LE(focused, static_cast<LONG>(now.size()));
    const skintest::TAccessibleElement& control = now[static_cast<size_t>(focused - 1)];
    EXPECT_TRUE(control.Role == ROLE_SYSTEM_PUSHBUTTON || control.Role == ROLE_SYSTEM_LINK) << control.Role;
    EXPECT_TRUE(control.State & STATE_SYSTEM_FOCUSED) << Narrow(control.Name);
    EXPECT_EQ(std::count_if(now.begin(), now.end(), [](const auto& e) { return e.State & STATE_SYSTEM_FOCUSED; }), 1);
    EXPECT_NE(std::find(FocusEvents().begin(), FocusEvents().end(), std::pair{main, focused}), FocusEvents().end())
        << "the focus is announced";
}

}  // namespace
