#include "skin/ProgramAppearance.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/AsciiText.h"
#include "core/PathText.h"
#include "platform/ProgramPaths.h"
#include "platform/TextCollation.h"

namespace {

const char* const PictureExtensions[] = {".bmp", ".ico", ".png", ".jpg", ".jpeg", ".gif"};

bool IsPicture(const std::filesystem::path& file)
{
    const std::string extension = PathToUtf8(file.extension());
    return std::any_of(std::begin(PictureExtensions), std::end(PictureExtensions),
                       [&](const char* known) { return SameTextAscii(extension, known); });
}

struct TSkin {
    std::string Name, Path;
};

// Depth first, each folder's entries in name order, so "found later" means the same everywhere.
void CollectSkins(const std::filesystem::path& folder, std::vector<TSkin>& skins)
{
    std::error_code error;
    std::vector<std::filesystem::directory_entry> entries;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return CollateText(PathToUtf8(a.path().filename()), PathToUtf8(b.path().filename())) < 0;
    });
    for (const auto& entry : entries) {
        if (entry.is_directory(error))
            CollectSkins(entry.path(), skins);
        else if (entry.is_regular_file(error) && IsPicture(entry.path()))
            skins.push_back({PathToUtf8(entry.path().stem()), PathToUtf8(entry.path())});
    }
}

}  // namespace

TAppearance& Appearance()
{
    static TAppearance appearance(LocalStateFile, DriveReadyFileExists);
    return appearance;
}

std::string SkinsFolder()
{
    return ProgramPaths().ProgramFolder + "Skins" + PathDelim;
}

std::vector<std::string> BuildSkinList()
{
    std::vector<TSkin> found;
    CollectSkins(Utf8Path(SkinsFolder()), found);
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
