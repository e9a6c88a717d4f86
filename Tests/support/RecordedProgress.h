#pragma once
// A scan's progress as the wizard would have shown it.
#include <vector>

#include "settings/ScanControl.h"

class TRecordedProgress : public IScanProgress {
public:
    void StartCreeping() override { ++Starts; }
    void SetPosition(int position) override { Positions.push_back(position); }
    int Starts = 0;
    std::vector<int> Positions;
};
