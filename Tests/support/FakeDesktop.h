#pragma once
// A desktop made of numbered windows, processes with device paths and drive device names, which
// records the lookups, text requests, answer probes and close requests that reach it.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"

class TFakeDesktop : public IDesktop {
public:
    TWindowHandle Foreground = 0;
    // In enumeration order.
    std::vector<TWindowHandle> TopLevel;
    // Every descendant of a window, in enumeration order.
    std::map<TWindowHandle, std::vector<TWindowHandle>> Children;
    std::map<TWindowHandle, std::string> Classes;
    // The text WM_GETTEXT gives, which is also the title the system keeps.
    std::map<TWindowHandle, std::string> Texts;
    // Windows that take no message: their text requests time out and probes stay unanswered.
    std::vector<TWindowHandle> Hung;
    std::map<TWindowHandle, unsigned long> ProcessOf;
    // A process missing here cannot be opened and fails with OpenError.
    std::map<unsigned long, std::string> DevicePaths;
    unsigned long OpenError = 5;
    std::map<unsigned long, std::string> ErrorTexts{{5, "Access is denied."}};
    // Drive ("C:") -> device name; a drive missing here fails its query.
    std::map<std::string, std::string> Devices;

    std::vector<TWindowHandle> ProcessLookups;
    std::vector<std::string> DeviceQueries;
    std::vector<TWindowHandle> Closed;
    // Every WM_GETTEXT sent, each of which may wait for the window.
    std::vector<TWindowHandle> TextRequests;
    // Windows probed whose answer has not been told yet.
    std::vector<TWindowHandle> Probed;

    // A top-level window of a process whose image is at the device path.
    void AddWindow(TWindowHandle window, unsigned long processId, const std::string& devicePath)
    {
        TopLevel.push_back(window);
        ProcessOf[window] = processId;
        DevicePaths[processId] = devicePath;
    }

    TWindowHandle ForegroundWindow() override { return Foreground; }
    void ForEachTopLevelWindow(const TWindowVisitor& visit) override
    {
        for (const TWindowHandle window : TopLevel)
            if (!visit(window))
                return;
    }
    void ForEachChildWindow(TWindowHandle parent, const TWindowVisitor& visit) override
    {
        for (const TWindowHandle child : Children[parent])
            if (!visit(child))
                return;
    }
    std::string ClassName(TWindowHandle window) override { return Classes[window]; }
    std::optional<std::string> WindowText(TWindowHandle window) override
    {
        TextRequests.push_back(window);
        if (IsHung(window))
            return std::nullopt;
        return Texts[window];
    }
    std::string Title(TWindowHandle window) override { return Texts[window]; }
    void StartProbe(TWindowHandle window) override
    {
        if (std::find(Probed.begin(), Probed.end(), window) == Probed.end())
            Probed.push_back(window);
    }
    bool ProbeAnswered(TWindowHandle window) override
    {
        const auto probe = std::find(Probed.begin(), Probed.end(), window);
        if (probe == Probed.end() || IsHung(window))
            return false;
        Probed.erase(probe);
        return true;
    }
    unsigned long WindowProcessId(TWindowHandle window) override
    {
        ProcessLookups.push_back(window);
        const auto found = ProcessOf.find(window);
        return found == ProcessOf.end() ? 0 : found->second;
    }
    TProcessImage ProcessImage(unsigned long processId) override
    {
        const auto found = DevicePaths.find(processId);
        if (found == DevicePaths.end())
            return {false, OpenError, ""};
        return {true, 0, found->second};
    }
    std::string ErrorText(unsigned long code) override { return ErrorTexts[code]; }
    std::optional<std::string> DosDeviceName(const std::string& drive) override
    {
        DeviceQueries.push_back(drive);
        const auto found = Devices.find(drive);
        if (found == Devices.end())
            return std::nullopt;
        return found->second;
    }
    void PostClose(TWindowHandle window) override { Closed.push_back(window); }

private:
    bool IsHung(TWindowHandle window) const { return std::find(Hung.begin(), Hung.end(), window) != Hung.end(); }
};
