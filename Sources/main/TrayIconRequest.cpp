/*
 * Fits UTF-8 texts into the shell icon record's fixed UTF-16 fields and pairs them with the flags
 * of each request kind. FitUtf16Field walks the text one character at a time through CharacterAt,
 * counting UTF-16 units, and stops before the first character that would leave no room for the
 * closing null.
 */
#include "main/TrayIconRequest.h"

namespace {

struct TCharacterSize {
    std::size_t Bytes;
    std::size_t Units;
};

// A byte that cannot start a character stands for one replacement character, as the conversion
// at the Win32 boundary makes of it.
TCharacterSize CharacterAt(std::string_view text, std::size_t position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t bytes = 1;
    std::size_t units = 1;
    // Four-byte characters take a surrogate pair, which is two units; every other accepted form
    // takes one.
    if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        units = 2;
    } else if (lead >= 0xE0) {
        // Leads 0xF5 to 0xFF fall here and count as a single byte.
        bytes = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC2) {
        bytes = 2;
    }
    std::size_t continuation = 1;
    while (continuation < bytes && position + continuation < text.size() &&
           (static_cast<unsigned char>(text[position + continuation]) & 0xC0) == 0x80)
        ++continuation;
    // A character cut short by the text's end or by a non-continuation byte counts only its lead
    // byte.
    if (continuation < bytes)
        return {1, 1};
    return {bytes, units};
}

}  // namespace

std::string FitUtf16Field(std::string_view text, std::size_t fieldUnits)
{
    // With no room even for the null, the result is empty; this also keeps fieldUnits - 1 from
    // wrapping.
    if (fieldUnits == 0)
        return {};
    const std::size_t available = fieldUnits - 1;
    std::size_t position = 0;
    std::size_t units = 0;
    while (position < text.size()) {
        const TCharacterSize character = CharacterAt(text, position);
        // For example, "aé" followed by a four-byte emoji, with fieldUnits 4: 'a' and 'é' reach 2
        // units, and the emoji would make 4 of the 3 available, so "aé" is returned.
        if (units + character.Units > available)
            break;
        units += character.Units;
        position += character.Bytes;
    }
    return std::string(text.substr(0, position));
}

TTrayIconRequest TrayAddRequest(std::string_view tip)
{
    return {TrayField::Message | TrayField::Icon | TrayField::Tip, FitUtf16Field(tip, TrayTipUnits), {}, {}};
}

TTrayIconRequest TrayTipRequest(std::string_view tip)
{
    return {TrayField::Tip, FitUtf16Field(tip, TrayTipUnits), {}, {}};
}

TTrayIconRequest TrayBalloonRequest(std::string_view title, std::string_view text)
{
    return {TrayField::Info, {}, FitUtf16Field(title, TrayInfoTitleUnits), FitUtf16Field(text, TrayInfoUnits)};
}
