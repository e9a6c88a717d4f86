#include "platform/FileSystem_win.h"

#include <windows.h>

#include <utility>

#include "core/PathText.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

// Held open, and so locked against others, for as long as the object lives.
class TWin32OpenFile : public IOpenFile {
public:
    explicit TWin32OpenFile(TScopedKernelHandle file) : FFile(std::move(file)) {}

private:
    TScopedKernelHandle FFile;
};

DWORD Attributes(const std::string& path)
{
    return GetFileAttributesW(Widen(path).c_str());
}

}  // namespace

bool TWin32FileSystem::Remember(bool ok)
{
    if (!ok)
        FLastError = GetLastError();
    return ok;
}

bool TWin32FileSystem::VolumeReady(const std::string& root)
{
    wchar_t volumeName[220], fileSystemName[220];
    DWORD serial = 0, maxComponent = 0, flags = 0;
    // Never let an empty drive raise the system's "insert a disk" prompt.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL ok = GetVolumeInformationW(Widen(root).c_str(), volumeName, 220, &serial, &maxComponent, &flags,
                                          fileSystemName, 220);
    SetErrorMode(previous);
    return Remember(ok != FALSE);
}

bool TWin32FileSystem::FileExists(const std::string& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWin32FileSystem::DirectoryExists(const std::string& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TWin32FileSystem::ForceDirectories(const std::string& path)
{
    std::string folder = path;
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    if (folder.empty() || DirectoryExists(folder))
        return true;
    const std::string parent = ExtractParentFolder(folder);
    if (!parent.empty() && parent != folder && !ForceDirectories(parent))
        return false;
    return Remember(CreateDirectoryW(Widen(folder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

bool TWin32FileSystem::Copy(const std::string& from, const std::string& to)
{
    return Remember(CopyFileW(Widen(from).c_str(), Widen(to).c_str(), FALSE) != FALSE);
}

bool TWin32FileSystem::CreateEmptyFile(const std::string& path)
{
    const TScopedKernelHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return Remember(static_cast<bool>(file));
}

std::unique_ptr<IOpenFile> TWin32FileSystem::OpenExclusive(const std::string& path)
{
    TScopedKernelHandle file(
        CreateFileW(Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!Remember(static_cast<bool>(file)))
        return nullptr;
    return std::make_unique<TWin32OpenFile>(std::move(file));
}

bool TWin32FileSystem::Delete(const std::string& path)
{
    return Remember(DeleteFileW(Widen(path).c_str()) != FALSE);
}

bool TWin32FileSystem::Rename(const std::string& from, const std::string& to)
{
    return Remember(MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), 0) != FALSE);
}

unsigned long TWin32FileSystem::LastErrorCode()
{
    return FLastError;
}

std::string TWin32FileSystem::LastErrorText()
{
    return SystemErrorText(FLastError);
}
