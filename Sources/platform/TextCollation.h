#pragma once
// The order of texts shown to the user: case-insensitive by the user's locale rules. Portable code
// sorts through CollateText; the Windows start-up installs the system's rules in place of the
// portable ASCII-only default.
#include <string_view>

// Negative, zero or positive, like strcmp.
using TTextComparer = int (*)(std::string_view a, std::string_view b);

int CollateText(std::string_view a, std::string_view b);
// nullptr restores the portable default.
void SetTextComparer(TTextComparer comparer);
// The portable default: A-Z folded to a-z, then unsigned byte order.
int CompareTextAsciiFold(std::string_view a, std::string_view b);
