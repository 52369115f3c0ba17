#pragma once
// A skill's record checked whole: written, read back into another of its
// class and compared (no line), then compared with a fresh reset one, which
// must print exactly the lines given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "TestSupport/CompareLines.h"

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
