// The installer built beside the tests, run silently in a fresh prefix as an administrator would:
// what it puts in place, the program it starts at logon, an install over the running program, and
// the uninstaller that ends it and leaves the user's data.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ComApartment_win.h"
#include "platform/ScopedHandle_win.h"
#include "platform/WinText.h"
#include "storage/SQLiteTable3.h"
#include "storage/SqlText.h"
#include "support/ProgramScenario.h"
#include "support/WinProcess.h"

namespace {

// The uninstall entry under HKEY_LOCAL_MACHINE; whether this key opens is how the fixture tells
// that an installation is in place.
const wchar_t* const UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Keldrami";
// The per-user Run key, whose value named "Keldrami" holds the command line that Windows starts at
// logon.
const wchar_t* const RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Reads a REG_SZ from the 64-bit registry view in two calls: the first only asks for the size in
// bytes, the second fills a string of that size. It returns nullopt when the value is missing, has
// another type, or either call fails.
std::optional<std::wstring> RegistryText(HKEY root, const wchar_t* key, const wchar_t* name)
{
    DWORD bytes = 0;
    const DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    if (RegGetValueW(root, key, name, flags, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // The byte count includes the terminating null. For example, "abc" reports 8 bytes, which
    // gives 4 wide characters here.
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, key, name, flags, nullptr, text.data(), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // This trims the trailing null, so the result compares equal to a plain wstring such as
    // L"Keldrami".
    text.resize(wcslen(text.c_str()));
    return text;
}

// Reads a REG_DWORD from the same 64-bit view, or returns nullopt when the value is missing or has
// another type.
std::optional<DWORD> RegistryNumber(HKEY root, const wchar_t* key, const wchar_t* name)
{
    DWORD value = 0, bytes = sizeof value;
    if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &value, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Only checks whether the key opens; nothing is read from it.
bool UninstallEntryExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::wstring SpecialFolder(int id)
{
    wchar_t folder[MAX_PATH] = {};
    // The buffer starts zeroed, so a failed lookup gives an empty path. The returned path has no
    // trailing backslash, which is why callers add one.
    SHGetSpecialFolderPathW(nullptr, folder, id, FALSE);
    return folder;
}

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A file with this name is not counted as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Returns the file names directly inside the folder. The folder must end with a backslash because
// "*" is appended to it. Subfolders, including "." and "..", are skipped. Names come in the order
// the search returns them, and test 395 compares two such lists as vectors.
std::vector<std::wstring> FileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const TScopedFind search(FindFirstFileW((folder + L"*").c_str(), &found));
    if (!search)
        return names;
    do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(found.cFileName);
    while (FindNextFileW(search.Get(), &found));
    return names;
}

// Returns the whole content of a file, or an empty string when it cannot be opened. A missing file
// therefore equals an empty one, which is why test 390 first checks that the dist copy is not
// empty. FILE_SHARE_WRITE lets it read a file another process still holds open for writing.
std::string Bytes(const std::wstring& path)
{
    std::string bytes;
    const TScopedKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return bytes;
    char buffer[65536];
    DWORD read = 0;
    // The file is read in 64 KB chunks. The loop stops at the end of the file, where a read
    // returns 0 bytes, or when a read fails.
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

// The program a shell link starts.
std::wstring ShortcutTarget(const std::wstring& link)
{
    const TComApartment com;
    TComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                ReceiveObject(shellLink))))
        return {};
    // The link file must be loaded through IPersistFile before GetPath can read its target. Any
    // failure yields an empty path, which then fails the comparison in test 400.
    const TComPtr<IPersistFile> file = As<IPersistFile>(shellLink.Get(), IID_IPersistFile);
    wchar_t path[MAX_PATH] = {};
    if (!file || FAILED(file->Load(link.c_str(), STGM_READ)) || FAILED(shellLink->GetPath(path, MAX_PATH, nullptr, 0)))
        return {};
    return path;
}

// Runs a command line to its end; its exit code, or -1 when it did not start or end in time.
long RunToEnd(const std::wstring& commandLine)
{
    // CreateProcessW may write into its command line buffer, so it is given a modifiable copy.
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    // The code stays -1 when the two-minute wait runs out. In that case the process is terminated,
    // so it does not live on into the next test.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    // On Windows, long is 32 bits, so a DWORD of -1 comes back as -1.
    return static_cast<long>(code);
}

// The program of a command line and its arguments, split as the shell splits them.
std::pair<std::wstring, std::wstring> SplitCommandLine(const std::wstring& commandLine)
{
    // Example: the input "\"C:\\P F\\K.exe\" /a b" gives first = C:\P F\K.exe without its quotes,
    // and second = "/a" "b", with each argument re-quoted and separated by a space. A Run value
    // holding only the quoted path gives an empty second.
    int count = 0;
    wchar_t** parts = CommandLineToArgvW(commandLine.c_str(), &count);
    std::pair<std::wstring, std::wstring> split;
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            split.first = parts[i];
        else
            split.second += (i > 1 ? L" \"" : L"\"") + std::wstring(parts[i]) + L"\"";
    }
    // The array from CommandLineToArgvW is a single LocalAlloc block, so one LocalFree releases
    // it.
    LocalFree(parts);
    return split;
}

// Each test starts from a fresh silent install, done in SetUp, and ends uninstalled, done in
// TearDown.
class Installer : public TProgramScenarioTest {
protected:
    void SetUp() override
    {
        TProgramScenarioTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(FileExists(setupExe)) << "build the installer target first";
        // A leftover entry would make the install below an install over an existing one, so the
        // tests would no longer start fresh.
        ASSERT_FALSE(UninstallEntryExists()) << "an earlier installation was left behind";
        ASSERT_EQ(RunToEnd(L"\"" + setupExe + L"\" /S"), 0);
    }

    void TearDown() override
    {
        // Uninstalls through the same QuietUninstallString that the tests read, and only when an
        // entry exists. It then waits for the entry to disappear, because the uninstaller carries
        // on after RunToEnd returns.
        if (const auto quiet = RegistryText(HKEY_LOCAL_MACHINE, UninstallKey, L"QuietUninstallString")) {
            RunToEnd(*quiet);
            WaitUntil([] { return !UninstallEntryExists(); });
        }
    }

    // The program as Windows starts it at logon, from the command line of its Run value.
    std::unique_ptr<TTestProcess> StartAsAtLogon()
    {
        const auto command = RegistryText(HKEY_CURRENT_USER, RunKey, L"Keldrami");
        // Returns null when the Run value is missing. Every caller checks the result with
        // ASSERT_TRUE.
        if (!command)
            return nullptr;
        // TTestProcess takes the program and its arguments separately, so the registry command
        // line has to be split first.
        const auto [exe, arguments] = SplitCommandLine(*command);
        return std::make_unique<TTestProcess>(exe, arguments);
    }

    // Both databases from the installed templates, with notepad listed.
    void WriteData(const std::string& notepadPath)
    {
        // The templates are copied from the installed folder rather than from dist, so the tests
        // use what the installer put in place. FALSE allows overwriting.
        for (const wchar_t* name : {L"settings.sqlite", L"actmondb.sqlite"})
            ASSERT_TRUE(CopyFileW((installFolder + name).c_str(), (dataFolder + name).c_str(), FALSE));
        TSQLiteDatabase settings(Narrow(dataFolder + L"settings.sqlite"));
        // IsNotFirstRun keeps the first-run wizard away, and a one-second scan period makes the
        // program log quickly.
        settings.ExecSQL("INSERT INTO settings VALUES('IsNotFirstRun', '1')");
        settings.ExecSQL("INSERT INTO settings VALUES('ScanPeriodSeconds', '1')");
        const std::string listRow =
            "INSERT INTO applications_list VALUES(" + QuotedSql(notepadPath) + ", 'Notepad', 1)";
        settings.ExecSQL(listRow);
        // The same row goes into applications_list in both databases.
        TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite")).ExecSQL(listRow);
    }

    // Returns columns 0 and 1 joined by "|", one row per line; the third column is left out. For
    // example, the row WriteData adds comes back as "C:\games\listed.exe|Notepad\n".
    std::string ListedApplications()
    {
        auto table =
            TSQLiteDatabase(Narrow(dataFolder + L"settings.sqlite")).GetTable("SELECT * FROM applications_list");
        std::string rows;
        for (bool row = table->MoveFirst(); row && !table->Eof(); row = table->Next())
            rows += table->AsText(0) + "|" + table->AsText(1) + "\n";
        return rows;
    }

    std::wstring setupExe = TestExecutableFolder() + KELDRAMI_SETUP_NAME;
    // Ends with a backslash; test 403 strips it again for InstallLocation.
    std::wstring installFolder = SpecialFolder(CSIDL_PROGRAM_FILES) + L"\\Keldrami\\";
    std::wstring installedExe = installFolder + L"Keldrami.exe";
    std::wstring shortcut = SpecialFolder(CSIDL_PROGRAMS) + L"\\Keldrami.lnk";
};

TEST_F(Installer, ASilentInstallPutsTheFilesTheShortcutTheRunValueAndTheUninstallEntryInPlace)
{
    for (const wchar_t* name : {L"Keldrami.exe", L"settings.sqlite", L"actmondb.sqlite",
                                L"PolicyDefinitions\\Keldrami.admx", L"PolicyDefinitions\\en-US\\Keldrami.adml"}) {
        EXPECT_FALSE(Bytes(distFolder + name).empty()) << Narrow(name);
        // Each installed file must match its dist copy byte for byte.
        EXPECT_EQ(Bytes(installFolder + name), Bytes(distFolder + name)) << Narrow(name);
    }
    const std::vector<std::wstring> skins = FileNames(distFolder + L"Skins\\");
    ASSERT_FALSE(skins.empty());
    // This comparison requires both folders to list the same names in the same order.
    EXPECT_EQ(FileNames(installFolder + L"Skins\\"), skins);
    for (const std::wstring& skin : skins)
        EXPECT_EQ(Bytes(installFolder + L"Skins\\" + skin), Bytes(distFolder + L"Skins\\" + skin));
    EXPECT_TRUE(FileExists(installFolder + L"uninstall.exe"));

    EXPECT_EQ(ShortcutTarget(shortcut), installedExe);
    // The Run value is just the quoted executable path, with no arguments.
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, RunKey, L"Keldrami"), L"\"" + installedExe + L"\"");

    // InstallLocation is compared against the folder without its trailing backslash.
    const std::wstring folder = installFolder.substr(0, installFolder.size() - 1);
    const std::wstring uninstaller = L"\"" + installFolder + L"uninstall.exe\"";
    const std::pair<const wchar_t*, std::wstring> entry[] = {
        {L"DisplayName", L"Keldrami"},
        {L"DisplayVersion", KELDRAMI_VERSION_TEXT},
        {L"Publisher", L"Keldrami"},
        {L"DisplayIcon", installedExe + L",0"},
        {L"InstallLocation", folder},
        {L"UninstallString", uninstaller},
        {L"QuietUninstallString", uninstaller + L" /S"},
    };
    for (const auto& [name, value] : entry)
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, UninstallKey, name), value) << Narrow(name);
    // In kilobytes: the executable and the databases alone are more than one.
    const auto size = RegistryNumber(HKEY_LOCAL_MACHINE, UninstallKey, L"EstimatedSize");
    ASSERT_TRUE(size.has_value());
    // EstimatedSize is in kilobytes. For example, an executable of 3,000,000 bytes requires at
    // least 2929.
    EXPECT_GE(*size, Bytes(installedExe).size() / 1024);
}

TEST_F(Installer, TheProgramStartedByTheRunCommandLineLogsAListedNotepad)
{
    TWindowedProcess notepad(notepadExe, L"", L"Notepad");
    ASSERT_NE(notepad.Window(), nullptr);
    const std::string notepadPath = ListedPath(notepad.Window());
    WriteData(notepadPath);
    // Notepad is brought to the front before the program starts, so it is already in front when
    // the program first looks.
    ASSERT_TRUE(BringToFront(notepad.Window()));

    const auto program = StartAsAtLogon();
    ASSERT_TRUE(program && program->Started());
    ASSERT_TRUE(WaitForMainWindow(*program));
    const auto loggedRows = [&] {
        auto table = TSQLiteDatabase(Narrow(dataFolder + L"actmondb.sqlite"))
                         .GetTable("SELECT COUNT(*) FROM applications WHERE app_name = " + QuotedSql(notepadPath) +
                                   " AND app_type = 'Desktop Application'");
        return table->MoveFirst() ? table->AsInt64(0) : 0;
    };
    EXPECT_TRUE(WaitUntil([&] { return loggedRows() >= 2; }));
    EXPECT_TRUE(program->Running());
}

TEST_F(Installer, ASecondSilentInstallEndsTheRunningProgramReplacesItAndKeepsTheSettings)
{
    // This path never has to exist; it only has to survive the reinstall.
    WriteData("C:\\games\\listed.exe");
    const std::string listed = ListedApplications();
    ASSERT_EQ(listed, "C:\\games\\listed.exe|Notepad\n");
    const auto program = StartAsAtLogon();
    ASSERT_TRUE(program && program->Started());
    ASSERT_TRUE(WaitForMainWindow(*program));
    // A template that went missing must come back with the new installation.
    ASSERT_TRUE(DeleteFileW((installFolder + L"actmondb.sqlite").c_str()));

    EXPECT_EQ(RunToEnd(L"\"" + setupExe + L"\" /S"), 0);
    // This is checked as soon as RunToEnd returns, so the installer must wait for the old program
    // to end before it exits.
    EXPECT_FALSE(program->Running()) << "the installer returned before the old program ended";
    EXPECT_EQ(Bytes(installFolder + L"actmondb.sqlite"), Bytes(distFolder + L"actmondb.sqlite"));
    EXPECT_EQ(Bytes(installedExe), Bytes(distFolder + L"Keldrami.exe"));
    EXPECT_FALSE(FileExists(installFolder + L"uninstall.flag")) << "it would end the next start";
    // The settings written before the reinstall must come through unchanged.
    EXPECT_EQ(ListedApplications(), listed);

    const auto next = StartAsAtLogon();
    ASSERT_TRUE(next && next->Started());
    EXPECT_TRUE(WaitForMainWindow(*next));
}

TEST_F(Installer, ASilentUninstallEndsTheRunningProgramAndRemovesAllButTheDataFolder)
{
    WriteData("C:\\games\\listed.exe");
    const auto program = StartAsAtLogon();
    ASSERT_TRUE(program && program->Started());
    ASSERT_TRUE(WaitForMainWindow(*program));

    const auto quiet = RegistryText(HKEY_LOCAL_MACHINE, UninstallKey, L"QuietUninstallString");
    ASSERT_TRUE(quiet.has_value());
    // The uninstaller runs on from a copy of itself, so its effects are what the test waits for.
    RunToEnd(*quiet);
    // The running program gets twenty seconds to end after the uninstaller starts.
    EXPECT_TRUE(program->WaitForExit(20000));
    ASSERT_TRUE(WaitUntil([] { return !UninstallEntryExists(); }));

    // The whole install folder, including uninstall.exe, must be gone.
    EXPECT_FALSE(FolderExists(installFolder));
    EXPECT_FALSE(FileExists(shortcut));
    // The Run value must be removed, so the read returns nullopt.
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, RunKey, L"Keldrami"), std::nullopt);
    EXPECT_EQ(ListedApplications(), "C:\\games\\listed.exe|Notepad\n") << "the user's data stays";
}

}  // namespace
