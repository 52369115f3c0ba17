#pragma once
// The state-comparison lines a case prints, caught for the life of the
// object: the record tests read what a Compare posted.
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
