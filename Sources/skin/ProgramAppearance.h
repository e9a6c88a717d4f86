#pragma once
// The program's look, kept in the local state file, and the pictures offered from Skins\.
#include <string>
#include <vector>

#include "core/Appearance.h"

TAppearance& Appearance();

// "Skins\" in the program folder.
std::string SkinsFolder();
// "name=full path" for every picture under the Skins folder and its subfolders, sorted by name
// without regard to case; of two pictures with the same name the one found later wins. Pictures
// are the files the decoder reads: .bmp .ico .png .jpg .jpeg .gif (metafiles are not offered).
std::vector<std::string> BuildSkinList();
