#pragma once
// Windows-only helpers for the discovery tests and benchmark: folders of copied fixture programs,
// shortcuts made through the shell link object, and uninstall keys, each removed when its owner goes.
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ScopedHandle_win.h"

// A folder made for the test, removed with everything in it at the end.
class TTestFolder {
public:
    explicit TTestFolder(std::wstring path) : FPath(std::move(path))
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
        std::filesystem::create_directories(FPath);
    }
    ~TTestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;

    // The folder with a trailing backslash.
    std::wstring Path() const { return FPath + L"\\"; }
    // Copies the file to a path below the folder, making the folders between; the full path.
    std::wstring Copy(const std::wstring& from, const std::wstring& relative) const
    {
        const std::wstring to = Path() + relative;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        CopyFileW(from.c_str(), to.c_str(), FALSE);
        return to;
    }
    std::wstring Write(const std::wstring& relative, const std::string& content) const
    {
        const std::wstring to = Path() + relative;
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        const TScopedKernelHandle file(
            CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        return to;
    }

private:
    std::wstring FPath;
};

// Saves a ".lnk" file through the shell link object; the calling thread must have COM. An empty
// relative path stores none.
inline bool SaveShortcut(const std::wstring& shortcut, const std::wstring& target, const std::wstring& relativePath = L"")
{
    TComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, ReceiveObject(link))))
        return false;
    if (FAILED(link->SetPath(target.c_str())))
        return false;
    if (!relativePath.empty() && FAILED(link->SetRelativePath(relativePath.c_str(), 0)))
        return false;
    const TComPtr<IPersistFile> file = As<IPersistFile>(link.Get(), IID_IPersistFile);
    return file && SUCCEEDED(file->Save(shortcut.c_str(), TRUE));
}

// A registry key with the values given, deleted at the end.
class TTestRegistryKey {
public:
    TTestRegistryKey(HKEY root, std::wstring name) : FRoot(root), FName(std::move(name))
    {
        RegDeleteTreeW(FRoot, FName.c_str());
        HKEY key = nullptr;
        RegCreateKeyExW(FRoot, FName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        FKey.Reset(key);
    }
    ~TTestRegistryKey()
    {
        FKey.Reset();
        RegDeleteTreeW(FRoot, FName.c_str());
    }
    TTestRegistryKey(const TTestRegistryKey&) = delete;
    TTestRegistryKey& operator=(const TTestRegistryKey&) = delete;

    bool Created() const { return static_cast<bool>(FKey); }
    // An empty name sets the key's default value.
    void SetText(const std::wstring& name, const std::wstring& text, DWORD type = REG_SZ)
    {
        RegSetValueExW(FKey.Get(), name.empty() ? nullptr : name.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    void SetNumber(const std::wstring& name, DWORD number)
    {
        RegSetValueExW(FKey.Get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }

private:
    HKEY FRoot;
    std::wstring FName;
    TScopedKey FKey;
};

// A subkey of the uninstall information.
class TTestUninstallKey : public TTestRegistryKey {
public:
    explicit TTestUninstallKey(const std::wstring& name)
        : TTestRegistryKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name)
    {
    }
};
