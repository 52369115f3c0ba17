// Replay integrity: the step-by-step recording and its cut-back after a
// rewind, the files (written, read within the capacity), the comparison
// during playback and of two files with each other.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/MatchTestSupport/MatchFixture.h"

namespace {

// The drawing hooks are lambdas without captures and can hold no state, so what they draw is
// collected here. SetUp empties both lists to keep one test's output out of the next.
std::vector<std::string> s_Lines;
std::vector<std::string> s_Warnings;

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
}

// An integrity file is nothing but records laid end to end, without a header: record i starts at i
// * c_uRecord. The tests cut, shift and patch files by that rule.
constexpr size_t c_uRecord = sizeof(SSnapShot);

class ReplayIntegrityTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        s_Lines.clear();
        s_Warnings.clear();
        SnapShotHistory.SetCompareDisplayOn(true);
        SnapShotHistoryServices.DrawDebugText = [](float, float, float, float, uint32_t, const char* text) {
            s_Lines.push_back(text);
        };
        ReplayIntegrityServices.DrawCentredDebugText = [](float x, float y, float box, float sx, float sy,
                                                          uint32_t colour, const char* text) {
            EXPECT_EQ(x, 0.0f);
            EXPECT_EQ(y, 160.0f);
            EXPECT_EQ(box, 1024.0f);
            EXPECT_EQ(sx, 32.0f);
            EXPECT_EQ(sy, 32.0f);
            EXPECT_EQ(colour, 0xFFFF0000u);
            s_Warnings.push_back(text);
        };
        dir =
            std::filesystem::temp_directory_path() / ("ri-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        Enable(1000);
    }
    // The recorder is a global that outlives the test, so the settings a test may have changed are
    // put back, among them the direction that the key 0 test leaves reversed.
    void TearDown() override {
        ReplayIntegrity.Free();
        ReplayIntegrity.SetCompareFilesMode(false);
        ReplayIntegrity.SetCompareDirection(true);
        ReplayIntegrity.SetEnabled(false);
        ReplayIntegrity.SetCapacity(CReplayIntegrity::c_iDefaultCapacity);
        SnapShotHistoryServices.DrawDebugText = nullptr;
        ReplayIntegrityServices = SReplayIntegrityServices();
        std::filesystem::remove_all(dir);
        MatchFixture::TearDown();
    }
    // Switch and capacity come before Allocate because it acts on both: switched off it succeeds
    // without reserving anything, and with a capacity of -1 it fails. A failed ASSERT here leaves
    // only this function, not the calling test.
    static void Enable(int32_t capacity) {
        ReplayIntegrity.SetEnabled(true);
        ReplayIntegrity.SetCapacity(capacity);
        ASSERT_TRUE(ReplayIntegrity.Allocate());
    }
    // The held records' frames and bytes.
    static std::vector<int32_t> Frames() {
        std::vector<int32_t> frames;
        for (int32_t i = 0; i < ReplayIntegrity.NumRecords(); ++i) frames.push_back(ReplayIntegrity.RecordFrame(i));
        return frames;
    }
    static Bytes Held() {
        // Joins the records in the layout of a file, so the result can be compared with what
        // ReadAll returns or with a slice of it.
        Bytes all(ReplayIntegrity.NumRecords() * c_uRecord);
        SSnapShot r;
        for (int32_t i = 0; i < ReplayIntegrity.NumRecords(); ++i) {
            ReplayIntegrity.CopyRecord(i, r);
            std::memcpy(all.data() + i * c_uRecord, r.Bytes(), c_uRecord);
        }
        return all;
    }
    // A match of seed 4 into its first half, recorded for the frames given.
    void RecordFirstHalf(int32_t frames) {
        StartMatch(4);
        PlayToFirstHalfInPlay();
        StepFrames(frames);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // The comparison's lines after its header.
    static std::vector<std::string> Differences() {
        // A comparison that finds no difference still gives one entry, <OK>; an empty result means
        // that nothing was drawn beyond the header.
        if (s_Lines.empty()) return {};
        return std::vector<std::string>(s_Lines.begin() + 1, s_Lines.end());
    }
    std::filesystem::path dir;
};

// Rewinds of every depth, some onto the first half's own start record, cut
// the records back and re-record them: the same records, frame after frame,
// as a match that never rewound.
TEST_F(ReplayIntegrityTest, ARewindReRecordsTheFramesWithoutGapOrDuplicate) {
    // Seven depths taken in turn, ten times over. Seven turns step 35 frames while their depths
    // add up to 38, so the recording can grow only because the resimulation plays forward again to
    // the frame it left.
    const int32_t backs[] = {1, 2, 3, 4, 6, 9, 13};
    StartMatch(4);
    Step(13);
    for (int32_t i = 0; i < 70; ++i) {
        StepFrames(5);
        Game.RollBackAndResimulate(FrameNumber - backs[i % 7]);
    }
    ASSERT_EQ(Game.NumFailedRollbacks(), 0);
    const std::vector<int32_t> frames = Frames();
    const Bytes rewound = Held();
    const int32_t end = FrameNumber;
    ASSERT_GT(frames.size(), 300u);
    for (size_t i = 1; i < frames.size(); ++i) ASSERT_EQ(frames[i], frames[0] + (int32_t)i) << i;
    // A record belongs to the frame being stepped, and FrameNumber already names the next one,
    // hence end - 1.
    EXPECT_EQ(frames.back(), end - 1);

    // Starting the match anew drops the earlier records, and the same seed then gives a run
    // without rewinds up to the same end frame.
    StartMatch(4);
    Step(13);
    while (FrameNumber < end) Step();
    EXPECT_EQ(Frames(), frames);
    EXPECT_TRUE(Held() == rewound);
}

// The second half's start record is taken inside its frame, after the half
// began: a rewind onto it keeps the record of that frame's start.
TEST_F(ReplayIntegrityTest, ARewindOntoAHalfsStartRecordKeepsTheRecordOfThatFramesStart) {
    // Recording stays off through the first half, so that the records begin at half-time. Each run
    // then needs 20 + 1 + 40 * 3 = 141 steps, within the capacity of 400.
    ReplayIntegrity.Free();
    ReplayIntegrity.SetEnabled(false);
    const auto toSecondHalf = [this](bool rewind) {
        StartMatch(4);
        Step(13);
        ASSERT_TRUE(StepUntil([] { return GameState.State == eGameState_HalfTime; }, 20000));
        Enable(400);
        StepFrames(20);
        Step(13);
        for (int32_t i = 0; i < 40; ++i) {
            StepFrames(3);
            // Depths run from 1 to 4 frames. A rewind restores a record up to 4 frames older than
            // the frame asked for, so the first turns, only a few steps into the half, can reach
            // the record taken at its start.
            if (rewind) Game.RollBackAndResimulate(FrameNumber - 1 - i % 4);
        }
        ASSERT_EQ(GameState.State, eGameState_SecondHalf);
    };
    toSecondHalf(true);
    const std::vector<int32_t> frames = Frames();
    const Bytes rewound = Held();
    ReplayIntegrity.Free();
    ReplayIntegrity.SetEnabled(false);
    toSecondHalf(false);
    EXPECT_EQ(Frames(), frames);
    EXPECT_TRUE(Held() == rewound);
}

// Eight steps against five records: steps 1 to 5 are held, and steps 6, 7 and 8 draw the warning
// once each, which gives the three entries expected. The full recording can still be written and
// holds those five.
TEST_F(ReplayIntegrityTest, BeyondTheCapacityNothingMoreIsRecordedAndTheWarningShows) {
    ReplayIntegrity.Free();
    Enable(5);
    StartInFirstHalf();
    StepFrames(8);
    EXPECT_EQ(ReplayIntegrity.NumRecords(), 5);
    EXPECT_EQ(s_Warnings, std::vector<std::string>(3, "Replay integrity snapshot recording exceeded 5 frames!"));
    ASSERT_TRUE(ReplayIntegrity.WriteFileAt(Path("five.int")));
    EXPECT_EQ(std::filesystem::file_size(dir / "five.int"), 5 * c_uRecord);
}

// The replay writer writes the integrity file beside the replay, unless told
// to skip it.
TEST_F(ReplayIntegrityTest, TheReplayWriterWritesTheIntegrityFileBesideTheReplay) {
    RecordFirstHalf(5);
    ASSERT_TRUE(Replay.WriteReplayFileAt(Path("skipped.rpl"), true));
    EXPECT_FALSE(std::filesystem::exists(dir / "skipped.int"));
    ASSERT_TRUE(Replay.WriteReplayFileAt(Path("match.rpl"), false));
    ASSERT_TRUE(ReplayIntegrity.WriteFileAt(Path("direct.int")));
    EXPECT_TRUE(ReadAll(dir / "match.int") == ReadAll(dir / "direct.int"));
    // Equal contents would also hold for two empty files, so the size is tied to the number of
    // records held.
    EXPECT_EQ(std::filesystem::file_size(dir / "match.int"), ReplayIntegrity.NumRecords() * c_uRecord);
}

TEST_F(ReplayIntegrityTest, SwitchedOffNothingIsHeldRecordedOrWritten) {
    ReplayIntegrity.Free();
    ReplayIntegrity.SetEnabled(false);
    // Off is not a failure: Allocate reports success and reserves nothing. Writing does report
    // false, and leaves no file behind.
    EXPECT_TRUE(ReplayIntegrity.Allocate());
    EXPECT_EQ(ReplayIntegrity.NumAllocated(), 0);
    StartInFirstHalf();
    StepFrames(3);
    EXPECT_EQ(ReplayIntegrity.NumRecords(), 0);
    EXPECT_FALSE(ReplayIntegrity.WriteFileAt(Path("off.int")));
    EXPECT_FALSE(std::filesystem::exists(dir / "off.int"));
    ReplayIntegrity.SetEnabled(true);
    ReplayIntegrity.SetCapacity(-1);
    EXPECT_FALSE(ReplayIntegrity.Allocate());
}

// Whole records up to the capacity; a short last one and an unsound one end
// the file.
TEST_F(ReplayIntegrityTest, AFileIsReadInWholeSoundRecordsUpToTheCapacity) {
    RecordFirstHalf(10);
    const std::string path = Path("ten.int");
    ASSERT_TRUE(ReplayIntegrity.WriteFileAt(path));
    const Bytes ten = ReadAll(path);
    ASSERT_EQ(ten.size(), ReplayIntegrity.NumRecords() * c_uRecord);
    // The four bytes at the head of the third record become -5 and make it unsound. Loading ends
    // there: records 0 and 1 are held, and the sound ones after it are dropped.
    Bytes unsound = ten;
    const int32_t badFrame = -5;
    std::memcpy(unsound.data() + 2 * c_uRecord, &badFrame, 4);
    // The number held is the smaller of the capacity and the count of whole, sound records from
    // the start: 3 records and 100 bytes with room for 20 give 3, the full recording with room for
    // 4 gives 4.
    struct SCase {
        const char* name;
        Bytes file;
        int32_t capacity;
        int32_t held;
    } const cases[] = {
        {"a short last record", Bytes(ten.begin(), ten.begin() + 3 * c_uRecord + 100), 20, 3},
        {"more than the capacity", ten, 4, 4},
        {"an unsound record", unsound, 20, 2},
        {"empty", Bytes(), 20, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayIntegrity.Free();
        Enable(c.capacity);
        WriteAll(dir / "case.int", c.file.data(), c.file.size());
        // A file that is cut short, unsound or empty still loads with success; the missing file
        // below returns false.
        EXPECT_TRUE(ReplayIntegrity.LoadFileAt(Path("case.int")));
        EXPECT_EQ(ReplayIntegrity.NumRecords(), c.held);
        EXPECT_TRUE(Held() == Bytes(ten.begin(), ten.begin() + c.held * c_uRecord));
    }
    EXPECT_FALSE(ReplayIntegrity.LoadFileAt(Path("missing.int")));
    EXPECT_EQ(ReplayIntegrity.NumRecords(), 0);
}

// Playback compares each step with the record at the compare index; the
// pre-game compares nothing.
TEST_F(ReplayIntegrityTest, PlaybackComparesEachStepButNotThePreGame) {
    RecordFirstHalf(10);
    const std::string path = Path("live.int");
    ASSERT_TRUE(ReplayIntegrity.WriteFileAt(path));
    StartMatch(4);
    SnapShotHistory.Disable();
    ReplayIntegrity.ResetCompareIndex();
    ASSERT_TRUE(ReplayIntegrity.LoadFileAt(path));
    ASSERT_EQ(GameState.State, eGameState_PreGame);
    ReplayIntegrity.Update();
    ReplayIntegrity.UpdatePaused();
    EXPECT_TRUE(s_Lines.empty());
    EXPECT_EQ(ReplayIntegrity.CompareIndex(), 0);
    // Only the state is changed and no step is played, so the state alone decides that Update now
    // compares. The next check accepts <OK> as well as differences; it shows that a comparison
    // took place.
    GameState.State = eGameState_FirstHalf;
    ReplayIntegrity.Update();
    EXPECT_FALSE(Differences().empty());
    EXPECT_EQ(ReplayIntegrity.CompareIndex(), 1);
    s_Lines.clear();
    ReplayIntegrity.UpdatePaused(); // paused: the same record again
    EXPECT_EQ(ReplayIntegrity.CompareIndex(), 1);
    EXPECT_FALSE(s_Lines.empty());
    // A restore of the history moves the comparison to the record of its frame.
    GameMode = eGameMode_ReplayPlayback;
    // Turns a frame number back into an index: the frame of record 6 gives 6. The playback mode is
    // set for this call alone and put back after it.
    ReplayIntegrity.SyncToRestoredFrame(ReplayIntegrity.RecordFrame(6));
    EXPECT_EQ(ReplayIntegrity.CompareIndex(), 6);
    GameMode = eGameMode_LocalMatch;
}

// Files that start d frames apart are compared from (0, d) or (d, 0), and
// then agree record by record.
TEST_F(ReplayIntegrityTest, FilesOffsetByDFramesCompareFromTheFrameTheyShare) {
    RecordFirstHalf(30);
    const std::string whole = Path("whole.int"), tail = Path("tail.int");
    ASSERT_TRUE(ReplayIntegrity.WriteFileAt(whole));
    const Bytes all = ReadAll(whole);
    // Record 0 of the tail and record 7 of the whole file carry the same frame. With the whole
    // file as A the shared start is therefore (7, 0), with the tail as A it is (0, 7).
    constexpr int32_t d = 7;
    WriteAll(tail, all.data() + d * c_uRecord, all.size() - d * c_uRecord);
    struct SCase {
        std::string a, b;
        int32_t posA, posB;
    } const cases[] = {{whole, tail, d, 0}, {tail, whole, 0, d}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.posA);
        s_Lines.clear();
        ReplayIntegrity.SetCompareFiles(c.a, c.b);
        ReplayIntegrity.SetCompareFilesMode(true);
        // A position of -1 marks files that are chosen but not aligned. The second case sees it
        // too, although the first left other positions behind, so choosing files and entering the
        // mode forgets the former alignment.
        EXPECT_EQ(ReplayIntegrity.FilePositionA(), -1);
        ReplayIntegrity.UpdateFileCompare(); // not aligned yet: nothing
        EXPECT_TRUE(s_Lines.empty());
        ReplayIntegrity.AlignCompareFiles();
        EXPECT_EQ(ReplayIntegrity.FilePositionA(), c.posA);
        EXPECT_EQ(ReplayIntegrity.FilePositionB(), c.posB);
        for (int32_t step = 0; step < 3; ++step) {
            s_Lines.clear();
            ReplayIntegrity.UpdateFileCompare();
            EXPECT_EQ(Differences(), std::vector<std::string>{"<OK>"});
            ReplayIntegrity.StepFilePositions(+1);
        }
        // A step below the first record aligns both again.
        ReplayIntegrity.StepFilePositions(-100);
        EXPECT_EQ(ReplayIntegrity.FilePositionA(), c.posA);
        EXPECT_EQ(ReplayIntegrity.FilePositionB(), c.posB);
        // Past the shorter file's end nothing is compared.
        ReplayIntegrity.StepFilePositions((int32_t)(all.size() / c_uRecord));
        s_Lines.clear();
        EXPECT_FALSE(ReplayIntegrity.CompareFiles());
        EXPECT_TRUE(s_Lines.empty());
    }
}

// Key 0 swaps which file is restored and which compared: the values of a
// difference change places.
TEST_F(ReplayIntegrityTest, KeyZeroSwapsTheRestoredAndTheComparedFile) {
    RecordFirstHalf(5);
    const std::string a = Path("a.int"), b = Path("b.int");
    ASSERT_TRUE(ReplayIntegrity.WriteFileAt(a));
    Bytes changed = ReadAll(a);
    const float speed = 1234.5f;
    std::memcpy(changed.data() + offsetof(SSnapShot, m_fBallSpeed), &speed, 4);
    WriteAll(b, changed.data(), changed.size());
    SSnapShot first;
    ReplayIntegrity.CopyRecord(0, first);
    char bStored[64], aStored[64];
    // The stored value comes first and the live one second. While a is restored and b compared,
    // the 1234.5 of b is the stored one; after the swap it is the live one.
    std::snprintf(bStored, sizeof bStored, "Ball Speed [%.4f != %.4f]", speed, first.m_fBallSpeed);
    std::snprintf(aStored, sizeof aStored, "Ball Speed [%.4f != %.4f]", first.m_fBallSpeed, speed);

    ReplayIntegrity.SetCompareFiles(a, b);
    ReplayIntegrity.SetCompareFilesMode(true);
    ReplayIntegrity.AlignCompareFiles();
    ReplayIntegrity.UpdateFileCompare();
    EXPECT_EQ(Differences(), std::vector<std::string>{bStored});
    s_Lines.clear();
    // The key is handled before the comparison, since this same call already prints the swapped
    // form. It is cleared right after, so that no later call swaps again.
    Game.SetLastKey(CReplayIntegrity::c_uSwapDirectionKey);
    ReplayIntegrity.UpdateFileCompare();
    Game.SetLastKey(0);
    EXPECT_FALSE(ReplayIntegrity.CompareDirection());
    EXPECT_EQ(Differences(), std::vector<std::string>{aStored});
}

} // namespace
