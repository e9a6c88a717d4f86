#pragma once
// What the scanner, the browser reader and the scan cycle need from the desktop: windows, their
// classes, texts and processes, drive device names, and close requests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A window handle as a plain number, so portable code can hold one without <windows.h>.
using TWindowHandle = std::uintptr_t;

// Called once per window; false ends the enumeration.
using TWindowVisitor = std::function<bool(TWindowHandle)>;

// A process opened for query: its image path in device form ("\Device\HarddiskVolume2\...").
struct TProcessImage {
    bool Opened = false;
    // The system's error code when the process could not be opened.
    unsigned long OpenError = 0;
    // Empty when the process was opened but its image name could not be read.
    std::string DevicePath;
};

class IDesktop {
public:
    virtual ~IDesktop() = default;
    // Zero when no window is in front.
    virtual TWindowHandle ForegroundWindow() = 0;
    // Every top-level window, hidden ones included, in the system's order. An exception thrown by
    // the visitor ends the enumeration and reaches the caller.
    virtual void ForEachTopLevelWindow(const TWindowVisitor& visit) = 0;
    // Every descendant of the window, each window before its own children; exceptions as above.
    virtual void ForEachChildWindow(TWindowHandle parent, const TWindowVisitor& visit) = 0;
    virtual std::string ClassName(TWindowHandle window) = 0;
    // The window's text by WM_GETTEXT, giving up after one second: nothing when the window did not
    // answer in that time, empty on any other error.
    virtual std::optional<std::string> WindowText(TWindowHandle window) = 0;
    // The title the system keeps for the window, read without asking the window: never waits.
    virtual std::string Title(TWindowHandle window) = 0;
    // Asks the window, without waiting, to show that it takes messages again; ProbeAnswered tells
    // once it has. The answer reaches this thread while it takes its messages.
    virtual void StartProbe(TWindowHandle window) = 0;
    // Whether the window answered its probe; an answer is told once. Never waits.
    virtual bool ProbeAnswered(TWindowHandle window) = 0;
    // Zero when the window no longer exists.
    virtual unsigned long WindowProcessId(TWindowHandle window) = 0;
    virtual TProcessImage ProcessImage(unsigned long processId) = 0;
    // The system's message text for an error code.
    virtual std::string ErrorText(unsigned long code) = 0;
    // The device name behind a drive ("C:"), or nothing when the drive has none.
    virtual std::optional<std::string> DosDeviceName(const std::string& drive) = 0;
    // Posts WM_CLOSE; the window's owner decides what to do with it.
    virtual void PostClose(TWindowHandle window) = 0;
};
