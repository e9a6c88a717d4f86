#include "storage/ProgramPolicy.h"

#include "platform/PolicySource.h"

namespace {

struct TProgramPolicy {
    std::unique_ptr<IPolicySource> Source;
    TPolicy Current;
};

TProgramPolicy& Global()
{
    static TProgramPolicy policy;
    return policy;
}

}  // namespace

void SetProgramPolicySource(std::unique_ptr<IPolicySource> source)
{
    Global().Source = std::move(source);
}

bool RefreshProgramPolicy()
{
    TProgramPolicy& global = Global();
    TPolicy read = global.Source ? ReadPolicy(*global.Source) : TPolicy();
    const bool changed = read != global.Current;
    global.Current = std::move(read);
    return changed;
}

const TPolicy& ProgramPolicy()
{
    return Global().Current;
}

TEffectiveSettings EffectiveOptions()
{
    return TEffectiveSettings(Options(), ProgramPolicy());
}
