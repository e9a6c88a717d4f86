#include "skin/ProgramAppearance.h"

#include <algorithm>
#include <memory>

#include "core/AsciiText.h"
#include "core/Errors.h"
#include "core/PathText.h"
#include "platform/FolderEntries.h"
#include "platform/TextCollation.h"

namespace {

const char* const PictureExtensions[] = {".bmp", ".ico", ".png", ".jpg", ".jpeg", ".gif"};

// The extension starts at the last dot that does not open the name (".png" alone has none).
bool IsPicture(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return false;
    const std::string extension = name.substr(dot);
    return std::any_of(std::begin(PictureExtensions), std::end(PictureExtensions),
                       [&](const char* known) { return SameTextAscii(extension, known); });
}

struct TSkin {
    std::string Name, Path;
};

// The Skins folder is the installer's, but anyone with the rights may put anything there: the walk
// never follows a link (it may lead back above), stops at a depth and at a number of pictures
// that a box of choices can still show.
constexpr int MaxSkinFolderDepth = 8;
constexpr size_t MaxSkins = 1000;

// Depth first, each folder's entries in name order, so "found later" means the same everywhere.
void CollectSkins(const std::string& folder, int depth, std::vector<TSkin>& skins)
{
    std::vector<TFolderEntry> entries = FolderEntries(folder);
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& a, const TFolderEntry& b) { return CollateText(a.Name, b.Name) < 0; });
    for (const TFolderEntry& entry : entries) {
        if (skins.size() >= MaxSkins)
            return;
        const std::string path = IncludeTrailingDelimiter(folder, PathDelim) + entry.Name;
        if (entry.IsFolder()) {
            if (!(entry.Attributes & FileAttributeReparsePoint) && depth < MaxSkinFolderDepth)
                CollectSkins(path, depth + 1, skins);
        } else if (IsPicture(entry.Name)) {
            skins.push_back({entry.Name.substr(0, entry.Name.rfind('.')), path});
        }
    }
}

std::unique_ptr<TAppearance>& ProgramAppearance()
{
    static std::unique_ptr<TAppearance> appearance;
    return appearance;
}

}  // namespace

void CreateProgramAppearance(std::function<TIniFile&()> file, std::function<bool(const std::string&)> fileExists)
{
    ProgramAppearance() = std::make_unique<TAppearance>(std::move(file), std::move(fileExists));
}

TAppearance& Appearance()
{
    Require(ProgramAppearance() != nullptr, "ProgramAppearance", "program appearance created");
    return *ProgramAppearance();
}

std::vector<std::string> BuildSkinList(const std::string& skinsFolder)
{
    std::vector<TSkin> found;
    CollectSkins(skinsFolder, 0, found);
    std::vector<TSkin> unique;
    for (TSkin& skin : found) {
        auto same = std::find_if(unique.begin(), unique.end(),
                                 [&](const TSkin& known) { return SameTextAscii(known.Name, skin.Name); });
        if (same != unique.end())
            *same = std::move(skin);
        else
            unique.push_back(std::move(skin));
    }
    std::stable_sort(unique.begin(), unique.end(),
                     [](const TSkin& a, const TSkin& b) { return CollateText(a.Name, b.Name) < 0; });
    std::vector<std::string> list;
    for (const TSkin& skin : unique)
        list.push_back(skin.Name + "=" + skin.Path);
    return list;
}
