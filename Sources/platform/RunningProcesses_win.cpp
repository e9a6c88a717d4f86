#include "platform/RunningProcesses_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

#include "platform/OSError_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"

namespace {

std::string ImagePath(HANDLE process)
{
    std::wstring path(32768, L'\0');
    DWORD length = static_cast<DWORD>(path.size());
    if (!QueryFullProcessImageNameW(process, 0, path.data(), &length))
        return {};
    return Narrow(path.data(), static_cast<int>(length));
}

// The user name of the process's token, as the process's owner; empty when it cannot be read.
std::string OwnerName(HANDLE process)
{
    TScopedKernelHandle token;
    if (!OpenProcessToken(process, TOKEN_QUERY, token.Receive()))
        return {};
    DWORD bytes = 0;
    GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &bytes);
    if (bytes == 0)
        return {};
    std::vector<unsigned char> buffer(bytes);
    if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), bytes, &bytes))
        return {};
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    wchar_t name[256], domain[256];
    DWORD nameLength = 256, domainLength = 256;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, user->User.Sid, name, &nameLength, domain, &domainLength, &use))
        return {};
    return Narrow(name, static_cast<int>(nameLength));
}

TRunningProcess Describe(DWORD processId)
{
    TRunningProcess described;
    const TScopedKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return described;
    described.ExecutablePath = ImagePath(process.Get());
    described.OwnerName = OwnerName(process.Get());
    return described;
}

}  // namespace

void TWin32RunningProcesses::ForEach(const std::function<void(const TRunningProcess&)>& visit)
{
    const TScopedKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        RaiseLastOSError();
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
        visit(Describe(entry.th32ProcessID));
}
