#include "platform/ProgramRegistry_win.h"

#include <windows.h>

#include "core/Errors.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

constexpr wchar_t CurrentVersionKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

TScopedKey OpenForReading(HKEY root, const std::wstring& key)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return TScopedKey();
    return TScopedKey(opened);
}

// The value's text; empty when it is missing or not a string.
std::string StringValue(HKEY key, const wchar_t* name)
{
    constexpr DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    DWORD bytes = 0;
    if (RegGetValueW(key, nullptr, name, flags, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return {};
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(key, nullptr, name, flags, nullptr, text.data(), &bytes) != ERROR_SUCCESS)
        return {};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return Narrow(text);
}

// The registered program of an "App Paths" key: its default value, expanded, without quotes.
std::wstring RegisteredProgram(HKEY key)
{
    std::wstring text = Widen(StringValue(key, nullptr));
    const DWORD length = text.empty() ? 0 : ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (length > 0) {
        std::wstring expanded(length, L'\0');
        const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), length);
        if (written > 0 && written <= length) {
            expanded.resize(wcsnlen(expanded.c_str(), expanded.size()));
            text = expanded;
        }
    }
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// Key and value names are at most 16,383 characters.
constexpr DWORD MaxNameLength = 16384;

}  // namespace

std::vector<std::string> TWin32ProgramRegistry::SubKeyNames(const std::string& key)
{
    std::vector<std::string> names;
    const TScopedKey opened = OpenForReading(HKEY_LOCAL_MACHINE, Widen(key));
    if (!opened)
        return names;
    std::wstring name(MaxNameLength, L'\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = MaxNameLength;
        const LONG result = RegEnumKeyExW(opened.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        names.push_back(Narrow(name.data(), static_cast<int>(length)));
    }
    return names;
}

std::vector<std::string> TWin32ProgramRegistry::PlainStringValues(const std::string& key)
{
    std::vector<std::string> texts;
    const TScopedKey opened = OpenForReading(HKEY_LOCAL_MACHINE, Widen(key));
    if (!opened)
        return texts;
    DWORD valueCount = 0, maxDataBytes = 0;
    if (RegQueryInfoKeyW(opened.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valueCount, nullptr,
                         &maxDataBytes, nullptr, nullptr) != ERROR_SUCCESS)
        return texts;
    std::wstring name(MaxNameLength, L'\0');
    std::wstring data(maxDataBytes / sizeof(wchar_t) + 1, L'\0');
    for (DWORD index = 0; index < valueCount; ++index) {
        DWORD nameLength = MaxNameLength;
        DWORD type = 0;
        DWORD dataBytes = maxDataBytes;
        if (RegEnumValueW(opened.Get(), index, name.data(), &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(data.data()), &dataBytes) != ERROR_SUCCESS)
            continue;
        if (type != REG_SZ)
            continue;
        // The stored text may or may not end in its terminating zero.
        std::wstring text(data.data(), dataBytes / sizeof(wchar_t));
        text.resize(wcsnlen(text.c_str(), text.size()));
        texts.push_back(Narrow(text));
    }
    return texts;
}

std::string TWin32ProgramRegistry::ProgramFilesFolder(const std::string& computerName)
{
    HKEY connected = nullptr;
    if (RegConnectRegistryW(Widen(computerName).c_str(), HKEY_LOCAL_MACHINE, &connected) != ERROR_SUCCESS)
        throw Exception("Can't open registry on computer " + computerName);
    const TScopedKey machine(connected);
    const TScopedKey currentVersion = OpenForReading(machine.Get(), CurrentVersionKey);
    if (!currentVersion)
        throw Exception("Can't open registry values on computer " + computerName);
    return StringValue(currentVersion.Get(), L"ProgramFilesDir");
}

std::string TWin32ProgramRegistry::AppPath(const std::string& fileName)
{
    const std::wstring key = std::wstring(CurrentVersionKey) + L"\\App Paths\\" + Widen(fileName);
    for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const TScopedKey opened = OpenForReading(root, key);
        if (!opened)
            continue;
        const std::wstring program = RegisteredProgram(opened.Get());
        const DWORD attributes = program.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(program.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            return Narrow(program);
    }
    return {};
}
