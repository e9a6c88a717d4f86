/*
 * Refuses an address for the first problem found, checked in order: control characters, then
 * blanks, then a host that is too long. An empty result means the address is accepted.
 */
#include "settings/TypedSite.h"

#include <algorithm>

#include "monitor/MonitoredObjects.h"

std::string SiteRefusal(const std::string& address)
{
    // Bytes below the space, plus DEL. The unsigned char parameter keeps bytes above 127 from
    // looking negative.
    const auto control = [](unsigned char c) { return c < ' ' || c == 0x7F; };
    if (std::any_of(address.begin(), address.end(), control))
        return SiteControlCharacterText;
    if (address.find(' ') != std::string::npos)
        return SiteBlankText;
    // The host ends at the port, path, query or fragment.
    const std::string rest = StripScheme(address);
    // With none of those characters present, the whole rest counts as the host.
    const std::string host = rest.substr(0, rest.find_first_of(":/?#"));
    if (host.size() > MaxHostLength)
        return SiteTooLongText;
    return {};
}
