#pragma once
// The file operations start-up needs, behind a seam so their rules can be tested with fakes.
#include <memory>
#include <string>

// An open file; closing happens when the object goes.
class IOpenFile {
public:
    virtual ~IOpenFile() = default;
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // Whether the volume of a drive root ("C:\") answers a volume-information query.
    virtual bool VolumeReady(const std::string& root) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates the folder with all missing parents; false on failure.
    virtual bool ForceDirectories(const std::string& path) = 0;
    // Copies, overwriting the target; false on failure.
    virtual bool Copy(const std::string& from, const std::string& to) = 0;
    // Creates (or truncates) the file and closes it again; false on failure.
    virtual bool CreateEmptyFile(const std::string& path) = 0;
    // Opens for reading with no sharing at all; null when another opener holds the file.
    virtual std::unique_ptr<IOpenFile> OpenExclusive(const std::string& path) = 0;
    virtual bool Delete(const std::string& path) = 0;
    // Gives the file a new name in the same volume; false on failure or when the new name is taken.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // The system's code and text for the last failure of a call above.
    virtual unsigned long LastErrorCode() = 0;
    virtual std::string LastErrorText() = 0;
};
