#pragma once
// Sets a flag for a scope and puts back what it was, so that a nested scope leaves it set: for
// the change events a window raises itself while it writes into its own controls.
class TScopedFlag {
public:
    explicit TScopedFlag(bool& flag) : FFlag(flag), FPrevious(flag) { FFlag = true; }
    ~TScopedFlag() { FFlag = FPrevious; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& FFlag;
    bool FPrevious;
};
