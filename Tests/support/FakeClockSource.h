#pragma once
// A clock source whose time moves only when the test says so: real time passing moves the counter
// and the system's local time together; the user changing the system clock moves only the latter.
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "core/ClockSource.h"
#include "core/ProgramClock.h"

class TFakeClockSource : public IClockSource {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    explicit TFakeClockSource(TDateTime localNow) : FLocal(localNow) {}

    // What one counter read costs, in ticks, once the scripted costs are used up.
    std::int64_t ReadCost = 0;
    // Costs of the next reads, one per read.
    std::deque<std::int64_t> ScriptedReadCosts;
    std::vector<int> Sleeps;

    std::int64_t Counter() override
    {
        const std::int64_t value = FCounter;
        std::int64_t cost = ReadCost;
        if (!ScriptedReadCosts.empty()) {
            cost = ScriptedReadCosts.front();
            ScriptedReadCosts.pop_front();
        }
        AdvanceTicks(cost);
        return value;
    }
    std::int64_t Frequency() override { return TicksPerSecond; }
    TDateTime LocalNow() override { return FLocal; }
    // Pauses are recorded, and time stands still in them, so that a test's clock starts exactly at
    // the time it gives however long the calibration pauses.
    void Sleep(int milliseconds) override { Sleeps.push_back(milliseconds); }

    void AdvanceSeconds(double seconds) { AdvanceTicks(std::llround(seconds * TicksPerSecond)); }
    void AdvanceTicks(std::int64_t ticks)
    {
        FCounter += ticks;
        FLocal += static_cast<double>(ticks) / TicksPerSecond / SecondsPerDay;
    }
    // The user (or a time service) sets the system clock by this many seconds.
    void ShiftSystemClock(double seconds) { FLocal += seconds / SecondsPerDay; }

private:
    std::int64_t FCounter = 1'000'000'000;
    TDateTime FLocal;
};

// Runs the program clock on a fake source for the scope's lifetime.
class TFakeProgramClock {
public:
    // The read cost holds from the calibration on; scripted costs are used first.
    explicit TFakeProgramClock(TDateTime start, std::int64_t readCost = 0,
                               std::deque<std::int64_t> scriptedReadCosts = {})
        : Source(start)
    {
        Source.ReadCost = readCost;
        Source.ScriptedReadCosts = std::move(scriptedReadCosts);
        StopProgramClock();
        SetProgramClockSource(&Source);
        StartProgramClock();
    }
    ~TFakeProgramClock()
    {
        StopProgramClock();
        SetProgramClockSource(nullptr);
    }
    TFakeProgramClock(const TFakeProgramClock&) = delete;
    TFakeProgramClock& operator=(const TFakeProgramClock&) = delete;

    TFakeClockSource Source;
};
