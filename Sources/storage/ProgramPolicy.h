#pragma once
// The program's one policy: the entry point gives it the registry's policy source and reads it at
// start; the timed save and Windows' policy refresh read it again. Without a source nothing is
// set by policy.
#include <memory>

#include "storage/EffectiveSettings.h"
#include "storage/Policy.h"

class IPolicySource;

void SetProgramPolicySource(std::unique_ptr<IPolicySource> source);
// Reads the policy anew; true when it differs from what was in force.
bool RefreshProgramPolicy();
const TPolicy& ProgramPolicy();
// The program's settings in force: Options() under ProgramPolicy().
TEffectiveSettings EffectiveOptions();
