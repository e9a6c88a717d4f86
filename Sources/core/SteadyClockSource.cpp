/*
 * Serves as a clock source built on std::chrono: the steady clock gives the ticks, the system
 * clock with the C local-time conversion gives the date-time, and a thread sleep gives the pauses.
 */
#include "core/SteadyClockSource.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

std::int64_t TSteadyClockSource::Counter()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

std::int64_t TSteadyClockSource::Frequency()
{
    using Period = std::chrono::steady_clock::period;
    // Ticks per second, taken from the clock's period ratio; a nanosecond period, for example,
    // gives 1000000000. A period longer than a second would give zero, which Calibrate rejects.
    return Period::den / Period::num;
}

TDateTime TSteadyClockSource::LocalNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch());
    // The milliseconds come from the epoch count, because time_t keeps whole seconds only.
    const int millisecond = static_cast<int>(sinceEpoch.count() % 1000);
    // mingw declares no localtime_r, so the shared result of localtime is copied under a lock.
    static std::mutex localtimeLock;
    std::tm local{};
    {
        std::lock_guard<std::mutex> lock(localtimeLock);
        local = *std::localtime(&seconds);
    }
    // std::tm counts years from 1900 and months from zero, hence the offsets.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, millisecond);
}

void TSteadyClockSource::Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
