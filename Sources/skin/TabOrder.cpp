#include "skin/TabOrder.h"

std::optional<std::size_t> NextTabStop(std::size_t count, std::optional<std::size_t> current, bool backward,
                                       const std::function<bool(std::size_t index)>& canFocus)
{
    if (count == 0)
        return std::nullopt;
    // Without a current control the walk starts just outside the end it comes in from.
    std::size_t index = current && *current < count ? *current : backward ? 0 : count - 1;
    for (std::size_t step = 0; step < count; ++step) {
        index = backward ? (index + count - 1) % count : (index + 1) % count;
        if (canFocus(index))
            return index;
    }
    return std::nullopt;
}
