#pragma once
// What the small dialogs show and choose, apart from their windows.
#include <string>
#include <vector>

inline constexpr char DeleteQuestionText[] = "Are you sure you want to delete \"%s\" from your time-limit list?";

// The question with its one "%s" replaced by the name and nothing else touched, so a name with a
// percent sign shows as it is.
std::string DeleteQuestion(const std::string& name);

// The transparency percentages offered, as shown: "0" "5" "10" ... "90".
const std::vector<std::string>& TransparencyItems();
// The item that shows the percentage, or the first item when none does.
int TransparencyItemIndex(int percent);
