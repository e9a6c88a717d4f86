#pragma once
// A file that no program can open for a while, as when another program holds it: the file is moved
// aside and a folder of the same name takes its place until Restore or the end of the scope.
#include <filesystem>
#include <string>
#include <system_error>

#include "core/PathText.h"

class TUnopenableFile {
public:
    explicit TUnopenableFile(const std::string& fileName)
        : FPath(Utf8Path(fileName)), FAside(Utf8Path(fileName + ".aside"))
    {
        std::filesystem::rename(FPath, FAside);
        std::filesystem::create_directory(FPath);
    }
    ~TUnopenableFile()
    {
        std::error_code ignored;
        Restore(ignored);
    }
    TUnopenableFile(const TUnopenableFile&) = delete;
    TUnopenableFile& operator=(const TUnopenableFile&) = delete;

    // The file can be opened again.
    void Restore()
    {
        std::error_code error;
        Restore(error);
        if (error)
            throw std::filesystem::filesystem_error("restoring the file", FPath, error);
    }

private:
    void Restore(std::error_code& error)
    {
        if (FRestored)
            return;
        std::filesystem::remove(FPath, error);
        if (!error)
            std::filesystem::rename(FAside, FPath, error);
        FRestored = !error;
    }

    std::filesystem::path FPath;
    std::filesystem::path FAside;
    bool FRestored = false;
};
