/*
 * Resolves a bare program file name to a full path by asking three sources in turn: the registry's
 * App Paths, the shell's search path, and then the running processes. It stops at the first
 * non-empty answer. The name gets ".exe" when it has no dot, and file names are matched ignoring
 * ASCII case.
 */
#include "settings/TypedProgram.h"

#include "core/AsciiText.h"
#include "core/Errors.h"
#include "platform/ProgramRegistry.h"
#include "platform/ProgramShell.h"
#include "platform/RunningProcesses.h"

namespace {

std::string WithExtension(const std::string& fileName)
{
    // Any dot counts as an extension: "notepad" becomes "notepad.exe", but "my.tool" stays as it
    // is.
    return fileName.find('.') == std::string::npos ? fileName + ".exe" : fileName;
}

std::string FileNameOf(const std::string& path)
{
    // Either kind of slash ends the folder part. A path with neither is taken as a file name
    // already.
    const std::size_t delimiter = path.find_last_of("\\/");
    return delimiter == std::string::npos ? path : path.substr(delimiter + 1);
}

std::string RunningProgram(const std::string& fileName, IRunningProcesses& processes)
{
    std::string found;
    try {
        processes.ForEach([&](const TRunningProcess& process) {
            // Only the first matching process counts; once found is set, later matches are
            // ignored.
            if (found.empty() && SameTextAscii(FileNameOf(process.ExecutablePath), fileName))
                found = process.ExecutablePath;
        });
    } catch (const Exception&) {
        // A list that breaks off still gave the processes before the break.
    }
    // Empty when no process matched, or when the listing failed before any match.
    return found;
}

}  // namespace

bool IsBareFileName(const std::string& text)
{
    // Empty text is not bare, and a colon rules out drive forms such as "C:notepad.exe".
    return !text.empty() && text.find_first_of("\\/:") == std::string::npos;
}

std::string FindProgramByFileName(const std::string& fileName, const TProgramLookup& lookup)
{
    const std::string name = WithExtension(fileName);
    std::string path = lookup.Registry.AppPath(name);
    if (path.empty())
        path = lookup.Shell.SearchPathFile(name);
    if (path.empty())
        path = RunningProgram(name, lookup.Processes);
    return path;
}
