#pragma once
// The hints of a skinned window's windowless controls: one tooltip control for the window, with
// one tool per shown control that has a hint, over the control's rectangle.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TGraphicControl;

class TControlHints {
public:
    TControlHints() = default;
    TControlHints(const TControlHints&) = delete;
    TControlHints& operator=(const TControlHints&) = delete;

    // Brings the tools in line with the window's controls: a tool for each shown control with a
    // hint, at its bounds, with its text; none for the others. The tooltip is made with the first
    // hint.
    void Update(HWND window, const std::vector<std::unique_ptr<TGraphicControl>>& controls);

private:
    struct TTool {
        const TGraphicControl* Control;
        RECT Bounds;
        std::wstring Text;
    };

    void EnsureTooltip();
    void Send(UINT message, const TTool& tool) const;

    HWND FWindow = nullptr;
    // Owned by the window, so the system destroys it with the window.
    HWND FTooltip = nullptr;
    std::vector<TTool> FTools;
};
