#pragma once
#include "core/ClockSource.h"

// The performance counter and the system's local time. Without a performance counter the tick
// count in milliseconds serves as the counter.
class TWin32ClockSource : public IClockSource {
public:
    TWin32ClockSource();
    std::int64_t Counter() override;
    std::int64_t Frequency() override;
    TDateTime LocalNow() override;
    void Sleep(int milliseconds) override;

private:
    std::int64_t FFrequency = 1000;
    bool FPerformanceCounter = false;
};
