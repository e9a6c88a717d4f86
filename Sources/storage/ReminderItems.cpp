/*
 * Returns lists that are built once on first use and shared by every caller; ReminderTextMarked
 * treats text that trims to nothing, such as spaces alone, as unmarked.
 */
#include "storage/ReminderItems.h"

#include "core/AsciiText.h"

const std::vector<std::string>& ReminderPeriodItems()
{
    static const std::vector<std::string> items = {"Morning", "Afternoon", "Evening"};
    return items;
}

const std::vector<std::string>& ReminderChangeFrequencyItems()
{
    static const std::vector<std::string> items = {"Never", "Daily", "Weekly", "Fortnightly", "Monthly"};
    return items;
}

bool ReminderTextMarked(const std::string& text)
{
    return !TrimBlanks(text).empty();
}
