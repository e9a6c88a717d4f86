#include "skin/BackgroundImage_win.h"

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

void Reload()
{
    const std::string file = Appearance().ExistingImageFile();
    Background().Picture = file.empty() ? nullptr : LoadPictureFile(file);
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
    Background() = {};
    Appearance().OnImageChanged = nullptr;
}
