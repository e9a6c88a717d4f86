/*
 * Tells whether another process has loaded a module whose base file name matches, ignoring case.
 * If the process cannot be opened or its modules cannot be listed, the answer is false, as for no
 * match.
 */
#pragma once
// Which libraries another process has loaded, by file name.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <vector>

#include "platform/ScopedHandle_win.h"

inline bool ProcessHasModule(DWORD processId, const wchar_t* name)
{
    const TScopedKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    if (!process)
        return false;
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!EnumProcessModules(process.Get(), modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                            &needed))
        return false;
    // needed counts every module the process has, and the list is cut to the smaller of that count
    // and 512.
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
        wchar_t base[MAX_PATH];
        if (GetModuleBaseNameW(process.Get(), module, base, MAX_PATH) && lstrcmpiW(base, name) == 0)
            return true;
    }
    return false;
}
