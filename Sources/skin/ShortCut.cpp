/*
 * Turns a short-cut number into the text a menu shows. KeyName names the low byte, and
 * ShortCutText puts the modifier bits that are set in front of that name, always in the order
 * Shift, Ctrl, Alt.
 */
#include "skin/ShortCut.h"

namespace {

std::string KeyName(std::uint8_t key)
{
    switch (key) {
    case 0x08: return "BkSp";
    case 0x09: return "Tab";
    case ShortCutKey::Enter: return "Enter";
    case ShortCutKey::Escape: return "Esc";
    case 0x20: return "Space";
    case 0x21: return "PgUp";
    case 0x22: return "PgDn";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case ShortCutKey::Insert: return "Ins";
    case ShortCutKey::Delete: return "Del";
    }
    // Digits and letters use their own ASCII codes as virtual keys, so the code itself is the
    // name; F5, 0x74, becomes "F5" below.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    // F1 is 0x70, F24 0x87.
    if (key >= 0x70 && key <= 0x87)
        return "F" + std::to_string(key - 0x70 + 1);
    // Any other code has no name, and that makes the whole short cut's text empty.
    return {};
}

}  // namespace

std::string ShortCutText(TShortCut shortCut)
{
    // Example: Ctrl+Del is 0x402E. The low byte 0x2E names "Del" and bit 0x4000 adds "Ctrl+",
    // which gives "Ctrl+Del".
    const std::string key = KeyName(static_cast<std::uint8_t>(shortCut & 0xFF));
    // A zero short cut, or a key without a name, gives empty text even when modifier bits are set.
    if (key.empty())
        return {};
    std::string text;
    if (shortCut & ShortCutKey::Shift)
        text += "Shift+";
    if (shortCut & ShortCutKey::Ctrl)
        text += "Ctrl+";
    if (shortCut & ShortCutKey::Alt)
        text += "Alt+";
    return text + key;
}
