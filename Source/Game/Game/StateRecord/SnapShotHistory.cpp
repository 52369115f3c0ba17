/*
 * Keeps a ring of recent game snapshots for short rewinds and a separate, evenly spaced array of
 * them for seeking through a replay, and prints on screen how a stored snapshot differs from the
 * live game. Each frame the update methods decide whether a record is due. Rewind and seek pick a
 * record at or shortly before the wanted frame, restore it and return that record's frame, or -1.
 * A record whose frame number is negative is empty. The comparison first replays the record's
 * serialized store through the modules, then takes a live snapshot and compares the two field by
 * field.
 */
#include "Game/Game/StateRecord/SnapShotHistory.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/RandGaussian.h"
#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Game/Camera/FsCamera.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Game.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/Game/PowerUpEffects/GuidedBall.h"
#include "Game/Game/StateRecord/RecordHolders.h"
#include "KeeperAction/Dive.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/AirbornPlayer.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/TackleResolver.h"
#include "RestartPlays/RestartPlays.h"

CSnapShotHistory SnapShotHistory;
// Hooks through which the history reports records taken and restored, reads the keyboard and draws
// debug text.
SSnapShotHistoryServices SnapShotHistoryServices;

void CSnapShotHistory::Reset() {
    // Frame -1 marks a slot as empty, which both find methods test for. The net motions need no
    // clearing, because they are read only through the slot of a record that was found.
    for (SSnapShot& r : m_aRecords) r.m_iFrameNumber = -1;
    m_iNextSlot = 0;
    m_bIsDisabled = false;
}

// Takes a ring record on frames divisible by c_iRecordInterval; with an interval of 5 that means
// frames 0, 5, 10 and so on. Nothing is recorded before the game is entered or while the history
// is disabled.
void CSnapShotHistory::Update() {
    if (!Game.IsGameEntered() || m_bIsDisabled) return;
    if (FrameNumber % c_iRecordInterval == 0) TakeNow();
}

// Can also be called directly for a frame that is no multiple of the interval, and the lookups and
// the rewind allow for such records. Once the ring is full, the slot written is one already in
// use, so its old record is lost.
void CSnapShotHistory::TakeNow() {
    SSnapShot& record = m_aRecords[m_iNextSlot];
    TakeSnapShot(record);
    // Net motion is kept beside the record under the same slot index. RewindToFrame depends on
    // that pairing, so both must be written before m_iNextSlot moves on.
    GoalNets.SaveMotion(m_aNetMotion[m_iNextSlot]);
    m_iNextSlot = (m_iNextSlot + 1) % c_iNumRecords;
    SnapShotHistoryServices.SnapShotTaken(record);
}

// Finds a record from which the wanted frame can be reached in fewer than c_iRecordInterval steps.
// With an interval of 5 and a record at frame 10, frames 10 to 14 match, while 9 gives -1 and 15
// gives 5, and both are refused. If two records qualify, the one in the lower slot is returned.
// Null means that no record covers the frame.
SSnapShot* CSnapShotHistory::FindRecordNearFrame(int32_t frame) {
    for (SSnapShot& r : m_aRecords) {
        if (r.m_iFrameNumber < 0) continue;
        // Widened to 64 bits so that the subtraction cannot overflow, whatever frame the caller
        // passes.
        const int64_t back = (int64_t)frame - r.m_iFrameNumber;
        if (back >= 0 && back < c_iRecordInterval) return &r;
    }
    return nullptr;
}

// Exact match only. The test for a non-negative frame keeps a request for frame -1 from matching
// an empty slot.
SSnapShot* CSnapShotHistory::FindRecordForFrame(int32_t frame) {
    for (SSnapShot& r : m_aRecords)
        if (r.m_iFrameNumber >= 0 && r.m_iFrameNumber == frame) return &r;
    return nullptr;
}

// The pitch ends come back with the record itself: they are not a function
// of the phase, so they are not set up again after a seek.
int32_t CSnapShotHistory::Restore(const SSnapShot& record) {
    const int32_t frame = record.m_iFrameNumber;
    // The service is told before the state is touched, so it also hears of a restore that then
    // fails and returns -1.
    SnapShotHistoryServices.SnapShotRestored(frame);
    if (!RestoreSnapShot(record)) return -1;
    return frame;
}

// A seek keeps no net motion: the nets start again at rest.
int32_t CSnapShotHistory::RestoreAtRest(const SSnapShot& record) {
    const int32_t frame = Restore(record);
    // The nets are reset only after a successful restore; on failure they stay as they were.
    if (frame >= 0) GoalNets.Reset();
    return frame;
}

// Goes back to the record covering the frame and returns the frame of that record, which can be up
// to c_iRecordInterval - 1 earlier than the one asked for; the caller has to simulate the rest.
// Returns -1, with nothing changed, if no record covers the frame.
int32_t CSnapShotHistory::RewindToFrame(int32_t frame) {
    SSnapShot* record = FindRecordNearFrame(frame);
    if (!record) return -1;
    // The slot index serves twice: to choose where recording resumes and to find the matching net
    // motion. With an interval of 5, restoring frame 10 from slot 3 makes slot 3 the next one
    // written, so the re-simulated frames replace the records that followed. Restoring a record of
    // frame 7 sets the next slot to 1 instead, which leaves slot 0 alone.
    const int32_t slot = (int32_t)(record - m_aRecords);
    // A period-start record in slot 0 must survive the re-simulation, which
    // takes records only at multiples of 5.
    m_iNextSlot = record->m_iFrameNumber % c_iRecordInterval == 0 ? slot : 1;
    const int32_t restored = Restore(*record);
    // Unlike a seek, a rewind brings back the net motion saved with the record, so the nets go on
    // from where they were at that frame.
    if (restored >= 0) GoalNets.RestoreMotion(m_aNetMotion[slot]);
    return restored;
}

// Prepares one record per c_iSeekInterval frames for the span from startFrame to endFrame, both
// included. Returns false for a reversed span, one that is too long, or a failed allocation.
bool CSnapShotHistory::AllocateSeekRecords(int32_t startFrame, int32_t endFrame) {
    // The old records go first, which also sets the count to zero. Every early return below
    // therefore leaves an empty but consistent state that the seek methods can still be called on.
    FreeSeekRecords();
    if (endFrame < startFrame) return false;
    // The + 1 covers the interval that holds the start frame: equal start and end frames give 0 /
    // interval + 1 = 1 record. The difference is formed in 64 bits because two 32-bit frames can
    // lie further apart than an int32_t can hold.
    const int64_t count = ((int64_t)endFrame - startFrame) / c_iSeekInterval + 1;
    const int64_t bytes = count * (int64_t)sizeof(SSnapShot);
    // The frames come from a replay file: a span no match reaches is refused
    // rather than asked of the allocator.
    if (count > c_iMaxSeekRecords || bytes / (int64_t)sizeof(SSnapShot) != count) return false;
    // With nothrow, running out of memory yields a null pointer that the next line turns into
    // false, instead of an exception.
    m_pSeekRecords.reset(new (std::nothrow) SSnapShot[(size_t)count]);
    if (!m_pSeekRecords) return false;
    // The start frame and the count are set only once the array exists, since the other seek
    // methods use the count as their bound before they touch the array.
    m_iSeekStartFrame = startFrame;
    m_iNumSeekRecords = (int32_t)count;
    m_iNewestSeek = -1;
    return true;
}

// With the count at zero the seek loops do nothing, UpdateSeekRecords returns early, and
// RestoreNewestSeekRecord returns -1, so the null pointer is not followed.
void CSnapShotHistory::FreeSeekRecords() {
    m_pSeekRecords.reset();
    m_iNumSeekRecords = 0;
    m_iNewestSeek = -1;
}

// Empties the seek records but keeps their memory and start frame, so the same span can be
// recorded again without a new allocation. It also enables ring recording again, from slot 0.
void CSnapShotHistory::ClearSeekRecords() {
    for (int32_t k = 0; k < m_iNumSeekRecords; ++k) m_pSeekRecords[k].m_iFrameNumber = -1;
    m_bIsDisabled = false;
    m_iNextSlot = 0;
}

// Fills the seek record of the interval that the current frame lies in, the first time a frame of
// that interval is seen. Later frames of the interval, and a second pass over it, leave the record
// as it is.
void CSnapShotHistory::UpdateSeekRecords() {
    const int64_t k = ((int64_t)FrameNumber - m_iSeekStartFrame) / c_iSeekInterval;
    // The frame needs its own test against the start, because integer division rounds toward zero:
    // a frame just before the start would give index 0 rather than a negative one. The index k is
    // used only after both bounds hold.
    if (FrameNumber < m_iSeekStartFrame || k >= m_iNumSeekRecords) return;
    if (m_pSeekRecords[k].m_iFrameNumber >= 0) return;
    TakeSnapShot(m_pSeekRecords[k]);
    // This is the record filled last, which need not be the one with the highest index if frames
    // are visited out of order.
    m_iNewestSeek = (int32_t)k;
}

// Restores the seek record that lies at or less than c_iSeekInterval frames before the wanted one.
// The result is the frame of the record, so the caller has to run the game forward over whatever
// remains. Returns -1 if no filled record covers the frame.
int32_t CSnapShotHistory::SeekToFrame(int32_t frame) {
    for (int32_t k = 0; k < m_iNumSeekRecords; ++k) {
        const SSnapShot& r = m_pSeekRecords[k];
        if (r.m_iFrameNumber < 0) continue;
        const int64_t back = (int64_t)frame - r.m_iFrameNumber;
        if (back < 0 || back >= c_iSeekInterval) continue;
        m_iNextSlot = k;
        return RestoreAtRest(r);
    }
    return -1;
}

int32_t CSnapShotHistory::RestoreNewestSeekRecord() {
    // Covers both the -1 that stands for no record yet and an index beyond the present array.
    if (m_iNewestSeek < 0 || m_iNewestSeek >= m_iNumSeekRecords) return -1;
    return RestoreAtRest(m_pSeekRecords[m_iNewestSeek]);
}

void CSnapShotHistory::PrintCompareLine(const char* text) {
    // Counted before the bottom check, so lines that no longer fit on the screen still count.
    // CompareWithSnapShot relies on this total to decide whether anything differed.
    ++m_iLinesPrinted;
    if (m_fCompareLineY >= c_fCompareBottomY) return;
    SnapShotHistoryServices.DrawDebugText(c_fCompareX, m_fCompareLineY, c_fCompareScale, c_fCompareScale,
                                          c_uCompareColour, text);
    m_fCompareLineY += c_fCompareLineStep;
}

namespace {

// The differences of one comparison, in the print forms of the display: the
// stored value first, the live one second. Labels are formatted only here,
// when a line is printed.
struct SPrinter {
    // The history that receives the lines. It is held by reference, so a printer must not outlive
    // it.
    CSnapShotHistory& h;
    int32_t lines = 0;

    void Line(const char* text) {
        ++lines;
        h.PrintCompareLine(text);
    }
    // "%s", "%s (%d)" or "%s (%d, %d)" before the values.
    static void Label(char* out, size_t size, const char* label, int32_t i, int32_t j) {
        // A negative index means that there is none, which is why the compare methods default both
        // to -1. Label "Vel" with 1 and 3 becomes "Vel (1, 3)", with 1 alone "Vel (1)".
        if (i < 0)
            std::snprintf(out, size, "%s", label);
        else if (j < 0)
            std::snprintf(out, size, "%s (%d)", label, (int)i);
        else
            std::snprintf(out, size, "%s (%d, %d)", label, (int)i, (int)j);
    }
    void Int(const char* label, int32_t a, int32_t b, int32_t i = -1, int32_t j = -1) {
        if (a == b) return;
        char l[128], line[256];
        Label(l, sizeof l, label, i, j);
        std::snprintf(line, sizeof line, "%s [%d != %d]", l, (int)a, (int)b);
        Line(line);
    }
    void Bool(const char* label, uint8_t a, uint8_t b, int32_t i = -1, int32_t j = -1) {
        // Both flags are reduced to 0 or 1 first, so two different non-zero bytes, such as 1 and
        // 255, count as equal.
        Int(label, a != 0, b != 0, i, j);
    }
    void Unsigned(const char* label, uint32_t a, uint32_t b) {
        if (a == b) return;
        char line[256];
        std::snprintf(line, sizeof line, "%s [%u != %u]", label, a, b);
        Line(line);
    }
    void Float(const char* label, float a, float b, int32_t i = -1, int32_t j = -1) {
        // The values are compared exactly, with no tolerance, since a replayed simulation is
        // expected to match to the bit. A NaN on either side prints a line, even when both sides
        // are NaN.
        if (a == b && !std::isnan(a) && !std::isnan(b)) return;
        char l[128], line[256];
        Label(l, sizeof l, label, i, j);
        std::snprintf(line, sizeof line, "%s [%.4f != %.4f]", l, a, b);
        Line(line);
    }
    void Vec(const char* label, const QvVec3& a, const QvVec3& b, int32_t i = -1, int32_t j = -1) {
        // The comparison is exact but the output has two decimals, so a tiny drift can print the
        // same numbers twice: 1.001 against 1.002 shows as 1.00 != 1.00. The line still means a
        // real difference.
        if (a.x == b.x && a.y == b.y && a.z == b.z) return;
        char l[128], line[256];
        Label(l, sizeof l, label, i, j);
        std::snprintf(line, sizeof line, "%s [(%.2f, %.2f, %.2f) != (%.2f, %.2f, %.2f)]", l, a.x, a.y, a.z, b.x, b.y,
                      b.z);
        Line(line);
    }
    void Rot(const char* label, const QvQuat& a, const QvQuat& b) {
        // Compares components, not orientations: a quaternion and its negation describe the same
        // rotation but are reported as different.
        if (a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) return;
        char line[256];
        std::snprintf(line, sizeof line, "%s [(%.2f, %.2f, %.2f, %.2f) != (%.2f, %.2f, %.2f, %.2f)]", label, a.x, a.y,
                      a.z, a.w, b.x, b.y, b.z, b.w);
        Line(line);
    }
    // Only the label, when the values differ.
    void Bytes(const char* label, const void* a, const void* b, size_t size, int32_t i = -1, int32_t j = -1) {
        // Compares raw memory, which is stricter than comparing values: 0.0 and -0.0 differ here
        // though Float treats them as equal. Both objects must be at least size bytes long.
        if (std::memcmp(a, b, size) == 0) return;
        char l[128];
        Label(l, sizeof l, label, i, j);
        Line(l);
    }
};

// Adapter with the signature the compare sink expects. It forwards lines that the modules report
// themselves to the global history, so they share the position and line count of the printer's
// lines.
void LineToHistory(const char* line, void*) { SnapShotHistory.PrintCompareLine(line); }

// The game controller's block as the record writes it.
bool CompareGameController(CRobustSnapshot& s) {
    const char* tag = "   <GameController> ";
    // In this function each compare call stands before "&& same". The other way round, the first
    // difference would short-circuit the later calls, their values would stay unread in the store,
    // and everything after them would be compared against the wrong data.
    bool same = GameController.Compare(s, "   ");
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            same = CompareSnapShotBool(s, Players[t][p].IsJoined, tag, "m_bIsJoined ") && same;
            same = CompareSnapShotBool(s, Players[t][p].IsOnPitch, tag, "m_bIsOnPitch ") && same;
            same = CompareSnapShotInt(s, MultiHumanControl.AllocationNumber(t, p), tag, "m_iAllocationNumber ") && same;
        }
    return same;
}

// Reads the values that follow the restart plays' own data in module 4's part of the store. The
// order of the calls is the order of the stored values and must not change.
bool CompareRestartRecordRest(CRobustSnapshot& s) {
    const char* tag = "   <RestartPlays> ";
    bool same = CompareSnapShotBool(s, Pitch.AreEndsSwapped(), tag, "m_bEndsSwapped ");
    same = CompareSnapShotInt(s, GamePlayState.m_iGoalTeam, tag, "m_iGoalTeam ") && same;
    same = CompareSnapShotInt(s, GamePlayState.m_iScorerTeam, tag, "m_iScorerTeam ") && same;
    return CompareSnapShotInt(s, GamePlayState.m_iScorerPlayer, tag, "m_iScorerPlayer ") && same;
}

// Replays the serialized part of the record through each module, which compares it with its own
// live state. The modules read one after another from a single stream, so each has to consume its
// own part before the next one starts.
void CompareStore(SPrinter& out, CRobustSnapshot& s) {
    s.ResetReadPosition();
    // Module number (1-based) of each compare, in store order.
    struct SModule {
        int32_t number;
        bool (*compare)(CRobustSnapshot&);
    };
    // The order of the entries is the order of reading. A module added to or moved in the store
    // must be added or moved here in the same way, and its number must point to its label in
    // c_aszStoreLabels. Entries 4 and 20 are made of two compares each; the first result is kept
    // in a variable so that the second compare runs even after a difference.
    static const SModule c_aModules[] = {
        {1, [](CRobustSnapshot& x) { return InputDevice.CompareAll(x); }},
        {2, CompareGameController},
        {3, [](CRobustSnapshot& x) { return ExclusionZones.Compare(x, "   <ExclusionZones> "); }},
        {4,
         [](CRobustSnapshot& x) {
             const bool same = RestartPlays.Compare(x, "   <RestartPlays> ");
             return CompareRestartRecordRest(x) && same;
         }},
        {5, [](CRobustSnapshot& x) { return AimWidget.Compare(x, "   "); }},
        {6, [](CRobustSnapshot& x) { return FsCamera.Compare(x, "   <ShoulderCamera> "); }},
        {7, [](CRobustSnapshot& x) { return TackleResolver.Compare(x, "   <TackleResolver> "); }},
        {8, [](CRobustSnapshot& x) { return CPassRequestor::Instance().Compare(x, "   "); }}, // tags itself
        {9, [](CRobustSnapshot& x) { return ZentroAI.Compare(x, "   <AI> "); }},
        {10, [](CRobustSnapshot& x) { return AirbornPlayer.Compare(x, "   <AirbornPlayer> "); }},
        {11, [](CRobustSnapshot& x) { return Foul.Compare(x, "   <Foul> "); }},
        {12, [](CRobustSnapshot& x) { return InterceptSolver.Compare(x, "   "); }}, // tags itself
        {13, [](CRobustSnapshot& x) { return KickBall.Compare(x, "   <KickBall> "); }},
        {14, [](CRobustSnapshot& x) { return WalkCompare(CKeeperControl::Instance(), x, "   "); }},
        {15, [](CRobustSnapshot& x) { return PlayerSwitch.Compare(x, "   "); }},
        {16, [](CRobustSnapshot& x) { return BallPossession.Compare(x, "   "); }}, // tags itself
        {17, [](CRobustSnapshot& x) { return KickBar.Compare(x, "   <KickBar> "); }},
        {18, [](CRobustSnapshot& x) { return RandGaussian.Compare(x); }},
        {19, [](CRobustSnapshot& x) { return PenaltyShootout.Compare(x, "   <PenaltyShootout> "); }},
        {20,
         [](CRobustSnapshot& x) {
             const bool same = PlayerAction.Compare(x, "   <PlayerAction> ");
             return WalkCompare(Dive, x, "   <PlayerAction> ") && same;
         }},
        {21, [](CRobustSnapshot& x) { return CurveBall.Compare(x, "   "); }},
        {22, [](CRobustSnapshot& x) { return BallHog.Compare(x, "   "); }}, // tags itself
        {23, [](CRobustSnapshot& x) { return GuidedBall.Compare(x, "   <GuidedBall> "); }},
        {24, [](CRobustSnapshot& x) { return ReverseControls.Compare(x, "   <ReverseControls> "); }},
    };
    for (const SModule& m : c_aModules) {
        // Starts as false so that a compare ending in a runtime_error counts as a difference. The
        // loop then goes on with the next module instead of giving up the whole comparison.
        bool same = false;
        try {
            same = m.compare(s);
        } catch (const std::runtime_error&) {}
        // Printed after the module's own lines, because those reach the sink while compare is
        // running. Numbers start at 1, hence the - 1 for the label index.
        if (!same) out.Line(c_aszStoreLabels[m.number - 1]);
    }
}

// The slots whose live "Player IsActive" flag is set, in (team, player) order.
template <class F>
void ForEachActiveSlot(const SSnapShot& live, F fn) {
    // Only the live record decides: a player active in the stored record but not in the live one
    // is passed over here, and shows up through the "Player IsActive" line of CompareDirect
    // instead. The third argument is the flat index, so team 1, player 2 is slot 1 * 5 + 2 = 7.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (live.m_aPlayerAnims[t * 5 + p].m_bIsActive) fn(t, p, t * 5 + p);
}

// Compares the plain fields of the stored record s with those of the live record l, in that order
// in every line. Fields checked with Bytes print a label without values.
void CompareDirect(SPrinter& o, const SSnapShot& s, const SSnapShot& l) {
    o.Int("Game FrameNumber", s.m_iFrameNumber, l.m_iFrameNumber);
    o.Unsigned("System RandomNumber", s.m_uRandomNumber, l.m_uRandomNumber);
    o.Float("GameState Seconds", s.m_fGameStateSeconds, l.m_fGameStateSeconds);
    o.Float("GameState EndSeconds", s.m_fGameStateEndSeconds, l.m_fGameStateEndSeconds);
    o.Float("GameState SecondsInc", s.m_fGameStateSecondsInc, l.m_fGameStateSecondsInc);
    char line[256];
    // States are printed by name, so they are formatted here instead of going through Int.
    if (s.m_iGameState != l.m_iGameState) {
        std::snprintf(line, sizeof line, "GameState State [%s != %s]", GetGameStateName(s.m_iGameState),
                      GetGameStateName(l.m_iGameState));
        o.Line(line);
    }
    if (s.m_iGamePlayState != l.m_iGamePlayState) {
        std::snprintf(line, sizeof line, "GamePlayState State [%s != %s]", GetGamePlayStateName(s.m_iGamePlayState),
                      GetGamePlayStateName(l.m_iGamePlayState));
        o.Line(line);
    }
    o.Vec("GameEvent Pos", s.m_vGameEventPos, l.m_vGameEventPos);
    o.Bool("GameEvent IsPenalty", s.m_bGameEventIsPenalty, l.m_bGameEventIsPenalty);
    o.Bool("GameEvent IsOwnGoal", s.m_bGameEventIsOwnGoal, l.m_bGameEventIsOwnGoal);
    o.Int("GameEvent Timer", s.m_iGameEventTimer, l.m_iGameEventTimer);
    o.Int("GameEvent KickOff ReceivingPlayer", s.m_iKickOffReceivingPlayer, l.m_iKickOffReceivingPlayer);
    for (int32_t t = 0; t < 2; ++t) o.Bytes("GameStats TeamArray", s.m_aTeamStats[t], l.m_aTeamStats[t], 16, t);
    o.Bytes("GameTracking TrackingData", s.m_aTrackingData, l.m_aTrackingData, sizeof s.m_aTrackingData);
    o.Bytes("GameStateOverlay PrevGameState", &s.m_iPrevGameState, &l.m_iPrevGameState, 4);
    o.Int("GameStateOverlay GameStateFrameCount", s.m_iGameStateFrameCount, l.m_iGameStateFrameCount);
    o.Bytes("GamePlayStateOverlay PrevGamePlayState", &s.m_iPrevGamePlayState, &l.m_iPrevGamePlayState, 4);
    o.Bytes("GamePlayStateOverlay GamePlayStateFrameCount", &s.m_iGamePlayStateFrameCount,
            &l.m_iGamePlayStateFrameCount, 4);
    o.Bytes("GameEventOverlay EventPanelSprite", &s.m_iEventPanelSprite, &l.m_iEventPanelSprite, 4);
    o.Int("GameEventOverlay EventPanelFrameCount", s.m_iEventPanelFrameCount, l.m_iEventPanelFrameCount);
    ForEachActiveSlot(l, [&](int32_t t, int32_t p, int32_t i) {
        const SRecordInput& a = s.m_aInputs[i];
        const SRecordInput& b = l.m_aInputs[i];
        o.Bool("MultiHumanControl IsControlled", a.m_bIsControlled, b.m_bIsControlled, t, p);
        o.Int("MultiHumanControl MouseXMovement", a.m_iMouseXMovement, b.m_iMouseXMovement, t, p);
        o.Int("MultiHumanControl MouseYMovement", a.m_iMouseYMovement, b.m_iMouseYMovement, t, p);
        o.Int("MultiHumanControl MouseWheelNotches", a.m_iMouseWheelNotches, b.m_iMouseWheelNotches, t, p);
        // The stick positions are stored as integers and scaled by 0.125 for display: a stored 12
        // is shown as 1.5000.
        o.Float("MultiHumanControl ControllerXPos", a.m_iControllerXPos * 0.125f, b.m_iControllerXPos * 0.125f, t, p);
        o.Float("MultiHumanControl ControllerYPos", a.m_iControllerYPos * 0.125f, b.m_iControllerYPos * 0.125f, t, p);
        o.Bool("MultiHumanControl IsAction1Pressed", a.m_bIsAction1Pressed, b.m_bIsAction1Pressed, t, p);
        o.Bool("MultiHumanControl IsAction2Pressed", a.m_bIsAction2Pressed, b.m_bIsAction2Pressed, t, p);
        o.Bool("MultiHumanControl IsAction3Pressed", a.m_bIsAction3Pressed, b.m_bIsAction3Pressed, t, p);
        o.Bool("MultiHumanControl IsMoveToPressed", a.m_bIsMoveToPressed, b.m_bIsMoveToPressed, t, p);
        o.Bool("MultiHumanControl IsSprintPressed", a.m_bIsSprintPressed, b.m_bIsSprintPressed, t, p);
        o.Bool("MultiHumanControl IsRequestPassPressed", a.m_bIsRequestPassPressed, b.m_bIsRequestPassPressed, t, p);
    });
    // Unlike the inputs above, this covers all ten slots, whether the player is active or not.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            o.Int("PenaltiesOverlay State", s.m_aiPenaltiesOverlayState[t * 5 + p],
                  l.m_aiPenaltiesOverlayState[t * 5 + p], t, p);

    o.Bytes("BallAnim AnimType", &s.m_iBallAnimType, &l.m_iBallAnimType, 4);
    o.Bytes("BallAnim AnimNextType", &s.m_iBallAnimNextType, &l.m_iBallAnimNextType, 4);
    o.Float("BallAnim AnimSpeed", s.m_fBallAnimSpeed, l.m_fBallAnimSpeed);
    o.Float("BallAnim AnimFrame", s.m_fBallAnimFrame, l.m_fBallAnimFrame);
    o.Vec("BallAnim AnimPos", s.m_vBallAnimPos, l.m_vBallAnimPos);
    o.Vec("BallAnim AnimVel", s.m_vBallAnimVel, l.m_vBallAnimVel);
    o.Rot("BallAnim AnimRot", s.m_qBallAnimRot, l.m_qBallAnimRot);
    o.Int("BallAnim AnimBlendCounter", s.m_iBallAnimBlendCounter, l.m_iBallAnimBlendCounter);
    o.Vec("BallAnim AnimBlendPrevTrans", s.m_vBallAnimBlendPrevTrans, l.m_vBallAnimBlendPrevTrans);
    o.Bool("Ball IsAnimated", s.m_bBallIsAnimated, l.m_bBallIsAnimated);
    o.Vec("Ball PrevPos", s.m_vBallPrevPos, l.m_vBallPrevPos);
    o.Vec("Ball Vel", s.m_vBallVel, l.m_vBallVel);
    o.Vec("Ball RotAxis", s.m_vBallRotAxis, l.m_vBallRotAxis);
    o.Rot("Ball BaseRot", s.m_qBallBaseRot, l.m_qBallBaseRot);
    o.Rot("Ball Rot", s.m_qBallRot, l.m_qBallRot);
    o.Float("Ball RotAngle", s.m_fBallRotAngle, l.m_fBallRotAngle);
    o.Float("Ball RotSpeed", s.m_fBallRotSpeed, l.m_fBallRotSpeed);
    o.Float("Ball Speed", s.m_fBallSpeed, l.m_fBallSpeed);
    o.Float("Ball Curve", s.m_fBallCurve, l.m_fBallCurve);
    o.Vec("BallAnim Total Offset", s.m_vBallAnimTotalOffset, l.m_vBallAnimTotalOffset);
    o.Vec("BallAnim Offset Delta", s.m_vBallAnimOffsetDelta, l.m_vBallAnimOffsetDelta);

    o.Int("PlayerAction TeamBeforeTouchingKeeper", s.m_iTeamBeforeTouchingKeeper, l.m_iTeamBeforeTouchingKeeper);
    o.Int("PlayerAction PlayerBeforeTouchingKeeper", s.m_iPlayerBeforeTouchingKeeper, l.m_iPlayerBeforeTouchingKeeper);
    o.Int("PlayerAction Team", s.m_iActionTeam, l.m_iActionTeam);
    o.Int("PlayerAction Player", s.m_iActionPlayer, l.m_iActionPlayer);
    o.Int("PlayerAction PlayerWithBall", s.m_iPlayerWithBall, l.m_iPlayerWithBall);
    o.Bool("PlayerAction IsPlayerHoldingBall", s.m_bIsPlayerHoldingBall, l.m_bIsPlayerHoldingBall);
    o.Bool("PlayerAction IsReadyStance[Home]", s.m_abIsReadyStance[0], l.m_abIsReadyStance[0]);
    o.Bool("PlayerAction IsReadyStance[Away]", s.m_abIsReadyStance[1], l.m_abIsReadyStance[1]);
    for (int32_t i = 0; i < 10; ++i) {
        const SRecordKick& a = s.m_aKicks[i];
        const SRecordKick& b = l.m_aKicks[i];
        o.Bool("PlayerAction AreKickParamsSpecified", a.m_bAreKickParamsSpecified, b.m_bAreKickParamsSpecified);
        o.Bool("PlayerAction IsKickTargetPos", a.m_bIsKickTargetPos, b.m_bIsKickTargetPos);
        o.Vec("PlayerAction KickDir", a.m_vKickDir, b.m_vKickDir);
        o.Float("PlayerAction KickMag", a.m_fKickMag, b.m_fKickMag);
        o.Float("PlayerAction KickLift", a.m_fKickLift, b.m_fKickLift);
        o.Float("PlayerAction KickCurve", a.m_fKickCurve, b.m_fKickCurve);
    }

    // A pair: the label with the player when different, then the values.
    auto pair = [&](const char* name, int32_t a, int32_t b, int32_t t, int32_t p) {
        char l1[128], l2[128];
        std::snprintf(l1, sizeof l1, "PlayerAnim %s", name);
        std::snprintf(l2, sizeof l2, "PlayerAnim %s (for above player)", name);
        if (a != b) {
            char l[160];
            SPrinter::Label(l, sizeof l, l1, t, p);
            o.Line(l);
        }
        o.Int(l2, a, b);
    };
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const SRecordPlayerAnim& a = s.m_aPlayerAnims[t * 5 + p];
            const SRecordPlayerAnim& b = l.m_aPlayerAnims[t * 5 + p];
            // An inactive live player's animation fields are skipped, so leftovers in an unused
            // slot do not fill the display.
            if (b.m_bIsActive) {
                pair("State", a.m_iState, b.m_iState, t, p);
                pair("DeferredState", a.m_iDeferredState, b.m_iDeferredState, t, p);
                o.Float("PlayerAnim CurrentFacingAngle", a.m_fCurrentFacingAngle, b.m_fCurrentFacingAngle, t, p);
                o.Float("PlayerAnim DesiredFacingAngle", a.m_fDesiredFacingAngle, b.m_fDesiredFacingAngle, t, p);
                o.Float("PlayerAnim SpeedFactor", a.m_fSpeedFactor, b.m_fSpeedFactor, t, p);
                o.Vec("PlayerAnim TargetPos", a.m_vTargetPos, b.m_vTargetPos, t, p);
                o.Vec("PlayerAnim Pos", a.m_vPos, b.m_vPos, t, p);
                o.Vec("PlayerAnim Vel", a.m_vVel, b.m_vVel, t, p);
                o.Vec("PlayerAnim Scale", a.m_vScale, b.m_vScale, t, p);
                o.Rot("PlayerAnim Rot", a.m_qRot, b.m_qRot);
                pair("AnimType", a.m_iAnimType, b.m_iAnimType, t, p);
                pair("AnimNextType", a.m_iAnimNextType, b.m_iAnimNextType, t, p);
                o.Float("PlayerAnim AnimSpeed", a.m_fAnimSpeed, b.m_fAnimSpeed, t, p);
                o.Float("PlayerAnim AnimFrame", a.m_fAnimFrame, b.m_fAnimFrame, t, p);
                o.Int("PlayerAnim AnimBlendCounter", a.m_iAnimBlendCounter, b.m_iAnimBlendCounter, t, p);
                o.Vec("PlayerAnim AnimBlendPrevTrans", a.m_vAnimBlendPrevTrans, b.m_vAnimBlendPrevTrans, t, p);
                o.Float("PlayerAnim SecondaryAnimFrame", a.m_fSecondaryAnimFrame, b.m_fSecondaryAnimFrame, t, p);
            }
            // Stands outside both activity checks, so a player who is active in just one of the
            // two records is still reported.
            o.Bool("Player IsActive", a.m_bIsActive, b.m_bIsActive, t, p);
            if (b.m_bIsActive) {
                o.Bool("PlayerAnim IsWavingLeftArm", a.m_bIsWavingLeftArm, b.m_bIsWavingLeftArm, t, p);
                o.Bool("PlayerAnim IsWavingRightArm", a.m_bIsWavingRightArm, b.m_bIsWavingRightArm, t, p);
                o.Bool("PlayerAnim IsLooking", a.m_bIsLooking, b.m_bIsLooking, t, p);
                o.Vec("PlayerAnim LookAtPos", a.m_vLookAtPos, b.m_vLookAtPos, t, p);
                o.Int("PlayerAnim HBT_BlendCounter", a.m_iHBTBlendCounter, b.m_iHBTBlendCounter, t, p);
                o.Int("PlayerAnim ObservedTeam", a.m_iObservedTeam, b.m_iObservedTeam, t, p);
                o.Int("PlayerAnim ObservedPlayer", a.m_iObservedPlayer, b.m_iObservedPlayer, t, p);
                o.Int("PlayerAnim ObservingFrameCounter", a.m_iObservingFrameCounter, b.m_iObservingFrameCounter, t, p);
                o.Bytes("PlayerAnim WorldTransfMat", &a.m_WorldTransfMat, &b.m_WorldTransfMat, 64, t, p);
            }
        }
    ForEachActiveSlot(l, [&](int32_t t, int32_t p, int32_t i) {
        o.Int("PlayerIncarnation Type", s.m_aiIncarnation[i], l.m_aiIncarnation[i], t, p);
    });
    ForEachActiveSlot(l, [&](int32_t t, int32_t p, int32_t i) {
        const SRecordAttribs& a = s.m_aAttribs[i];
        const SRecordAttribs& b = l.m_aAttribs[i];
        // The whole block is compared first. If any byte differs, a label line is printed and the
        // tests below narrow it down; a label with no detail after it means the difference lies in
        // a part that has no line of its own.
        if (std::memcmp(&a, &b, sizeof a) == 0) return;
        o.Bytes("PlayerAttribs PlayerArray", &a, &b, sizeof a, t, p);
        o.Int("PlayerAttribs PlayerID", a.m_iPlayerID, b.m_iPlayerID, t, p);
        if (std::memcmp(a.m_szName, b.m_szName, sizeof a.m_szName) != 0) {
            // One char more than the 16 name units, zero filled, so a name that uses all 16 is
            // still terminated. Units outside 1 to 127 become '?', and zero stays zero and ends
            // the text: 65, 233, 0 prints as "A?". Two names can therefore look alike in the line
            // and still differ.
            char na[17] = {}, nb[17] = {};
            for (int32_t k = 0; k < 16; ++k) {
                na[k] = a.m_szName[k] > 0 && a.m_szName[k] < 128 ? (char)a.m_szName[k] : (a.m_szName[k] ? '?' : 0);
                nb[k] = b.m_szName[k] > 0 && b.m_szName[k] < 128 ? (char)b.m_szName[k] : (b.m_szName[k] ? '?' : 0);
            }
            std::snprintf(line, sizeof line, "PlayerAttribs Name (%d, %d) [%s != %s]", (int)t, (int)p, na, nb);
            o.Line(line);
        }
        static const char* const c_aszUnlocks[5] = {
            "PlayerAttribs IsCannonBallUnlocked", "PlayerAttribs IsGoalShieldUnlocked",
            "PlayerAttribs IsShockWaveUnlocked", "PlayerAttribs IsSpeedBootsUnlocked",
            "PlayerAttribs IsGoldenBootsUnlocked"};
        for (int32_t k = 0; k < 5; ++k) o.Bool(c_aszUnlocks[k], a.m_abUnlocked[k], b.m_abUnlocked[k], t, p);
        if (std::memcmp(a.m_auAvatarItemIDs, b.m_auAvatarItemIDs, sizeof a.m_auAvatarItemIDs) != 0) {
            // The whole ID array is compared but only its first entry is printed, so the two
            // numbers can be equal when a later entry differs.
            std::snprintf(line, sizeof line, "PlayerAttribs PlayerAvatarUniqueItemIDData (%d, %d) [%d != %d etc]",
                          (int)t, (int)p, (int)a.m_auAvatarItemIDs[0], (int)b.m_auAvatarItemIDs[0]);
            o.Line(line);
        }
    });
    static const char* const c_aszAbilities[12] = {"PlayerAbilities Speed",
                                                   "PlayerAbilities Sprint Speed",
                                                   "PlayerAbilities Dribble Speed",
                                                   "PlayerAbilities Dribble Sprint Speed",
                                                   "PlayerAbilities Stamina Amount",
                                                   "PlayerAbilities Stamina Recovery",
                                                   "PlayerAbilities Curve Ball Skill",
                                                   "PlayerAbilities Header Skill",
                                                   "PlayerAbilities Tackle Skill",
                                                   "PlayerAbilities Shoot Accuracy",
                                                   "PlayerAbilities Pass Accuracy",
                                                   "PlayerAbilities Kick Power"};
    ForEachActiveSlot(l, [&](int32_t t, int32_t p, int32_t i) {
        // The byte compare takes in the full 52-byte block, while the loop below looks only at the
        // twelve values. A label without a value line points to the remaining bytes.
        o.Bytes("PlayerAbilities InGamePlayerArray", &s.m_aAbilities[i], &l.m_aAbilities[i], 52, t, p);
        for (int32_t k = 0; k < 12; ++k)
            o.Float(c_aszAbilities[k], s.m_aAbilities[i].m_afValues[k], l.m_aAbilities[i].m_afValues[k], t, p);
    });
    ForEachActiveSlot(l, [&](int32_t t, int32_t p, int32_t i) {
        // The kick bar's published fraction follows which player each
        // machine controls: peers' records differ there by design.
        SRecordStats a = s.m_aStats[i];
        // Both sides are local copies, so the power level can be zeroed for the byte compare
        // without changing either record.
        SRecordStats b = l.m_aStats[i];
        a.m_fPowerLevel = b.m_fPowerLevel = 0.0f;
        if (std::memcmp(&a, &b, sizeof a) == 0) return;
        o.Bytes("PlayerStats PlayerArray", &a, &b, sizeof a, t, p);
        o.Float("PlayerStats StaminaLevel", a.m_fStaminaLevel, b.m_fStaminaLevel, t, p);
        o.Float("PlayerStats InterceptLevel", a.m_fInterceptLevel, b.m_fInterceptLevel, t, p);
        o.Int("PlayerStats GoalsScored", a.m_iGoalsScored, b.m_iGoalsScored, t, p);
        o.Int("PlayerStats FoulsCommitted", a.m_iFoulsCommitted, b.m_iFoulsCommitted, t, p);
        o.Int("PlayerStats YellowCardsShown", a.m_iYellowCardsShown, b.m_iYellowCardsShown, t, p);
    });
    o.Bytes("Camera CurrentInst", &s.m_iCameraCurrentInst, &l.m_iCameraCurrentInst, 4);
    o.Vec("Camera MainGameCameraPos", s.m_vMainGameCameraPos, l.m_vMainGameCameraPos);
    o.Vec("Camera MainGameCameraLookAtPos", s.m_vMainGameCameraLookAtPos, l.m_vMainGameCameraLookAtPos);
    o.Vec("Camera MainGameCameraDesiredPos", s.m_vMainGameCameraDesiredPos, l.m_vMainGameCameraDesiredPos);
    o.Vec("Camera GameEventCameraPos", s.m_vGameEventCameraPos, l.m_vGameEventCameraPos);
    o.Vec("Camera GameEventCameraTargetPos", s.m_vGameEventCameraTargetPos, l.m_vGameEventCameraTargetPos);
    o.Vec("Camera NearRailCameraPos", s.m_vNearRailCameraPos, l.m_vNearRailCameraPos);
    o.Vec("Camera FarRailCameraPos", s.m_vFarRailCameraPos, l.m_vFarRailCameraPos);
    o.Int("Dive.m_iNumFramesLeftTilAnimHitsTheGround", s.m_iNumFramesLeftTilAnimHitsTheGround,
          l.m_iNumFramesLeftTilAnimHitsTheGround);
    // Everything after this line belongs to power-ups and is compared only when this rule is set.
    if (!GameRules.IPU) return;
    for (int32_t k = 0; k < 5; ++k) o.Bytes("PowerUp InstArray", s.m_aPowerUpInsts[k], l.m_aPowerUpInsts[k], 48, k);
    o.Int("PowerUp FrameCounter", s.m_iPowerUpFrameCounter, l.m_iPowerUpFrameCounter);
    for (int32_t k = 0; k < 2; ++k) {
        o.Int("GoalShield State", s.m_aGoalShields[k].m_iState, l.m_aGoalShields[k].m_iState);
        o.Int("GoalShield UpFrameCounter", s.m_aGoalShields[k].m_iUpFrameCounter,
              l.m_aGoalShields[k].m_iUpFrameCounter);
        o.Vec("GoalShield Pos", s.m_aGoalShields[k].m_vPos, l.m_aGoalShields[k].m_vPos);
    }
    o.Bool("ShockWave IsActive", s.m_bShockWaveIsActive, l.m_bShockWaveIsActive);
    o.Int("ShockWave OpponentTeam", s.m_iShockWaveOpponentTeam, l.m_iShockWaveOpponentTeam);
    o.Vec("ShockWave BasePos", s.m_vShockWaveBasePos, l.m_vShockWaveBasePos);
    o.Float("ShockWave Size", s.m_fShockWaveSize, l.m_fShockWaveSize);
    for (int32_t k = 0; k < 2; ++k) {
        const SRecordWoodenKeeper& a = s.m_aWoodenKeepers[k];
        const SRecordWoodenKeeper& b = l.m_aWoodenKeepers[k];
        o.Int("WoodenKeeper ActiveFrameCounter", a.m_iActiveFrameCounter, b.m_iActiveFrameCounter);
        o.Bytes("WoodenKeeper WorldTransfMat", &a.m_WorldTransfMat, &b.m_WorldTransfMat, 64, k);
        o.Int("WoodenKeeper ActiveIterations", a.m_iActiveIterations, b.m_iActiveIterations);
        o.Vec("WoodenKeeper Pos", a.m_vPos, b.m_vPos);
        o.Vec("WoodenKeeper Vel", a.m_vVel, b.m_vVel);
        o.Vec("WoodenKeeper AngVel", a.m_vAngVel, b.m_vAngVel);
        o.Vec("WoodenKeeper RotAxis", a.m_vRotAxis, b.m_vRotAxis);
        o.Float("WoodenKeeper RotAngle", a.m_fRotAngle, b.m_fRotAngle);
        o.Float("WoodenKeeper RotSpeed", a.m_fRotSpeed, b.m_fRotSpeed);
        o.Float("WoodenKeeper Speed", a.m_fSpeed, b.m_fSpeed);
        o.Rot("WoodenKeeper BaseRot", a.m_qBaseRot, b.m_qBaseRot);
        o.Rot("WoodenKeeper Rot", a.m_qRot, b.m_qRot);
    }
}

// Both work objects have static storage, so these copies of a whole record and its store do not
// burden the stack. Each comparison overwrites them, which means two comparisons must not run at
// the same time.
SSnapShot s_Live;
CRobustSnapshot s_CompareStore;

} // namespace

void CSnapShotHistory::CompareWithSnapShot(const SSnapShot& record) {
    // The position and count start afresh with each call, so the display is redrawn from the top.
    m_fCompareLineY = c_fCompareTopY;
    m_iLinesPrinted = 0;
    if (SnapShotHistoryServices.IsKeyDown(c_iShiftScanCode) && Game.LastKey() == c_uToggleKey)
        m_bCompareDisplayOn = !m_bCompareDisplayOn;
    if (!m_bCompareDisplayOn) return;
    SPrinter out{*this};
    // The heading goes through the same counter as the differences, which is why a count of 1 at
    // the end means that nothing differed.
    PrintCompareLine("-------------------------- ( toggle RI compare data display on/off with shift+S ) "
                     "--------------------------");
    // The sink is set only for the store comparison, so that the modules' lines land in this
    // display, and is removed again right after it.
    SetSnapShotCompareSink(LineToHistory, nullptr);
    // Reading moves the store's read position and the record is const, so the comparison works on
    // a copy.
    s_CompareStore = record.m_Store;
    CompareStore(out, s_CompareStore);
    SetSnapShotCompareSink(nullptr, nullptr);
    // The live fields as a record of their own: the power-up stretch is only
    // taken in power-up games, so it starts as the stored one.
    s_Live = record;
    TakeSnapShot(s_Live);
    CompareDirect(out, record, s_Live);
    // Even if the differences run past the bottom of the screen, the count exceeds 1 and no "<OK>"
    // is printed.
    if (m_iLinesPrinted == 1) PrintCompareLine("<OK>");
}
