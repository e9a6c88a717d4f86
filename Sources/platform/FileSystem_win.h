#pragma once
#include "platform/FileSystem.h"

// The real file system through the wide Win32 calls.
class TWin32FileSystem : public IFileSystem {
public:
    bool VolumeReady(const std::string& root) override;
    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    bool ForceDirectories(const std::string& path) override;
    bool Copy(const std::string& from, const std::string& to) override;
    bool CreateEmptyFile(const std::string& path) override;
    std::unique_ptr<IOpenFile> OpenExclusive(const std::string& path) override;
    bool Delete(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    unsigned long LastErrorCode() override;
    std::string LastErrorText() override;

private:
    bool Remember(bool ok);
    unsigned long FLastError = 0;
};
