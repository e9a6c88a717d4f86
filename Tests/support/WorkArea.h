#pragma once
// The primary screen's work area as the tests change it: read now, and put back however a test ends.
#include <windows.h>

namespace skintest {

inline RECT WorkAreaNow()
{
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

class TWorkAreaRestore {
public:
    TWorkAreaRestore() : FArea(WorkAreaNow()) {}
    ~TWorkAreaRestore() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &FArea, 0); }
    TWorkAreaRestore(const TWorkAreaRestore&) = delete;
    TWorkAreaRestore& operator=(const TWorkAreaRestore&) = delete;

private:
    RECT FArea;
};

}  // namespace skintest
