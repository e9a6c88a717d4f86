#include "platform/FileSystem_win.h"

#include <windows.h>

#include "core/PathText.h"
#include "platform/WinText.h"

namespace {

class TWin32OpenFile : public IOpenFile {
public:
    explicit TWin32OpenFile(HANDLE handle) : handle_(handle) {}
    ~TWin32OpenFile() override { CloseHandle(handle_); }
    TWin32OpenFile(const TWin32OpenFile&) = delete;
    TWin32OpenFile& operator=(const TWin32OpenFile&) = delete;

private:
    HANDLE handle_;
};

DWORD Attributes(const std::string& path)
{
    return GetFileAttributesW(Widen(path).c_str());
}

}  // namespace

bool TWin32FileSystem::Remember(bool ok)
{
    if (!ok)
        lastError_ = GetLastError();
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
    const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!Remember(file != INVALID_HANDLE_VALUE))
        return false;
    CloseHandle(file);
    return true;
}

std::unique_ptr<IOpenFile> TWin32FileSystem::OpenExclusive(const std::string& path)
{
    const HANDLE file =
        CreateFileW(Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!Remember(file != INVALID_HANDLE_VALUE))
        return nullptr;
    return std::make_unique<TWin32OpenFile>(file);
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
    return lastError_;
}

std::string TWin32FileSystem::LastErrorText()
{
    return SystemErrorText(lastError_);
}
