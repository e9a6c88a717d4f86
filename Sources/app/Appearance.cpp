/*
 * Keeps the position and background settings in an INI file, each behind a small cache, and lists
 * the pictures offered as skins. TAppearance gets the file only through the function it was given,
 * so each read and write goes to whatever file that function returns at the time. A byte setting
 * treats 0 as unread, an integer setting -1, and the image path an empty string, so those values
 * are read from the file again on each call. BuildSkinList walks the skins folder with
 * CollectSkins and then drops duplicate names.
 */
#include "app/Appearance.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/AsciiText.h"
#include "app/DataFiles.h"
#include "app/IniFile.h"
#include "app/PathText.h"
#include "platform/TextCollation.h"

namespace {

const char* const AutohideKey = "Autohide";
const char* const AlignKey = "Align";
const char* const AlignVerticalKey = "AlignVertical";
const char* const ColorKey = "Color";
const char* const ImageKey = "Image";
const char* const TextColorKey = "TextColor";
const char* const TransparencyKey = "Transparency";

constexpr int DefaultColor = 0;            // black
constexpr int DefaultTextColor = 0xFFFFFF;  // white
constexpr int DefaultTransparency = 10;
constexpr std::uint8_t DefaultAlignVertical = 0;

// Matched without regard to ASCII case against path::extension(), which keeps the dot: "Sky.PNG"
// counts, but a file named just "png" has no extension and does not.
const char* const PictureExtensions[] = {".bmp", ".ico", ".png", ".jpg", ".jpeg", ".gif"};

bool IsPicture(const std::filesystem::path& file)
{
    const std::string extension = PathToUtf8(file.extension());
    return std::any_of(std::begin(PictureExtensions), std::end(PictureExtensions),
                       [&](const char* known) { return SameTextAscii(extension, known); });
}

// Name is the file name without its extension and is what duplicates are matched on; Path is the
// full path; both are UTF-8.
struct TSkin {
    std::string Name, Path;
};

// Depth first, each folder's entries in name order, so "found later" means the same everywhere.
void CollectSkins(const std::filesystem::path& folder, std::vector<TSkin>& skins)
{
    // A listing error ends the loop quietly, and the entries read until then are still used.
    std::error_code error;
    std::vector<std::filesystem::directory_entry> entries;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return CollateText(PathToUtf8(a.path().filename()), PathToUtf8(b.path().filename())) < 0;
    });
    for (const auto& entry : entries) {
        // An entry whose type can't be read is skipped, as is any file that is not a picture.
        if (entry.is_directory(error))
            CollectSkins(entry.path(), skins);
        else if (entry.is_regular_file(error) && IsPicture(entry.path()))
            skins.push_back({PathToUtf8(entry.path().stem()), PathToUtf8(entry.path())});
    }
}

}  // namespace

TAppearance::TAppearance(std::function<TIniFile&()> file) : FFile(std::move(file)) {}

bool TAppearance::Autohide() const
{
    return FFile().ReadBool(PositionSection, AutohideKey, false);
}

void TAppearance::SetAutohide(bool value)
{
    FFile().WriteBool(PositionSection, AutohideKey, value);
}

std::uint8_t TAppearance::ReadByte(const char* key, std::uint8_t& cache, std::uint8_t def) const
{
    // On a miss, ReadInteger's int is cut to its low byte, so a stored 257 reads as 1.
    if (cache == 0)
        cache = static_cast<std::uint8_t>(FFile().ReadInteger(PositionSection, key, def));
    return cache;
}

void TAppearance::WriteByte(const char* key, std::uint8_t& cache, std::uint8_t current, std::uint8_t value)
{
    // current is the value as read through the cache; an unchanged value writes nothing.
    if (value == current)
        return;
    cache = value;
    FFile().WriteInteger(PositionSection, key, value);
}

std::uint8_t TAppearance::Align() const
{
    return ReadByte(AlignKey, FAlign, AlignRight);
}

void TAppearance::SetAlign(std::uint8_t value)
{
    WriteByte(AlignKey, FAlign, Align(), value);
}

std::uint8_t TAppearance::AlignVertical() const
{
    return ReadByte(AlignVerticalKey, FAlignVertical, DefaultAlignVertical);
}

void TAppearance::SetAlignVertical(std::uint8_t value)
{
    WriteByte(AlignVerticalKey, FAlignVertical, AlignVertical(), value);
}

int TAppearance::ReadCachedInteger(const char* key, int& cache, int def) const
{
    if (cache == -1)
        cache = FFile().ReadInteger(BackgroundSection, key, def);
    return cache;
}

void TAppearance::WriteCachedInteger(const char* key, int& cache, int value)
{
    // Unlike WriteByte, this writes even when the value is unchanged.
    cache = value;
    FFile().WriteInteger(BackgroundSection, key, value);
}

int TAppearance::Color() const
{
    return ReadCachedInteger(ColorKey, FColor, DefaultColor);
}

void TAppearance::SetColor(int value)
{
    WriteCachedInteger(ColorKey, FColor, value);
}

int TAppearance::TextColor() const
{
    return ReadCachedInteger(TextColorKey, FTextColor, DefaultTextColor);
}

void TAppearance::SetTextColor(int value)
{
    WriteCachedInteger(TextColorKey, FTextColor, value);
}

int TAppearance::Transparency() const
{
    return ReadCachedInteger(TransparencyKey, FTransparency, DefaultTransparency);
}

void TAppearance::SetTransparency(int value)
{
    WriteCachedInteger(TransparencyKey, FTransparency, value);
}

std::string TAppearance::Image() const
{
    if (FImage.empty())
        FImage = FFile().ReadString(BackgroundSection, ImageKey, "");
    return FImage;
}

void TAppearance::SetImage(const std::string& path)
{
    FImage = path;
    FFile().WriteString(BackgroundSection, ImageKey, path);
    // Runs after the file is written, so a handler that calls Image() sees the new path.
    if (OnImageChanged)
        OnImageChanged();
}

std::string TAppearance::ExistingImageFile() const
{
    const std::string path = Image();
    // Empty when no image is set or when its file is not there.
    return !path.empty() && DriveReadyFileExists(path) ? path : std::string();
}

TAppearance& Appearance()
{
    static TAppearance appearance(LocalStateFile);
    return appearance;
}

std::string SkinsFolder()
{
    // ProgramFolder is used as it stands, so it has to end with a separator.
    return ProgramPaths().ProgramFolder + "Skins" + PathDelim;
}

std::vector<std::string> BuildSkinList()
{
    std::vector<TSkin> found;
    CollectSkins(Utf8Path(SkinsFolder()), found);
    std::vector<TSkin> unique;
    // When two names match without regard to ASCII case, the one found later wins but takes the
    // earlier one's place: if Skins\Blue.png is found before Skins\Extra\blue.jpg, "blue" ends up
    // pointing at the jpg.
    for (TSkin& skin : found) {
        auto same = std::find_if(unique.begin(), unique.end(),
                                 [&](const TSkin& known) { return SameTextAscii(known.Name, skin.Name); });
        if (same != unique.end())
            *same = std::move(skin);
        else
            unique.push_back(std::move(skin));
    }
    // Stable, so names that the collation ranks equal keep the order the search left them in.
    std::stable_sort(unique.begin(), unique.end(),
                     [](const TSkin& a, const TSkin& b) { return CollateText(a.Name, b.Name) < 0; });
    std::vector<std::string> list;
    for (const TSkin& skin : unique)
        list.push_back(skin.Name + "=" + skin.Path);
    return list;
}
