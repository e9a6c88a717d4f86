#pragma once
// Windows-only helpers of the whole-program scenarios: the windows of the programs a test starts,
// and a program folder of the test's own. Header-only.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "monitor/Scanner.h"
#include "platform/Desktop_win.h"
#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "support/EarlierStart.h"
#include "support/WinProcess.h"

// Puts the window in front and keeps it there, as a user clicks it again. Under Wine the X server
// may report a window of the program that closed a moment earlier (a reminder) only after the
// call, and take the front away again.
inline bool BringToFront(HWND window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        SetForegroundWindow(window);
        if (WaitUntil([&] { return GetForegroundWindow() == window; }, 1000)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (GetForegroundWindow() == window)
                return true;
        }
    }
    return false;
}

// A program started for the test with its first visible window of the class.
class TWindowedProcess {
public:
    TWindowedProcess(const std::wstring& exe, const std::wstring& arguments, const wchar_t* className)
        : FProcess(exe, arguments)
    {
        WaitUntil([&] { return (FWindow = FindWindowOf(FProcess.Id(), className, nullptr, true)) != nullptr; }, 15000);
    }
    const TTestProcess& Process() const { return FProcess; }
    HWND Window() const { return FWindow; }

private:
    TTestProcess FProcess;
    HWND FWindow = nullptr;
};

// A program folder of its own, so that its "uninstall.flag" ends only this instance.
class TProgramFolderCopy {
public:
    explicit TProgramFolderCopy(const std::wstring& dist)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        FFolder = std::wstring(temp) + L"keldrami-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(FFolder.c_str(), nullptr);
        for (const wchar_t* name : {L"Keldrami.exe", L"settings.sqlite", L"actmondb.sqlite"})
            CopyFileW((dist + name).c_str(), (FFolder + name).c_str(), FALSE);
    }
    ~TProgramFolderCopy()
    {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(FFolder), ignored);
    }
    TProgramFolderCopy(const TProgramFolderCopy&) = delete;
    TProgramFolderCopy& operator=(const TProgramFolderCopy&) = delete;
    const std::wstring& Folder() const { return FFolder; }

private:
    std::wstring FFolder;
};

// A whole-program scenario: the built program folder, the program's data folder emptied of what
// an earlier test left, and Wine's notepad as the listed program.
class TProgramScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileExists(distFolder + L"Keldrami.exe")) << "build the dist target first";
        CreateDirectoryW(dataFolder.c_str(), nullptr);
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite", L"Keldrami.lock", L"Keldrami.flag", L"Keldrami.ini"})
            DeleteFileW((dataFolder + name).c_str());
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        notepadExe = std::wstring(system) + L"\\notepad.exe";
    }

    // The data files of an earlier start with nothing listed, so that no first-run wizard comes;
    // moreSettings are further rows of the settings table, as SQL values: "('Key', 'value'), ...".
    void WriteEarlierStart(const std::string& moreSettings = "")
    {
        ASSERT_TRUE(::WriteEarlierStart(distFolder, dataFolder, moreSettings));
    }

    // The path under which the scanner sees the window's program, as the list must name it.
    static std::string ListedPath(HWND window)
    {
        TWin32Desktop desktop;
        return ProcessImagePath(desktop, reinterpret_cast<TWindowHandle>(window));
    }

    // The program's hidden main window, once it exists; from then on the scan timer runs.
    static HWND WaitForMainWindow(const TTestProcess& program)
    {
        HWND window = nullptr;
        WaitUntil([&] { return (window = FindWindowOf(program.Id(), L"KeldramiSkinnedWindow", L"Keldrami", false)); }, 30000);
        return window;
    }
    // The main window once it is built and out of sight in the notification area.
    static HWND WaitForStartedMainWindow(const TTestProcess& program)
    {
        HWND window = nullptr;
        WaitUntil([&] { return (window = StartedMainWindow(program.Id())) != nullptr; }, 30000);
        return window;
    }

    std::wstring distFolder = TestExecutableFolder() + L"dist\\";
    std::wstring dataFolder = AppDataFolder() + L"\\Keldrami\\";
    std::wstring notepadExe;
};
