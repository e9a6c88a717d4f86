#pragma once
#include "platform/RunningProcesses.h"

// The process snapshot, each process's image name and the user of its token. (Wine's WMI gives
// no executable paths, and these calls give the same answers on Windows.)
class TWin32RunningProcesses : public IRunningProcesses {
public:
    void ForEach(const std::function<void(const TRunningProcess&)>& visit) override;
};
