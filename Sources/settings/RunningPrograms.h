#pragma once
// The programs running under the current user, as discovery offers them.
#include <string>
#include <vector>

#include "core/ApplicationErrorMessage.h"

class IProgramShell;
class IRunningProcesses;

// "path=caption" for each executable that runs under the named user (compared ignoring case),
// sorted, each path once. A failure goes to the log sink as a line of "ProcessesExeNamesGet"; what
// was found before it is kept.
std::vector<std::string> ProcessesExeNamesGet(IRunningProcesses& processes, IProgramShell& shell,
                                              const std::string& userName, const TLogSink& logSink);
