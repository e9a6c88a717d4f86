/*
 * Rebuilds the skin radio items of the "Image" submenu from the skin list, keeping the untagged
 * fixed items, and sets the check marks from the current picture.
 */
#include "main/SkinMenu.h"

void BuildSkinMenu(TMenuItem& imageMenu, TMenuItem& noImage, const std::vector<std::string>& skinList,
                   const std::string& currentImage, const std::function<void(const std::string& path)>& chooseSkin)
{
    // Counts down so that deleting an item does not shift the indexes still to be visited;
    // untagged items stay.
    for (std::size_t i = imageMenu.Count(); i-- > 0;) {
        if (imageMenu.Item(i).Tag != 0)
            imageMenu.Delete(i);
    }
    for (std::size_t i = 0; i < skinList.size(); ++i) {
        // Name and path split at the first '=', as the list was written.
        const std::string& entry = skinList[i];
        const std::size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        // An entry without '=' becomes a name with an empty path.
        const std::string path = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        // Position i + 2 places the items after the two fixed items before them; path is captured
        // by value, so the handler outlives this call.
        TMenuItem& item = imageMenu.Insert(i + 2, name, [chooseSkin, path] { chooseSkin(path); });
        item.Tag = static_cast<int>(i) + 1;
        item.RadioItem = true;
        item.GroupIndex = SkinMenuGroup;
        item.AutoCheck = true;
        if (path == currentImage)
            item.SetChecked(true);
    }
    noImage.SetChecked(currentImage.empty());
}
