/*
 * Converts between UTF-8 and UTF-16 through the Win32 code page calls, and fetches system error
 * messages as UTF-8.
 */
#include "platform/WinText.h"

#include <windows.h>

std::wstring Widen(const std::string& text)
{
    // Empty text returns at once, since the conversion calls fail on a zero length.
    if (text.empty())
        return {};
    // The first call only measures: with no buffer it returns the UTF-16 length needed, and the
    // second call fills a string of that size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::string Narrow(const wchar_t* text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

std::string Narrow(const std::wstring& text)
{
    return Narrow(text.data(), static_cast<int>(text.size()));
}

std::string SystemErrorText(unsigned long code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A failed lookup gives length 0, which Narrow turns into empty text.
    std::string text = Narrow(buffer, static_cast<int>(length));
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
