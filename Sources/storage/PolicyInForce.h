#pragma once
// The administrator's policy in force, as last read from its source. Without a source nothing is
// set by policy.
#include <memory>

#include "storage/Policy.h"

class IPolicySource;

class TPolicyInForce {
public:
    TPolicyInForce();
    ~TPolicyInForce();
    TPolicyInForce(const TPolicyInForce&) = delete;
    TPolicyInForce& operator=(const TPolicyInForce&) = delete;

    void SetSource(std::unique_ptr<IPolicySource> source);
    // Reads the policy anew; true when it differs from what was in force.
    bool Refresh();
    const TPolicy& Current() const { return FCurrent; }

private:
    std::unique_ptr<IPolicySource> FSource;
    TPolicy FCurrent;
};
