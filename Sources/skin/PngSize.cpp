/*
 * Reads a picture's size from the first 24 bytes of a PNG: the fixed signature, the header chunk's
 * type, then width and height as big-endian 32-bit numbers.
 */
#include "skin/PngSize.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the header chunk's length and type, then its width and height.
constexpr std::size_t HeaderTypeAt = 12, WidthAt = 16, HeaderEnd = 24;

std::uint32_t BigEndian(const unsigned char* bytes)
{
    // Most significant byte first; for example, bytes 00 00 01 2C give 300.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

std::optional<TPictureSize> PngSize(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The length is checked first, so neither comparison reads past the data.
    if (!bytes || size < HeaderEnd || std::memcmp(bytes, Signature, sizeof Signature) != 0 ||
        std::memcmp(bytes + HeaderTypeAt, "IHDR", 4) != 0)
        return std::nullopt;
    const std::uint32_t width = BigEndian(bytes + WidthAt), height = BigEndian(bytes + WidthAt + 4);
    // Zero is refused, and so is anything above INT_MAX, so that the size fits TPictureSize's
    // signed ints.
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return TPictureSize{static_cast<int>(width), static_cast<int>(height)};
}
