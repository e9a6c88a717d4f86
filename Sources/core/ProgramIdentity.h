#pragma once
// The running program's own executable path, set once at start-up, so portable code can keep the
// program from listing itself.
#include <string>

void SetOwnExecutablePath(const std::string& path);
// Empty until set.
const std::string& OwnExecutablePath();
