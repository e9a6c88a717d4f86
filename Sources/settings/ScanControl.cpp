#include "settings/ScanControl.h"

#include <algorithm>

#include "platform/MessagePump.h"

TCreepStep CreepStep(int position)
{
    if (position > 14)
        return {position, false};
    return {position + 1, true};
}

int WalkPosition(long long visited, long long total)
{
    if (total <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(100, 15 + visited * 85 / total));
}

void TScanStop::Check()
{
    // The messages come first: the click on "Stop" is one of them.
    const bool running = FPump.ProcessMessages();
    if (!running || FRequested)
        throw EScanStopped();
}
