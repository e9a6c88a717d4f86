/*
 * Keeps the program's single TOptions in a function-local pointer, created on the first Options()
 * call with the edition set up to then. A later SetProgramEdition does not alter a store that
 * already exists, and Options() after FreeOptions creates a new one.
 */
#include "storage/ProgramOptions.h"

#include <memory>

#include "platform/ProgramPaths.h"

namespace {

std::unique_ptr<TOptions>& GlobalOptions()
{
    static std::unique_ptr<TOptions> options;
    return options;
}

TEdition& GlobalEdition()
{
    static TEdition edition = TEdition::PersonalEdition;
    return edition;
}

}  // namespace

void SetProgramEdition(TEdition edition)
{
    GlobalEdition() = edition;
}

TOptions& Options()
{
    std::unique_ptr<TOptions>& options = GlobalOptions();
    if (!options)
        options = std::make_unique<TOptions>(ProgramStoreFiles(), GlobalEdition());
    return *options;
}

void FreeOptions()
{
    GlobalOptions().reset();
}

TStoreFiles ProgramStoreFiles()
{
    return {SettingsDatabaseFileName(), ActivityDatabaseFileName(), LocalStateFile()};
}
