/*
 * Saves the live match state into a record, puts it back, or checks it against the record. Each
 * operation first walks the direct fields through its own small visitor, then calls the modules
 * one after another. The store is read strictly in sequence, so the module order must be the same
 * in all three functions, and a module added to one must be added to the others at the same place.
 * An end marker closes the store, and a restore checks it. Reading failures arrive as runtime
 * errors and turn into a false result.
 */
#include "Game/StateRecord/StateRecord.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

#include "AI/ZentroAI.h"
#include "Shared/Utilities/Crc32.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallPossession.h"
#include "Ball/Ball/BallTrail.h"
#include "Control/HumanControl.h"
#include "Control/InputDevice.h"
#include "AI/zones/CExclusionZones.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/PowerUpEffects/PowerUpGame.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

// The fields the record keeps outside the modules' own snapshot slots, as one
// walk shared by writing, reading and comparing: each visit hands one member
// to the operation with its label.
struct SWriter {
    CRobustSnapshot& s;
    bool same = true;
    void Int(int32_t v, const char*) { s.WriteInt(v); }
    void Float(float v, const char*) { s.WriteFloat(v); }
    void Bool(bool v, const char*) { s.WriteBool(v); }
};

// Takes its arguments by reference, since each visit overwrites the live field with the stored
// value. A field can join the walk only if it can be handed over as a modifiable int32_t, float or
// bool.
struct SReader {
    CRobustSnapshot& s;
    bool same = true;
    void Int(int32_t& v, const char*) { s.ReadInt(v); }
    void Float(float& v, const char*) { s.ReadFloat(v); }
    void Bool(bool& v, const char*) { s.ReadBool(v); }
};

struct SComparer {
    CRobustSnapshot& s;
    bool same = true;
    // The comparison stands left of the && so that it runs after an earlier mismatch too.
    // Otherwise one difference would leave values unread, and the visits after it would be held
    // against the wrong ones.
    void Int(int32_t v, const char* label) { same = CompareSnapShotInt(s, v, "", label) && same; }
    void Float(float v, const char* label) { same = CompareSnapShotFloat(s, v, "", label) && same; }
    void Bool(bool v, const char* label) { same = CompareSnapShotBool(s, v, "", label) && same; }
};

// Visits x, y and z as three floats with a label each: "Ball Vel" becomes "Ball Vel.x: " and so
// on. A label too long for the 64 bytes is cut off, which affects the text only, not the stored
// values.
template <class Op, class V> void Vec3(Op& op, V& v, const char* label) {
    char l[64];
    std::snprintf(l, sizeof(l), "%s.x: ", label);
    op.Float(v.x, l);
    std::snprintf(l, sizeof(l), "%s.y: ", label);
    op.Float(v.y, l);
    std::snprintf(l, sizeof(l), "%s.z: ", label);
    op.Float(v.z, l);
}

template <class Op, class Q> void Quat(Op& op, Q& q, const char* label) {
    char l[64];
    std::snprintf(l, sizeof(l), "%s.x: ", label);
    op.Float(q.x, l);
    std::snprintf(l, sizeof(l), "%s.y: ", label);
    op.Float(q.y, l);
    std::snprintf(l, sizeof(l), "%s.z: ", label);
    op.Float(q.z, l);
    std::snprintf(l, sizeof(l), "%s.w: ", label);
    op.Float(q.w, l);
}

// One walk over the direct fields for all three operations; Op decides what a
// visit does, so the order can never differ between them.
template <class Op> void WalkDirectFields(Op& op, int32_t& seed, bool& endsSwapped) {
    // The seed and the ends come in as the caller's locals. A writer or comparer call must fill
    // them from the live state first, and a reader call must put them back afterwards.
    op.Int(seed, "System RandomNumber: ");
    op.Bool(endsSwapped, "Pitch EndsSwapped: ");
    op.Float(GameState.Seconds, "GameState Seconds: ");
    op.Float(GameState.EndSeconds, "GameState EndSeconds: ");
    op.Float(GameState.SecondsInc, "GameState SecondsInc: ");
    op.Int(GameState.State, "GameState State: ");
    op.Int(GamePlayState.m_eState, "GamePlayState State: ");
    Vec3(op, GamePlayState.m_vRestartPos, "GameEvent Pos");
    op.Bool(GamePlayState.m_bIsPenaltyArea, "GameEvent IsPenalty: ");
    op.Bool(GamePlayState.m_bIsOwnGoal, "GameEvent IsOwnGoal: ");
    op.Int(GamePlayState.m_iRestartCountdown, "GameEvent Timer: ");
    op.Int(GamePlayState.m_iGoalTeam, "GameEvent GoalTeam: ");
    op.Int(GamePlayState.m_iScorerTeam, "GameEvent ScorerTeam: ");
    op.Int(GamePlayState.m_iScorerPlayer, "GameEvent ScorerPlayer: ");
    op.Int(KickOffReceivingPlayer, "GameEvent KickOff ReceivingPlayer: ");
    // All four counters of team 0 come before those of team 1; the index picks only the label.
    for (int t = 0; t < 2; ++t) {
        CMatchScore::STeamScore& s = MatchScore.m_Teams[t];
        op.Int(s.m_iGoals, t ? "GameStats Goals (1): " : "GameStats Goals (0): ");
        op.Int(s.m_iCorners, t ? "GameStats Corners (1): " : "GameStats Corners (0): ");
        op.Int(s.m_iThrowIns, t ? "GameStats ThrowIns (1): " : "GameStats ThrowIns (0): ");
        op.Int(s.m_iPossessionFrames, t ? "GameStats Possession (1): " : "GameStats Possession (0): ");
    }
    // Pos() has to give a reference to the live position, because the reader stores through it.
    Vec3(op, BallAnim.Pos(), "BallAnim AnimPos");
    op.Bool(Ball.m_bIsAnimated, "Ball IsAnimated: ");
    Vec3(op, Ball.m_vPrevPos, "Ball PrevPos");
    Vec3(op, Ball.m_vVel, "Ball Vel");
    Vec3(op, Ball.m_vRotAxis, "Ball RotAxis");
    Quat(op, Ball.m_qBaseRot, "Ball BaseRot");
    Quat(op, Ball.m_qRot, "Ball Rot");
    op.Float(Ball.m_fRotAngle, "Ball RotAngle: ");
    op.Float(Ball.m_fRotSpeed, "Ball RotSpeed: ");
    op.Float(Ball.m_fSpeed, "Ball Speed: ");
    op.Float(Ball.m_fCurve, "Ball Curve: ");
    Vec3(op, BallAnim.m_vOffsetDelta, "BallAnim Offset Delta");
    Vec3(op, BallAnim.m_vTotalOffset, "BallAnim Total Offset");
}

} // namespace

void TakeSnapShot(SSnapShot& record) {
    // The frame number stays outside the store, so it takes no part in the comparison or the
    // checksum.
    record.m_iFrameNumber = FrameNumber;
    CRobustSnapshot& s = record.m_Store;
    s.Reset();
    SWriter w{s};
    // The store holds signed integers. The bit cast keeps all 32 bits, so a seed of 0xFFFFFFFF is
    // stored as -1 and comes back unchanged.
    int32_t seed = std::bit_cast<int32_t>(RndSeed);
    bool endsSwapped = Pitch.AreEndsSwapped();
    WalkDirectFields(w, seed, endsSwapped);
    WritePowerUpState(s);
    PlayerAction.WriteBallControl(s);
    PlayerAnim.Write(s);
    CPlayer::Write(s);
    MultiHumanControl.WriteInputRecords(s);
    InputDevice.WriteAll(s);
    Foul.Write(s);
    BallPossession.Write(s);
    PlayerAction.Write(s);
    ZentroAI.Write(s);
    RestartPlays.Write(s);
    ExclusionZones.Write(s);
    PenaltyShootout.Write(s);
    s.WriteEndMarker();
}

bool RestoreSnapShot(SSnapShot& record) {
    CRobustSnapshot& s = record.m_Store;
    // Reading starts from the front each time, so the same record can be restored or compared
    // repeatedly.
    s.ResetReadPosition();
    try {
        SReader r{s};
        int32_t seed = 0;
        bool endsSwapped = false;
        // Must come before the ends are restored: that call takes GameState.State, which this walk
        // has just brought back.
        WalkDirectFields(r, seed, endsSwapped);
        RndSeed = std::bit_cast<uint32_t>(seed);
        // The shields stand at the restored ends.
        Pitch.RestoreEnds(endsSwapped, GameState.State);
        ReadPowerUpState(s);
        PlayerAction.ReadBallControl(s);
        PlayerAnim.Read(s);
        CPlayer::Read(s);
        MultiHumanControl.ReadInputRecords(s);
        InputDevice.ReadAll(s);
        Foul.Read(s);
        BallPossession.Read(s);
        PlayerAction.Read(s);
        ZentroAI.Read(s);
        RestartPlays.Read(s);
        ExclusionZones.Read(s);
        PenaltyShootout.Read(s);
        // Reached only when every module has read its part. A missing marker means that the reads
        // did not end where the writes did.
        if (!s.ReadEndMarker()) return false;
    } catch (const std::runtime_error&) {
        return false;
    }
    // The trail is emptied rather than read back, so no points from before the restore remain in
    // it. This happens only after a complete restore.
    BallTrail.Clear();
    return true;
}

// Runs through all modules even after a mismatch, so one call reports the differences of the whole
// state and not just the first.
bool CompareWithSnapShot(SSnapShot& record) {
    CRobustSnapshot& s = record.m_Store;
    s.ResetReadPosition();
    bool same = true;
    try {
        SComparer c{s};
        int32_t seed = std::bit_cast<int32_t>(RndSeed);
        bool endsSwapped = Pitch.AreEndsSwapped();
        WalkDirectFields(c, seed, endsSwapped);
        same = c.same;
        same = ComparePowerUpState(s, "") && same;
        same = PlayerAction.CompareBallControl(s, "") && same;
        same = PlayerAnim.Compare(s, "") && same;
        same = CPlayer::Compare(s, "") && same;
        same = MultiHumanControl.CompareInputRecords(s, "") && same;
        // This comparison takes no label, so the line naming the input device is posted here.
        if (!InputDevice.CompareAll(s)) {
            PrintSnapShotCompareLine("InputDevice SerialData");
            same = false;
        }
        same = Foul.Compare(s, "") && same;
        same = BallPossession.Compare(s, "") && same;
        same = PlayerAction.Compare(s, "") && same;
        same = ZentroAI.Compare(s, "") && same;
        same = RestartPlays.Compare(s, "") && same;
        same = ExclusionZones.Compare(s, "") && same;
        same = PenaltyShootout.Compare(s, "") && same;
    } catch (const std::runtime_error&) {
        // A store that cannot be read counts as different, even if everything compared up to then
        // was equal.
        return false;
    }
    return same;
}

uint32_t GetSnapShotCheckSum(const SSnapShot& record) {
    // Covers every byte of the store object, not only the values written into it.
    return CCrc32::Calculate(&record.m_Store, (int32_t)sizeof(record.m_Store));
}
