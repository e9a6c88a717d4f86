#pragma once
// Windows-only helpers of the whole-program scenarios: the windows of the programs a test starts,
// and a program folder of the test's own. Header-only.
#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/WinProcess.h"

inline bool BringToFront(HWND window)
{
    SetForegroundWindow(window);
    return WaitUntil([&] { return GetForegroundWindow() == window; }, 5000);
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
