#pragma once
// Where Tab and Shift+Tab take the focus among the controls of a window, kept in their tab order.
#include <cstddef>
#include <functional>
#include <optional>

// The next control after current (before it, backward) that can take the focus, going round the
// end; current itself when no other can, nothing when none can. Without a current control Tab starts
// at the first and Shift+Tab at the last.
std::optional<std::size_t> NextTabStop(std::size_t count, std::optional<std::size_t> current, bool backward,
                                       const std::function<bool(std::size_t index)>& canFocus);
