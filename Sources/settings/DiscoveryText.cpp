/*
 * Case-insensitive text helpers for discovery. They fold only ASCII letters, so sorting, matching
 * and removing duplicates all agree on what counts as the same path.
 */
#include "settings/DiscoveryText.h"

#include <algorithm>

#include "core/AsciiText.h"

namespace {

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    // Compares character by character after folding, so "Apps" and "apps" are equal and neither is
    // less than the other.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

}  // namespace

bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    return LowerCaseAscii(std::string(text)).find(LowerCaseAscii(std::string(part))) != std::string::npos;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    // The size check comes first so that the substring start cannot go below zero.
    return text.size() >= end.size() && SameTextAscii(text.substr(text.size() - end.size()), end);
}

void SortUniqueIgnoringCase(std::vector<std::string>& texts)
{
    // The sort is stable and unique keeps the first of each run, so the earliest spelling
    // survives: {"b", "A", "a"} becomes {"A", "a", "b"} and then {"A", "b"}.
    std::stable_sort(texts.begin(), texts.end(), LessIgnoringCase);
    texts.erase(std::unique(texts.begin(), texts.end(),
                            [](const std::string& a, const std::string& b) { return SameTextAscii(a, b); }),
                texts.end());
}
