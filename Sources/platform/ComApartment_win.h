#pragma once
#include "platform/ComFunctions_win.h"

// COM (single-threaded apartment) on the calling thread for the object's lifetime; a thread that
// has it already keeps it.
class TComApartment {
public:
    TComApartment() : FInitialized(SUCCEEDED(ComInitializeApartment())) {}
    ~TComApartment()
    {
        if (FInitialized)
            ComUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool FInitialized;
};
