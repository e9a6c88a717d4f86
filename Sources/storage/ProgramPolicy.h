#pragma once
// The program's one policy, for the windows and the entry point: the entry point gives it the
// registry's policy source and reads it at start; the timed save and Windows' policy refresh read
// it again.
#include "storage/EffectiveSettings.h"
#include "storage/PolicyInForce.h"

TPolicyInForce& ProgramPolicyInForce();
const TPolicy& ProgramPolicy();
// The program's settings in force: Options() under ProgramPolicy().
TEffectiveSettings EffectiveOptions();
