#include "platform/AdvertisedShortcut.h"

#include <cstdint>

namespace {

constexpr char RelativeMark[] = {'.', 0, '.', 0, '\\', 0, '.', 0};

std::uint16_t Unit(const std::string& bytes, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void AppendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A lone surrogate becomes U+FFFD, as the system's own conversion does.
std::string Utf16LeToUtf8(const std::string& bytes, size_t at, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        std::uint32_t code = Unit(bytes, at + 2 * i);
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < count) {
            const std::uint32_t low = Unit(bytes, at + 2 * (i + 1));
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                code = 0xFFFD;
            }
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(text, code);
    }
    return text;
}

}  // namespace

std::optional<std::string> StoredRelativePath(const std::string& shortcutBytes)
{
    const size_t hit = shortcutBytes.find(std::string(RelativeMark, sizeof RelativeMark), 2);
    if (hit == std::string::npos)
        return std::nullopt;
    const size_t count = Unit(shortcutBytes, hit - 2);
    if (hit + 2 * count > shortcutBytes.size())
        return std::nullopt;
    return Utf16LeToUtf8(shortcutBytes, hit, count);
}
