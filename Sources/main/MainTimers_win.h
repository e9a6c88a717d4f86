#pragma once
// The main window's timers as real window timers: each arrives as WM_TIMER at the window.
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>

#include "main/ScanCycle.h"

class TWindowTimers : public IMainTimers {
public:
    // Every timer takes its designed interval; those enabled at start run at once.
    explicit TWindowTimers(HWND window);
    ~TWindowTimers() override;
    TWindowTimers(const TWindowTimers&) = delete;
    TWindowTimers& operator=(const TWindowTimers&) = delete;

    // Raise EOSError when the system has no timer left to give.
    void SetTimerEnabled(TMainTimer timer, bool enabled) override;
    void SetTimerInterval(TMainTimer timer, std::uint32_t milliseconds) override;

    bool Enabled(TMainTimer timer) const { return State(timer).Enabled; }
    std::uint32_t Interval(TMainTimer timer) const { return State(timer).Interval; }

    // The timer whose WM_TIMER carries this id; nothing for any other timer of the window.
    static std::optional<TMainTimer> FromId(WPARAM id);
    static UINT_PTR IdOf(TMainTimer timer);

private:
    struct TState {
        std::uint32_t Interval = 0;
        bool Enabled = false;
    };
    TState& State(TMainTimer timer) { return FStates[static_cast<std::size_t>(timer)]; }
    const TState& State(TMainTimer timer) const { return FStates[static_cast<std::size_t>(timer)]; }
    // Counts the whole interval from now.
    void Start(TMainTimer timer);

    HWND FWindow;
    std::array<TState, MainTimerDesigns.size()> FStates{};
};
