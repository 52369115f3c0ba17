/*
 * Checks tables of replaceable function entries: an empty entry answers with zero or null and does
 * nothing, while a filled one forwards the call. Live entries are also tracked for the whole
 * process, which is what CountUnfilledSeams and ReportUnfilledSeams work from. The fixture gives
 * each test an emptied table and collects the log lines in s_Lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/Seams/Seam.h"

namespace {

// The three signatures cover a returned value, an out parameter without a result, and a returned
// pointer.
struct STestNeighbours {
    ZENTRO_SEAM_TABLE(TestNeighbours);
    ZENTRO_SEAM(int(int a, int b), Add);
    ZENTRO_SEAM(void(int* out), Touch);
    ZENTRO_SEAM(const char*(), Name);
};

STestNeighbours TestNeighbours;

std::vector<std::string> s_Lines;
void Collect(const char* line) { s_Lines.push_back(line); }

int Add(int a, int b) { return a + b; }
void Touch(int* out) { *out = 7; }

class SeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_Lines.clear();
        SetSeamLogSink(&Collect);
        // Assigning a fresh table empties the entries, so functions filled in by one test do not
        // reach the next.
        TestNeighbours = STestNeighbours();
    }
    void TearDown() override { SetSeamLogSink(nullptr); }
};

TEST_F(SeamTest, UnfilledEntriesAnswerNothingThere) {
    EXPECT_FALSE(TestNeighbours.Add);
    EXPECT_EQ(TestNeighbours.Add(2, 3), 0);
    int touched = 0;
    TestNeighbours.Touch(&touched);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(TestNeighbours.Name(), nullptr);
}

TEST_F(SeamTest, FilledEntriesCallTheFunctionAndCanBeEmptiedAgain) {
    TestNeighbours.Add = &Add;
    TestNeighbours.Touch = &Touch;
    EXPECT_TRUE(TestNeighbours.Add);
    EXPECT_EQ(TestNeighbours.Add(2, 3), 5);
    int touched = 0;
    TestNeighbours.Touch(&touched);
    EXPECT_EQ(touched, 7);
    TestNeighbours.Add = nullptr;
    EXPECT_EQ(TestNeighbours.Add(2, 3), 0);
}

TEST_F(SeamTest, CopiesCarryTheFunctionsNotTheRegistration) {
    TestNeighbours.Add = &Add;
    const int before = CountUnfilledSeams();
    {
        STestNeighbours copy = TestNeighbours;
        EXPECT_EQ(copy.Add(1, 1), 2);
        // Only Add is filled, so the copy adds its empty Touch and Name to the count.
        EXPECT_EQ(CountUnfilledSeams(), before + 2) << "the copy's two empty entries are live";
    }
    EXPECT_EQ(CountUnfilledSeams(), before) << "a destroyed copy leaves the registry";
}

// Names are given once for the process, so the case remembers whether an
// earlier run of it (--gtest_repeat) has already seen its entry named.
TEST_F(SeamTest, EachUnfilledEntryIsNamedOnceForTheProcess) {
    static bool s_bNamedBefore = false;
    TestNeighbours.Add = &Add;
    // Names the other empty entries first, so that after the clear below only Add can still
    // produce a line.
    ReportUnfilledSeams();
    for (const std::string& l : s_Lines) {
        EXPECT_EQ(l.find("TestNeighbours.Add"), std::string::npos) << "a filled entry is not named: " << l;
        EXPECT_NE(l.find("is not filled"), std::string::npos) << l;
    }
    s_Lines.clear();
    TestNeighbours.Add = nullptr;
    ReportUnfilledSeams();
    // The second report must add nothing, as the entry has been named by then.
    ReportUnfilledSeams();
    const std::vector<std::string> expected =
        s_bNamedBefore ? std::vector<std::string>{}
                       : std::vector<std::string>{"[Seams] (ReportUnfilledSeams) TestNeighbours.Add is not filled: it "
                                                  "answers as nothing there"};
    EXPECT_EQ(s_Lines, expected) << "the newly emptied entry is named, once";
    s_bNamedBefore = true;
}

} // namespace
