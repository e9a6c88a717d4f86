#pragma once
// Running processes as a test lists them, with a failure after a given number of them.
#include <vector>

#include "core/Errors.h"
#include "platform/RunningProcesses.h"

class TFakeRunningProcesses : public IRunningProcesses {
public:
    std::vector<TRunningProcess> Processes;
    // Raises after visiting this many processes; negative: never.
    int FailAfter = -1;

    void ForEach(const std::function<void(const TRunningProcess&)>& visit) override
    {
        for (size_t i = 0; i <= Processes.size(); ++i) {
            if (static_cast<int>(i) == FailAfter)
                throw EOSError("System Error.  Code: 5.\r\nAccess is denied.", 5);
            if (i < Processes.size())
                visit(Processes[i]);
        }
    }
};
