#pragma once
// A property that does not hold ends the run the way a crash does, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

// Printable form of a text for the report of a failed property.
inline std::string Escaped(const std::string& text)
{
    std::string out;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return '"' + out + '"';
}

inline void Check(bool holds, const std::string& property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n", property.c_str());
    std::abort();
}

// A text from the fuzz input, often made of pieces that the rules under test look for, so that
// the interesting combinations come up early; otherwise arbitrary bytes.
template <size_t N>
std::string PieceText(FuzzedDataProvider& input, const char* const (&pieces)[N], size_t maxPieces = 6)
{
    std::string text;
    const size_t count = input.ConsumeIntegralInRange<size_t>(0, maxPieces);
    for (size_t i = 0; i < count; ++i) {
        if (input.ConsumeBool())
            text += pieces[input.ConsumeIntegralInRange<size_t>(0, N - 1)];
        else
            text += input.ConsumeRandomLengthString(8);
    }
    return text;
}
