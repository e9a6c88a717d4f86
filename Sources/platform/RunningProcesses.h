#pragma once
// The processes running on the computer, with their executables and owners.
#include <functional>
#include <string>

struct TRunningProcess {
    // The executable's full path; empty when the process could not be asked.
    std::string ExecutablePath;
    // The user name of the process's owner, without the domain; empty when it could not be read.
    std::string OwnerName;
};

class IRunningProcesses {
public:
    virtual ~IRunningProcesses() = default;
    // Calls visit for every process. Raises when the processes cannot be listed at all; what was
    // visited before stays visited.
    virtual void ForEach(const std::function<void(const TRunningProcess&)>& visit) = 0;
};
