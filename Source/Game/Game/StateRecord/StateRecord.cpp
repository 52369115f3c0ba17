/*
 * Copies the live match into one flat record, puts such a record back, and checks, sums and
 * digests records. Many values move straight between a record field and a live object, through
 * templates that serve both directions; the rest goes through a store that the modules write and
 * read in one fixed order. A restore puts the phase back first, then players and cameras, then the
 * store, and the power-ups last, because later steps use what earlier ones restored. A record from
 * outside is checked first, and the live match is kept aside in case the store does not read back.
 * The static buffers are shared between calls without any lock, so these functions must not run at
 * the same time as each other.
 */
#include "Game/Game/StateRecord/StateRecord.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "AI/Solvers/InterceptSolver.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/RandGaussian.h"
#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallPossession.h"
#include "Ball/Ball/BallTrail.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/GameControl/ControlModules/CurveBall.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Game/Camera/FsCamera.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/GameTracking.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/GuidedBall.h"
#include "Game/Game/PowerUpEffects/ShockWave.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/StateRecord/RecordHolders.h"
#include "KeeperAction/Dive.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/AirbornPlayer.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/TackleResolver.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "Shared/Utilities/Crc32.h"

// Entry i belongs to the module numbered i + 1 in WriteStore: index 8, the AI label, is module 9.
// A new module needs its label at the same place. The array size rejects a label too many, but one
// too few compiles and leaves a null pointer at the end.
const char* const c_aszStoreLabels[SSnapShot::c_iNumStoreModules] = {
    "InputDevice SerialData",     "GameController SerialData", "ExclusionZones SerialData",
    "RestartPlays SerialData",    "AimWidget SerialData",      "FsCamera SerialData",
    "TackleResolver SerialData",  "PassRequestor SerialData",  "AI SerialData",
    "AirbornPlayer SerialData",   "Foul SerialData",           "InterceptSolver SerialData",
    "KickBall SerialData",        "KeeperControl SerialData",  "PlayerSwitch SerialData",
    "BallPossession SerialData",  "KickBar SerialData",        "RandGaussian SerialData",
    "PenaltyShootout SerialData", "PlayerAction SerialData",   "CurveBall SerialData",
    "BallHog SerialData",         "GuidedBall SerialData",     "ReverseControls SerialData",
};

SSnapShot::SSnapShot() {
    // Every byte, padding included, is defined: records are checksummed and
    // sent whole.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    // The memset has also wiped whatever the store's own constructor had set up, so the store is
    // constructed a second time in place.
    new (&m_Store) CRobustSnapshot();
    // Left at the memset's 0, a record that was never taken would pass for one of frame 0.
    m_iFrameNumber = -1;
}

namespace {

// The upper bound for a record's clip rows in CheckSnapShotFromOutside; valid rows run from 0 to
// one below it.
constexpr int32_t c_iNumPlayerAnimTypes = CPlayerAnim::eAT_NumberOf;

// Index of a slot in the record's flat arrays of ten: team 0 fills 0 to 4 and team 1 fills 5 to 9,
// so team 1, player 2 is 7. Neither argument is checked, so -1 for "none" must not be passed.
int32_t Flat(int32_t t, int32_t p) { return t * 5 + p; }

// Decides whether the record's power-up stretch is taken, restored and checked. It asks the live
// rules, not the record, so a record has to be restored under the same setting it was taken with.
bool IsPowerUpGame() { return GameRules.IPU != 0; }

// The restart record's fields that have no direct field of their own travel
// with the restart plays' block.
void WriteRestartRecordRest(CRobustSnapshot& s) {
    // Which end each side plays towards is not a function of the phase (the
    // ends stay swapped at full time).
    s.WriteBool(Pitch.AreEndsSwapped());
    // These three follow the bool directly; ReadRestartRecordRest has to fetch them in the same
    // order.
    s.WriteInt(GamePlayState.m_iGoalTeam);
    s.WriteInt(GamePlayState.m_iScorerTeam);
    s.WriteInt(GamePlayState.m_iScorerPlayer);
}

// Mirrors WriteRestartRecordRest and runs at the same point of the store, straight after the
// restart plays.
void ReadRestartRecordRest(CRobustSnapshot& s) {
    bool swapped = false;
    s.ReadBool(swapped);
    // The ends are set from the flag together with the phase, so GameState.State must already be
    // the record's. RestoreSnapShot ensures that by running WalkPhase before ReadStore.
    Pitch.RestoreEnds(swapped, GameState.State);
    s.ReadInt(GamePlayState.m_iGoalTeam);
    s.ReadInt(GamePlayState.m_iScorerTeam);
    s.ReadInt(GamePlayState.m_iScorerPlayer);
}

// The game controller's block: its own fields, then the slots' joined and
// on-pitch flags and allocation numbers it administers.
void WriteGameController(CRobustSnapshot& s) {
    // After the controller's own values come two bools and one int for each of the ten slots, 20
    // bools and 10 ints in all. Changing that count moves everything later in the store, the kick
    // bar's noted position included.
    GameController.Write(s);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            s.WriteBool(Players[t][p].IsJoined);
            s.WriteBool(Players[t][p].IsOnPitch);
            s.WriteInt(MultiHumanControl.AllocationNumber(t, p));
        }
}

void ReadGameController(CRobustSnapshot& s) {
    // The controller reads first and the slots' flags and numbers are set after it, so the
    // record's values stand whatever the controller's read does to the slots.
    GameController.Read(s);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            s.ReadBool(Players[t][p].IsJoined);
            s.ReadBool(Players[t][p].IsOnPitch);
            int32_t n = 0;
            s.ReadInt(n);
            // The allocation number goes through a setter, so it is read into a local first; the
            // two flags are read straight into the slot.
            MultiHumanControl.SetAllocationNumber(t, p, n);
        }
}

// The 24 store modules in their fixed order; modules not built yet write
// nothing or their holder's block.
// Where the kick bar's display (five ints, three bools after the players'
// bars) sits in the store: the digest clears it, as it follows which player
// this machine controls. The modules before it write a fixed count.
int32_t s_iKickBarDisplayInts = -1, s_iKickBarDisplayBools = -1;

// Has to be called right before the kick bar's block is written or read, while the positions still
// point at its start. The ten ints and ten bools of the players' bars are skipped: with 60 ints
// and 30 bools already in the store, the display is ints 70 to 74 and bools 40 to 42.
void NoteKickBarDisplay(const CRobustSnapshot& s) {
    s_iKickBarDisplayInts = s.IntPosition() + 10;
    s_iKickBarDisplayBools = s.BoolPosition() + 10;
}

// The order of the calls is the format: values are found again by position, so ReadStore must call
// the same modules in the same order. A value added to one side alone shifts everything of its
// type that follows. The restart record's rest and the dive have no number of their own and belong
// to the blocks before them.
void WriteStore(CRobustSnapshot& s) {
    s.Reset();
    InputDevice.WriteAll(s); // 1
    WriteGameController(s); // 2
    ExclusionZones.Write(s); // 3
    RestartPlays.Write(s); // 4
    WriteRestartRecordRest(s);
    AimWidget.Write(s); // 5
    FsCamera.Write(s); // 6
    TackleResolver.Write(s); // 7
    CPassRequestor::Instance().Write(s); // 8
    ZentroAI.Write(s); // 9, the blackboard within it
    AirbornPlayer.Write(s); // 10
    Foul.Write(s); // 11
    InterceptSolver.Write(s); // 12
    KickBall.Write(s); // 13
    WalkWrite(CKeeperControl::Instance(), s); // 14
    PlayerSwitch.Write(s); // 15
    BallPossession.Write(s); // 16
    // Nothing that writes may come between this call and the kick bar's write.
    NoteKickBarDisplay(s);
    KickBar.Write(s); // 17
    RandGaussian.Write(s); // 18
    PenaltyShootout.Write(s); // 19
    PlayerAction.Write(s); // 20, with the keeper actions' state
    WalkWrite(Dive, s);
    CurveBall.Write(s); // 21
    BallHog.Write(s); // 22
    GuidedBall.Write(s); // 23
    ReverseControls.Write(s); // 24
}

// Any block may throw std::runtime_error, which leaves the modules before it restored and those
// after it untouched; RestoreSnapShot catches it and reports the record as not whole. The store's
// read position moves, so it is given a copy and not the record's own store.
void ReadStore(CRobustSnapshot& s) {
    s.ResetReadPosition();
    InputDevice.ReadAll(s);
    ReadGameController(s);
    ExclusionZones.Read(s);
    RestartPlays.Read(s);
    ReadRestartRecordRest(s);
    AimWidget.Read(s);
    FsCamera.Read(s);
    TackleResolver.Read(s);
    CPassRequestor::Instance().Read(s);
    ZentroAI.Read(s);
    AirbornPlayer.Read(s);
    Foul.Read(s);
    InterceptSolver.Read(s);
    KickBall.Read(s);
    WalkRead(CKeeperControl::Instance(), s);
    PlayerSwitch.Read(s);
    BallPossession.Read(s);
    // Noted on reading too, so that a process that has restored a record but not yet taken one can
    // still clear the display from a digest.
    NoteKickBarDisplay(s);
    KickBar.Read(s);
    RandGaussian.Read(s);
    PenaltyShootout.Read(s);
    PlayerAction.Read(s);
    WalkRead(Dive, s);
    CurveBall.Read(s);
    BallHog.Read(s);
    GuidedBall.Read(s);
    ReverseControls.Read(s);
}

// The power-up modules keep their own typed walk; the record's stretch is the
// same values in offset order, so a scratch store carries them both ways
// (each type keeps its order in the store).
CRobustSnapshot s_Scratch;

// Writes the four modules into the scratch store and reads the values back out into the record's
// fields. The modules must be written in the order in which the fields are read below. The
// record's other fields are not touched.
void TakePowerUps(SSnapShot& r) {
    CRobustSnapshot& s = s_Scratch;
    s.Reset();
    PowerUps.Write(s);
    GoalShield.Write(s);
    ShockWave.Write(s);
    WoodenKeeper.Write(s);
    s.ResetReadPosition();
    // Each instance is a raw block of 12 words, 48 bytes. The memcpy moves the bits of a word
    // unchanged and does not depend on the block's alignment.
    for (auto& inst : r.m_aPowerUpInsts)
        for (int32_t w = 0; w < 12; ++w) {
            int32_t v = 0;
            s.ReadInt(v);
            std::memcpy(inst + 4 * w, &v, 4);
        }
    s.ReadInt(r.m_iPowerUpFrameCounter);
    // The ints of all shields come first and their positions in a second loop, while
    // RestorePowerUps writes both in one. The two agree because ints and vectors do not share an
    // order: the ints are state, counter, state, counter either way.
    for (SRecordGoalShield& g : r.m_aGoalShields) {
        s.ReadInt(g.m_iState);
        s.ReadInt(g.m_iUpFrameCounter);
    }
    for (SRecordGoalShield& g : r.m_aGoalShields) s.ReadVec3(g.m_vPos);
    // The record holds this flag as a number, so it passes through a bool.
    bool active = false;
    s.ReadBool(active);
    r.m_bShockWaveIsActive = active ? 1 : 0;
    s.ReadInt(r.m_iShockWaveOpponentTeam);
    s.ReadVec3(r.m_vShockWaveBasePos);
    s.ReadFloat(r.m_fShockWaveSize);
    // The two ints of each keeper are read apart from its matrix and vectors. RestorePowerUps puts
    // the matrix between them, which leaves the order of the ints as it is here.
    for (SRecordWoodenKeeper& k : r.m_aWoodenKeepers) {
        s.ReadInt(k.m_iActiveFrameCounter);
        s.ReadInt(k.m_iActiveIterations);
    }
    for (SRecordWoodenKeeper& k : r.m_aWoodenKeepers) {
        for (auto& row : k.m_WorldTransfMat.m)
            for (float& v : row) s.ReadFloat(v);
        s.ReadVec3(k.m_vPos);
        s.ReadVec3(k.m_vVel);
        s.ReadVec3(k.m_vAngVel);
        s.ReadVec3(k.m_vRotAxis);
        s.ReadFloat(k.m_fRotAngle);
        s.ReadFloat(k.m_fRotSpeed);
        s.ReadFloat(k.m_fSpeed);
        // The base rotation comes before the current one, and x, y, z, w within each;
        // RestorePowerUps writes the same sequence.
        for (QvQuat* q : {&k.m_qBaseRot, &k.m_qRot}) {
            s.ReadFloat(q->x);
            s.ReadFloat(q->y);
            s.ReadFloat(q->z);
            s.ReadFloat(q->w);
        }
    }
}

// The way back of TakePowerUps: the fields are laid out in the scratch store as the modules would
// have written them, then the modules read them. For each value type the sequence must equal the
// one the modules' own Write gives, or values land in the wrong members without any error here.
void RestorePowerUps(const SSnapShot& r) {
    CRobustSnapshot& s = s_Scratch;
    s.Reset();
    for (const auto& inst : r.m_aPowerUpInsts)
        for (int32_t w = 0; w < 12; ++w) {
            int32_t v;
            std::memcpy(&v, inst + 4 * w, 4);
            s.WriteInt(v);
        }
    s.WriteInt(r.m_iPowerUpFrameCounter);
    for (const SRecordGoalShield& g : r.m_aGoalShields) {
        s.WriteInt(g.m_iState);
        s.WriteInt(g.m_iUpFrameCounter);
        s.WriteVec3(g.m_vPos.x, g.m_vPos.y, g.m_vPos.z);
    }
    s.WriteBool(r.m_bShockWaveIsActive != 0);
    s.WriteInt(r.m_iShockWaveOpponentTeam);
    s.WriteVec3(r.m_vShockWaveBasePos.x, r.m_vShockWaveBasePos.y, r.m_vShockWaveBasePos.z);
    s.WriteFloat(r.m_fShockWaveSize);
    for (const SRecordWoodenKeeper& k : r.m_aWoodenKeepers) {
        s.WriteInt(k.m_iActiveFrameCounter);
        for (const auto& row : k.m_WorldTransfMat.m)
            for (float v : row) s.WriteFloat(v);
        s.WriteInt(k.m_iActiveIterations);
        for (const QvVec3* v : {&k.m_vPos, &k.m_vVel, &k.m_vAngVel, &k.m_vRotAxis}) s.WriteVec3(v->x, v->y, v->z);
        s.WriteFloat(k.m_fRotAngle);
        s.WriteFloat(k.m_fRotSpeed);
        s.WriteFloat(k.m_fSpeed);
        for (const QvQuat* q : {&k.m_qBaseRot, &k.m_qRot}) {
            s.WriteFloat(q->x);
            s.WriteFloat(q->y);
            s.WriteFloat(q->z);
            s.WriteFloat(q->w);
        }
    }
    // The modules read from the start of what was just written, in the order TakePowerUps has them
    // write.
    s.ResetReadPosition();
    PowerUps.Read(s);
    GoalShield.Read(s);
    ShockWave.Read(s);
    WoodenKeeper.Read(s);
}

// Reads the ball's clip state from its animation Inst, or from the holders when there is none.
// RestoreBallAnim makes the same choice, so a process without the Inst still hands on the values
// of a record it restored.
void TakeBallAnim(SSnapShot& r) {
    const SRecordHolders& h = RecordHolders;
    if (const QvAnimInst* inst = BallAnim.m_pAnimInst) {
        r.m_iBallAnimType = BallAnim.GetAnimIndex(inst->m_pType);
        r.m_iBallAnimNextType = BallAnim.GetAnimIndex(inst->m_pNextType);
        r.m_fBallAnimSpeed = inst->m_fSpeed;
        r.m_fBallAnimFrame = inst->m_fFrame;
        r.m_vBallAnimVel = inst->m_vVel;
        r.m_qBallAnimRot = inst->m_qRot;
        r.m_iBallAnimBlendCounter = inst->m_iBlendFramesLeft;
    } else {
        r.m_iBallAnimType = h.m_iBallAnimType;
        r.m_iBallAnimNextType = h.m_iBallAnimNextType;
        r.m_fBallAnimSpeed = h.m_fBallAnimSpeed;
        r.m_fBallAnimFrame = h.m_fBallAnimFrame;
        r.m_vBallAnimVel = h.m_vBallAnimVel;
        r.m_qBallAnimRot = h.m_qBallAnimRot;
        r.m_iBallAnimBlendCounter = h.m_iBallAnimBlendCounter;
    }
    r.m_vBallAnimPos = BallAnim.Pos();
    // Comes from the holders in both cases; the Inst is not asked for it.
    r.m_vBallAnimBlendPrevTrans = h.m_vBallAnimBlendPrevTrans;
}

// Keeps a row inside the table and turns anything else into -1: with 10 rows, 9 stays 9, while 10
// and -5 become -1.
int32_t RowOrNone(int32_t row, int32_t rows) { return row >= 0 && row < rows ? row : -1; }

// The clip is set before speed, frame and blend counter, so whatever SetAnimType does to those,
// the record's values are the ones that remain.
void RestoreBallAnim(const SSnapShot& r) {
    SRecordHolders& h = RecordHolders;
    if (QvAnimInst* inst = BallAnim.m_pAnimInst) {
        // An index outside the table gives no Type.
        inst->SetAnimType(BallAnim.GetAnimType(r.m_iBallAnimType));
        inst->m_pNextType = BallAnim.GetAnimType(r.m_iBallAnimNextType);
        inst->m_fSpeed = r.m_fBallAnimSpeed;
        inst->m_fFrame = r.m_fBallAnimFrame;
        inst->m_vVel = r.m_vBallAnimVel;
        inst->m_qRot = r.m_qBallAnimRot;
        inst->m_iBlendFramesLeft = r.m_iBallAnimBlendCounter;
    } else {
        // Without an Inst the rows are only kept for the next take, so they are brought into range
        // here; no table lookup does it for them.
        h.m_iBallAnimType = RowOrNone(r.m_iBallAnimType, CBallAnim::eNumAnims);
        h.m_iBallAnimNextType = RowOrNone(r.m_iBallAnimNextType, CBallAnim::eNumAnims);
        h.m_fBallAnimSpeed = r.m_fBallAnimSpeed;
        h.m_fBallAnimFrame = r.m_fBallAnimFrame;
        h.m_vBallAnimVel = r.m_vBallAnimVel;
        h.m_qBallAnimRot = r.m_qBallAnimRot;
        h.m_iBallAnimBlendCounter = r.m_iBallAnimBlendCounter;
    }
    BallAnim.Pos() = r.m_vBallAnimPos;
    h.m_vBallAnimBlendPrevTrans = r.m_vBallAnimBlendPrevTrans;
}

// One walk per group of direct fields serves both directions: a take copies
// the live value into the record, a restore the record's into the live one.
template <bool kTake, class R, class L>
void Move(R& rec, L& live) {
    // The branch has to be chosen at compile time: a restore passes a const record, and the
    // assignment to it in the other branch would not compile.
    if constexpr (kTake)
        rec = live;
    else
        live = rec;
}

// The record holds flags as numbers. A take writes exactly 0 or 1, so equal states give equal
// bytes; a restore accepts any other number as true.
template <bool kTake, class R>
void MoveFlag(R& rec, bool& live) {
    if constexpr (kTake)
        rec = live ? 1 : 0;
    else
        live = rec != 0;
}

// Frame number and random seed travel together, so a re-simulation from the restored frame draws
// from the seed that frame had. On a restore this walk must come first, as the store's restart
// block reads the phase set here.
template <bool kTake, class Rec>
void WalkPhase(Rec& r) {
    Move<kTake>(r.m_iFrameNumber, FrameNumber);
    Move<kTake>(r.m_uRandomNumber, RndSeed);
    Move<kTake>(r.m_fGameStateSeconds, GameState.Seconds);
    Move<kTake>(r.m_fGameStateEndSeconds, GameState.EndSeconds);
    Move<kTake>(r.m_fGameStateSecondsInc, GameState.SecondsInc);
    Move<kTake>(r.m_iGameState, GameState.State);
    Move<kTake>(r.m_iGamePlayState, GamePlayState.m_eState);
    Move<kTake>(r.m_vGameEventPos, GamePlayState.m_vRestartPos);
    MoveFlag<kTake>(r.m_bGameEventIsPenalty, GamePlayState.m_bIsPenaltyArea);
    MoveFlag<kTake>(r.m_bGameEventIsOwnGoal, GamePlayState.m_bIsOwnGoal);
    Move<kTake>(r.m_iGameEventTimer, GamePlayState.m_iRestartCountdown);
    Move<kTake>(r.m_iKickOffReceivingPlayer, KickOffReceivingPlayer);
}

// The ball's current position is not among these: it travels as BallAnim.Pos() in TakeBallAnim and
// RestoreBallAnim. The animated flag restored here is set once more after the setters in
// RestoreSnapShot.
template <bool kTake, class Rec>
void WalkBall(Rec& r) {
    MoveFlag<kTake>(r.m_bBallIsAnimated, Ball.m_bIsAnimated);
    Move<kTake>(r.m_vBallPrevPos, Ball.m_vPrevPos);
    Move<kTake>(r.m_vBallVel, Ball.m_vVel);
    Move<kTake>(r.m_vBallRotAxis, Ball.m_vRotAxis);
    Move<kTake>(r.m_qBallBaseRot, Ball.m_qBaseRot);
    Move<kTake>(r.m_qBallRot, Ball.m_qRot);
    Move<kTake>(r.m_fBallRotAngle, Ball.m_fRotAngle);
    Move<kTake>(r.m_fBallRotSpeed, Ball.m_fRotSpeed);
    Move<kTake>(r.m_fBallSpeed, Ball.m_fSpeed);
    Move<kTake>(r.m_fBallCurve, Ball.m_fCurve);
    Move<kTake>(r.m_vBallAnimOffsetDelta, BallAnim.m_vOffsetDelta);
    Move<kTake>(r.m_vBallAnimTotalOffset, BallAnim.m_vTotalOffset);
}

// The vector is called a direction in the record and a target in the live kick. It is copied as it
// is, so the m_bIsTargetPos flag has to travel with it.
template <bool kTake, class K>
void WalkKick(K& rk, CPlayerAction::SKickParams& k) {
    MoveFlag<kTake>(rk.m_bAreKickParamsSpecified, k.m_bIsPending);
    MoveFlag<kTake>(rk.m_bIsKickTargetPos, k.m_bIsTargetPos);
    Move<kTake>(rk.m_vKickDir, k.m_vTarget);
    Move<kTake>(rk.m_fKickMag, k.m_fSpeed);
    Move<kTake>(rk.m_fKickLift, k.m_fLift);
    Move<kTake>(rk.m_fKickCurve, k.m_fCurve);
}

// Guards the loop over the body's bones: a missing skeleton, bone array or type, or a type with
// fewer bones than c_iNumBones, counts as no body. A type with more bones passes, and the extra
// ones are not recorded.
bool HasBodyBones(const QvSkelInst* s) {
    return s && s->m_pBones && s->m_pType && s->m_pType->m_iNumBones >= CPlayerAnim::c_iNumBones;
}

// The body's animation block: the anim state, its animation Inst (clips as
// table rows), the overlay's frame and the skeleton's 23 bones and matrix.
template <bool kTake, class A>
void WalkBody(A& ra, CPlayerAnim::SInst& s, CPlayer& slot) {
    // The slot's animation Inst must exist, as it is used without a test. The second Inst and the
    // skeleton may be missing; their fields are then skipped in both directions.
    QvAnimInst& a = *s.AnimInst;
    Move<kTake>(ra.m_iState, s.State);
    Move<kTake>(ra.m_iDeferredState, s.DeferredState);
    Move<kTake>(ra.m_fCurrentFacingAngle, s.CurrentFacingAngle);
    Move<kTake>(ra.m_fDesiredFacingAngle, s.DesiredFacingAngle);
    Move<kTake>(ra.m_fSpeedFactor, s.SpeedFactor);
    Move<kTake>(ra.m_vTargetPos, s.TargetPos);
    Move<kTake>(ra.m_vPos, a.m_vPos);
    Move<kTake>(ra.m_vVel, a.m_vVel);
    Move<kTake>(ra.m_vScale, a.m_vScale);
    Move<kTake>(ra.m_qRot, a.m_qRot);
    if constexpr (kTake) {
        // Clips are recorded as table rows because a pointer would mean nothing in another process
        // or after a reload.
        ra.m_iAnimType = PlayerAnim.IndexOfAnimType(a.m_pType);
        ra.m_iAnimNextType = PlayerAnim.IndexOfAnimType(a.m_pNextType);
    } else {
        // A row outside the table gives no clip; a loaded body without one
        // would never move again, so it stands.
        QvAnimType* type = PlayerAnim.GetAnimType(ra.m_iAnimType);
        if (!type && PlayerAnim.IsLoaded()) type = PlayerAnim.GetAnimType(CPlayerAnim::eAT_StandCycle);
        a.SetAnimType(type);
        // No standing clip is put in for the next clip: none is a normal value there.
        a.m_pNextType = PlayerAnim.GetAnimType(ra.m_iAnimNextType);
    }
    // Speed, frame and blend counter follow SetAnimType on purpose; moved earlier, they could be
    // overwritten by it.
    Move<kTake>(ra.m_fAnimSpeed, a.m_fSpeed);
    Move<kTake>(ra.m_fAnimFrame, a.m_fFrame);
    Move<kTake>(ra.m_iAnimBlendCounter, a.m_iBlendFramesLeft);
    // On a take without a second Inst the field keeps the 0 that ResetBodyRecord gave it.
    if (s.SecondaryAnimInst) Move<kTake>(ra.m_fSecondaryAnimFrame, s.SecondaryAnimInst->m_fFrame);
    MoveFlag<kTake>(ra.m_bIsActive, slot.IsActive);
    MoveFlag<kTake>(ra.m_bIsWavingLeftArm, s.IsWavingLeftArm);
    MoveFlag<kTake>(ra.m_bIsWavingRightArm, s.IsWavingRightArm);
    MoveFlag<kTake>(ra.m_bIsLooking, s.IsLooking);
    Move<kTake>(ra.m_vLookAtPos, s.LookAtPos);
    Move<kTake>(ra.m_iHBTBlendCounter, s.HBT_BlendCounter);
    Move<kTake>(ra.m_iObservedTeam, s.ObservedTeam);
    Move<kTake>(ra.m_iObservedPlayer, s.ObservedPlayer);
    Move<kTake>(ra.m_iObservingFrameCounter, s.ObservingFrameCounter);
    if (QvSkelInst* skel = a.m_pSkelInst; HasBodyBones(skel)) {
        // The blend of the root's motion reads the root's previous position.
        Move<kTake>(ra.m_vAnimBlendPrevTrans, skel->m_pBones[0].m_vPrevPos);
        for (int32_t b = 0; b < CPlayerAnim::c_iNumBones; ++b) {
            Move<kTake>(ra.m_avBoneTrans[b], skel->m_pBones[b].m_vPos);
            Move<kTake>(ra.m_aqBoneRot[b], skel->m_pBones[b].m_qRot);
        }
        Move<kTake>(ra.m_WorldTransfMat, skel->m_WorldMatrix);
        // Only a restore changes the bones' positions and rotations, so only then does what was
        // worked out from them no longer fit.
        if constexpr (!kTake) a.OweBoneMatrices();
    }
}

// Bodies without a skeleton (no clips loaded) record the rest pose.
void ResetBodyRecord(SRecordPlayerAnim& ra) {
    std::memset(&ra, 0, sizeof ra);
    // The memset leaves all-zero quaternions and an all-zero matrix, which are no rotation and no
    // transform, so both are set to identity.
    for (QvQuat& q : ra.m_aqBoneRot) QvQuatIdentity(q);
    QvMat4Identity(ra.m_WorldTransfMat);
}

// The attributes are copied as the record holds them.
static_assert(sizeof(SRecordAttribs) == sizeof(SPlayerAttribsRecord) &&
              offsetof(SRecordAttribs, m_szName) == offsetof(SPlayerAttribsRecord, Name) &&
              offsetof(SRecordAttribs, m_abUnlocked) == offsetof(SPlayerAttribsRecord, IsCannonBallUnlocked) &&
              offsetof(SRecordAttribs, m_auAvatarItemIDs) ==
                  offsetof(SPlayerAttribsRecord, PlayerAvatarUniqueItemIDData));

// The slot's 13 ability values; restored through the slot's writer, which
// holds each within 0..1 whatever the record says.
template <bool kTake>
void WalkAbilities(SRecordAbilities& ra, int32_t team, int32_t player) {
    // The values are copied as raw bytes, so this stops the build when the two layouts differ in
    // size.
    static_assert(sizeof(SRecordAbilities) == sizeof(CPlayerAbilities::Values));
    if constexpr (kTake) {
        std::memcpy(&ra, PlayerAbilities.InGamePlayerValues(team, player), sizeof ra);
    } else {
        CPlayerAbilities::Values values;
        std::memcpy(values, &ra, sizeof values);
        PlayerAbilities.SetInGamePlayerValues(team, player, values);
    }
}

// The record parameter is not const even for a restore, which is why RestoreSlots hands in local
// copies.
template <bool kTake>
void WalkStats(SRecordStats& rs, SPlayerStats& s) {
    // The whole record is zeroed first so that bytes no field below covers are the same on every
    // machine; the digest runs over them.
    if constexpr (kTake) std::memset(&rs, 0, sizeof rs);
    Move<kTake>(rs.m_fStaminaLevel, s.StaminaLevel);
    Move<kTake>(rs.m_fPowerLevel, s.PowerLevel);
    Move<kTake>(rs.m_fInterceptLevel, s.InterceptLevel);
    Move<kTake>(rs.m_iGoalsScored, s.GoalsScored);
    Move<kTake>(rs.m_iFoulsCommitted, s.FoulsCommitted);
    Move<kTake>(rs.m_iYellowCardsShown, s.YellowCardsShown);
    MoveFlag<kTake>(rs.m_bIsSentOff, s.IsSentOff);
    Move<kTake>(rs.m_iShotsTaken, s.ShotsTaken);
    Move<kTake>(rs.m_iShotsOnTarget, s.ShotsOnTarget);
    Move<kTake>(rs.m_iShotsSaved, s.ShotsSaved);
}

// Fills the ten-slot arrays from the live players. Each body record is reset before its walk: a
// history slot is used again and again, and parts the walk skips would otherwise keep an older
// record's values.
void TakePlayers(SSnapShot& r) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t i = Flat(t, p);
            WalkKick<true>(r.m_aKicks[i], PlayerAction.m_aKickParams[t][p]);
            ResetBodyRecord(r.m_aPlayerAnims[i]);
            WalkBody<true>(r.m_aPlayerAnims[i], PlayerAnim.Inst(t, p), Players[t][p]);
        }
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) r.m_aiIncarnation[Flat(t, p)] = PlayerIncarnation.Get(t, p);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            std::memcpy(&r.m_aAttribs[Flat(t, p)], PlayerAttribs.Record(t, p), sizeof(SRecordAttribs));
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t i = Flat(t, p);
            WalkAbilities<true>(r.m_aAbilities[i], t, p);
            WalkStats<true>(r.m_aStats[i], PlayerStats.Player(t, p));
        }
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t i = Flat(t, p);
            // The input is copied as a block with no field names involved; a size that differs
            // would read or write past one of the two.
            static_assert(sizeof(SRecordInput) == sizeof(SHumanInput));
            std::memcpy(&r.m_aInputs[i], MultiHumanControl.InstArray(t, p), sizeof(SRecordInput));
        }
}

// Runs after the setters for the player with the ball in RestoreSnapShot, so the record's
// animation state replaces anything they started.
void RestorePlayerAnims(const SSnapShot& r) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t i = Flat(t, p);
            WalkBody<false>(r.m_aPlayerAnims[i], PlayerAnim.Inst(t, p), Players[t][p]);
        }
}

void RestoreSlots(const SSnapShot& r) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) PlayerIncarnation.Set(t, p, r.m_aiIncarnation[Flat(t, p)]);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // Mostly the live attributes are the record's already.
            if (std::memcmp(PlayerAttribs.Record(t, p), &r.m_aAttribs[Flat(t, p)], sizeof(SRecordAttribs)) == 0)
                continue;
            // The checksum of the old avatar has to be taken before the copy; afterwards there
            // would be nothing left to compare with. A change of another attribute alone leaves
            // both sums equal, and the model is kept.
            const uint32_t before = PlayerAttribs.GenerateCheckSumForPlayerAvatarUniqueIDData(t, p);
            std::memcpy(PlayerAttribs.Record(t, p), &r.m_aAttribs[Flat(t, p)], sizeof(SRecordAttribs));
            // Only a changed avatar rebuilds the player's model.
            if (PlayerAttribs.GenerateCheckSumForPlayerAvatarUniqueIDData(t, p) != before)
                PlayerAttribsNeighbours.ConstructAvatar(t, p);
        }
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t i = Flat(t, p);
            // Local copies, because the walks take their record by non-const reference while the
            // record given here is const.
            SRecordAbilities a = r.m_aAbilities[i];
            WalkAbilities<false>(a, t, p);
            SRecordStats s = r.m_aStats[i];
            WalkStats<false>(s, PlayerStats.Player(t, p));
        }
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t i = Flat(t, p);
            // The input goes through the setter as bytes, the counterpart of the raw copy in
            // TakePlayers.
            MultiHumanControl.SetInstArray(t, p, reinterpret_cast<const uint8_t*>(&r.m_aInputs[i]));
        }
}

// The working copy of the store that RestoreSnapShot reads from. It is static and overwritten by
// each restore, so restores must not overlap.
CRobustSnapshot s_ReadStore;

// A camera that does not exist is recorded at the origin. The desired position and the event
// target are members of FsCamera itself and need no such case.
void TakeCameras(SSnapShot& r) {
    r.m_iCameraCurrentInst = FsCamera.GetCurrentCameraIndex(QvCamera.m_pCurrentInst);
    const QvVec3 none = {0.0f, 0.0f, 0.0f};
    auto pos = [&](const QvCameraInst* c) { return c ? c->m_vPos : none; };
    r.m_vMainGameCameraPos = pos(FsCamera.MainGameCamera());
    r.m_vMainGameCameraLookAtPos = FsCamera.MainGameCamera() ? FsCamera.MainGameCamera()->m_vLookAt : none;
    r.m_vMainGameCameraDesiredPos = FsCamera.m_vMainCameraGoal;
    r.m_vGameEventCameraPos = pos(FsCamera.GameEventCamera());
    r.m_vGameEventCameraTargetPos = FsCamera.m_vGameEventTarget;
    r.m_vNearRailCameraPos = pos(FsCamera.NearRailCamera());
    r.m_vFarRailCameraPos = pos(FsCamera.FarRailCamera());
}

void RestoreCameras(const SSnapShot& r) {
    // Any index but 0 to 3 restores the shoulder camera.
    FsCamera.SetCurrentCamera(FsCamera.GetCameraByIndex(r.m_iCameraCurrentInst));
    // Cameras missing here are skipped, so a record with positions for all of them can be restored
    // where some do not exist.
    if (QvCameraInst* c = FsCamera.MainGameCamera()) {
        c->m_vPos = r.m_vMainGameCameraPos;
        c->m_vLookAt = r.m_vMainGameCameraLookAtPos;
    }
    FsCamera.m_vMainCameraGoal = r.m_vMainGameCameraDesiredPos;
    if (QvCameraInst* c = FsCamera.GameEventCamera()) c->m_vPos = r.m_vGameEventCameraPos;
    FsCamera.m_vGameEventTarget = r.m_vGameEventCameraTargetPos;
    if (QvCameraInst* c = FsCamera.NearRailCamera()) c->m_vPos = r.m_vNearRailCameraPos;
    if (QvCameraInst* c = FsCamera.FarRailCamera()) c->m_vPos = r.m_vFarRailCameraPos;
}

// The banners' last seen states are recorded along with the frames left. Without them, a restored
// match could look like a change of state and start a banner again.
void TakeBanners(SSnapShot& r) {
    r.m_iPrevGameState = BannerStates.m_iLastGameState;
    r.m_iGameStateFrameCount = BannerStates.m_iGameStateFramesLeft;
    r.m_iPrevGamePlayState = BannerStates.m_iLastGamePlayState;
    r.m_iGamePlayStateFrameCount = BannerStates.m_iGamePlayStateFramesLeft;
    r.m_iEventPanelSprite = BannerStates.m_iStatsKind;
    r.m_iEventPanelFrameCount = BannerStates.m_iStatsFramesLeft;
    // The copy below takes its length from the record's array, so the live array must have exactly
    // that size.
    static_assert(sizeof r.m_aiPenaltiesOverlayState == sizeof PenaltiesOverlayState.m_aiSlots);
    std::memcpy(r.m_aiPenaltiesOverlayState, PenaltiesOverlayState.m_aiSlots, sizeof r.m_aiPenaltiesOverlayState);
}

void RestoreBanners(const SSnapShot& r) {
    BannerStates.m_iLastGameState = r.m_iPrevGameState;
    BannerStates.m_iGameStateFramesLeft = r.m_iGameStateFrameCount;
    BannerStates.m_iLastGamePlayState = r.m_iPrevGamePlayState;
    BannerStates.m_iGamePlayStateFramesLeft = r.m_iGamePlayStateFrameCount;
    BannerStates.m_iStatsKind = r.m_iEventPanelSprite;
    BannerStates.m_iStatsFramesLeft = r.m_iEventPanelFrameCount;
    std::memcpy(PenaltiesOverlayState.m_aiSlots, r.m_aiPenaltiesOverlayState, sizeof r.m_aiPenaltiesOverlayState);
}

} // namespace

// Outside an entered match the record is left as it was, with no sign to the caller; an older
// record in it would still look valid. Inside one, the fields are overwritten in place.
void TakeSnapShot(SSnapShot& r) {
    if (!Game.IsGameEntered()) return;
    WalkPhase<true>(r);
    // Both copies of the team scores, here and in RestoreSnapShot, use a fixed 16 bytes. This ties
    // the live type's size to the record's field.
    static_assert(sizeof(CMatchScore::STeamScore) == sizeof r.m_aTeamStats[0]);
    for (int32_t t = 0; t < 2; ++t) std::memcpy(r.m_aTeamStats[t], &MatchScore.m_Teams[t], 16);
    GameTracking.WriteRecord(r.m_aTrackingData);
    TakeBanners(r);
    TakeBallAnim(r);
    WalkBall<true>(r);
    r.m_iTeamBeforeTouchingKeeper = PlayerAction.m_iPlayerBeforeKeeperTeam;
    r.m_iPlayerBeforeTouchingKeeper = PlayerAction.m_iPlayerBeforeKeeper;
    r.m_iActionTeam = PlayerAction.m_iTeamWithBall;
    r.m_iActionPlayer = PlayerAction.m_iActionPlayer;
    r.m_iPlayerWithBall = PlayerAction.m_iPlayerWithBall;
    r.m_bIsPlayerHoldingBall = PlayerAction.m_bIsAnyPlayerHoldingBall ? 1 : 0;
    r.m_abIsReadyStance[0] = PlayerAction.m_abIsKeeperReady[0] ? 1 : 0;
    r.m_abIsReadyStance[1] = PlayerAction.m_abIsKeeperReady[1] ? 1 : 0;
    TakePlayers(r);
    TakeCameras(r);
    // Without power-ups the stretch keeps what the record held.
    if (IsPowerUpGame()) TakePowerUps(r);
    r.m_iNumFramesLeftTilAnimHitsTheGround = RecordHolders.m_iNumFramesLeftTilAnimHitsTheGround;
    WriteStore(r.m_Store);
}

// False has two meanings: outside an entered match nothing was changed, but a store that throws or
// is not fully read leaves the match partly restored. A caller that cannot trust the record must
// keep a copy of the live state, as RestoreSnapShotFromOutside does.
bool RestoreSnapShot(const SSnapShot& r) {
    if (!Game.IsGameEntered()) return false;
    WalkPhase<false>(r);
    for (int32_t t = 0; t < 2; ++t) std::memcpy(&MatchScore.m_Teams[t], r.m_aTeamStats[t], 16);
    GameTracking.ReadRecord(r.m_aTrackingData);
    RestoreBanners(r);
    RestoreBallAnim(r);
    WalkBall<false>(r);
    PlayerAction.m_iPlayerBeforeKeeperTeam = r.m_iTeamBeforeTouchingKeeper;
    PlayerAction.m_iPlayerBeforeKeeper = r.m_iPlayerBeforeTouchingKeeper;
    PlayerAction.m_iTeamWithBall = r.m_iActionTeam;
    // Through the setters, for their side effects; the flags they touch are
    // the record's own and are put back after them.
    PlayerAction.SetActionPlayer(r.m_iActionPlayer);
    PlayerAction.SetPlayerWithBall(r.m_iPlayerWithBall);
    Ball.m_bIsAnimated = r.m_bBallIsAnimated != 0;
    PlayerAction.m_bIsAnyPlayerHoldingBall = r.m_bIsPlayerHoldingBall != 0;
    PlayerAction.m_abIsKeeperReady[0] = r.m_abIsReadyStance[0] != 0;
    PlayerAction.m_abIsKeeperReady[1] = r.m_abIsReadyStance[1] != 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) WalkKick<false>(r.m_aKicks[Flat(t, p)], PlayerAction.m_aKickParams[t][p]);
    RestorePlayerAnims(r);
    RestoreSlots(r);
    RestoreCameras(r);
    RecordHolders.m_iNumFramesLeftTilAnimHitsTheGround = r.m_iNumFramesLeftTilAnimHitsTheGround;

    // The modules read from a copy: the record itself stays as it was given.
    s_ReadStore = r.m_Store;
    // A store counts as whole when no module throws and nothing is left over at the end. Only
    // std::runtime_error is caught here; any other exception leaves the function with the match
    // half restored.
    bool whole = true;
    try {
        ReadStore(s_ReadStore);
        whole = s_ReadStore.IsFullyRead();
    } catch (const std::runtime_error&) {
        whole = false;
    }
    // The goal shields stand at the restored ends, which travel in the store.
    if (IsPowerUpGame()) RestorePowerUps(r);
    // The trail is in neither the fields nor the store, so what it holds belongs to the match
    // before the restore and would be drawn across the jump.
    BallTrail.Clear();
    return whole;
}

// Adds up the raw float bits of the active bodies' positions, wrapping at 32 bits. Nothing is
// rounded, so a difference in the last bit shows. The order does not count: two players who have
// swapped places give the same sum. With no active body the result is 0.
uint32_t GetSnapShotCheckSum(const SSnapShot& r) {
    uint32_t sum = 0;
    for (const SRecordPlayerAnim& a : r.m_aPlayerAnims) {
        if (a.m_bIsActive == 0) continue;
        uint32_t w[3];
        std::memcpy(w, &a.m_vPos, sizeof w);
        // A body at (1, 0, 2) adds 0x3F800000 + 0 + 0x40000000 = 0x7F800000.
        sum += w[0] + w[1] + w[2];
    }
    return sum;
}

// A CRC over the whole record after clearing what may differ between machines in the same match
// state. The work is done on a static copy, so the record itself is unchanged and calls must not
// overlap. A new field that depends on the local user has to be cleared here too, or equal matches
// give different digests.
uint32_t GetSnapShotDigest(const SSnapShot& r) {
    static SSnapShot copy;
    copy = r;
    // Points into the copy, so the later changes to its store and stats are part of the CRC.
    uint8_t* b = copy.Bytes();
    std::memset(b + StateRecord_c_iOverlaysBegin, 0, StateRecord_c_iOverlaysEnd - StateRecord_c_iOverlaysBegin);
    std::memset(b + StateRecord_c_iCamerasBegin, 0, StateRecord_c_iCamerasEnd - StateRecord_c_iCamerasBegin);
    // A history slot's store keeps values of older records past its own:
    // a peer that joined late has other leftovers in the same state.
    copy.m_Store.ClearUnused();
    // The positions are -1 until a store has been written or read in this process.
    if (s_iKickBarDisplayInts >= 0) {
        copy.m_Store.ClearInts(s_iKickBarDisplayInts, 5);
        copy.m_Store.ClearBools(s_iKickBarDisplayBools, 3);
    }
    // The kick bar's published fraction is the local user's player's alone.
    for (SRecordStats& stats : copy.m_aStats) stats.m_fPowerLevel = 0.0f;
    // The camera's store block holds only the shoulder camera's simulated record.
    return CCrc32::Calculate(b, (int32_t)sizeof copy);
}

// Checks against the rules of the live match; the version with the extra argument lets the caller
// say whether power-ups count.
const char* CheckSnapShotFromOutside(const SSnapShot& r) { return CheckSnapShotFromOutside(r, IsPowerUpGame()); }

// Answers null for a record that passes, or a short text naming the first group that fails. It
// changes nothing, so it can run before the live match is touched. The ball's clip rows and the
// camera index are not tested here, because the restore itself gives any value outside their range
// a defined meaning.
const char* CheckSnapShotFromOutside(const SSnapShot& r, bool powerUps) {
    // The store's positions and counts within its capacity.
    const CRobustSnapshot& s = r.m_Store;
    if (!s.AreCursorsSound()) return "store positions or counts outside 500/500/300";
    // -1 stands for none in both. Team 2 or player 5 is refused, as it would index past the arrays
    // of two teams and five players.
    auto isTeam = [](int32_t t) { return t >= -1 && t <= 1; };
    auto isPlayer = [](int32_t p) { return p >= -1 && p <= 4; };
    if (!IsFrameNumberSound(r.m_iFrameNumber)) return "frame number";
    // Both ends of the phase range are allowed, unlike the counts below, where the last valid
    // value is one under the limit.
    if (r.m_iGameState < eGameState_BootCamp || r.m_iGameState > eGameState_Waiting) return "match phase";
    if (r.m_iGamePlayState < 0 || r.m_iGamePlayState >= eGamePlay_NumberOf) return "game-play state";
    if (!SBannerStates::AreFramesSound(r.m_iGameStateFrameCount, r.m_iGamePlayStateFrameCount,
                                       r.m_iEventPanelFrameCount))
        return "banner frames";
    if (!isPlayer(r.m_iKickOffReceivingPlayer)) return "kick-off receiver";
    if (!isTeam(r.m_iTeamBeforeTouchingKeeper) || !isPlayer(r.m_iPlayerBeforeTouchingKeeper))
        return "player before keeper";
    if (!isTeam(r.m_iActionTeam) || !isPlayer(r.m_iActionPlayer) || !isPlayer(r.m_iPlayerWithBall))
        return "team or player with the ball";
    for (int32_t kind : r.m_aiIncarnation)
        if (kind < ePlayerIncarnation_None || kind > ePlayerIncarnation_Dummy) return "slot kind";
    for (const SRecordPlayerAnim& a : r.m_aPlayerAnims)
        if (a.m_iState < 0 || a.m_iState >= CPlayerAnim::eState_NumberOf || a.m_iDeferredState < 0 ||
            a.m_iDeferredState >= CPlayerAnim::eState_NumberOf)
            return "animation state";
    // A body's clips are rows of the table, or none.
    for (const SRecordPlayerAnim& a : r.m_aPlayerAnims)
        if (a.m_iAnimType < -1 || a.m_iAnimType >= c_iNumPlayerAnimTypes || a.m_iAnimNextType < -1 ||
            a.m_iAnimNextType >= c_iNumPlayerAnimTypes)
            return "animation clip";
    // A blend runs over at most the Inst's blend frames.
    for (const SRecordPlayerAnim& a : r.m_aPlayerAnims)
        if (a.m_iAnimBlendCounter < 0 || a.m_iAnimBlendCounter > CPlayerAnim::c_iBlendFrames) return "animation blend";
    // The frame of a body's clip counts up from 0 (NaN fails too).
    for (const SRecordPlayerAnim& a : r.m_aPlayerAnims)
        if (!(a.m_fAnimFrame >= 0.0f && a.m_fAnimFrame < 1048576.0f)) return "animation frame";
    // The speeds of a body are divided by its build (NaN fails too).
    auto isBuild = [](float s) { return s >= CPlayerAnim::c_fMinBuildScale && s <= CPlayerAnim::c_fMaxBuildScale; };
    // Each axis is tested by itself; one bad axis refuses the whole record.
    for (const SRecordPlayerAnim& a : r.m_aPlayerAnims)
        if (!isBuild(a.m_vScale.x) || !isBuild(a.m_vScale.y) || !isBuild(a.m_vScale.z)) return "build scale";
    if (!CGameTracking::IsRecordSound(r.m_aTrackingData)) return "tracking entry counts";
    // Without power-ups the stretch is not restored and may hold leftovers, so it must not cause a
    // refusal. With them, -1 is refused here although it is allowed for the other teams.
    if (powerUps) {
        if (r.m_iShockWaveOpponentTeam < 0 || r.m_iShockWaveOpponentTeam > 1) return "shock wave team";
    }
    return nullptr;
}

// Three outcomes: refused by the check with the live match untouched, refused by the store with
// the live match put back, or restored. Only the last answers true.
bool RestoreSnapShotFromOutside(const SSnapShot& record) {
    if (!Game.IsGameEntered()) return false;
    if (const char* why = CheckSnapShotFromOutside(record)) {
        QvDebug.Message("[SSnapShot] (RestoreSnapShotFromOutside) Record refused: %s\n", why);
        return false;
    }
    // The modules' own reads may still refuse their values; the live match is
    // then put back as it was.
    static SSnapShot live;
    // Must come before the restore, which overwrites the live state even when it fails in the end.
    // The buffer is static because a record is large for the stack.
    TakeSnapShot(live);
    if (RestoreSnapShot(record)) {
        // The nets' motion is no part of a record: they start again at rest.
        GoalNets.Reset();
        return true;
    }
    // The nets are not reset on this path: the match returns to the very frame their motion
    // belongs to.
    RestoreSnapShot(live);
    QvDebug.Message("[SSnapShot] (RestoreSnapShotFromOutside) Record refused: the store does not read back whole\n");
    return false;
}
