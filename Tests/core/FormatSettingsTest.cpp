/*
 * Checks FormatFloat over a table of whole, negative, rounded and exponent values, with comma and
 * point as separators.
 */
#include "core/FormatSettings.h"

#include <gtest/gtest.h>

// General form with up to 15 significant digits, the decimal separator taken from the settings given.
TEST(FormatSettings, FormatFloatWritesTheGeneralFormWithTheGivenSeparator)
{
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    TFormatSettings point;
    point.DecimalSeparator = '.';
    // Each case holds its settings by reference, which is valid because comma and point outlive
    // the table.
    const struct {
        double value;
        const TFormatSettings& settings;
        const char* text;
    } cases[] = {
        {0.0, comma, "0"},
        {3.0, comma, "3"},
        {2.5, comma, "2,5"},
        {-0.125, comma, "-0,125"},
        {45403.5, comma, "45403,5"},
        {45403.5, point, "45403.5"},
        {0.1 + 0.2, point, "0.3"},
        {1.0 / 3.0, comma, "0,333333333333333"},
        {1e20, point, "1e+20"},
        {2.5e-7, comma, "2,5e-07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.value, c.settings), c.text) << c.text;
}
