#pragma once
// Text rules of program discovery. Paths are compared as the file system does, folding only A-Z.
#include <string>
#include <string_view>
#include <vector>

bool ContainsIgnoringCase(std::string_view text, std::string_view part);
bool EndsWithIgnoringCase(std::string_view text, std::string_view end);
// Sorted by the folded text, one entry for texts that differ only in case (the first one met).
void SortUniqueIgnoringCase(std::vector<std::string>& texts);
