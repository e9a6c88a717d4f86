#pragma once
// Where the program clock takes its time from: a tick counter for intervals and the system's local
// time for the start. Installed before the clock starts; tests install one that they drive themselves.
#include <cstdint>

#include "core/DateTime.h"

class IClockSource {
public:
    virtual ~IClockSource() = default;
    // A monotonic tick count; only differences mean anything.
    virtual std::int64_t Counter() = 0;
    // Ticks per second, fixed for the run.
    virtual std::int64_t Frequency() = 0;
    // The system's local date and time, which the user may change at any moment.
    virtual TDateTime LocalNow() = 0;
    virtual void Sleep(int milliseconds) = 0;
};
