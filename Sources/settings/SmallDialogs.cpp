/*
 * Builds the delete question by replacing a single "%s", and holds the transparency percentages
 * with a lookup from a percentage to its row.
 */
#include "settings/SmallDialogs.h"

#include <algorithm>

std::string DeleteQuestion(const std::string& name)
{
    std::string question = DeleteQuestionText;
    const size_t at = question.find("%s");
    if (at != std::string::npos)
        question.replace(at, 2, name);
    return question;
}

const std::vector<std::string>& TransparencyItems()
{
    static const std::vector<std::string> items = {"0",  "5",  "10", "15", "20", "25", "30",
                                                   "40", "50", "60", "70", "80", "90"};
    return items;
}

int TransparencyItemIndex(int percent)
{
    const std::vector<std::string>& items = TransparencyItems();
    // Matched as decimal text, so 40 gives row 7 and 35 falls back to row 0.
    const auto found = std::find(items.begin(), items.end(), std::to_string(percent));
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}
