#include "skin/PngSize.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A PNG's first 24 bytes with the given chunk type and sides (big-endian), and what follows.
std::string PngStart(const char* type, std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12);
    bytes += type;
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((side >> shift) & 0xFF);
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace

TEST(PngSize, TheHeadersSidesOrNothingForWhatIsNoReadablePngHeader)
{
    const struct {
        std::string Data;
        std::optional<TPictureSize> Expected;
    } cases[] = {
        {PngStart("IHDR", 40, 22), TPictureSize{40, 22}},
        {PngStart("IHDR", 0x7FFFFFFF, 1), TPictureSize{0x7FFFFFFF, 1}},
        {PngStart("IHDR", 40, 22).substr(0, 23), std::nullopt},        // cut inside the height
        {PngStart("IDAT", 40, 22), std::nullopt},                      // no image header first
        {"GIF89a" + PngStart("IHDR", 40, 22).substr(6), std::nullopt},  // another signature
        {PngStart("IHDR", 0, 22), std::nullopt},
        {PngStart("IHDR", 40, 0x80000000), std::nullopt},               // beyond an int
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PngSize(c.Data.data(), c.Data.size()), c.Expected) << testing::PrintToString(c.Data);
    EXPECT_EQ(PngSize(nullptr, 24), std::nullopt);
}
