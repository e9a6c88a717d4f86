#pragma once
// Windows-only test helpers: processes started for a test and ended with it, bounded waits for
// windows and files. Header-only; included by Win32 and whole-program tests.
#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// A process the test started; terminated when the object goes unless it already ended.
class TTestProcess {
public:
    TTestProcess(const std::wstring& exe, const std::wstring& arguments = L"")
    {
        std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &FInfo)) {
            CloseHandle(FInfo.hThread);
        }
    }
    ~TTestProcess()
    {
        if (FInfo.hProcess) {
            if (Running())
                TerminateProcess(FInfo.hProcess, 1);
            WaitForSingleObject(FInfo.hProcess, 10000);
            CloseHandle(FInfo.hProcess);
        }
    }
    TTestProcess(const TTestProcess&) = delete;
    TTestProcess& operator=(const TTestProcess&) = delete;

    bool Started() const { return FInfo.hProcess != nullptr; }
    DWORD Id() const { return FInfo.dwProcessId; }
    bool Running() const { return WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitForExit(DWORD milliseconds) const { return WaitForSingleObject(FInfo.hProcess, milliseconds) == WAIT_OBJECT_0; }
    void Terminate() const { TerminateProcess(FInfo.hProcess, 1); WaitForSingleObject(FInfo.hProcess, 10000); }

private:
    PROCESS_INFORMATION FInfo{};
};

// Polls the condition until it holds or the time is up; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 20000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

// A visible top-level window of the process with the given title, or null.
inline HWND FindProcessWindow(DWORD processId, const std::wstring& title)
{
    struct Search {
        DWORD processId;
        const std::wstring* title;
        HWND found;
    } search{processId, &title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM value) -> BOOL {
            auto* s = reinterpret_cast<Search*>(value);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (owner == s->processId && IsWindowVisible(window) && *s->title == text) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A top-level window of the process by class and title, hidden ones too.
inline HWND FindWindowOf(DWORD processId, const wchar_t* className, const wchar_t* title, bool visibleOnly)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, className, title); window;
         window = FindWindowExW(nullptr, window, className, title)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && (!visibleOnly || IsWindowVisible(window)))
            return window;
    }
    return nullptr;
}

// The program's main window once its construction has ended: it is made minimised and hidden
// last. The window exists earlier, and while it registers its icon with the shell, messages sent
// to it are already handled by a window still being built.
inline HWND StartedMainWindow(DWORD processId)
{
    const HWND window = FindWindowOf(processId, L"KeldramiSkinnedWindow", L"Keldrami", false);
    return window && IsIconic(window) && !IsWindowVisible(window) ? window : nullptr;
}

// The folder of the running test executable, with a trailing backslash.
inline std::wstring TestExecutableFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

inline std::wstring AppDataFolder()
{
    wchar_t folder[MAX_PATH];
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, TRUE);
    return folder;
}

inline bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether some process holds the file open without sharing.
inline bool HeldOpen(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}
