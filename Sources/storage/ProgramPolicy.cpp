/*
 * Holds one function-local TPolicyInForce; EffectiveOptions combines it with Options() anew on
 * each call.
 */
#include "storage/ProgramPolicy.h"

#include "storage/ProgramOptions.h"

TPolicyInForce& ProgramPolicyInForce()
{
    static TPolicyInForce policy;
    return policy;
}

const TPolicy& ProgramPolicy()
{
    return ProgramPolicyInForce().Current();
}

TEffectiveSettings EffectiveOptions()
{
    return TEffectiveSettings(Options(), ProgramPolicy());
}
