#include "app/ProgramHost_win.h"

#include <windows.h>
#include <shlobj.h>

#include "app/DataFiles.h"
#include "app/ErrorMessageFRM.h"
#include "app/UninstallWatch_win.h"
#include "core/ApplicationErrorMessage.h"
#include "core/Errors.h"
#include "core/FormatSettings.h"
#include "core/ProgramClock.h"
#include "core/ProgramIdentity.h"
#include "main/MainFRM.h"
#include "main/RunningInstance_win.h"
#include "platform/ClockSource_win.h"
#include "platform/FileSystem_win.h"
#include "platform/ProgramPaths.h"
#include "platform/SystemActions_win.h"
#include "platform/TextCollation_win.h"
#include "platform/WinText.h"
#include "settings/SettingsFRM.h"
#include "skin/Application_win.h"
#include "skin/BackgroundImage_win.h"
#include "skin/BaseFRM.h"
#include "skin/ProgramAppearance.h"
#include "storage/Options.h"
#include "storage/ProgramOptions.h"

namespace {

std::string LocaleText(LCTYPE type, const std::string& fallback)
{
    wchar_t buffer[16];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, 16);
    return length > 1 ? Narrow(buffer, length - 1) : fallback;
}

std::string ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string AppDataFolder()
{
    wchar_t folder[MAX_PATH];
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, TRUE))
        throw Exception("Failed to get Application Data folder");
    return Narrow(folder);
}

}  // namespace

void LoadProgram()
{
    // The clock comes first: every time the program takes afterwards is counted from here.
    static TWin32ClockSource clockSource;
    SetProgramClockSource(&clockSource);
    StartProgramClock();
    static TWin32FileSystem fileSystem;
    TFormatSettings& formats = UserFormatSettings();
    formats.TimeSeparator = LocaleText(LOCALE_STIME, ":");
    formats.DecimalSeparator = LocaleText(LOCALE_SDECIMAL, ".")[0];
    // Lists sort by the user's locale; the program never lists itself.
    InstallWindowsTextCollation();
    const std::string executable = ExecutablePath();
    SetOwnExecutablePath(executable);
    InitializeProgramPaths(fileSystem, executable, AppDataFolder());
    CreateProgramAppearance(LocalStateFile, DriveReadyFileExists);
    static TSkinnedErrorWindow errorWindow;
    CreateApplicationErrorMessage(errorWindow);
}

void UnloadProgram()
{
    FreeApplicationErrorMessage();
    FreeBackgroundImage();
    StopProgramClock();
}

void ShowStartupFailure(const std::string& text)
{
    MessageBoxW(nullptr, Widen(text).c_str(), L"Keldrami", MB_OK | MB_ICONERROR);
}

TWin32ProgramHost::TWin32ProgramHost() : FFiles(ProgramFiles())
{
}

void TWin32ProgramHost::ShowWarning(const std::string& text, const std::string& caption)
{
    TfrmBase::ShowMessage(nullptr, text, caption);
}

void TWin32ProgramHost::ShowRunningInstance()
{
    ::ShowRunningInstance();
}

void TWin32ProgramHost::SetUpApplication()
{
    Application().Initialize("Keldrami");
}

bool TWin32ProgramHost::RunFirstRunWizard()
{
    // Before the main window exists, so nothing owns it, and nothing else watches for the flag;
    // its result changes nothing here.
    const TUninstallWatch watch;
    TfrmSettings(nullptr, Options(), FFiles).ShowWizard(true);
    return !watch.Fired();
}

void TWin32ProgramHost::RunMessageLoop(bool afterFirstRun)
{
    // The main window, hidden, drives everything; it ends the loop when the program is to end and
    // goes before the lock is released and the settings are saved.
    TfrmMain mainWindow(Application().Handle(), Win32SystemActions(), FFiles, TMainBody::OnFirstShow);
    mainWindow.OnSessionEnd = [] {
        EndWithTheSession();
        // The system may end the process as soon as the window answers. Ending it here instead
        // leaves no timer or open dialog running on a settings store that is gone.
        ExitProcess(0);
    };
    if (afterFirstRun)
        mainWindow.ShowAfterFirstRun();
    Application().Run();
}

void TWin32ProgramHost::HandleException(const Exception& error)
{
    HandleApplicationException(error);
}
