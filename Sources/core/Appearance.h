#pragma once
// The look and docking of the program's windows, kept per user in the local state file: each
// value with its default and its cache.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TIniFile;

inline constexpr char PositionSection[] = "Position";
inline constexpr char BackgroundSection[] = "Background";

// The main window's views, in its view menu's order.
enum class TMainView : std::uint8_t { All, Reminders, Usage, Lite };

// Align: 1 docks the main window on the right, 2 on the left.
inline constexpr std::uint8_t AlignRight = 1;
inline constexpr std::uint8_t AlignLeft = 2;

class TAppearance {
public:
    // file names the local state file at each use, so a reopened file is picked up; fileExists
    // tells whether the background picture is there to load.
    TAppearance(std::function<TIniFile&()> file, std::function<bool(const std::string&)> fileExists);

    // Read from the file every time.
    bool Autohide() const;
    void SetAutohide(bool value);
    // The main window's last view, lite when none or no known one is stored. Setting the current
    // value writes nothing.
    TMainView View() const;
    void SetView(TMainView view);

    // Cached once read; a stored 0 counts as not read, so it is read again on the next call.
    // Setting the current value writes nothing.
    std::uint8_t Align() const;
    void SetAlign(std::uint8_t value);
    std::uint8_t AlignVertical() const;
    void SetAlignVertical(std::uint8_t value);

    // Windows RGB colour values and a percentage, cached from the first read.
    int Color() const;
    void SetColor(int value);
    int TextColor() const;
    void SetTextColor(int value);
    int Transparency() const;
    void SetTransparency(int value);

    // The background picture's path, cached once non-empty.
    std::string Image() const;
    void SetImage(const std::string& path);
    // The path the shared background picture is loaded from: Image when that file exists, else
    // empty (no picture, no error).
    std::string ExistingImageFile() const;
    // Called after every SetImage, so the shared background picture reloads.
    std::function<void()> OnImageChanged;

private:
    std::uint8_t ReadByte(const char* key, std::uint8_t& cache, std::uint8_t def) const;
    void WriteByte(const char* key, std::uint8_t& cache, std::uint8_t current, std::uint8_t value);
    int ReadCachedInteger(const char* key, int& cache, int def) const;
    void WriteCachedInteger(const char* key, int& cache, int value);

    std::function<TIniFile&()> FFile;
    std::function<bool(const std::string&)> FFileExists;
    mutable std::uint8_t FAlign = 0, FAlignVertical = 0;
    mutable int FColor = -1, FTextColor = -1, FTransparency = -1;
    mutable std::string FImage;
};
