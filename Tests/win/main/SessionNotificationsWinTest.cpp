// Session notifications of a real window: registered for the window's life.
#include <windows.h>

#include <gtest/gtest.h>

#include "main/SessionNotifications_win.h"
#include "support/BareWindow.h"
#include "support/SkinWindows.h"

using namespace skintest;

TEST(SessionNotifications, RegisteredForAWindowAndAgainAfterTheEnd)
{
    ResetAppearance();
    TBareWindow window(200, 100);
    {
        TSessionNotifications notifications(window.Handle());
        EXPECT_TRUE(notifications.Registered());
    }
    TSessionNotifications again(window.Handle());
    EXPECT_TRUE(again.Registered());
}
