// The real Keldrami.exe started in a fresh prefix: data folder, template copy, single instance.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/WinProcess.h"

namespace {

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The text of the first static control of a dialog (the message of a message box).
std::wstring DialogMessage(HWND dialog)
{
    std::wstring message;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM value) -> BOOL {
            wchar_t className[64] = {}, text[256] = {};
            GetClassNameW(child, className, 64);
            GetWindowTextW(child, text, 256);
            if (lstrcmpiW(className, L"Static") == 0 && text[0]) {
                *reinterpret_cast<std::wstring*>(value) = text;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&message));
    return message;
}

// Whether some process holds the file open without sharing.
bool HeldOpen(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileExists(program)) << "build the dist target first";
        // Remove what an earlier scenario left in the data folder.
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite", L"Keldrami.lock", L"Keldrami.flag", L"Keldrami.ini"})
            DeleteFileW((dataFolder + name).c_str());
    }

    std::wstring distFolder = TestExecutableFolder() + L"dist\\";
    std::wstring program = distFolder + L"Keldrami.exe";
    std::wstring dataFolder = AppDataFolder() + L"\\Keldrami\\";
};

TEST_F(Startup, FirstRunCopiesTemplatesAndASecondStartIsRefused)
{
    TTestProcess first(program);
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(WaitUntil([&] { return HeldOpen(dataFolder + L"Keldrami.lock"); })) << "first instance holds no lock";
    // The copies follow the lock; both data files end up as the templates byte for byte.
    EXPECT_TRUE(WaitUntil([&] {
        return ReadBytes(dataFolder + L"settings.sqlite") == ReadBytes(distFolder + L"settings.sqlite") &&
               ReadBytes(dataFolder + L"actmondb.sqlite") == ReadBytes(distFolder + L"actmondb.sqlite");
    }));

    std::ofstream(std::filesystem::path(dataFolder + L"Keldrami.flag")) << "";
    TTestProcess second(program);
    HWND warning = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (warning = FindProcessWindow(second.Id(), L"Please Note")) != nullptr; }));
    EXPECT_EQ(DialogMessage(warning), L"Application is already running");
    PostMessageW(warning, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(second.WaitForExit(20000));

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(HeldOpen(dataFolder + L"Keldrami.lock"));
    EXPECT_FALSE(FileExists(dataFolder + L"Keldrami.flag")) << "the refused instance removes the flag file";
}

TEST_F(Startup, StaleLockFileDoesNotBlockTheNextStart)
{
    {
        TTestProcess crashed(program);
        ASSERT_TRUE(WaitUntil([&] { return HeldOpen(dataFolder + L"Keldrami.lock"); }));
        crashed.Terminate();
    }
    ASSERT_TRUE(FileExists(dataFolder + L"Keldrami.lock"));
    TTestProcess next(program);
    ASSERT_TRUE(WaitUntil([&] { return HeldOpen(dataFolder + L"Keldrami.lock"); }));
    EXPECT_TRUE(next.Running());
    EXPECT_EQ(FindProcessWindow(next.Id(), L"Please Note"), nullptr);
}

}  // namespace
