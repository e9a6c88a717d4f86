#pragma once
// The scan cycle's stores as the main window gives them: the store given (the program's one by
// default), the program's policy, local state file and activity log, and the uninstall flag.
// Header-only.
#include "main/ScanCycle.h"
#include "platform/ProgramPaths.h"
#include "storage/ProgramOptions.h"
#include "storage/ProgramPolicy.h"

inline TScanCycleStores ProgramScanCycleStores(TOptions& options = Options())
{
    return {options, ProgramPolicyInForce(), LocalStateFile(), ActivityDatabaseFileName(), UninstallFlagExists};
}
