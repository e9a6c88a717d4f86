/*
 * Tests the Win32 system actions without side effects. It checks the flags a shutdown or restart
 * request would hand to ExitWindowsEx, and the user and computer names, compared with the
 * environment when it has them. It also checks the conversion of UTF-16 text to narrow text for
 * several code pages.
 */
#include "platform/SystemActions_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/WinText.h"

namespace {

// Returns empty when the variable is unset or longer than the 256-character buffer. In those cases
// the call reports 0, or a needed size of 256 or more.
std::string EnvironmentText(const wchar_t* name)
{
    wchar_t buffer[256];
    const DWORD length = GetEnvironmentVariableW(name, buffer, 256);
    return length > 0 && length < 256 ? Narrow(buffer, static_cast<int>(length)) : std::string();
}

}  // namespace

// The shutdown itself is never carried out here; only the flags it would pass are checked.
TEST(SystemActionsWin, IndexOneAsksExitWindowsForAShutDown)
{
    const TShutdownRequest request = ShutdownRequestFor(1, 60);
    EXPECT_EQ(ExitWindowsFlags(request), static_cast<unsigned>(EWX_SHUTDOWN | EWX_FORCE | EWX_FORCEIFHUNG));
    EXPECT_EQ(ExitWindowsFlags(request) & EWX_REBOOT, 0u);
}

TEST(SystemActionsWin, IndexZeroAsksExitWindowsForARestart)
{
    EXPECT_EQ(ExitWindowsFlags(ShutdownRequestFor(0, 0)), static_cast<unsigned>(EWX_REBOOT | EWX_FORCE | EWX_FORCEIFHUNG));
}

TEST(SystemActionsWin, UserNameIsTheLoggedOnUser)
{
    TWin32SystemActions actions;
    const std::string name = actions.CurrentUserName();
    ASSERT_FALSE(name.empty());
    // The name must not carry a terminating zero into the string.
    EXPECT_EQ(name.find('\0'), std::string::npos);
    EXPECT_EQ(actions.CurrentUserName(), name);
    const std::string fromEnvironment = EnvironmentText(L"USERNAME");
    if (!fromEnvironment.empty()) {
        EXPECT_EQ(name, fromEnvironment);
    }
}

TEST(SystemActionsWin, ComputerNameIsKeptForTheRun)
{
    // Win32SystemActions() and fresh TWin32SystemActions objects must all give the same name.
    const std::string name = Win32SystemActions().ComputerName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
    EXPECT_EQ(Win32SystemActions().ComputerName(), name);
    EXPECT_EQ(TWin32SystemActions().ComputerName(), name);
    const std::string fromEnvironment = EnvironmentText(L"COMPUTERNAME");
    if (!fromEnvironment.empty()) {
        EXPECT_EQ(name, fromEnvironment);
    }
}

TEST(SystemActionsWin, WideTextBecomesUtf8WhateverTheCodePage)
{
    TWin32SystemActions actions;
    const std::u16string text = u"Z\u00fcrich \u2013 \u6771\u4eac \U0001F600";
    const std::string utf8 = "Z\xC3\xBCrich \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80";
    // The expected bytes are the same for every code page, the system default included, so the
    // code-page argument must not change the output.
    for (const unsigned codePage : {static_cast<unsigned>(CP_ACP), 1252u, 932u, static_cast<unsigned>(CP_UTF8)})
        EXPECT_EQ(actions.WideToAnsi(text, codePage), utf8) << codePage;
}

TEST(SystemActionsWin, EmptyWideTextGivesEmptyText)
{
    TWin32SystemActions actions;
    EXPECT_EQ(actions.WideToAnsi(u"", CP_ACP), "");
    EXPECT_EQ(actions.WideToAnsi(std::u16string(1, u'\0'), CP_ACP), "");
}

TEST(SystemActionsWin, WideTextEndsAtItsFirstZero)
{
    TWin32SystemActions actions;
    EXPECT_EQ(actions.WideToAnsi(std::u16string(u"http://a.example/\0garbage", 25), CP_ACP), "http://a.example/");
}
