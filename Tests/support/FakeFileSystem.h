/*
 * Runs the file system interface over real files through std::filesystem, while sets and flags let
 * a test mark roots unready, mark paths as held by another process, and make creation or renaming
 * fail. Every failing operation goes through Fail, which leaves error code 5 for LastErrorCode and
 * LastErrorText. Exclusive opens hand out THeld handles that register their path in FHeld until
 * they are destroyed, so a second open of the same path fails while the first handle lives.
 */
#pragma once
// A file system over real files in a test folder, with drives that can be made unready, files
// another "process" holds open, and creation and renaming that can be made to fail.
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/PathText.h"
#include "platform/FileSystem.h"

class TFakeFileSystem : public IFileSystem {
public:
    std::set<std::string> UnreadyRoots;
    std::set<std::string> HeldElsewhere;
    // Makes ForceDirectories report failure even though it still creates the folders, and makes
    // CreateEmptyFile fail without writing.
    bool FailCreate = false;
    bool FailRename = false;
    int Copies = 0;

    bool VolumeReady(const std::string& root) override { return UnreadyRoots.count(root) == 0; }
    bool FileExists(const std::string& path) override { return std::filesystem::is_regular_file(Utf8Path(path)); }
    bool DirectoryExists(const std::string& path) override { return std::filesystem::is_directory(Utf8Path(path)); }
    bool ForceDirectories(const std::string& path) override
    {
        std::error_code error;
        std::filesystem::create_directories(Utf8Path(path), error);
        return Fail(error.value() != 0 || FailCreate);
    }
    bool Copy(const std::string& from, const std::string& to) override
    {
        // Remove first: mingw's copy_file takes any two files for the same one and refuses to overwrite.
        std::error_code error;
        std::filesystem::remove(Utf8Path(to), error);
        std::filesystem::copy_file(Utf8Path(from), Utf8Path(to), error);
        ++Copies;
        return Fail(error.value() != 0);
    }
    bool CreateEmptyFile(const std::string& path) override
    {
        if (FailCreate)
            return Fail(true);
        // The temporary stream creates or truncates the file when it is built, and success is
        // judged only by the file existing afterwards.
        std::ofstream(Utf8Path(path), std::ios::trunc);
        return Fail(!FileExists(path));
    }
    std::unique_ptr<IOpenFile> OpenExclusive(const std::string& path) override
    {
        if (HeldElsewhere.count(path) || FHeld.count(path) || !FileExists(path))
            return nullptr;
        return std::make_unique<THeld>(this, path);
    }
    bool Delete(const std::string& path) override
    {
        std::error_code error;
        // remove gives false when there was nothing to remove, so deleting a missing file also
        // fails with code 5.
        return Fail(!std::filesystem::remove(Utf8Path(path), error));
    }
    bool Rename(const std::string& from, const std::string& to) override
    {
        // Renaming onto an existing file is refused rather than replacing it.
        if (FailRename || FileExists(to))
            return Fail(true);
        std::error_code error;
        std::filesystem::rename(Utf8Path(from), Utf8Path(to), error);
        return Fail(error.value() != 0);
    }
    unsigned long LastErrorCode() override { return FLastError; }
    std::string LastErrorText() override { return FLastError ? "Access is denied." : ""; }

    bool IsHeldByUs(const std::string& path) const { return FHeld.count(path) != 0; }

private:
    struct THeld : IOpenFile {
        THeld(TFakeFileSystem* owner, std::string path) : owner(owner), path(std::move(path)) { owner->FHeld.insert(this->path); }
        ~THeld() override { owner->FHeld.erase(path); }
        TFakeFileSystem* owner;
        std::string path;
    };
    // On failure this sets code 5 and returns false, while a success leaves the old code in place,
    // so LastErrorCode tells of the latest failure, not the latest call.
    bool Fail(bool failed)
    {
        if (failed)
            FLastError = 5;
        return !failed;
    }
    std::set<std::string> FHeld;
    unsigned long FLastError = 0;
};
