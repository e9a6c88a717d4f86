#pragma once
#include "platform/PolicySource.h"

// The policy keys of HKEY_LOCAL_MACHINE (computer) and HKEY_CURRENT_USER (user), opened for
// reading only, in the 64-bit view where Group Policy writes them.
class TWin32PolicySource : public IPolicySource {
public:
    std::vector<TPolicyValue> Values(TPolicyScope scope, const std::string& subKey) override;
};
