/*
 * Checks the 16-bit set and the coordination graph whose rows are such sets, then the graph's
 * passage through a snapshot. BuildStar makes the usual starting graph. The snapshot cases write a
 * graph, rewind the read position and then read or compare; differences arrive as text lines
 * through a sink, which the fixture points at its own vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Rules/CoordinationGraph.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

TEST(BitStringTest, ContainsIsTheSubsetTest) {
    struct Case {
        uint16_t set, other;
        bool contains;
    };
    const Case cases[] = {
        {0x0000, 0x0000, true}, // the empty set is in every set
        {0x0013, 0x0000, true},  {0x0013, 0x0011, true},
        {0x0013, 0x0013, true},  {0x0013, 0x0017, false}, // one member too many
        {0x0000, 0x0001, false}, {0x8000, 0x8000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBitString16(c.set).Contains(CBitString16(c.other)), c.contains) << c.set << " " << c.other;
}

TEST(BitStringTest, MembersBeyondTheWordAreNeverSet) {
    CBitString16 set;
    set.Set(15);
    // Indices past 15 are dropped, not wrapped: taken modulo 16, 16 and 100 would set bits 0 and 4
    // and give 0x8011.
    set.Set(16);
    set.Set(100);
    EXPECT_EQ(set.GetBits(), 0x8000);
    EXPECT_TRUE(set.IsSet(15));
    EXPECT_FALSE(set.IsSet(16));
}

// The star the team AI builds around its fastest player F: each other player
// linked to F, then F to him.
void BuildStar(CCoordinationGraph& graph, unsigned centre) {
    graph.Clear();
    for (unsigned i = 0; i < 5; ++i) {
        if (i == centre) continue;
        // Edges are directed, so a link takes two calls; four players around the centre give eight
        // edges.
        graph.AddEdge(i, centre);
        graph.AddEdge(centre, i);
    }
}

TEST(CoordinationGraphTest, StarAroundPlayerTwo) {
    CCoordinationGraph graph;
    BuildStar(graph, 2);
    EXPECT_EQ(graph.GetNumEdges(), 8u);
    for (unsigned i : {0u, 1u, 3u, 4u}) EXPECT_EQ(graph.GetRow(i).GetBits(), 1u << 2) << i;
    // Bits 0, 1, 3 and 4: the centre's own bit stays clear.
    EXPECT_EQ(graph.GetRow(2).GetBits(), 0b11011);
    for (unsigned i = 5; i < 16; ++i) EXPECT_EQ(graph.GetRow(i).GetBits(), 0) << i;

    graph.AddEdge(0, 2); // counted again, the row does not change
    EXPECT_EQ(graph.GetNumEdges(), 9u);
    EXPECT_EQ(graph.GetRow(0).GetBits(), 1u << 2);

    graph.Reset();
    EXPECT_EQ(graph.GetNumEdges(), 0u);
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(graph.GetRow(i).GetBits(), 0) << i;
}

class CoordinationGraphSnapshotTest : public ::testing::Test {
protected:
    static void Capture(const char* line, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(line);
    }
    void SetUp() override {
        snapshot.Clear();
        snapshot.Reset();
        SetSnapShotCompareSink(Capture, &lines);
    }
    // The sink holds a pointer to lines, so it is detached before the fixture's members are
    // destroyed.
    void TearDown() override { SetSnapShotCompareSink(nullptr, nullptr); }

    CRobustSnapshot snapshot;
    std::vector<std::string> lines;
};

TEST_F(CoordinationGraphSnapshotTest, RoundTripsWithoutCompareLines) {
    CCoordinationGraph graph;
    BuildStar(graph, 3);
    // Puts a bit in the last row, which a star of five players leaves empty.
    graph.AddEdge(15, 0);
    graph.Write(snapshot);
    EXPECT_EQ(snapshot.NumInts(), 17); // the edge count, then sixteen rows

    snapshot.ResetReadPosition();
    EXPECT_TRUE(graph.Compare(snapshot, "<AI>0"));
    EXPECT_TRUE(lines.empty());

    CCoordinationGraph restored;
    snapshot.ResetReadPosition();
    restored.Read(snapshot);
    EXPECT_TRUE(snapshot.IsFullyRead());
    EXPECT_EQ(restored.GetNumEdges(), graph.GetNumEdges());
    for (unsigned i = 0; i < 16; ++i) EXPECT_EQ(restored.GetRow(i), graph.GetRow(i)) << i;
}

TEST_F(CoordinationGraphSnapshotTest, CompareNamesEachDifferingField) {
    CCoordinationGraph graph;
    BuildStar(graph, 2);
    graph.Write(snapshot);

    // Row 4 held only bit 2, value 4; bit 1 makes it 6, and the count goes from 8 to 9. The lines
    // give the graph's value first, the snapshot's second.
    graph.AddEdge(4, 1);
    snapshot.ResetReadPosition();
    EXPECT_FALSE(graph.Compare(snapshot, "<AI>1"));
    EXPECT_TRUE(snapshot.IsFullyRead()); // every row read after the first difference
    const std::vector<std::string> expected = {"<AI>1 CG: num edges: 9 != 8", "<AI>1 CG: bitstring 4: (6 != 4)"};
    EXPECT_EQ(lines, expected);
}

} // namespace
