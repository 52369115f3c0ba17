#pragma once
// The skill tests' snapshot checks: the compare lines a comparison posts,
// and a skill written, read back and compared (no line), then compared with
// a fresh one (the lines given).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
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

template <class Skill>
void RoundTrip(Skill& written, Skill& read, const std::vector<std::string>& linesOfAFreshOne) {
    CRobustSnapshot snapshot;
    snapshot.Reset();
    written.Write(snapshot);
    snapshot.ResetReadPosition();
    read.Read(snapshot);
    EXPECT_TRUE(snapshot.IsFullyRead());
    SCompareLines compare;
    snapshot.ResetReadPosition();
    EXPECT_TRUE(read.Compare(snapshot, nullptr));
    EXPECT_TRUE(compare.lines.empty());
    Skill fresh;
    fresh.Reset();
    snapshot.ResetReadPosition();
    EXPECT_EQ(fresh.Compare(snapshot, nullptr), linesOfAFreshOne.empty());
    EXPECT_TRUE(snapshot.IsFullyRead());
    EXPECT_EQ(compare.lines, linesOfAFreshOne);
}
