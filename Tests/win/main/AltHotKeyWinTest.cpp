// The Alt hot key of a real window: registered under its global atom, its WM_HOTKEY told apart
// from others', the key and the atom given back at the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "main/AltHotKey_win.h"
#include "support/BareWindow.h"
#include "support/SkinWindows.h"

using namespace skintest;

namespace {

// Counts the presses of its own hot key as the main window will.
class THotKeyWindow : public TBareWindow {
public:
    THotKeyWindow() : TBareWindow(200, 100), HotKey(Handle()) {}
    TAltHotKey HotKey;
    std::vector<WPARAM> OwnPresses;
    std::vector<WPARAM> OtherHotKeys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HOTKEY) {
            (HotKey.IsOwn(wParam) ? OwnPresses : OtherHotKeys).push_back(wParam);
            return 0;
        }
        return TBareWindow::WindowProc(message, wParam, lParam);
    }
};

ATOM FindHotKeyAtom()
{
    return GlobalFindAtomA("OTA_ALT_Hotkey");
}

}  // namespace

TEST(AltHotKey, RegisteredUnderTheGlobalAtom)
{
    ResetAppearance();
    ASSERT_EQ(0, FindHotKeyAtom());
    THotKeyWindow window;
    EXPECT_TRUE(window.HotKey.Registered());
    EXPECT_NE(0, window.HotKey.Id());
    EXPECT_EQ(window.HotKey.Id(), FindHotKeyAtom());
}

TEST(AltHotKey, TellsItsOwnPressesFromOtherHotKeys)
{
    ResetAppearance();
    THotKeyWindow window;
    const WPARAM own = window.HotKey.Id();
    PostMessageW(window.Handle(), WM_HOTKEY, own, MAKELPARAM(MOD_ALT, 0));
    PostMessageW(window.Handle(), WM_HOTKEY, own + 1, MAKELPARAM(MOD_ALT, 0));
    PostMessageW(window.Handle(), WM_HOTKEY, own, MAKELPARAM(MOD_ALT, 0));
    PumpUntil([&] { return window.OwnPresses.size() + window.OtherHotKeys.size() == 3; });
    EXPECT_EQ((std::vector<WPARAM>{own, own}), window.OwnPresses);
    EXPECT_EQ((std::vector<WPARAM>{own + 1}), window.OtherHotKeys);
}

TEST(AltHotKey, KeyAndAtomGivenBackAtTheEnd)
{
    ResetAppearance();
    TBareWindow other(200, 100);
    auto window = std::make_unique<THotKeyWindow>();
    ASSERT_TRUE(window->HotKey.Registered());
    {
        // The system gives the key to one window at a time.
        TAltHotKey second(other.Handle());
        EXPECT_FALSE(second.Registered());
        EXPECT_FALSE(second.IsOwn(second.Id()));
    }
    // The refused one gave back only its own hold on the atom.
    EXPECT_NE(0, FindHotKeyAtom());

    window.reset();
    EXPECT_EQ(0, FindHotKeyAtom());
    TAltHotKey again(other.Handle());
    EXPECT_TRUE(again.Registered());
}
