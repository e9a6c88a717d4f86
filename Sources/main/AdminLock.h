#pragma once
// The settings password unlocks one change at a time: however the change ends, the store is
// locked again, so the next change asks anew and applies under the ordinary rules.
#include "storage/Options.h"

class TAdminLock {
public:
    explicit TAdminLock(TOptions& options) : FOptions(options) {}
    ~TAdminLock() { FOptions.AdminUnlocked = false; }
    TAdminLock(const TAdminLock&) = delete;
    TAdminLock& operator=(const TAdminLock&) = delete;

private:
    TOptions& FOptions;
};
