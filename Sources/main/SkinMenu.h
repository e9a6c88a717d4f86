#pragma once
// The skin pictures offered in the Tools menu's "Image" submenu: one radio item per entry of the
// skin list between "Browse...", its divider and "<No Image>", the one showing now checked.
#include <functional>
#include <string>
#include <vector>

#include "skin/MenuItem.h"

inline constexpr int SkinMenuGroup = 1;

// Replaces the skin items of imageMenu (those with a tag) by one item per "name=path" entry of
// skinList: tag i + 1 at position i + 2, checked when its path is currentImage exactly (case
// counts). noImage is checked exactly when currentImage is empty. Choosing an item hands its path
// to chooseSkin.
void BuildSkinMenu(TMenuItem& imageMenu, TMenuItem& noImage, const std::vector<std::string>& skinList,
                   const std::string& currentImage, const std::function<void(const std::string& path)>& chooseSkin);
