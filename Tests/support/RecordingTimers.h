#pragma once
// The main window's timers as switches: which are on, their intervals, and every switch in order.
#include <map>
#include <utility>
#include <vector>

#include "main/ScanCycle.h"

class TRecordingTimers : public IMainTimers {
public:
    TRecordingTimers()
    {
        for (const TMainTimerDesign& design : MainTimerDesigns)
            Enabled[design.Timer] = design.EnabledAtStart;
    }

    void SetTimerEnabled(TMainTimer timer, bool enabled) override
    {
        Enabled[timer] = enabled;
        Switches.emplace_back(timer, enabled);
    }
    void SetTimerInterval(TMainTimer timer, std::uint32_t milliseconds) override { Intervals[timer] = milliseconds; }

    std::map<TMainTimer, bool> Enabled;
    std::map<TMainTimer, std::uint32_t> Intervals;
    std::vector<std::pair<TMainTimer, bool>> Switches;
};
