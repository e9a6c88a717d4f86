/*
 * Supplies the user-locale comparer that InstallWindowsTextCollation puts behind CollateText.
 */
#include "platform/TextCollation_win.h"

#include <windows.h>

#include <string>

#include "platform/TextCollation.h"
#include "platform/WinText.h"

namespace {

int CompareByUserLocale(std::string_view a, std::string_view b)
{
    // Both texts are widened from UTF-8 because CompareStringEx takes UTF-16.
    const std::wstring wa = Widen(std::string(a));
    const std::wstring wb = Widen(std::string(b));
    const int result = CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, wa.data(),
                                       static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()), nullptr,
                                       nullptr, 0);
    // Zero means the call failed (e.g. text too long); an order is still needed.
    if (result == 0)
        return CompareTextAsciiFold(a, b);
    // CompareStringEx answers CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN (1, 2, 3), so
    // subtracting CSTR_EQUAL gives -1, 0 or 1.
    return result - CSTR_EQUAL;
}

}  // namespace

void InstallWindowsTextCollation()
{
    SetTextComparer(&CompareByUserLocale);
}
