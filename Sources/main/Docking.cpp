/*
 * Keeps the docked sides and the work area the window was last placed on. Every change of side
 * goes through PositionWindow, which places the window against the current work area and remembers
 * that area; only then is the side stored in the appearance settings. A header drag and
 * WM_SETTINGCHANGE are the two ways in, and both end in PositionWindow.
 */
#include "main/Docking.h"

TDocking::TDocking(IDockWindow& window, TAppearance& appearance) : FWindow(window), FAppearance(appearance) {}

void TDocking::LoadAlignment()
{
    SetAlign(FAppearance.Align());
    SetAlignVertical(FAppearance.AlignVertical());
}

void TDocking::PositionWindow()
{
    FWorkArea = FWindow.WorkArea();
    // The right edge of the work area is exclusive: the window ends on its last column, where the
    // slide in brings it back.
    const int left = FAlign == AlignRight ? FWorkArea.Right - FWindow.Width() : FWorkArea.Left;
    // Only the lite view with AlignBottom meets the work area's bottom; any other vertical value,
    // 0 included, docks to the top.
    const int top = FWindow.LiteView() && FAlignVertical == AlignBottom ? FWorkArea.Bottom - FWindow.Height()
                                                                        : FWorkArea.Top;
    FWindow.MoveTo(left, top);
    FWindow.FitClientHeight();
}

void TDocking::SetAlign(std::uint8_t align)
{
    if (align == FAlign)
        return;
    FAlign = align;
    PositionWindow();
    FAppearance.SetAlign(align);
}

void TDocking::SetAlignVertical(std::uint8_t alignVertical)
{
    if (alignVertical == FAlignVertical)
        return;
    FAlignVertical = alignVertical;
    PositionWindow();
    FAppearance.SetAlignVertical(alignVertical);
}

bool TDocking::CanMoveTo(int left, int top)
{
    if (FWindow.SlideState() != SlideShown)
        return false;
    const int halfHeight = FWorkArea.Height() / 2;
    const int halfWidth = FWorkArea.Width() / 2;
    if (FWindow.LiteView())
        SetAlignVertical(top > halfHeight + FWorkArea.Top ? AlignBottom : AlignTop);
    // Example: a work area 0 to 1920 wide gives halfWidth 960. Dragging a right-docked window to
    // left 900 docks it left, while left 960 exactly changes nothing.
    if (FAlign == AlignRight && left < halfWidth + FWorkArea.Left)
        SetAlign(AlignLeft);
    else if (FAlign == AlignLeft && left > halfWidth + FWorkArea.Left)
        SetAlign(AlignRight);
    return false;
}

void TDocking::SettingChanged(std::uintptr_t action)
{
    // Messages that leave the work area as it was are ignored, so a parked window is not brought
    // back without cause.
    if (action != SpiSetWorkArea || FWindow.WorkArea() == FWorkArea)
        return;
    // The slide state is reset before placing, so a window that was parked or sliding shows at its
    // new place and header drags pick sides again.
    FWindow.SetSlideState(SlideShown);
    PositionWindow();
}
