#pragma once
// The program's look, kept in the local state file, and the pictures offered from the Skins folder.
#include <functional>
#include <string>
#include <vector>

#include "core/Appearance.h"

// The program's one appearance, made by the composition root at load from the local state file and
// the file test it gives (as TAppearance takes them); the windows read and change it.
void CreateProgramAppearance(std::function<TIniFile&()> file, std::function<bool(const std::string&)> fileExists);
TAppearance& Appearance();

// "name=full path" for every picture under skinsFolder and its subfolders, sorted by name
// without regard to case; of two pictures with the same name the one found later wins. Pictures
// are the files the decoder reads: .bmp .ico .png .jpg .jpeg .gif (metafiles are not offered).
std::vector<std::string> BuildSkinList(const std::string& skinsFolder);
