#include "skin/BackgroundImage_win.h"

#include <windows.h>

#include <algorithm>

#include "skin/Picture_win.h"
#include "skin/ProgramAppearance.h"

namespace {

struct TBackground {
    bool Requested = false;
    TPictureRef Picture;
};

TBackground& Background()
{
    static TBackground background;
    return background;
}

// The widest and the tallest of the monitors: more of a picture than that never shows.
TPictureSize LargestMonitorSize()
{
    TPictureSize largest;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT area, LPARAM data) -> BOOL {
            auto& size = *reinterpret_cast<TPictureSize*>(data);
            size.Width = std::max<int>(size.Width, area->right - area->left);
            size.Height = std::max<int>(size.Height, area->bottom - area->top);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&largest));
    if (largest.Width <= 0 || largest.Height <= 0)
        largest = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return largest;
}

void Reload()
{
    const std::string file = Appearance().ExistingImageFile();
    // Dropped first, so the old picture and the new are never held together.
    Background().Picture = nullptr;
    if (!file.empty())
        Background().Picture = LoadPictureFile(file, LargestMonitorSize());
}

}  // namespace

const TPicture* BackgroundImage()
{
    TBackground& background = Background();
    if (!background.Requested) {
        background.Requested = true;
        Appearance().OnImageChanged = Reload;
        Reload();
    }
    return background.Picture.get();
}

void FreeBackgroundImage()
{
    // Only a requested picture hooked the appearance, which a start-up that failed early never made.
    if (Background().Requested)
        Appearance().OnImageChanged = nullptr;
    Background() = {};
}
