#pragma once
// The texts the windows offer for the reminders, and when a reminder text counts as written.
#include <string>
#include <vector>

// The period list's rows: "Morning", "Afternoon", "Evening", in the order of the reminder types.
const std::vector<std::string>& ReminderPeriodItems();
// "Never", "Daily", "Weekly", "Fortnightly", "Monthly", in the order of the period setting.
const std::vector<std::string>& ReminderChangeFrequencyItems();
// A text marks its period when something is left of it without the blanks and control
// characters at its ends.
bool ReminderTextMarked(const std::string& text);
