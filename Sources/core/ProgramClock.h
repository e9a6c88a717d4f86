#pragma once
// The program's one source of "now". It reads the system's local time once, at start, and from then
// on advances with a tick counter, so that a change of the system clock does not move the program's
// day; only small drifts are taken over, by ResynchronizeProgramClock.
#include <cstdint>

#include "core/DateTime.h"

class IClockSource;

// Accumulates counter ticks between matching Start and Stop calls. Nested starts count; only the
// outermost pair measures. Each measured interval loses the given call overhead, and an interval
// shorter than the overhead adds nothing.
class TStopwatch {
public:
    void Start(IClockSource& source);
    void Stop(IClockSource& source, std::int64_t overhead);
    std::int64_t Total() const { return FTotal; }
    std::int32_t StartCount() const { return FStartCount; }

private:
    std::int32_t FStartCount = 0;
    std::int64_t FStartTick = 0;
    std::int64_t FTotal = 0;
};

// Installs the source that the clock reads while the clock is stopped; null restores the built-in
// one. The source must outlive its use. A new source is calibrated anew at the next start.
void SetProgramClockSource(IClockSource* source);

// Takes the base time from the source's local time, measures the call overhead once per source and
// starts counting. Starting again begins a new run from the source's local time.
void StartProgramClock();
// Stops counting; a clock that is not running is left as it is.
void StopProgramClock();
bool ProgramClockRunning();
// Ticks that one start/stop pair costs, as measured by the last calibration.
std::int64_t ProgramClockCallOverhead();

// The current local date-time of the program. The clock must be running.
TDateTime ProgramNow();
// Midnight of the program's today.
TDateTime ProgramDate();
// The fraction of the day that has passed.
TDateTime ProgramTime();
// Today's 04:00, the hour at which the program's day begins.
TDateTime ProgramResetBase();
// Moves the base time by a signed number of days.
void AdjustProgramClock(double days);

// A drift from the system's local time below this is taken over; at or above it, it is taken for a
// deliberate change of the system clock and ignored.
constexpr int ResynchronizeLimitSeconds = 300;
// Takes over the difference between the system's local time and ProgramNow when it is below the
// limit (judged to the millisecond, the resolution of the local time); true when taken over.
bool ResynchronizeProgramClock();
