/*
 * Checks that a recording survives the trip into a replay file and back, that damaged files are
 * refused, and that the end of an online match saves, shows, asks or uploads as its settings say.
 * Most tests drive the global Replay by hand: MakeRecording fills it, FileBytes turns it into
 * bytes, and ChunkOffsets finds where to look or patch. FillFolderAndCaptures replaces the service
 * hooks with lambdas that write to and answer from g_Asked, so a test calls it first and sets its
 * answers afterwards. The last test records a match that is really played. Rules, teams and frame
 * number are globals too, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Game/Game/Message/Replay.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Message/MessageTypes.h"
#include "Player/PlayerAttribs.h"
#include "Team/Team.h"
#include "TestSupport/ScratchDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using TestSupport::ScratchDir;

// Builds an instance with predictable data: byte i holds type + i, cut to 8 bits, so equal
// arguments give equal bytes and files can be compared whole. A negative size means the size from
// the type table.
CMessage::SInst Inst(int32_t type, int32_t due, int32_t objectId = 0, int32_t size = -1) {
    CMessage::SInst inst{};
    inst.m_eType = type;
    inst.m_iDueFrameNumber = due;
    inst.m_iObjectID = objectId;
    const int32_t fixed = c_aMessageTypeInfo[type].m_iSize;
    // A type of variable size has no length in the table, so it gets 6 bytes unless the caller
    // names one. A size given by the caller wins even for a type of fixed size.
    inst.m_iDataSize = size >= 0 ? size : fixed == MessageType_c_iVariableSize ? 6 : fixed;
    for (int32_t i = 0; i < inst.m_iDataSize; ++i) inst.m_aData[i] = (uint8_t)(type + i);
    return inst;
}

// Serialises whatever Replay holds at the moment of the call, so the result must be taken before
// the next MakeRecording or read if it is to stand for the earlier state.
Bytes FileBytes() {
    Bytes b;
    Replay.BuildReplayFileBytes(b);
    return b;
}

// Reads a little-endian word. Each byte is widened to unsigned before its shift, since a byte of
// 128 or more shifted by 24 would not fit a signed int. The index is not checked, so four bytes
// must exist from there on.
uint32_t U32At(const Bytes& b, size_t at) {
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}
void PutU32At(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + (size_t)i] = (uint8_t)(v >> (8 * i));
}

// Where each chunk's tag stands in a file of ours, found by walking it with
// the bodies' sizes of the format.
std::map<uint8_t, size_t> ChunkOffsets(const Bytes& b) {
    std::map<uint8_t, size_t> at;
    // The first tag follows a header of five 32-bit words; the tests below patch the version at
    // byte 0, the start frame at 12 and the end frame at 16.
    size_t i = 20;
    for (;;) {
        const uint8_t tag = b.at(i);
        at[tag] = i;
        size_t body = 0;
        switch (tag) {
        case 0x10: body = 24; break;
        // The markers are a 32-bit count followed by one 32-bit word each: with one marker the
        // body is 4 + 4 * 1 = 8 bytes, and the next tag stands 9 bytes after this one.
        case 0x20: body = 4 + 4 * (size_t)U32At(b, i + 1); break;
        case 0x30: body = 37; break;
        case 0x40: body = 176; break;
        case 0x50: body = 320; break;
        case 0x60: body = sizeof(SSnapShot); break;
        case 0xA0: {
            const uint32_t n = U32At(b, i + 1);
            body = 4;
            // Instances differ in length, so they have to be walked. Each has a 5-byte head whose
            // last byte is its data size: with a first instance of 2 data bytes, body goes from 4
            // to 4 + 5 + 2 = 11, where the second head begins.
            for (uint32_t k = 0; k < n; ++k) body += 5 + b.at(i + 1 + body + 4);
            break;
        }
        case 0xE0: body = 4 + (size_t)U32At(b, i + 1); break;
        // The end tag 0xF0 lands here like any tag not listed above. It has been entered in the
        // map already, so its offset can be looked up as well.
        default: return at;
        }
        i += 1 + body;
    }
}

// Lists the direct entries of the folder, subfolders included, in no particular order. The tests
// therefore rely on the number of entries, or index the list once it is known to hold a single
// one.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    return files;
}

// What the services were asked, for the seams' captures.
struct SAsked {
    std::string strFolder;
    int32_t iDialogs = 0, iDialogType = -1;
    int32_t iAskedUploads = 0, iUploads = 0;
    uint32_t uGameID = 0;
    uint16_t uMatchID = 0;
    uint8_t bIsHost = 0, bIsOutOfSync = 0;
    std::string strDescription;
    Bytes uploaded;
    std::vector<std::string> integrityBases;
    // What the settings and the log-in record answer.
    bool bWasHost = false, bSpectating = false, bUploadFlag = true;
    int32_t iMismatchFrames = 0, iHostStatus = 5, iLogIns = 1;
} g_Asked;

void FillFolderAndCaptures(const std::filesystem::path& folder) {
    // Clears the counts and answers of the case before. Anything a case sets in g_Asked must be
    // set after this call, or it is lost here.
    g_Asked = SAsked();
    g_Asked.strFolder = folder.string();
    // This hook and those below capture nothing and go through the global g_Asked, so a test can
    // change an answer later without installing the hook again.
    ReplayServices.GameReplaysFolder = [] { return g_Asked.strFolder; };
    ReplayServices.QueueGeneralDialog = [](int32_t type) {
        ++g_Asked.iDialogs;
        g_Asked.iDialogType = type;
    };
    ReplayServices.WriteIntegrityFile = [](const std::string& base) { g_Asked.integrityBases.push_back(base); };
    ReplayServices.QueueAskingUploadReplayFile = [](uint32_t game, uint16_t match, uint8_t host, uint8_t sync) {
        ++g_Asked.iAskedUploads;
        g_Asked.uGameID = game;
        g_Asked.uMatchID = match;
        g_Asked.bIsHost = host;
        g_Asked.bIsOutOfSync = sync;
    };
    ReplayServices.QueueUploadingReplayFile = [](const SReplayUpload& u) {
        ++g_Asked.iUploads;
        g_Asked.uGameID = u.uGameID;
        g_Asked.uMatchID = u.uMatchID;
        g_Asked.bIsHost = u.bIsHost;
        g_Asked.bIsOutOfSync = u.bIsOutOfSync;
        g_Asked.strDescription = u.strDescription;
        // Copies the bytes during the call, so the comparison made after the match has ended does
        // not depend on the sender's buffer still being there.
        g_Asked.uploaded.assign(u.pData, u.pData + u.uDataSize);
        return true;
    };
    ReplayServices.IntegrityMismatchFrames = [] { return g_Asked.iMismatchFrames; };
    ReplayServices.HostStatus = [] { return g_Asked.iHostStatus; };
    ReplayServices.IsSpectating = [] { return g_Asked.bSpectating; };
    ReplayServices.LogInCount = [] { return g_Asked.iLogIns; };
    ReplayServices.IsReplayUploadEnabled = [] { return g_Asked.bUploadFlag; };
}

// The replay on its own, without a match: recordings are made by hand.
class ReplayFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Switches the debug outputs off for the tests that feed in bad data on purpose.
        QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
        GameMode = eGameMode_LocalMatch;
        GameRules = CGameRules();
        Team = CTeam();
        ASSERT_TRUE(Replay.Init());
        Replay.ResetToStartUp();
        // Without a match nothing takes the start state: it gets what a
        // reader asks of a record (a frame, bodies of a build).
        SSnapShot& start = Replay.StartState();
        start = SSnapShot();
        start.m_iFrameNumber = 100;
        // The reader refuses a start state with a build scale of zero, so a zeroed record alone
        // would make each file written here unreadable.
        for (SRecordPlayerAnim& body : start.m_aPlayerAnims) body.m_vScale = {1.0f, 1.0f, 1.0f};
    }
    void TearDown() override {
        // The hooks are global, so they are put back to their defaults; otherwise the next test
        // would still report into g_Asked and use a scratch folder that is gone.
        ReplayServices = SReplayServices();
        g_bWasHost = false;
        Replay.Release();
        FrameNumber = 0;
        GameMode = eGameMode_LocalMatch;
    }

    // A recording of frames 100 to 200 with a marker, a few instances and
    // its check bytes.
    static void MakeRecording(uint32_t gameId, int32_t numChats = 2) {
        // StartRecording takes its start frame from FrameNumber, so this comes first. The IDs and
        // period frames are set after it, so that starting the recording can't overwrite them.
        FrameNumber = 100;
        Replay.StartRecording();
        Replay.GameID = gameId;
        Replay.EnterFirstHalfFrameNumber = 110;
        Replay.ExitSecondHalfFrameNumber = 190;
        Replay.RecordMessageInst(Inst(CMessage::eType_SetMatchID, 0));
        Replay.RecordMessageInst(Inst(CMessage::eType_EnterFirstHalf, 110));
        // Chat i has 10 + i data bytes, so the chats can be told apart by size. The reader takes
        // at most 80 data bytes, which allows up to 71 chats in a file that is to be read back.
        for (int32_t i = 0; i < numChats; ++i)
            Replay.RecordMessageInst(Inst(CMessage::eType_ChatText, 120 + i, MakeObjectID(1, 3), 10 + i));
        Replay.RecordMessageInst(Inst(CMessage::eType_Action1Pressed, 150, MakeObjectID(0, 4)));
        // Leaves one check byte for each of the frames 100 to 199, which is 100 bytes, exactly as
        // many as the end frame 200 minus the start frame 100 permits. The loop ends with
        // FrameNumber at 200, the frame the marker and the end frame then take.
        for (FrameNumber = 100; FrameNumber < 200; ++FrameNumber) Replay.RecordFrameCheck();
        Replay.RecordGoalMarker(1);
        Replay.EndFrameNumber = FrameNumber;
    }
};

TEST_F(ReplayFileTest, TheRecordKeepsEveryAppliedTypeButPingFrameSyncTeamChatAndVotes) {
    const struct {
        int32_t iType;
        bool bKept;
    } cases[] = {
        {CMessage::eType_SetPing, false},
        {CMessage::eType_ResetFrameSync, false},
        {CMessage::eType_TeamChatText, false},
        {CMessage::eType_RequestVoteToKickPlayer, false},
        {CMessage::eType_SendYesVoteToKickPlayer, false},
        {CMessage::eType_SendNoVoteToKickPlayer, false},
        {CMessage::eType_ChatText, true},
        {CMessage::eType_SetMatchID, true},
        {CMessage::eType_MouseMovement, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CMessage::GetTypeName(c.iType));
        Replay.StartRecording();
        Replay.RecordMessageInst(Inst(c.iType, 50, MakeObjectID(0, 1)));
        Replay.InsertMessageInstFromEnd(Inst(c.iType, 40, MakeObjectID(0, 1)));
        // Both ways into the record apply the same filter, so a kept type counts 2 and a dropped
        // one 0. The exact count also shows that StartRecording emptied the record of the case
        // before.
        EXPECT_EQ(Replay.NumRecordedInsts(), c.bKept ? 2 : 0);
    }
}

TEST_F(ReplayFileTest, ALateInstanceGoesAfterTheLastTimedOneNotDueAfterIt) {
    const struct {
        const char* szWhat;
        int32_t iDue;
        int32_t iAt;
    } cases[] = {
        {"older than every recorded: at the front, before the immediate one too", 5, 0},
        {"due with recorded ones: after them", 12, 4},
        {"between two frames", 13, 4},
        {"newest: at the end", 20, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        Replay.StartRecording();
        // Due 0 stands for an immediate instance, which the search from the end does not stop at.
        // A late one due at 5 passes 15, 12, 12 and 10, then the 0 as well, and lands at index 0.
        // One due at 12 stops behind the second 12, at index 4.
        for (int32_t due : {0, 10, 12, 12, 15}) Replay.RecordMessageInst(Inst(CMessage::eType_MouseMovement, due));
        CMessage::SInst late = Inst(CMessage::eType_ChatText, c.iDue);
        // Marks the late instance by its first data byte, since for due 12 the frame number alone
        // would not tell it from the two already recorded.
        late.m_aData[0] = 0xEE;
        Replay.InsertMessageInstFromEnd(late);
        ASSERT_EQ(Replay.NumRecordedInsts(), 6);
        EXPECT_EQ(Replay.RecordedInst(c.iAt).m_aData[0], 0xEE);
        EXPECT_EQ(Replay.RecordedInst(c.iAt).m_iDueFrameNumber, c.iDue);
    }
}

TEST_F(ReplayFileTest, AFileReadBackHoldsTheRecordingAndRewritesByteForByte) {
    Team.SetName(0, u"Reds");
    Team.SetName(1, u"Blues");
    Team.SetSponsoredTeamCode(1, "ab");
    Team.SetPlayerKitUniqueItemID(1, CTeam::eKitType_Outfield, 2, 4321);
    GameRules.GDM = 12.0f;
    GameRules.TIE = 0;
    GoalkeeperLevels.SetLevel(2);
    BallHog.m_bIsEnabled = true;
    MakeRecording(4242);
    const Bytes written = FileBytes();

    // Another replay and other rules in between: the read takes the file's.
    MakeRecording(1, 0);
    // Teams, rules, keeper level and ball hog are reset to values other than those recorded, so
    // the checks below can pass only if the read sets them.
    Team = CTeam();
    GameRules = CGameRules();
    GoalkeeperLevels.SetLevel(0);
    BallHog.m_bIsEnabled = false;
    ASSERT_TRUE(Replay.ReadReplayFileBytes(written.data(), written.size())) << Replay.LastFileError();
    EXPECT_EQ(Replay.GameID, 4242u);
    EXPECT_EQ(Replay.StartFrameNumber, 100);
    EXPECT_EQ(Replay.EndFrameNumber, 200);
    EXPECT_EQ(Replay.NumRecordedInsts(), 5);
    EXPECT_EQ(Replay.RecordedInst(3).m_iObjectID, MakeObjectID(1, 3));
    EXPECT_EQ(Replay.RecordedInst(3).m_iDataSize, 11);
    ASSERT_EQ(Replay.m_iNumMarkers, 1);
    // The marker was made at frame 200 for team 1, and bit 31 carries the team.
    EXPECT_EQ(Replay.m_auMarkers[0], 200u | 0x80000000u);
    EXPECT_EQ(std::u16string(Team.Name(1)), u"Blues");
    EXPECT_STREQ(Team.SponsoredTeamCode(1), "ab");
    EXPECT_EQ(Team.PlayerKitUniqueItemID(1, CTeam::eKitType_Outfield, 2), 4321);
    EXPECT_EQ(GameRules.GDM, 12.0f);
    // A replay gives every restart and the keepers at the level played.
    EXPECT_EQ(GameRules.TIE, 1);
    EXPECT_EQ(GameRules.KDT, 2);
    EXPECT_EQ(GoalkeeperLevels.GetLevel(), 2);
    EXPECT_TRUE(BallHog.m_bIsEnabled);
    // The rewrite has to match although TIE was 0 when the file was written and is 1 after the
    // read: raising it for playback must not leak into the bytes.
    EXPECT_EQ(FileBytes(), written);
}

TEST_F(ReplayFileTest, DueFramesAreStoredModulo262144BesideTheirObjectID) {
    // 262144 is 2^18, so a due frame keeps its low 18 bits: 262149 - 262144 = 5. In the file those
    // bits share three bytes with the object ID, which sits in the upper 6 bits of the third. The
    // case 262143 fills all 18 bits and would spoil the ID if the two overlapped.
    const struct { int32_t iDue, iStored; } cases[] = {{0, 0}, {5, 5}, {262143, 262143}, {262144, 0}, {262149, 5}};
    Replay.StartRecording();
    for (const auto& c : cases)
        Replay.RecordMessageInst(Inst(CMessage::eType_MouseMovement, c.iDue, MakeObjectID(1, 4)));
    const Bytes b = FileBytes();
    ASSERT_TRUE(Replay.ReadReplayFileBytes(b.data(), b.size())) << Replay.LastFileError();
    ASSERT_EQ(Replay.NumRecordedInsts(), (int32_t)std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].iDue);
        EXPECT_EQ(Replay.RecordedInst((int32_t)i).m_iDueFrameNumber, cases[i].iStored);
        EXPECT_EQ(Replay.RecordedInst((int32_t)i).m_iObjectID, MakeObjectID(1, 4));
    }
}

TEST_F(ReplayFileTest, AMatchWithoutGoalsHasAMarkerChunkOfCountZero) {
    MakeRecording(7);
    // Starting again drops the goal marker MakeRecording left, so the count below is 0 because the
    // record was cleared and not because no goal was ever marked.
    Replay.StartRecording();
    const Bytes b = FileBytes();
    const auto at = ChunkOffsets(b);
    ASSERT_TRUE(at.count(0x20));
    EXPECT_EQ(U32At(b, at.at(0x20) + 1), 0u);
    // An empty marker chunk is its tag and the 4-byte count, 5 bytes in all, with the rules chunk
    // right behind it.
    EXPECT_EQ(at.at(0x30), at.at(0x20) + 5);
    EXPECT_EQ(b.back(), 0xF0);
}

TEST_F(ReplayFileTest, GoalMarkersCarryTheFrameAndTeamOneInBit31AndStopAt128) {
    FrameNumber = 3000;
    Replay.RecordGoalMarker(0);
    Replay.RecordGoalMarker(1);
    // Frames that are simulated again, and frames of a playback, would mark the same goal twice,
    // so RecordGoalMarker ignores calls in both states. Of the four calls here, the first two
    // count.
    Replay.SetResimulating(true);
    Replay.RecordGoalMarker(1);
    Replay.SetResimulating(false);
    GameMode = eGameMode_ReplayPlayback;
    Replay.RecordGoalMarker(1);
    GameMode = eGameMode_LocalMatch;
    ASSERT_EQ(Replay.m_iNumMarkers, 2);
    EXPECT_EQ(Replay.m_auMarkers[0], 3000u);
    EXPECT_EQ(Replay.m_auMarkers[1], 3000u | 0x80000000u);
    // With 2 markers present, 126 of these 200 calls still find room; the others must be dropped
    // without writing past the array.
    for (int i = 0; i < 200; ++i) Replay.RecordGoalMarker(0);
    EXPECT_EQ(Replay.m_iNumMarkers, CReplay::c_iMaxMarkers);
}

// Each limit of the reader, broken in one valid file: the file is refused
// for that reason and the replay loaded before, with the live rules and
// teams, stays as it was.
TEST_F(ReplayFileTest, AFileBreakingALimitIsRefusedAndTheLoadedReplayKept) {
    MakeRecording(99);
    const Bytes valid = FileBytes();
    const auto at = ChunkOffsets(valid);
    // Skips the tag byte and the 32-bit instance count. Within an instance's head, byte 2 holds
    // the object ID shifted left by 2, byte 3 the type and byte 4 the data size, which is where
    // the patches below aim.
    const size_t insts = at.at(0xA0) + 5; // the first instance: SetMatchID, due 0
    // Steps over two whole instances: 5 head bytes and 2 data bytes of SetMatchID, then 5 and 4 of
    // EnterFirstHalf.
    const size_t chat = insts + 5 + 2 + 5 + 4; // the third: ChatText, 10 bytes
    // Points at the 32-bit count of the check bytes; the bytes themselves begin 4 further on.
    const size_t checks = at.at(0xE0) + 1;
    const size_t start = at.at(0x60) + 1;
    // Gives the file offset of a field in the record of body i. The 860 is the distance from one
    // record to the next, so it must follow any change to the size of SRecordPlayerAnim.
    auto body = [=](int32_t i, size_t field) { return start + offsetof(SSnapShot, m_aPlayerAnims) + 860 * (size_t)i + field; };
    // These helpers return a function that captures offset and value by copy, since it runs long
    // after the helper has returned. Each works on its own copy of the valid file, so the damage
    // of one case does not reach the next.
    auto patch = [](size_t offset, uint8_t value) { return [=](Bytes& b) { b[offset] = value; }; };
    auto patch32 = [](size_t offset, uint32_t value) { return [=](Bytes& b) { PutU32At(b, offset, value); }; };
    auto patchFloat = [=](size_t offset, float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return patch32(offset, bits);
    };
    auto cut = [](size_t length) { return [=](Bytes& b) { b.resize(length); }; };
    // Each row names a part of the expected error text, so a file refused for some other reason
    // fails the test too. The cuts end inside the part they name: the rules chunk has 1 + 37
    // bytes, and cutting it to 37 leaves it one byte short.
    const struct {
        const char* szWhat;
        std::function<void(Bytes&)> corrupt;
        const char* szWhy;
    } cases[] = {
        {"version 15", patch32(0, 15), "version"},
        {"version 17", patch32(0, 17), "version"},
        {"end before start", patch32(16, 99), "end frame before start"},
        {"start frame -1", patch32(12, 0xFFFFFFFFu), "start or end frame"},
        {"end frame 2^31", patch32(16, 0x80000000u), "start or end frame"},
        {"end frame 2^30", patch32(16, 1u << 30), "start or end frame"},
        // The start state is a record from outside.
        {"slot kind 77", patch32(start + offsetof(SSnapShot, m_aiIncarnation) + 4 * 6, 77), "start state refused: slot kind"},
        {"blend counter 1e6", patch32(body(3, offsetof(SRecordPlayerAnim, m_iAnimBlendCounter)), 1000000),
         "start state refused: animation blend"},
        {"NaN animation frame", patchFloat(body(8, offsetof(SRecordPlayerAnim, m_fAnimFrame)), NAN),
         "start state refused: animation frame"},
        {"build of no width", patchFloat(body(0, offsetof(SRecordPlayerAnim, m_vScale)), 0.0f),
         "start state refused: build scale"},
        {"start state frame -5", patch32(start, 0xFFFFFFFBu), "start state refused: frame number"},
        {"no start state",
         [=](Bytes& b) { b.erase(b.begin() + (std::ptrdiff_t)start - 1, b.begin() + (std::ptrdiff_t)(start + sizeof(SSnapShot))); },
         "start state refused: the file has none"},
        // The power-ups of the file's own rules, not the live ones, decide.
        {"shock wave team 2 with the file's power-ups",
         [=](Bytes& b) {
             // Turns the power-ups on in the file's rules while the live GameRules.IPU stays 0.
             // Without this byte the same shock wave team is accepted, as the check after the loop
             // shows.
             b[at.at(0x30) + 1 + 27] = 1;
             PutU32At(b, start + offsetof(SSnapShot, m_iShockWaveOpponentTeam), 2);
         },
         "start state refused: shock wave team"},
        {"129 markers", patch32(at.at(0x20) + 1, 129), "128 markers"},
        {"262145 instances", patch32(at.at(0xA0) + 1, 262145), "262144"},
        {"type 0", patch(insts + 3, 0), "type"},
        {"type 61", patch(insts + 3, 61), "type"},
        {"an object id of team 2", patch(chat + 2, (uint8_t)(MakeObjectID(2, 0) << 2)), "object id"},
        {"an object id of player 5", patch(chat + 2, (uint8_t)(MakeObjectID(1, 5) << 2)), "object id"},
        {"data size 81", patch(chat + 4, 81), "above 80"},
        {"a fixed size not its type's", patch(insts + 4, 3), "not its type's"},
        {"more check bytes than frames", patch32(checks, 101), "more check bytes than frames"},
        {"more than 98304 check bytes",
         [=](Bytes& b) {
             // Moves the end frame to 200100, which allows 200000 check bytes. With the old end
             // frame, 98305 would also exceed the number of frames, and the two limits could not
             // be told apart.
             PutU32At(b, 16, 100 + 200000);
             PutU32At(b, checks, 98305);
         },
         "98304"},
        {"cut in the header", cut(14), "header"},
        {"cut after the header", cut(20), "end tag"},
        {"cut in the period frames", cut(at.at(0x10) + 9), "period frames"},
        {"cut in the markers", cut(at.at(0x20) + 6), "markers"},
        {"cut in the rules", cut(at.at(0x30) + 37), "rules"},
        {"a match length of NaN", patch32(at.at(0x30) + 1 + 16, 0x7FC00000u), "rules out of range"},
        {"a game speed of 1e30", patch32(at.at(0x30) + 1 + 20, 0x7149F2CAu), "rules out of range"},
        {"cut in the teams", cut(at.at(0x40) + 100), "team records"},
        {"cut in the names", cut(at.at(0x50) + 3), "player names"},
        {"cut in the start state", cut(at.at(0x60) + 17484), "start state"},
        {"cut in the instance count", cut(at.at(0xA0) + 3), "instance count"},
        {"cut in an instance", cut(chat + 9), "instances"},
        {"cut in the check bytes", cut(checks + 50), "check bytes"},
        {"cut before the end tag", cut(valid.size() - 1), "end tag"},
    };
    Team.SetName(0, u"Kept");
    GameRules.GDM = 8.0f;
    // Three chats make 6 instances against the 5 of the valid file, and the game ID, team name and
    // GDM differ as well, so a refused file that was partly taken over shows up.
    MakeRecording(555, 3);
    // Makes the loaded start state differ from the file's, so that the memcmp below can notice if
    // it was replaced.
    Replay.StartState().m_uRandomNumber = 555;
    // The record is more than 17 KB; being static keeps it off the stack.
    static SSnapShot keptStart;
    keptStart = Replay.StartState();
    const int32_t kept = Replay.NumRecordedInsts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        Bytes b = valid;
        c.corrupt(b);
        EXPECT_FALSE(Replay.ReadReplayFileBytes(b.data(), b.size()));
        EXPECT_NE(Replay.LastFileError().find(c.szWhy), std::string::npos) << Replay.LastFileError();
        EXPECT_EQ(Replay.GameID, 555u);
        EXPECT_EQ(Replay.NumRecordedInsts(), kept);
        EXPECT_EQ(std::u16string(Team.Name(0)), u"Kept");
        EXPECT_EQ(GameRules.GDM, 8.0f);
        EXPECT_EQ(GameRules.IPU, 0);
        EXPECT_EQ(Replay.StartFrameNumber, 100);
        EXPECT_EQ(std::memcmp(Replay.StartState().Bytes(), keptStart.Bytes(), sizeof keptStart), 0);
    }
    // The screens read the version word of a file of another version.
    EXPECT_EQ(Replay.m_uVersion, 17u);
    // Without power-ups in its rules the file's shock wave is not looked at.
    Bytes quiet = valid;
    PutU32At(quiet, start + offsetof(SSnapShot, m_iShockWaveOpponentTeam), 2);
    EXPECT_TRUE(Replay.ReadReplayFileBytes(quiet.data(), quiet.size())) << Replay.LastFileError();
    // An unknown tag ends a file as the end tag does.
    Bytes b = valid;
    // Overwrites the tag of the check bytes, so the reader stops there and accepts the file
    // without them.
    b[at.at(0xE0)] = 0x77;
    EXPECT_TRUE(Replay.ReadReplayFileBytes(b.data(), b.size())) << Replay.LastFileError();
    EXPECT_EQ(Replay.GameID, 99u);
}

TEST_F(ReplayFileTest, AFailedWriteLeavesTheFileThatWasThereAndNoTemporaryOne) {
    ScratchDir dir;
    const std::string path = (dir / "match.rpl").string();
    MakeRecording(1);
    ASSERT_TRUE(Replay.WriteReplayFileAt(path, true));
    const std::string before = TestSupport::ReadFileBytes(path);
    ASSERT_EQ(before.size(), FileBytes().size());

    // A disk that fills up mid-file (a root process ignores permissions, not
    // the file-size limit).
    MakeRecording(2, 40);
    // The second recording differs from the first in its ID and its 40 chats, so the old file can
    // be told from a new one.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that WriteReplayFileAt can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers just the soft limit, which an ordinary process may raise again up to the hard one.
    // The file is larger than 4096 bytes through its start state alone, so the write breaks off
    // partway.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = Replay.WriteReplayFileAt(path, true);
    // Limit and handler are restored before anything is checked, so that reading files and
    // reporting failures run under normal conditions.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(TestSupport::ReadFileBytes(path), before);
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);

    // The same write succeeds once the limit is lifted: it replaces the old file and again leaves
    // a single entry in the folder.
    ASSERT_TRUE(Replay.WriteReplayFileAt(path, true));
    EXPECT_NE(TestSupport::ReadFileBytes(path), before);
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
}

TEST_F(ReplayFileTest, TheNameKeepsOnlySafeCharactersOfThePeoplesNamesAndEndsWithTheVersion) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "GameReplays");
    FillFolderAndCaptures(dir / "GameReplays");
    ReplayServices.LocalPlayerName = [] { return std::u16string(u"../../etc/passwd"); };
    Team.SetName(0, u"a/b\\c");
    Team.SetName(1, u"..\x01\x1f"
                    u"x");
    MatchScore.m_Teams[0].m_iGoals = 3;
    MatchScore.m_Teams[1].m_iGoals = 1;
    Replay.BuildDescription();
    // The score is global and already part of the description, so it is cleared here for the tests
    // that follow.
    MatchScore = CMatchScore();
    const std::u16string name = Replay.m_szDescription;
    EXPECT_EQ(name.substr(name.size() - 5), u"] v16");
    EXPECT_NE(name.find(u" 3 - 1 "), std::u16string::npos);
    EXPECT_EQ(name.find(u'/'), std::u16string::npos);
    EXPECT_EQ(name.find(u'\\'), std::u16string::npos);
    EXPECT_EQ(name.find(u".."), std::u16string::npos);
    for (char16_t c : name) EXPECT_GE(c, u' ');
    ASSERT_TRUE(Replay.WriteReplayFile(Replay.m_szDescription, true));
    const auto files = FilesIn(dir / "GameReplays");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".rpl");
    // The one entry is the GameReplays folder itself: no part of the names led the file out to its
    // parent.
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
}

// The end of an online match: what is saved and what is shown.
TEST_F(ReplayFileTest, SavingFollowsTheCompleteGamesRuleAndTheSaveMode) {
    const struct {
        const char* szWhat;
        int32_t iOnlyComplete; // -1: the setting unfilled
        int32_t iMode; // -1: the setting unfilled
        int32_t iEnterFirstHalf, iExitSecondHalf;
        bool bSaved;
        int32_t iDialogs;
    } cases[] = {
        {"defaults, a whole match", -1, -1, 110, 190, true, 1},
        {"defaults, never reached the first half", -1, -1, 0, 190, false, 0},
        {"defaults, never left the second half", -1, -1, 110, 0, false, 0},
        {"any match, never left the second half", 0, 1, 110, 0, true, 1},
        {"mode 0: saved, nothing shown", 1, 0, 110, 190, true, 0},
        {"mode 2: not saved", 1, 2, 110, 190, false, 0},
        {"mode -3: not saved", 0, -3, 110, 190, false, 0},
    };
    static int32_t s_iOnlyComplete, s_iMode;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        ScratchDir dir;
        FillFolderAndCaptures(dir.Path());
        // Turns uploading off, so that the files and dialogs counted below come from saving alone.
        g_Asked.bUploadFlag = false;
        s_iOnlyComplete = c.iOnlyComplete;
        s_iMode = c.iMode;
        // Left empty, the two settings act like "complete games only" and "save and show", as the
        // first three rows expect.
        ReplayServices.OnlySaveCompleteGames = nullptr;
        ReplayServices.FileSaveMode = nullptr;
        if (c.iOnlyComplete >= 0) ReplayServices.OnlySaveCompleteGames = [] { return s_iOnlyComplete != 0; };
        // Compares with -1 and not with zero, so that mode -3 is really installed and tested as a
        // value outside the known modes.
        if (c.iMode != -1) ReplayServices.FileSaveMode = [] { return s_iMode; };
        MakeRecording(3);
        Replay.EnterFirstHalfFrameNumber = c.iEnterFirstHalf;
        Replay.ExitSecondHalfFrameNumber = c.iExitSecondHalf;
        // MakeRecording left the end frame at 200; moving on to 250 shows that EndOfOnlineMatch
        // sets it anew.
        FrameNumber = 250;
        Replay.EndOfOnlineMatch(77);
        EXPECT_EQ(Replay.MatchID, 77u);
        EXPECT_EQ(Replay.EndFrameNumber, 250);
        const auto files = FilesIn(dir.Path());
        ASSERT_EQ(files.size(), c.bSaved ? 1u : 0u);
        EXPECT_EQ(g_Asked.iDialogs, c.iDialogs);
        if (c.iDialogs) {
            EXPECT_EQ(g_Asked.iDialogType, 6);
        }
        if (!c.bSaved) continue;
        EXPECT_EQ(std::u16string(Replay.m_szDescription) + u".rpl", files[0].filename().u16string());
        // The integrity file of the same base name is asked for.
        ASSERT_EQ(g_Asked.integrityBases.size(), 1u);
        EXPECT_EQ(g_Asked.integrityBases[0] + ".rpl", files[0].string());
    }
}

TEST_F(ReplayFileTest, TheHostOrAnOutOfSyncPeerAsksToUploadOthersUploadByTheirLogIn) {
    enum { eNone, eAsk, eUpload };
    // Asking comes first: a former host asks even at status 7, and a peer out of sync for more
    // than 1800 frames asks at statuses 3 and 6 but not at 7. The penalties row has 9 log-ins and
    // no upload flag, so those conditions do not hold back the asking. Otherwise a peer uploads if
    // it is not spectating, has at most 5 log-ins and the flag is on.
    const struct {
        const char* szWhat;
        bool bWasHost;
        int32_t iMismatchFrames, iHostStatus;
        bool bSpectating;
        int32_t iLogIns;
        bool bUploadFlag;
        int iWhat;
        uint8_t bOutOfSync;
    } cases[] = {
        {"the host asks", true, 0, 7, false, 1, true, eAsk, 0},
        {"out of sync in the first half asks", false, 1801, 3, false, 1, true, eAsk, 1},
        {"out of sync in the penalties asks", false, 1801, 6, false, 9, false, eAsk, 1},
        {"out of sync at full time uploads", false, 1801, 7, false, 1, true, eUpload, 1},
        {"1800 frames are not out of sync", false, 1800, 3, false, 5, true, eUpload, 0},
        {"a spectator does nothing", false, 0, 5, true, 1, true, eNone, 0},
        {"a sixth log-in does nothing", false, 0, 5, false, 6, true, eNone, 0},
        {"without the upload flag nothing", false, 0, 5, false, 1, false, eNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        ScratchDir dir;
        FillFolderAndCaptures(dir.Path());
        // Mode 2 keeps the replay itself from being saved, so a file found in the folder
        // afterwards could only be a leftover of the upload.
        ReplayServices.FileSaveMode = [] { return 2; };
        MakeRecording(31337);
        g_bWasHost = c.bWasHost;
        g_Asked.iMismatchFrames = c.iMismatchFrames;
        g_Asked.iHostStatus = c.iHostStatus;
        g_Asked.bSpectating = c.bSpectating;
        g_Asked.iLogIns = c.iLogIns;
        g_Asked.bUploadFlag = c.bUploadFlag;
        Replay.EndOfOnlineMatch(0x12345);
        EXPECT_EQ(g_Asked.iAskedUploads, c.iWhat == eAsk ? 1 : 0);
        EXPECT_EQ(g_Asked.iUploads, c.iWhat == eUpload ? 1 : 0);
        // The temporary upload file is gone, the replay not saved (mode 2).
        EXPECT_TRUE(FilesIn(dir.Path()).empty());
        if (c.iWhat == eNone) continue;
        EXPECT_EQ(g_Asked.uGameID, 31337u);
        // The match ID is sent as 16 bits, so 0x12345 arrives as 0x2345.
        EXPECT_EQ(g_Asked.uMatchID, 0x2345);
        EXPECT_EQ(g_Asked.bIsHost, c.bWasHost ? 1 : 0);
        EXPECT_EQ(g_Asked.bIsOutOfSync, c.bOutOfSync);
        if (c.iWhat != eUpload) continue;
        EXPECT_EQ(g_Asked.uploaded, FileBytes());
        EXPECT_EQ(g_Asked.strDescription.substr(g_Asked.strDescription.size() - 5), "] v16");
        EXPECT_TRUE(g_Asked.integrityBases.empty());
    }
}

// A bot match played in-process, recorded as the match records it.
class ReplayFileMatchTest : public MatchFixture {};

TEST_F(ReplayFileMatchTest, AShortMatchIsRecordedAndItsFileRewritesByteForByte) {
    StartMatch(3);
    // The names are copied when the recording starts, so this has to come before StartRecording.
    // Player 2 of team 1 is at index 7, which is 1 * 5 + 2 with five players a team.
    PlayerAttribs.SetPlayerName(1, 2, u"Ann");
    Replay.StartRecording();
    const int32_t start = FrameNumber;
    EXPECT_EQ(Replay.StartFrameNumber, start);
    EXPECT_EQ(GetSnapShotDigest(Replay.StartState()), StateCrc());
    EXPECT_EQ(std::u16string(Replay.m_aszPlayerNames[7]), u"Ann");
    PlayToFirstHalfInPlay();
    StepFrames(400);
    // Each step leaves its check byte; the last one is of the match as it is now.
    EXPECT_EQ(Replay.CheckBytes()[FrameNumber - 1 - start], CReplay::ComputeFrameCheck());
    EXPECT_GT(Replay.EnterFirstHalfFrameNumber, start);
    ASSERT_GT(Replay.NumRecordedInsts(), 0);
    // The goal handler's entry becomes a marker.
    GamePlayNeighbours.AddReplayGoal((uint32_t)FrameNumber | 0x80000000u);
    ASSERT_EQ(Replay.m_iNumMarkers, 1);
    EXPECT_EQ(Replay.m_auMarkers[0], (uint32_t)FrameNumber | 0x80000000u);
    Game.EndGame();
    EXPECT_EQ(Replay.EndFrameNumber, FrameNumber);

    ScratchDir dir;
    const std::string first = (dir / "first.rpl").string(), second = (dir / "second.rpl").string();
    ASSERT_TRUE(Replay.WriteReplayFileAt(first, true));
    // Copied by value, because the next match and the read both overwrite Replay's start state.
    const SSnapShot recorded = Replay.StartState();
    const int32_t insts = Replay.NumRecordedInsts();
    // A new match puts other data into the live game before the read, so what is compared below
    // has to come from the file.
    StartMatch(4);
    ASSERT_TRUE(Replay.ReadReplayFileAt(first)) << Replay.LastFileError();
    EXPECT_EQ(Replay.NumRecordedInsts(), insts);
    EXPECT_EQ(std::memcmp(Replay.StartState().Bytes(), recorded.Bytes(), sizeof recorded), 0);
    ASSERT_TRUE(Replay.WriteReplayFileAt(second, true));
    EXPECT_EQ(TestSupport::ReadFileBytes(second), TestSupport::ReadFileBytes(first));
    EXPECT_FALSE(Replay.ReadReplayFileAt((dir / "missing.rpl").string()));
}

} // namespace
