#pragma once
#include "platform/Desktop.h"

// The real desktop through the wide Win32 calls.
class TWin32Desktop : public IDesktop {
public:
    TWindowHandle ForegroundWindow() override;
    void ForEachTopLevelWindow(const TWindowVisitor& visit) override;
    void ForEachChildWindow(TWindowHandle parent, const TWindowVisitor& visit) override;
    std::string ClassName(TWindowHandle window) override;
    std::optional<std::string> WindowText(TWindowHandle window) override;
    std::string Title(TWindowHandle window) override;
    void StartProbe(TWindowHandle window) override;
    bool ProbeAnswered(TWindowHandle window) override;
    unsigned long WindowProcessId(TWindowHandle window) override;
    TProcessImage ProcessImage(unsigned long processId) override;
    std::string ErrorText(unsigned long code) override;
    std::optional<std::string> DosDeviceName(const std::string& drive) override;
    void PostClose(TWindowHandle window) override;
};
