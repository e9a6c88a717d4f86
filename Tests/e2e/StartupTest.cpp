// The real Keldrami.exe started in a fresh prefix: data folder, template copy, single instance.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/WinProcess.h"

namespace {

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The texts a window shows, as assistive technology reads them: its client area's elements.
std::vector<std::wstring> ShownTexts(HWND window)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::wstring> texts;
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&client))))
        return texts;
    LONG count = 0;
    client->get_accChildCount(&count);
    for (LONG i = 1; i <= count; ++i) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = i;
        BSTR name = nullptr;
        if (SUCCEEDED(client->get_accName(child, &name)) && name) {
            texts.emplace_back(name);
            SysFreeString(name);
        }
    }
    client->Release();
    return texts;
}

// Enter, as the keyboard delivers it to the window in front.
void PressEnter(HWND window)
{
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(window, WM_KEYUP, VK_RETURN, 0xC0000001);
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
