#pragma once
// The program's one settings store, for the windows and the entry point; logic is given the store
// it works on.
#include "storage/Options.h"
#include "storage/StoreFiles.h"

// The edition of the program's one store; the entry point sets it before the store's first use.
void SetProgramEdition(TEdition edition);
// The program's one settings store of the program's edition, created and loaded on the first call.
TOptions& Options();
// Program end: destroys the store, which saves it; nothing happens when it was never created.
void FreeOptions();
// The program's databases and its local state file.
TStoreFiles ProgramStoreFiles();
