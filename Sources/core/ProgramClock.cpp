/*
 * Keeps the program clock as one process-wide state: a base local time taken at start, and a
 * stopwatch whose accumulated ticks, divided by the counter frequency, are added to that base.
 * Calibration reads the frequency and measures the cost of one start/stop pair, once per installed
 * source, under a mutex. ProgramNow stops and restarts the stopwatch on each call and subtracts
 * that cost from each interval. StartProgramClock must run before ProgramNow, which requires a
 * running clock.
 */
#include "core/ProgramClock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "core/Errors.h"
#include "core/SteadyClockSource.h"

namespace {

const char* const Module = "ProgramClock";
constexpr int CalibrationRounds = 10;
constexpr int CalibrationPauseMilliseconds = 10;

struct TProgramClockState {
    IClockSource* source = nullptr;
    TDateTime base = 0;
    TStopwatch stopwatch;
    // Frequency starts at one, so a division made before calibration cannot be by zero.
    std::int64_t frequency = 1;
    std::int64_t overhead = 0;
    bool calibrated = false;
    std::mutex calibration;
};

TProgramClockState& State()
{
    // A function-local static, built on first use.
    static TProgramClockState state;
    return state;
}

IClockSource& Source(TProgramClockState& state)
{
    static TSteadyClockSource builtIn;
    // The built-in source serves whenever no source has been installed.
    return state.source ? *state.source : builtIn;
}

// The smallest of ten empty start/stop pairs, the pauses letting the system settle in between.
std::int64_t MeasureCallOverhead(IClockSource& source)
{
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    for (int round = 0; round < CalibrationRounds; ++round) {
        // The pause comes before every round but the first, which makes nine pauses for ten
        // rounds.
        if (round > 0)
            source.Sleep(CalibrationPauseMilliseconds);
        TStopwatch probe;
        probe.Start(source);
        // The probe stops with zero overhead, so its total is the full raw cost of the pair.
        probe.Stop(source, 0);
        smallest = std::min(smallest, probe.Total());
    }
    return smallest;
}

void Calibrate(TProgramClockState& state)
{
    std::lock_guard<std::mutex> lock(state.calibration);
    // The lock together with this check keeps calibration to one run per source, even when starts
    // come at the same time. SetProgramClockSource clears the flag to force a new run.
    if (state.calibrated)
        return;
    IClockSource& source = Source(state);
    state.frequency = source.Frequency();
    Require(state.frequency > 0, Module, "counter frequency is positive");
    state.overhead = MeasureCallOverhead(source);
    state.calibrated = true;
}

}  // namespace

void TStopwatch::Start(IClockSource& source)
{
    // Only the outermost Start reads the counter; nested ones only count.
    if (FStartCount == 0)
        FStartTick = source.Counter();
    ++FStartCount;
}

void TStopwatch::Stop(IClockSource& source, std::int64_t overhead)
{
    Require(FStartCount > 0, Module, "stopwatch stopped only after a start");
    if (--FStartCount != 0)
        return;
    // For example, an interval of 100 ticks with an overhead of 30 adds 70, while one of 20 ticks
    // adds nothing rather than taking time away.
    const std::int64_t elapsed = source.Counter() - FStartTick - overhead;
    if (elapsed >= 0)
        FTotal += elapsed;
}

void SetProgramClockSource(IClockSource* source)
{
    TProgramClockState& state = State();
    Require(state.stopwatch.StartCount() == 0, Module, "clock source replaced only while the clock is stopped");
    std::lock_guard<std::mutex> lock(state.calibration);
    state.source = source;
    state.calibrated = false;
}

void StartProgramClock()
{
    TProgramClockState& state = State();
    IClockSource& source = Source(state);
    state.base = source.LocalNow();
    Calibrate(state);
    // A fresh stopwatch drops the total of any earlier run, so time counts again from the new
    // base.
    state.stopwatch = TStopwatch();
    state.stopwatch.Start(source);
}

void StopProgramClock()
{
    TProgramClockState& state = State();
    // The clock is stopped only when it is running, so Stop's precondition holds.
    if (state.stopwatch.StartCount() > 0)
        state.stopwatch.Stop(Source(state), state.overhead);
}

bool ProgramClockRunning()
{
    return State().stopwatch.StartCount() > 0;
}

std::int64_t ProgramClockCallOverhead()
{
    return State().overhead;
}

TDateTime ProgramNow()
{
    TProgramClockState& state = State();
    Require(state.stopwatch.StartCount() > 0, Module, "program clock running");
    IClockSource& source = Source(state);
    // Each call closes one interval and opens the next, so the call's own cost is measured too.
    state.stopwatch.Stop(source, state.overhead);
    // For example, a frequency of 1000000000 and a total of 3600000000000 ticks give 3600 seconds,
    // which adds 1/24 of a day to the base.
    const double seconds = static_cast<double>(state.stopwatch.Total()) / static_cast<double>(state.frequency);
    const TDateTime now = state.base + seconds / SecondsPerDay;
    state.stopwatch.Start(source);
    return now;
}

TDateTime ProgramDate()
{
    return std::floor(ProgramNow());
}

TDateTime ProgramTime()
{
    const TDateTime now = ProgramNow();
    return now - std::floor(now);
}

TDateTime ProgramResetBase()
{
    return ProgramDate() + 4 * OneHour;
}

void AdjustProgramClock(double days)
{
    State().base += days;
}

bool ResynchronizeProgramClock()
{
    const TDateTime system = Source(State()).LocalNow();
    const double drift = system - ProgramNow();
    // The drift is in days, so it is converted to whole milliseconds: a drift of half a second
    // gives 500.
    const long long driftMilliseconds = std::llround(drift * SecondsPerDay * 1000.0);
    // At or above the limit the result is false and the clock is left unchanged.
    if (std::llabs(driftMilliseconds) >= ResynchronizeLimitSeconds * 1000LL)
        return false;
    AdjustProgramClock(drift);
    return true;
}
