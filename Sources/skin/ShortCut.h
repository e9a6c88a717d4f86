#pragma once
// A key with its modifiers as one number, as menu items keep it: the virtual-key code in the low
// byte, Shift, Ctrl and Alt in the high bits; 0 is no short cut. So Insert is 45 and Ctrl+Del is
// 16430.
#include <cstdint>
#include <string>

using TShortCut = std::uint16_t;

namespace ShortCutKey {
inline constexpr TShortCut Shift = 0x2000;
inline constexpr TShortCut Ctrl = 0x4000;
inline constexpr TShortCut Alt = 0x8000;

// Virtual-key codes of the keys the windows give a meaning.
inline constexpr std::uint8_t Enter = 0x0D;
inline constexpr std::uint8_t Escape = 0x1B;
inline constexpr std::uint8_t Insert = 0x2D;
inline constexpr std::uint8_t Delete = 0x2E;
}  // namespace ShortCutKey

constexpr TShortCut MakeShortCut(std::uint8_t key, TShortCut modifiers = 0)
{
    return static_cast<TShortCut>(key | modifiers);
}

// The text a menu shows beside an item: "Ctrl+Del", "Ins", "Shift+F5"; empty for no short cut.
std::string ShortCutText(TShortCut shortCut);
