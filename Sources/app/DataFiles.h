#pragma once
// The data files start-up prepares: the single-instance lock and the first-run copy of the
// template databases.
#include <string>
#include <vector>

#include "platform/ProgramPaths.h"

// True when this instance now holds the lock file open exclusively.
bool AcquireSingleInstance();
void ReleaseSingleInstance();
struct TKeptDataFile {
    std::string Original;
    std::string Kept;
};

// What start-up has to tell the user about the data files.
struct TDataFilesReport {
    // Damaged data files, moved aside under a name that says so and replaced with their template.
    std::vector<TKeptDataFile> KeptAside;
    // Templates that a data file needs and the program folder lacks.
    std::vector<std::string> MissingTemplates;
};

// Puts the template databases in place of data files that are missing or damaged: both when the
// settings database is missing, one alone when only it is missing or damaged. A damaged file is
// kept aside; a locked one is left as it is.
TDataFilesReport PrepareDatabaseFiles();
// End of the program: removes the flag file and frees the shared local state file.
void FinishDataFiles();
