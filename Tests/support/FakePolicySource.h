/*
 * Stores the policy values a test sets, keyed by scope and subkey, and Values hands back each
 * key's values in the order the Set calls added them, or an empty vector for a pair never set.
 */
#pragma once
// Policy keys as a test sets them: per scope and subkey, the values in the order they were set.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/PolicySource.h"

class TFakePolicySource : public IPolicySource {
public:
    std::map<std::pair<TPolicyScope, std::string>, std::vector<TPolicyValue>> Keys;

    void SetNumber(TPolicyScope scope, const std::string& name, std::uint32_t number, const std::string& subKey = "")
    {
        // Setting the same name twice appends a second value instead of replacing the first, so
        // both come back from Values.
        Keys[{scope, subKey}].push_back({name, TPolicyValue::TKind::Number, number, ""});
    }
    void SetText(TPolicyScope scope, const std::string& name, const std::string& text, const std::string& subKey = "")
    {
        Keys[{scope, subKey}].push_back({name, TPolicyValue::TKind::Text, 0, text});
    }
    void SetOther(TPolicyScope scope, const std::string& name, const std::string& subKey = "")
    {
        Keys[{scope, subKey}].push_back({name, TPolicyValue::TKind::Other, 0, ""});
    }

    std::vector<TPolicyValue> Values(TPolicyScope scope, const std::string& subKey) override
    {
        const auto found = Keys.find({scope, subKey});
        return found == Keys.end() ? std::vector<TPolicyValue>() : found->second;
    }
};
