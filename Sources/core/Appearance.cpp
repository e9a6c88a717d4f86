#include "core/Appearance.h"

#include "core/IniFile.h"

namespace {

const char* const AutohideKey = "Autohide";
const char* const AlignKey = "Align";
const char* const AlignVerticalKey = "AlignVertical";
const char* const ColorKey = "Color";
const char* const ImageKey = "Image";
const char* const TextColorKey = "TextColor";
const char* const TransparencyKey = "Transparency";
const char* const ViewKey = "View";

constexpr int DefaultColor = 0;            // black
constexpr int DefaultTextColor = 0xFFFFFF;  // white
constexpr int DefaultTransparency = 10;
constexpr std::uint8_t DefaultAlignVertical = 0;

}  // namespace

TAppearance::TAppearance(std::function<TIniFile&()> file, std::function<bool(const std::string&)> fileExists)
    : FFile(std::move(file)), FFileExists(std::move(fileExists))
{
}

bool TAppearance::Autohide() const
{
    return FFile().ReadBool(PositionSection, AutohideKey, false);
}

void TAppearance::SetAutohide(bool value)
{
    FFile().WriteBool(PositionSection, AutohideKey, value);
}

TMainView TAppearance::View() const
{
    const int view = FFile().ReadInteger(PositionSection, ViewKey, static_cast<int>(TMainView::Lite));
    return view >= 0 && view <= static_cast<int>(TMainView::Lite) ? static_cast<TMainView>(view) : TMainView::Lite;
}

void TAppearance::SetView(TMainView view)
{
    if (view != View())
        FFile().WriteInteger(PositionSection, ViewKey, static_cast<int>(view));
}

std::uint8_t TAppearance::ReadByte(const char* key, std::uint8_t& cache, std::uint8_t def) const
{
    if (cache == 0)
        cache = static_cast<std::uint8_t>(FFile().ReadInteger(PositionSection, key, def));
    return cache;
}

void TAppearance::WriteByte(const char* key, std::uint8_t& cache, std::uint8_t current, std::uint8_t value)
{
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
    if (OnImageChanged)
        OnImageChanged();
}

std::string TAppearance::ExistingImageFile() const
{
    const std::string path = Image();
    return !path.empty() && FFileExists(path) ? path : std::string();
}
