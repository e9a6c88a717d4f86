// Date texts of the databases: a formatted date reads back as the same day, and any other text
// either reads as a valid date or raises the program's own error.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "core/DateTime.h"
#include "core/DbDates.h"
#include "core/Errors.h"

namespace {

const char* const Pieces[] = {"-", "--", "2011", "04", "4", "21", "02-29", "0", "+", " ", "\t", "9999", "0001",
                              "2147483648", "-1", "12-31", "1e3", "0x10"};

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The day a text of exactly three plain decimal numbers stands for, when it is a valid date.
bool PlainDate(const std::string& text, TDateTime& day)
{
    const size_t first = text.find('-');
    const size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos || text.find('-', second + 1) != std::string::npos)
        return false;
    const std::string year = text.substr(0, first), month = text.substr(first + 1, second - first - 1),
                      dayText = text.substr(second + 1);
    if (!IsDigits(year) || !IsDigits(month) || !IsDigits(dayText))
        return false;
    if (!IsValidDate(std::stoi(year), std::stoi(month), std::stoi(dayText)))
        return false;
    day = EncodeDate(std::stoi(year), std::stoi(month), std::stoi(dayText));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);

    // Any moment of the years 1 to 9999 keeps its day through the text.
    const TDateTime firstDay = EncodeDate(1, 1, 1), lastDay = EncodeDate(9999, 12, 31);
    const TDateTime day = std::floor(input.ConsumeFloatingPointInRange<double>(firstDay, lastDay + 0.5));
    const int millisecond = input.ConsumeIntegralInRange(0, 86399999);
    const TDateTime moment = day + millisecond / 86400000.0;
    const std::string text = FormatDbDate(moment);
    Check(text.size() == 10 && ParseDbDate(text) == day, "the date of " + Escaped(text) + " reads back as its day");

    const std::string arbitrary = input.ConsumeBool() ? PieceText(input, Pieces, 8) : input.ConsumeRemainingBytesAsString();
    TDateTime expected = 0;
    const bool plain = PlainDate(arbitrary, expected);
    try {
        const TDateTime parsed = ParseDbDate(arbitrary);
        Check(!plain || parsed == expected, Escaped(arbitrary) + " reads as the date it names");
        Check(parsed == std::floor(parsed) && parsed >= firstDay && parsed <= lastDay,
              Escaped(arbitrary) + " reads as a whole day of the years 1 to 9999");
        Check(ParseDbDate(FormatDbDate(parsed)) == parsed, Escaped(arbitrary) + " reads as a day that writes back");
        Check(arbitrary.find_first_not_of("0123456789-+ \t\n\v\f\r") == std::string::npos,
              Escaped(arbitrary) + " holds nothing but numbers");
    } catch (const Exception&) {
        Check(!plain, Escaped(arbitrary) + " is a valid date yet raises");
    }
    return 0;
}
