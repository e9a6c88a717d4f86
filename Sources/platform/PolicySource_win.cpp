#include "platform/PolicySource_win.h"

#include <windows.h>

#include <algorithm>

#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

// Value names are at most 16,383 characters.
constexpr DWORD MaxNameLength = 16384;
// A policy text is an address, a path or a caption; longer data is read as malformed.
constexpr DWORD MaxDataBytes = 64 * 1024;

TScopedKey OpenPolicyKey(TPolicyScope scope, const std::string& subKey)
{
    std::string path = PolicyKeyPath;
    if (!subKey.empty())
        path += "\\" + subKey;
    HKEY root = scope == TPolicyScope::Computer ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS)
        return TScopedKey();
    return TScopedKey(opened);
}

TPolicyValue ValueOf(std::string name, DWORD type, const BYTE* data, DWORD bytes)
{
    TPolicyValue value;
    value.Name = std::move(name);
    if (type == REG_DWORD && bytes == sizeof(DWORD)) {
        value.Kind = TPolicyValue::TKind::Number;
        value.Number = *reinterpret_cast<const DWORD*>(data);
    } else if (type == REG_SZ) {
        // The stored text may or may not end in its terminating zero.
        std::wstring text(reinterpret_cast<const wchar_t*>(data), bytes / sizeof(wchar_t));
        text.resize(wcsnlen(text.c_str(), text.size()));
        value.Kind = TPolicyValue::TKind::Text;
        value.Text = Narrow(text);
    }
    return value;
}

// With data too long to read, the name may be left as long as the buffer.
std::string NameText(const std::wstring& buffer, DWORD length)
{
    const std::size_t shown = wcsnlen(buffer.c_str(), std::min<std::size_t>(length, buffer.size()));
    return Narrow(buffer.data(), static_cast<int>(shown));
}

}  // namespace

std::vector<TPolicyValue> TWin32PolicySource::Values(TPolicyScope scope, const std::string& subKey)
{
    std::vector<TPolicyValue> values;
    const TScopedKey opened = OpenPolicyKey(scope, subKey);
    if (!opened)
        return values;
    std::wstring name(MaxNameLength, L'\0');
    // Whole wide characters, with room for a missing terminating zero.
    std::vector<BYTE> data(MaxDataBytes + sizeof(wchar_t), 0);
    for (DWORD index = 0; values.size() < MaxPolicyValues; ++index) {
        DWORD nameLength = MaxNameLength;
        DWORD type = REG_NONE;
        DWORD dataBytes = MaxDataBytes;
        const LONG result =
            RegEnumValueW(opened.Get(), index, name.data(), &nameLength, nullptr, &type, data.data(), &dataBytes);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result == ERROR_MORE_DATA) {
            values.push_back(ValueOf(NameText(name, nameLength), REG_NONE, nullptr, 0));
            continue;
        }
        if (result != ERROR_SUCCESS)
            break;
        values.push_back(ValueOf(NameText(name, nameLength), type, data.data(), dataBytes));
    }
    return values;
}
