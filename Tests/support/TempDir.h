#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it when the
// object goes. Paths are handed out as UTF-8 text, the program's form for file names.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

class TTempDir {
public:
    TTempDir()
    {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = base / ("keldrami-test-" + std::to_string(random()));
            // create_directory is false when the name is taken, so two tests never share one.
            if (std::filesystem::create_directory(candidate)) {
                FPath = std::move(candidate);
                return;
            }
        }
        throw std::runtime_error("no free temporary directory name");
    }
    ~TTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // The UTF-8 text of a path below the directory; relative may itself be UTF-8 with separators.
    std::string File(const std::string& relative) const { return ToUtf8(FPath / FromUtf8(relative)); }

    static std::string ToUtf8(const std::filesystem::path& path)
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
    static std::filesystem::path FromUtf8(const std::string& text)
    {
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    }

private:
    std::filesystem::path FPath;
};
