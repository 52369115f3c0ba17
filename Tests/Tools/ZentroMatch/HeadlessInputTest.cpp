/*
 * Input scripts are parsed from text, opened for player slots and played into a fixture match
 * frame by frame, and the control messages they cause are checked. The first two tests need no
 * match: they check the parser's errors, event order and key codes. The others share a fixture
 * that opens one script for the local user's slot and for a peer's, so that both paths can be
 * compared message by message and record by record. In each frame the script's events go in before
 * the match steps. The open inputs, the match, its replay record and the overlay hooks are
 * globals, so the fixture sets them up and takes them down around each test.
 */
#include "HeadlessInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/Message/Replay.h"
#include "TestSupport/ScratchDir.h"

namespace {

const std::string c_strInputDir = std::string(ZENTRO_SOURCE_DIR) + "/Tests/Tools/ZentroMatch/Input/";
const std::string c_strExpectedDir = std::string(ZENTRO_SOURCE_DIR) + "/Tests/Tools/ZentroMatch/Expected/";

// The captureless hooks installed in SetUp read these, and Frame() sets them anew from the frame
// number before each step.
bool g_bMenu = false, g_bChat = false;

TEST(HeadlessInputFileTest, ABadLineStopsTheRunWithFileAndLine) {
    struct SCase {
        const char* szLine;
        const char* szError;
    };
    const SCase cases[] = {
        {"x key 17 down", "f.txt:2: bad frame"},          {"-1 key 17 down", "f.txt:2: bad frame"},
        {"5 key 256 down", "f.txt:2: bad scan code"},     {"5 key 0 down", "f.txt:2: no key has that scan code"},
        {"5 key 17 pressed", "f.txt:2: expected"},        {"5 button 8 down", "f.txt:2: bad button"},
        {"5 mouse 1", "f.txt:2: bad mouse movement"},     {"5 mouse 1 2 3", "f.txt:2: bad mouse movement"},
        {"5 wheel 1.5", "f.txt:2: bad wheel notches"},    {"5 jump", "f.txt:2: unknown event"},
        {"5 press", "f.txt:2: expected one key"},         {"5 press P Q", "f.txt:2: expected one key"},
        {"5 press p", "f.txt:2: unknown key"},            {"5 press Return", "f.txt:2: unknown key"},
        {"5 press 256", "f.txt:2: unknown key"},          {"5 press ;", "f.txt:2: unknown key"},
    };
    for (const SCase& c : cases) {
        std::vector<HeadlessInput::SEvent> events;
        std::string error;
        EXPECT_FALSE(HeadlessInput::Parse(std::string("1 key 17 down\n") + c.szLine + "\n3 wheel 1\n", "f.txt", events,
                                          error))
            << c.szLine;
        // rfind from position 0 is a prefix test: the wording after the given part is free.
        EXPECT_EQ(error.rfind(c.szError, 0), 0u) << error;
    }
    std::vector<HeadlessInput::SEvent> events;
    std::string error;
    // Also covers what the parser must skip or accept: a comment, an empty line, a CRLF ending and
    // a hexadecimal scan code. The wheel line for frame 9 stands first in the text but must come
    // out last.
    ASSERT_TRUE(HeadlessInput::Parse("# comment\n\n9 wheel -3\r\n2 key 0x39 up\n2 mouse -7 8\n", "f.txt", events, error));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].iFrame, 2); // frame order, file order within a frame
    EXPECT_EQ(events[0].iA, 0x39);
    EXPECT_FALSE(events[0].bDown);
    EXPECT_EQ(events[1].iB, 8);
    EXPECT_EQ(events[2].iA, -3);
    EXPECT_FALSE(HeadlessInput::Load(c_strInputDir + "none.txt", events, error));
}

// A pressed key is the frame's last key by its virtual-key code, whichever
// slot's file holds it, taken once.
TEST(HeadlessInputFileTest, APressNamesTheFramesVirtualKey) {
    struct SCase {
        const char* szKey;
        int32_t iCode;
    };
    // Letters and digits stand for their character codes, so "7" is 55 and not key 7; a code is
    // given in hex, as 0x21. Comma and full stop give the virtual-key codes 188 and 190, not their
    // ASCII values 44 and 46.
    const SCase cases[] = {{"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Space", 32}, {"O", 'O'},
                           {"P", 'P'},     {"7", '7'},       {",", 188},     {".", 190},   {"0x21", 0x21}};
    for (const SCase& c : cases) {
        std::vector<HeadlessInput::SEvent> events;
        std::string error;
        ASSERT_TRUE(HeadlessInput::Parse(std::string("4 press ") + c.szKey + "\n", "f.txt", events, error)) << error;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].eKind, HeadlessInput::SEvent::eKind_Press) << c.szKey;
        EXPECT_EQ(events[0].iA, c.iCode) << c.szKey;
    }
}

// The same file played at the local slot (1.1 is not it: the local user is
// team 0's player 4) and at another slot as a peer's.
class HeadlessInputMatchTest : public MatchFixture {
protected:
    // The hooks go in before StartMatch so that they are in place for any reset it makes; the
    // scripts are opened last, on the running match.
    void SetUp() override {
        MatchFixture::SetUp();
        ControlNeighbours.IsGameMenuOpen = [] { return g_bMenu; };
        ControlNeighbours.IsChatInputOpen = [] { return g_bChat; };
        // Slot 1.2 is a human's after every reset.
        ParticipantServices.SetUpHumanSlots = [](void*) { MultiHumanControl.SetIsControlled(1, 2, true); };
        StartMatch();
        std::vector<HeadlessInput::SSlotInput> inputs(2);
        std::string error;
        inputs[0].iTeam = 0, inputs[0].iPlayer = 4;
        inputs[1].iTeam = 1, inputs[1].iPlayer = 2;
        for (auto& in : inputs) ASSERT_TRUE(HeadlessInput::Load(c_strInputDir + "controls.txt", in.aEvents, error)) << error;
        ASSERT_TRUE(HeadlessInput::Open(inputs, error)) << error;
    }
    // The hooks are globals that outlive the fixture, so they are cleared here, lest they reach
    // into a later test.
    void TearDown() override {
        HeadlessInput::Close();
        ParticipantServices.SetUpHumanSlots = nullptr;
        ControlNeighbours.IsGameMenuOpen = nullptr;
        ControlNeighbours.IsChatInputOpen = nullptr;
        MatchFixture::TearDown();
    }
    // Plays one frame with chat open in frames 40 to 49 and the menu open in frames 60 to 69. The
    // flags are set before BeforeFrame so that the script's events meet the overlay state of their
    // own frame.
    void Frame(uint32_t key = 0) {
        g_bChat = FrameNumber >= 40 && FrameNumber < 50;
        g_bMenu = FrameNumber >= 60 && FrameNumber < 70;
        HeadlessInput::BeforeFrame(nullptr);
        Step(key);
    }
};

// The text is a format others rely on: the golden file holds it, and the log test reads the due
// frame at offset 4 and searches for the slot and type names. The object id packs team and player,
// so 18 (0x12) prints as slot 1.2. Mouse movement is two little-endian signed 16-bit values: bytes
// 0xF9 0xFF give -7. Other data prints as signed bytes.
std::string Describe(const CMessage::SInst& m) {
    char line[96];
    int n = std::snprintf(line, sizeof line, "due %d slot %d.%d %s", m.m_iDueFrameNumber, m.m_iObjectID >> 4,
                          m.m_iObjectID & 15, CMessage::GetTypeName(m.m_eType));
    if (m.m_eType == CMessage::eType_MouseMovement) {
        std::snprintf(line + n, sizeof line - (size_t)n, " %d %d", (int16_t)(m.m_aData[0] | m.m_aData[1] << 8),
                      (int16_t)(m.m_aData[2] | m.m_aData[3] << 8));
    } else {
        for (int32_t i = 0; i < m.m_iDataSize; ++i)
            n += std::snprintf(line + n, sizeof line - (size_t)n, " %d", (int8_t)m.m_aData[i]);
    }
    return line;
}

TEST_F(HeadlessInputMatchTest, AnInputFileGivesTheGoldenMessageLogAndBothPathsAgree) {
    Frame(13); // Enter: the first half begins a few frames on
    std::vector<std::string> log;
    // Stands for a second peer: it gets nothing but the recorded messages.
    CMultiHumanControl other;
    int32_t recorded = 0;
    for (int32_t f = 1; f < 90; ++f) {
        // Taken before the step moves FrameNumber on, as the messages recorded in this step must
        // be due in this very frame.
        const int32_t frame = FrameNumber;
        Frame();
        for (; recorded < Replay.NumRecordedInsts(); ++recorded) {
            const CMessage::SInst& m = Replay.RecordedInst(recorded);
            // A range test on the enum: control message types must stay between these two values
            // to be logged and applied here.
            if (m.m_eType < CMessage::eType_ControlsInactive || m.m_eType > CMessage::eType_RequestPassReleased) continue;
            log.push_back(Describe(m));
            ASSERT_EQ(m.m_iDueFrameNumber, frame) << log.back();
            other.ApplyMessage(m.m_iObjectID >> 4, m.m_iObjectID & 15, m.m_eType, m.m_aData, m.m_iDataSize);
        }
        // Applied at their due frames, the local user's and the peer's
        // messages leave the two slots with the same input, and a second peer
        // applying the same messages holds the same records.
        EXPECT_EQ(std::memcmp(MultiHumanControl.InstArray(0, 4), MultiHumanControl.InstArray(1, 2), 16), 0)
            << "frame " << frame;
        // The comparison starts one element in, so the first element of a record may differ
        // between the two objects.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p)
                EXPECT_EQ(std::memcmp(MultiHumanControl.InstArray(t, p) + 1, other.InstArray(t, p) + 1, 15), 0)
                    << "frame " << frame << " slot " << t << "." << p;
        EXPECT_EQ(InputDevice.Inst(0, 4).m_iAccumulatedFramesActionButton1Down,
                  InputDevice.Inst(1, 2).m_iAccumulatedFramesActionButton1Down);
    }
    std::string text;
    // Only the local slot's lines go in the golden file; the peer's slot is held to them by the
    // record comparison above.
    for (const std::string& l : log)
        if (l.find("slot 0.4") != std::string::npos) text += l + "\n";
    const std::string path = c_strExpectedDir + "controls.log";
    // With the variable set, the file is rewritten in the source tree and then read back, so the
    // comparison below passes whatever the log holds.
    if (std::getenv("UPDATE_EXPECTED")) TestSupport::WriteFileBytes(path, text);
    EXPECT_EQ(text, TestSupport::ReadFileBytes(path));
    for (const std::string& l : log) {
        // Skips "due ". Taking 3 off the due frame leads back to the sending frame: a direction
        // due at 15 went out on 12, a mouse movement due at 16 on 13.
        const int due = std::atoi(l.c_str() + 4);
        // Direction goes on even frames, the mouse on odd ones (an overlay's
        // zeros excepted).
        if (l.find("ControllerPosition") != std::string::npos && l.find(" 0 0") == std::string::npos) {
            EXPECT_EQ((due - 3) % 2, 0) << l;
        }
        if (l.find("MouseMovement") != std::string::npos && l.find(" 0 0") == std::string::npos) {
            EXPECT_EQ((due - 3) % 2, 1) << l;
        }
    }
}

// A file belongs to its user: once he takes his keeper, the keeper plays it,
// at the local slot and at a peer's alike.
// A peer slot's file presses the local frame's key: the last press of a
// frame wins and is taken once.
TEST_F(HeadlessInputMatchTest, PressedKeysComeFromAnySlotsFileOncePerFrame) {
    // SetUp has already opened controls.txt for two slots; its events must not mix with this
    // script's.
    HeadlessInput::Close();
    std::vector<HeadlessInput::SSlotInput> inputs(1);
    inputs[0].iTeam = 1, inputs[0].iPlayer = 2;
    std::string error;
    ASSERT_TRUE(HeadlessInput::Parse("3 press P\n3 press Enter\n5 press O\n", "f.txt", inputs[0].aEvents, error));
    ASSERT_TRUE(HeadlessInput::Open(inputs, error)) << error;
    std::vector<std::pair<int32_t, uint32_t>> pressed;
    const int32_t first = FrameNumber;
    while (FrameNumber < first + 8) {
        HeadlessInput::BeforeFrame(nullptr);
        // The key is taken before Step, while FrameNumber is still the event's frame. The second
        // take must give 0, and Step gets no key, so the Enter is only observed here.
        if (const uint32_t key = HeadlessInput::TakePressedKey()) pressed.emplace_back(FrameNumber, key);
        EXPECT_EQ(HeadlessInput::TakePressedKey(), 0u);
        Step();
    }
    // Of frame 3's two presses, P and then Enter, only Enter (13) is left. The frames are
    // absolute, so the match must not be past frame 3 when the loop starts.
    const std::vector<std::pair<int32_t, uint32_t>> expected = {{3, 13u}, {5, (uint32_t)'O'}};
    EXPECT_EQ(pressed, expected);
}

TEST_F(HeadlessInputMatchTest, AFileFollowsItsUserToHisKeeper) {
    Frame(13);
    for (int32_t f = 1; f < 30; ++f) Frame();
    GameRules.AKS = 1;
    const int32_t handOver = FrameNumber;
    ASSERT_TRUE(PlayerSwitch.HandOverControl(0, 4, 0, 0));
    ASSERT_TRUE(PlayerSwitch.HandOverControl(1, 2, 1, 0));
    // Messages recorded up to here belong to the old slots. Some sent before the hand-over may
    // still be recorded later, which is why the loop also checks the due frame: with a hand-over
    // at 30 and a delay of 3, those due up to 33 are passed over.
    const int32_t recordedBefore = Replay.NumRecordedInsts();
    int32_t toKeepers[2] = {0, 0};
    while (FrameNumber < 90) Frame();
    for (int32_t i = recordedBefore; i < Replay.NumRecordedInsts(); ++i) {
        const CMessage::SInst& m = Replay.RecordedInst(i);
        if (m.m_eType < CMessage::eType_ControlsInactive || m.m_eType > CMessage::eType_RequestPassReleased) continue;
        // Sent after the hand-over: due after it by the message delay.
        if (m.m_iDueFrameNumber <= handOver + Message.MessageDelay()) continue;
        const int32_t team = m.m_iObjectID >> 4, player = m.m_iObjectID & 15;
        EXPECT_EQ(player, 0) << Describe(m);
        if (player == 0) ++toKeepers[team];
    }
    // Without this the equality below would also hold if neither keeper had got a message.
    EXPECT_GT(toKeepers[0], 0);
    EXPECT_EQ(toKeepers[0], toKeepers[1]);
    EXPECT_EQ(std::memcmp(MultiHumanControl.InstArray(0, 0) + 1, MultiHumanControl.InstArray(1, 0) + 1, 15), 0);
}

} // namespace
