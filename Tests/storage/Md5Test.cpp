#include "storage/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(Md5, DigestsOfTheTestSuiteInUpperCaseHex)
{
    // The test suite of RFC 1321, appendix A.5.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(Md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5, EveryByteOfTheTextCounts)
{
    // A password is digested as its UTF-8 bytes, a NUL included; the digests come from Python's hashlib.
    EXPECT_EQ(Md5Hex("Gr\xC3\xBC\xC3\x9F" "e"), "49C5F675B49037B6044B803AC9D1A6D7");
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), "70350F6027BCE3713F6B76473084309B");
}
