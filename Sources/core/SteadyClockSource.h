#pragma once
// The standard library's clocks as a clock source: what the program clock uses when no other
// source has been installed (Linux builds, benchmarks).
#include "core/ClockSource.h"

class TSteadyClockSource : public IClockSource {
public:
    std::int64_t Counter() override;
    std::int64_t Frequency() override;
    TDateTime LocalNow() override;
    void Sleep(int milliseconds) override;
};
