#pragma once
// Collects the state-compare display's lines while it lives.
#include <string>
#include <vector>

#include "MatchCore/SnapShot/SnapShotCompare.h"

struct SCompareLines {
    std::vector<std::string> lines;
    SCompareLines() {
        SetSnapShotCompareSink([](const char* l, void* self) { static_cast<SCompareLines*>(self)->lines.push_back(l); },
                               this);
    }
    ~SCompareLines() { SetSnapShotCompareSink(nullptr, nullptr); }
    SCompareLines(const SCompareLines&) = delete;
    SCompareLines& operator=(const SCompareLines&) = delete;
};
