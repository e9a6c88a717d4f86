// Site and executable matching of the monitored list, against the rules written out plainly:
// a site's normalised text must stand in the host part of the normalised address (case-sensitive),
// an executable path matches ignoring ASCII case, a site match anywhere wins and the last equal
// path wins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/AsciiText.h"
#include "monitor/MonitoredObjects.h"

namespace {

const char* const Pieces[] = {"://", "www.", "WWW.", "/", "?", "http", "example.com", "a.b", " ", "\t", ".", "x",
                              "C:\\Games\\Play.exe", "c:\\games\\PLAY.EXE", "\xC3\xA4", "\x01", "#"};

bool IsBlank(unsigned char c)
{
    return c <= ' ';
}

// Cuts through the first occurrence of the marker, when there is one.
std::string AfterFirst(std::string text, const std::string& marker)
{
    for (size_t i = 0; i + marker.size() <= text.size(); ++i)
        if (text.compare(i, marker.size(), marker) == 0)
            return text.substr(i + marker.size());
    return text;
}

std::string ReferenceNormalized(const std::string& text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return AfterFirst(AfterFirst(text.substr(first, last - first), "://"), "www.");
}

// Some occurrence of the site starts before the first "/" or "?" of the address, or right at it.
bool ReferenceMatches(const std::string& itemName, const std::string& url)
{
    const std::string site = ReferenceNormalized(itemName);
    const std::string address = ReferenceNormalized(url);
    if (site.empty())
        return false;
    for (size_t i = 0; i + site.size() <= address.size(); ++i) {
        if (address.compare(i, site.size(), site) == 0)
            return true;
        if (address[i] == '/' || address[i] == '?')
            return false;
    }
    return false;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

std::string SwappedAsciiCase(std::string text)
{
    for (char& c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c ^= 0x20;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    TMonitoredList list;
    std::vector<std::string> names;
    const int count = input.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TMonitoredItem>();
        item->Name = PieceText(input, Pieces);
        item->Caption = input.ConsumeRandomLengthString(6);
        item->ItemType = input.ConsumeBool() ? ItemTypeApplication : ItemTypeWebSite;
        const std::string key = item->Caption;
        list.Add(key, std::move(item));
    }
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Items(i).Name);
    const std::string appName = input.ConsumeBool() && !names.empty()
                                    ? SwappedAsciiCase(names[input.ConsumeIntegralInRange<size_t>(0, names.size() - 1)])
                                    : PieceText(input, Pieces);
    const std::string url = PieceText(input, Pieces, 10);

    for (const std::string& name : names)
        Check(AddressMatches(name, url) == ReferenceMatches(name, url),
              "AddressMatches(" + Escaped(name) + ", " + Escaped(url) + ") follows the host-part rule");

    int expectedIndex = -1;
    std::uint8_t expectedKind = MatchKindApplication;
    bool anyNonBlank = false;
    for (const unsigned char c : url)
        anyNonBlank |= !IsBlank(c);
    for (size_t i = 0; i < names.size(); ++i) {
        if (anyNonBlank && ReferenceMatches(names[i], url)) {
            expectedIndex = static_cast<int>(i);
            expectedKind = MatchKindWebSite;
            break;
        }
        if (SameIgnoringAsciiCase(names[i], appName))
            expectedIndex = static_cast<int>(i);
    }
    std::uint8_t kind = 0;
    const int index = list.FindActivity(appName, url, kind);
    Check(index == expectedIndex && kind == expectedKind,
          "FindActivity(" + Escaped(appName) + ", " + Escaped(url) + ") finds the site first, else the last equal path");

    // Executable paths compare without regard to ASCII case, in both directions.
    std::uint8_t swappedKind = 0;
    Check(list.FindActivity(SwappedAsciiCase(appName), "", swappedKind) == list.FindActivity(appName, "", kind) &&
              swappedKind == MatchKindApplication && kind == MatchKindApplication,
          "FindActivity of " + Escaped(appName) + " ignores ASCII case");
    return 0;
}
