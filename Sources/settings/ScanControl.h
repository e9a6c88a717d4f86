#pragma once
// What a discovery scan shares with the window that runs it: the gauge and the user's stop request.
#include "core/Errors.h"

class IMessagePump;

// The window's progress gauge, 0 to 100.
class IScanProgress {
public:
    virtual ~IScanProgress() = default;
    // Starts the window's one-second timer, whose ticks apply CreepStep to the gauge.
    virtual void StartCreeping() = 0;
    virtual void SetPosition(int position) = 0;
};

struct TCreepStep {
    int Position;
    bool KeepRunning;
};
// One tick of the creeping timer: the gauge creeps up to 15 while nothing else moves it.
TCreepStep CreepStep(int position);
// The gauge while the Complete scan walks: 15 + trunc(visited / total * 85), at most 100 (the
// folders may have grown since they were counted); 0 when there is nothing to walk.
int WalkPosition(long long visited, long long total);

// How many folders below its root a discovery walk goes at most. Start-menu and program folders
// are far shallower; a folder that leads back to itself without being marked as a link ends here.
inline constexpr int MaxDiscoveryDepth = 32;

// Ends a scan at its next check; the scan's driver catches it and keeps what was found.
class EScanStopped : public Exception {
public:
    EScanStopped() : Exception("Scan stopped") {}
    const char* ClassName() const override { return "EScanStopped"; }
};

// The user's stop request and the check a long scan makes at every entry it handles, so that
// "Stop", the window's timers and the program's end are answered inside a folder of thousands of
// programs too.
class TScanStop {
public:
    explicit TScanStop(IMessagePump& pump) : FPump(pump) {}
    // The "Stop" button; the scan sees it at its next check.
    void Request() { FRequested = true; }
    void Clear() { FRequested = false; }
    bool Requested() const { return FRequested; }
    // Processes the pending messages (a click on "Stop" among them) and raises EScanStopped when
    // the user asked to stop or the program is ending.
    void Check();

private:
    IMessagePump& FPump;
    bool FRequested = false;
};
