#pragma once
// Where the main window sits: docked to the right or left edge of the work area (and in the lite
// view to its top or bottom). A drag of the header only picks the side; the window never follows
// the mouse.
#include <cstdint>

#include "core/Appearance.h"
#include "main/DockWindow.h"

// AlignVertical: 1 docks the lite view to the bottom; 0 and 2 to the top.
inline constexpr std::uint8_t AlignBottom = 1;
inline constexpr std::uint8_t AlignTop = 2;

// wParam of WM_SETTINGCHANGE when the work area changed.
inline constexpr std::uintptr_t SpiSetWorkArea = 47;

class TDocking {
public:
    TDocking(IDockWindow& window, TAppearance& appearance);

    // Docks to the stored sides; for the window's construction.
    void LoadAlignment();
    // Moves the window to its side of the current work area and remembers that area.
    void PositionWindow();
    // A new side is kept, docked to and stored; the current one changes nothing.
    void SetAlign(std::uint8_t align);
    void SetAlignVertical(std::uint8_t alignVertical);
    // The header drag asks to move the window there: the half of the work area it points into
    // becomes the docking side, unless auto-hide is sliding or has parked the window. Always false.
    bool CanMoveTo(int left, int top);
    // WM_SETTINGCHANGE: a work area that is not the one docked to brings the window back into view
    // and docks it again.
    void SettingChanged(std::uintptr_t action);

    std::uint8_t Align() const { return FAlign; }
    std::uint8_t AlignVertical() const { return FAlignVertical; }
    const TScreenRect& WorkArea() const { return FWorkArea; }

private:
    IDockWindow& FWindow;
    TAppearance& FAppearance;
    // 0 until the stored side is loaded, so the first SetAlign always docks.
    std::uint8_t FAlign = 0;
    std::uint8_t FAlignVertical = 0;
    TScreenRect FWorkArea;
};
