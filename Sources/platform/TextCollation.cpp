/*
 * Holds the process-wide comparer behind CollateText; while none is installed, texts compare by
 * CompareTextAsciiFold.
 */
#include "platform/TextCollation.h"

#include <algorithm>

namespace {

TTextComparer installedComparer = nullptr;

unsigned char FoldAscii(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

}  // namespace

int CompareTextAsciiFold(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // Returns the difference of the first unequal folded bytes, not just its sign: "abc"
        // against "ABD" gives 'c' - 'd' = -1.
        const int diff = FoldAscii(a[i]) - FoldAscii(b[i]);
        if (diff != 0)
            return diff;
    }
    // When the texts are equal up to the shorter length, the shorter comes first, so "ab" precedes
    // "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CollateText(std::string_view a, std::string_view b)
{
    return installedComparer ? installedComparer(a, b) : CompareTextAsciiFold(a, b);
}

void SetTextComparer(TTextComparer comparer)
{
    installedComparer = comparer;
}
