#pragma once
// What the notification icon asks of the shell, as the fields of the system's icon record. Built
// here, away from the shell, so that the flags and the fitting of the texts into the record's
// fixed fields can be checked anywhere.
#include <cstddef>
#include <string>
#include <string_view>

// The record's flags for the fields a request fills in (the system's NIF_ values).
namespace TrayField {
inline constexpr unsigned Message = 0x01;
inline constexpr unsigned Icon = 0x02;
inline constexpr unsigned Tip = 0x04;
inline constexpr unsigned Info = 0x10;
}  // namespace TrayField

// The record's fixed text fields in UTF-16 units, the closing null included.
inline constexpr std::size_t TrayTipUnits = 128;
inline constexpr std::size_t TrayInfoTitleUnits = 64;
inline constexpr std::size_t TrayInfoUnits = 256;

// Texts are UTF-8, already cut so that their UTF-16 form fits the field.
struct TTrayIconRequest {
    unsigned Flags = 0;
    std::string Tip;
    std::string InfoTitle;
    std::string Info;
};

// The icon as it is added (and added again after the taskbar was rebuilt): callback message,
// icon and tip.
TTrayIconRequest TrayAddRequest(std::string_view tip);
TTrayIconRequest TrayTipRequest(std::string_view tip);
// A balloon with a title over the text.
TTrayIconRequest TrayBalloonRequest(std::string_view title, std::string_view text);

// The longest start of the UTF-8 text whose UTF-16 form, with a closing null, takes at most
// fieldUnits units; it never ends inside a character.
std::string FitUtf16Field(std::string_view text, std::size_t fieldUnits);
