#pragma once
// The shipped program (and the minimal one) copied into one folder on drive C:, as an installation
// has them: a program started from drive Z: checks that volume at each scan, which Wine answers
// with a message each time. For the benchmarks that start the real program. Header-only.
#include <windows.h>

#include <string>

#include "support/WinProcess.h"

inline std::wstring CopyPrograms(const std::wstring& buildFolder, const std::wstring& name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"keldrami-" + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"Skins").c_str(), nullptr);
    for (const wchar_t* file :
         {L"dist\\Keldrami.exe", L"dist\\settings.sqlite", L"dist\\actmondb.sqlite", L"minimal_window.exe",
          L"minimal_controls.exe"}) {
        const std::wstring source = buildFolder + file;
        CopyFileW(source.c_str(), (folder + source.substr(source.find_last_of(L'\\') + 1)).c_str(), FALSE);
    }
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((buildFolder + L"dist\\Skins\\*.*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do
            CopyFileW((buildFolder + L"dist\\Skins\\" + found.cFileName).c_str(),
                      (folder + L"Skins\\" + found.cFileName).c_str(), FALSE);
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    return folder;
}

// Ends the shipped program through its flag file, the way it saves.
inline void EndKeldrami(const std::wstring& programFolder, TTestProcess& process)
{
    const std::wstring flag = programFolder + L"uninstall.flag";
    CloseHandle(CreateFileW(flag.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    process.WaitForExit(20000);
    DeleteFileW(flag.c_str());
}
