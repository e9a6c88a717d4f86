/*
 * Splits the filter at every '|' and pairs the pieces as description and patterns, each followed
 * by a NUL.
 */
#include "skin/CommonDialogs.h"

#include <vector>

std::string SystemFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string system;
    // An odd last piece without a partner is dropped; for example, "A|*.a|B" gives "A", NUL,
    // "*.a", NUL, then the closing NUL.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].empty())
            continue;
        system += parts[i];
        system += '\0';
        system += parts[i + 1];
        system += '\0';
    }
    system += '\0';
    return system;
}
