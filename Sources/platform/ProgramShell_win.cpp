#include "platform/ProgramShell_win.h"

#include <windows.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cwchar>
#include <vector>

#include "core/FileContents.h"
#include "core/PathText.h"
#include "platform/AdvertisedShortcut.h"
#include "platform/ScopedHandle_win.h"
#include "platform/ComApartment_win.h"
#include "platform/SystemFileContents.h"
#include "platform/WinText.h"

namespace {

// The shortcut's target as stored, in long form where the system offers one, with environment
// variables expanded; empty when the file does not load as a shortcut.
std::wstring StoredTarget(const std::wstring& shortcut)
{
    TComApartment apartment;
    TComPtr<IShellLinkW> link;
    if (FAILED(ComCreateInstance(CLSID_ShellLink, IID_IShellLinkW, ReceiveObject(link))))
        return {};
    const TComPtr<IPersistFile> file = As<IPersistFile>(link.Get(), IID_IPersistFile);
    if (!file || FAILED(file->Load(shortcut.c_str(), STGM_READ)))
        return {};
    wchar_t raw[MAX_PATH] = {};
    if (FAILED(link->GetPath(raw, MAX_PATH, nullptr, SLGP_RAWPATH)))
        return {};
    wchar_t longForm[MAX_PATH];
    const DWORD longLength = GetLongPathNameW(raw, longForm, MAX_PATH);
    const wchar_t* target = longLength > 0 && longLength < MAX_PATH ? longForm : raw;
    wchar_t expanded[MAX_PATH];
    const DWORD expandedLength = ExpandEnvironmentStringsW(target, expanded, MAX_PATH);
    return expandedLength > 0 && expandedLength <= MAX_PATH ? std::wstring(expanded) : std::wstring(target);
}

std::wstring FullPath(const std::wstring& path)
{
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    full.resize(written < length ? written : 0);
    return full.empty() ? path : full;
}

std::string VersionText(const std::vector<unsigned char>& resource, const wchar_t* block, const wchar_t* name)
{
    wchar_t query[128];
    std::swprintf(query, 128, L"%ls\\%ls", block, name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(resource.data(), query, &value, &length) || !value || length == 0)
        return {};
    const auto* text = static_cast<const wchar_t*>(value);
    return Narrow(text, static_cast<int>(wcsnlen(text, length)));
}

// The file's version resource, copied out of one mapping of the file as an image of resources
// (GetFileVersionInfoSize and GetFileVersionInfo would map it once each). The copy is writable
// and has room behind it, as VerQueryValue may need for its 8-bit answers.
std::optional<std::vector<unsigned char>> VersionResource(const std::wstring& path)
{
    const TScopedHandle<HMODULE, TModuleCloser> module(
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module)
        return std::nullopt;
    const HRSRC found = FindResourceW(module.Get(), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const DWORD size = found ? SizeofResource(module.Get(), found) : 0;
    const HGLOBAL loaded = size ? LoadResource(module.Get(), found) : nullptr;
    const auto* data = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
    if (!data)
        return std::nullopt;
    std::vector<unsigned char> resource(data, data + size);
    resource.resize(2 * static_cast<size_t>(size));
    return resource;
}

}  // namespace

std::string TWin32ProgramShell::SpecialFolder(int csidl)
{
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, csidl, FALSE))
        return {};
    return Narrow(folder);
}

std::string TWin32ProgramShell::ShortcutTarget(const std::string& shortcut)
{
    const std::string target = Narrow(StoredTarget(Widen(shortcut)));
    if (target.find(InstallerCacheMark) == std::string::npos)
        return target;
    const TFileRead bytes = SystemFileContents().Read(shortcut);
    const std::optional<std::string> relative =
        bytes.State == TFileRead::Read ? StoredRelativePath(bytes.Content) : std::nullopt;
    if (!relative)
        return target;
    return Narrow(FullPath(Widen(ExtractFilePath(shortcut) + *relative)));
}

std::optional<TVersionTexts> TWin32ProgramShell::VersionTexts(const std::string& file)
{
    const std::optional<std::vector<unsigned char>> resource = VersionResource(Widen(file));
    if (!resource)
        return std::nullopt;
    TVersionTexts texts;
    struct TTranslation {
        WORD Language;
        WORD CodePage;
    };
    void* translations = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(resource->data(), L"\\VarFileInfo\\Translation", &translations, &bytes) ||
        bytes < sizeof(TTranslation))
        return texts;
    const auto* first = static_cast<const TTranslation*>(translations);
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x", first->Language, first->CodePage);
    texts.FileDescription = VersionText(*resource, block, L"FileDescription");
    texts.ProductName = VersionText(*resource, block, L"ProductName");
    texts.InternalName = VersionText(*resource, block, L"InternalName");
    return texts;
}

std::string TWin32ProgramShell::SearchPathFile(const std::string& fileName)
{
    const std::wstring name = Widen(fileName);
    const DWORD length = SearchPathW(nullptr, name.c_str(), nullptr, 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::wstring found(length, L'\0');
    const DWORD written = SearchPathW(nullptr, name.c_str(), nullptr, length, found.data(), nullptr);
    if (written == 0 || written >= length)
        return {};
    found.resize(written);
    const DWORD attributes = GetFileAttributesW(found.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {};
    // The long form, as the running program's image path reads.
    const DWORD longLength = GetLongPathNameW(found.c_str(), nullptr, 0);
    if (longLength == 0)
        return Narrow(found);
    std::wstring longForm(longLength, L'\0');
    const DWORD longWritten = GetLongPathNameW(found.c_str(), longForm.data(), longLength);
    if (longWritten == 0 || longWritten >= longLength)
        return Narrow(found);
    longForm.resize(longWritten);
    return Narrow(longForm);
}
