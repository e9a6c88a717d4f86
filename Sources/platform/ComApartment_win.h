#pragma once
#include <objbase.h>

// COM (single-threaded apartment) on the calling thread for the object's lifetime; a thread that
// has it already keeps it.
class TComApartment {
public:
    TComApartment() : FInitialized(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~TComApartment()
    {
        if (FInitialized)
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool FInitialized;
};
