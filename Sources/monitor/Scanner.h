#pragma once
// The foreground activity scanner: which program, and for a browser which address, the user is
// working in; and closing every window that matches a monitored list.
#include <cstdint>
#include <string>

#include "platform/Desktop.h"

class TMonitoredList;
class TZadoviZeroZirizudovar;

// Looks at one child window of the top-level window under examination; the browser reader
// recognises a browser here and fills AppType and BrowserUrl. False ends the walk of children.
class IChildWindowExaminer {
public:
    virtual ~IChildWindowExaminer() = default;
    virtual bool ExamineChildWindow(TZadoviZeroZirizudovar& scanner, TWindowHandle child) = 0;
    // Called once the children have been looked at: present-day browsers have no child window for
    // their address and are read here.
    virtual void AfterChildWindows(TZadoviZeroZirizudovar& /*scanner*/, TWindowHandle /*window*/) {}
};

class TZadoviZeroZirizudovar {
public:
    // Without an examiner children are not looked at: every window reads as a desktop application.
    explicit TZadoviZeroZirizudovar(IDesktop& desktop, IChildWindowExaminer* childExaminer = nullptr);

    // In foreground mode, set once the only window has been examined.
    bool WindowTaken = false;
    // Drive-letter path of the examined window's executable; empty for a device without a letter;
    // "Error: " and the system's text when the process could not be opened.
    std::string AppName;
    // 0 desktop application, 1..4 a browser (see AppTypeName).
    std::uint8_t AppType = 0;
    std::string BrowserUrl;
    // The mode and list of the Execute under way; false and null outside it.
    bool CloseMatching = false;
    const TMonitoredList* CloseList = nullptr;
    // The top-level window examined last.
    TWindowHandle Window = 0;

    // Examines the foreground window, or with closeMatching every top-level window, posting a
    // close request to each that matches the list. Never throws: failures go to the log.
    void Execute(bool closeMatching, const TMonitoredList* list);
    // Matches AppName and BrowserUrl against the list; matchKind is 2 for a site, else 1.
    bool Match(const TMonitoredList* list, int& index, std::uint8_t& matchKind, std::string* caption = nullptr) const;
    std::string AppTypeName() const;

    IDesktop& Desktop() const { return FDesktop; }

private:
    bool ExamineTopWindow(TWindowHandle window);

    IDesktop& FDesktop;
    IChildWindowExaminer* FChildExaminer;
};

// The drive-letter path of the executable of the window's process, or "Error: " and the reason.
std::string ProcessImagePath(IDesktop& desktop, TWindowHandle window);
// "\Device\HarddiskVolume3\x" -> "D:\x" when D: is that volume; empty when no drive C..Z is.
std::string DevicePathToDosPath(IDesktop& desktop, const std::string& devicePath);
