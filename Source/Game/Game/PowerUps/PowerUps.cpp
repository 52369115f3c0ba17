/*
 * Runs the collectable power-ups of a match and two that footballers use themselves, the cannon
 * ball and the speed boots. CPowerUps takes a fixed set of entries from free to falling, lying on
 * the pitch, held and free again, driven by one call of Update per step. The cannon ball and the
 * boots keep no ownership of their own: they find the user's entry with FindInst, and RemoveInst
 * frees it once spent. Entries and the drop countdown go to the state record as plain words, so
 * random draws and changes of state must happen in the same order on every peer.
 */
#include "Game/Game/PowerUps/PowerUps.h"

#include <cstdio>
#include <cstring>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallNeighbours.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/PowerUps/PowerUpServices.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSound/QvSound.h"

CPowerUps PowerUps;
CCannonBall CannonBall;
CSpeedBoots SpeedBoots;

// Indexed by the sound constants, so the order must follow theirs.
const char* const CPowerUps::c_aszSoundNames[eSound_NumberOf] = {"Game/PowerUp/Fall", "Game/PowerUp/Collect",
                                                                 "Game/PowerUp/Locked"};

namespace {

// Indexed by kind, and also the last part of the model's name in Init, so renaming an entry
// changes which model is loaded. A name may have 15 characters at most, leaving room for the
// terminator.
constexpr char c_aszKindNames[ePowerUpKind_NumberOf][16] = {"CannonBall", "GoalShield", "ShockWave", "SpeedBoots"};
constexpr float c_fTwoPi = 6.2831855f;
// Rounds down, so the size of SPowerUpInst has to stay a multiple of 4 or its last bytes would be
// missing from the record.
constexpr int32_t c_iWordsPerInst = (int32_t)(sizeof(SPowerUpInst) / 4);

bool IsResimulating() { return Replay.IsResimulating(); }

int32_t InGameVolume() { return BallNeighbours.InGameVolume(0); }

bool IsPlayerIndex(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

// Height counts too: an offset of 3, 4 and 12 is a distance of 13, not 5.
float Distance3(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return QvSqrt(dx * dx + dy * dy + dz * dz);
}

void ReleaseSound(QvSoundType*& s) {
    if (s) s->Release();
    // Clearing the pointer makes a second release do nothing.
    s = nullptr;
}

} // namespace

const char* GetPowerUpKindName(int32_t kind) {
    if (kind < 0 || kind >= ePowerUpKind_NumberOf) return "Unknown";
    return c_aszKindNames[kind];
}

// CPowerUps.

bool CPowerUps::Init(bool withModels) {
    Release();
    for (int32_t i = 0; i < eSound_NumberOf; ++i)
        if (!QvSound.LoadType(m_apSoundTypes[i], c_aszSoundNames[i])) return false;
    // Sounds are loaded in either case. Without models the instance pointers stay null, and
    // ShowModel and Render pass over them.
    if (!withModels) return true;
    if (!QvModel.LoadType(m_pPlaceholderModelType, c_szPlaceholderModel)) return false;
    for (int32_t k = 0; k < ePowerUpKind_NumberOf; ++k) {
        char name[128];
        std::snprintf(name, sizeof name, "Game/PowerUp/%s", c_aszKindNames[k]);
        if (!QvModel.LoadType(m_apKindModelTypes[k], name)) return false;
    }
    // Every instance starts with the placeholder; RefreshModels then gives it the model of its
    // entry's kind.
    for (int32_t i = 0; i < c_iNumInsts; ++i)
        if (!m_pPlaceholderModelType->CreateInst(m_apModelInsts[i], "PowerUp")) return false;
    RefreshModels();
    return true;
}

void CPowerUps::Release() {
    // Instances go before the Types they were made from.
    for (QvModelInst*& m : m_apModelInsts) {
        if (m) m->Release();
        m = nullptr;
    }
    // A Type whose load failed is counted all the same.
    if (m_pPlaceholderModelType) m_pPlaceholderModelType->Release();
    m_pPlaceholderModelType = nullptr;
    for (QvModelType*& t : m_apKindModelTypes) {
        if (t) t->Release();
        t = nullptr;
    }
    for (QvSoundType*& s : m_apSoundTypes) ReleaseSound(s);
}

void CPowerUps::Reset() {
    for (int32_t i = 0; i < c_iNumInsts; ++i) RemoveInst(i);
    // Takes a number from the random sequence, so the peers must reset at the same point of the
    // simulation.
    m_iDropCountdown = QvRndIntRange(c_iMinDropFrames, c_iMaxDropFrames);
}

void CPowerUps::ResetToStartUp() {
    for (SPowerUpInst& p : m_aInsts) p = SPowerUpInst();
    // No random draw here, unlike Reset. The next Update counts down to -1, so a free entry then
    // drops in that same step.
    m_iDropCountdown = 0;
    RefreshModels();
}

const SPowerUpInst& CPowerUps::Inst(int32_t index) const {
    static const SPowerUpInst none = {};
    return index >= 0 && index < c_iNumInsts ? m_aInsts[index] : none;
}

SPowerUpInst& CPowerUps::Inst(int32_t index) {
    // Writes through a bad index land in this spare entry, which is wiped on the next such call,
    // so they never reach a real one.
    static SPowerUpInst scratch;
    if (index >= 0 && index < c_iNumInsts) return m_aInsts[index];
    scratch = SPowerUpInst();
    return scratch;
}

int32_t CPowerUps::ShownModel(int32_t index) const {
    return index >= 0 && index < c_iNumInsts ? m_aiShownModel[index] : -1;
}

// Returns the first match or -1 and does not look at the state. That works because RemoveInst sets
// the player to -1, which no real footballer has.
int32_t CPowerUps::FindInst(int32_t team, int32_t player, int32_t kind) const {
    for (int32_t i = 0; i < c_iNumInsts; ++i) {
        const SPowerUpInst& p = m_aInsts[i];
        if (p.iTeam == team && p.iPlayer == player && p.iKind == kind) return i;
    }
    return -1;
}

// Position and speed are left alone, and callers rely on that when they report the position
// afterwards. Kind, team and player are overwritten, so callers copy those first.
void CPowerUps::RemoveInst(int32_t index) {
    if (index < 0 || index >= c_iNumInsts) return;
    SPowerUpInst& p = m_aInsts[index];
    p.iKind = ePowerUpKind_CannonBall;
    p.iState = ePowerUpState_Free;
    p.iTeam = 0;
    p.iPlayer = -1;
    p.iLifeTimer = 0;
    p.iUseBudget = 0;
}

void CPowerUps::GivePowerUp(int32_t team, int32_t player, int32_t kind) {
    if (!IsPlayerIndex(team, player) || kind < 0 || kind >= ePowerUpKind_NumberOf) return;
    // Entry 0 is used whatever it was doing, so a power-up falling, lying or held there is
    // replaced.
    SPowerUpInst& p = m_aInsts[0];
    p.iKind = kind;
    p.iState = ePowerUpState_Held;
    p.vPos = {0.0f, 0.0f, 0.0f};
    p.fVerticalSpeed = 0.0f;
    p.fSpinAngle = 0.0f;
    p.iTeam = team;
    p.iPlayer = player;
    p.iLifeTimer = c_iLife;
    // Set for every kind, though only the speed boots count it down.
    p.iUseBudget = c_iSpeedBootsBudget;
    ShowModel(0, kind);
}

void CPowerUps::PlayAt(int32_t sound, const QvVec3& pos) const {
    if (IsResimulating()) return;
    if (QvSoundType* s = m_apSoundTypes[sound]) s->Play3D(pos, InGameVolume(), 0, false);
}

// A negative model means the placeholder. The index is not checked here; callers pass one within
// the array.
void CPowerUps::ShowModel(int32_t index, int32_t model) {
    // A kind read from a stored record is not trusted as an index.
    if (model >= ePowerUpKind_NumberOf) model = -1;
    // Remembered even when there is no model instance, so ShownModel answers without graphics too.
    m_aiShownModel[index] = model;
    if (QvModelInst* inst = m_apModelInsts[index])
        inst->SetModelType(model < 0 ? m_pPlaceholderModelType : m_apKindModelTypes[model]);
}

void CPowerUps::RefreshModels() {
    for (int32_t i = 0; i < c_iNumInsts; ++i) {
        const int32_t kind = m_aInsts[i].iKind;
        // A kind outside the table shows the first model instead of reading past the array.
        ShowModel(i, kind >= 0 && kind < ePowerUpKind_NumberOf ? kind : 0);
    }
}

void CPowerUps::Update() {
    // It may go below zero while all five are busy: the first to be free
    // again then drops at once.
    --m_iDropCountdown;
    for (int32_t i = 0; i < c_iNumInsts; ++i) {
        SPowerUpInst& p = m_aInsts[i];
        switch (p.iState) {
        case ePowerUpState_Free:
            // Drop draws a new countdown at once, and the free entries after this one are tested
            // against that.
            if (m_iDropCountdown <= 0) Drop(i);
            break;
        case ePowerUpState_Falling:
            // Moves first and speeds up after, so the first step does not move at all. With a
            // gravity of 1 the first three steps fall 0, 1 and 2, together 3.
            p.vPos.z += p.fVerticalSpeed;
            p.fVerticalSpeed -= g_fBallGravity;
            if (p.vPos.z < c_fLandingHeight) {
                p.iState = ePowerUpState_OnPitch;
                // The same field times the stay on the pitch and later the holding; Collect starts
                // it again from full.
                p.iLifeTimer = c_iLife;
            }
            break;
        case ePowerUpState_OnPitch: UpdateOnPitch(i); break;
        case ePowerUpState_Held:
            // Runs whether or not the power-up is used, and also ends an entry that Collect has
            // left without an owner.
            if (--p.iLifeTimer <= 0) {
                // Copied because RemoveInst clears them before the event is reported.
                const int32_t kind = p.iKind, team = p.iTeam, player = p.iPlayer;
                RemoveInst(i);
                ReportEvent(SPowerUpEvent::eExpire, i, kind, team, player, p.vPos, "expired");
            }
            break;
        default: break;
        }
    }
}

void CPowerUps::Drop(int32_t index) {
    SPowerUpInst& p = m_aInsts[index];
    const QvVec2& mn = Pitch.PlayAreaMinPos();
    const QvVec2& mx = Pitch.PlayAreaMaxPos();
    // The draws for x, y, kind and the next countdown must keep this order, or the peers' random
    // sequences no longer give the same drop. With a margin of 100 on a pitch from -1000 to 1000,
    // x would lie between -900 and 900.
    const float x = QvRndFloatRange(mn.x + c_fDropMargin, mx.x - c_fDropMargin);
    const float y = QvRndFloatRange(mn.y + c_fDropMargin, mx.y - c_fDropMargin);
    // Heard from the spot on the ground where it will land, not from the height it starts at.
    PlayAt(eSound_Fall, {x, y, 0.0f});
    p.fVerticalSpeed = 0.0f;
    p.fSpinAngle = 0.0f;
    p.vPos = {x, y, c_fDropHeight};
    p.iState = ePowerUpState_Falling;
    // A new drop may play the locked sound again.
    p.uLockedSoundArmed = 1;
    p.iKind = QvRndInt(ePowerUpKind_NumberOf);
    ShowModel(index, p.iKind);
    m_iDropCountdown = QvRndIntRange(c_iMinDropFrames, c_iMaxDropFrames);
    ReportEvent(SPowerUpEvent::eDrop, index, p.iKind, -1, -1, p.vPos, "dropped");
}

void CPowerUps::UpdateOnPitch(int32_t index) {
    SPowerUpInst& p = m_aInsts[index];
    if (--p.iLifeTimer <= 0) {
        // In its last frame nobody can collect it.
        DustParticles.Emit(p.vPos, c_iVanishDust);
        SoundCues.PlayPowerupVanish(p.vPos);
        const int32_t kind = p.iKind;
        RemoveInst(index);
        ReportEvent(SPowerUpEvent::eExpire, index, kind, -1, -1, p.vPos, "vanished");
        return;
    }
    // Once a footballer calls for the placeholder, this stays false and nobody later in the loop
    // can bring the real model back. If player 0 asks for the real model and player 1 for the
    // placeholder, the placeholder remains.
    bool showRealModel = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t pl = 0; pl < 5; ++pl) {
            if (!IsPlayerActive(t, pl)) continue;
            const QvVec3 at = PlayerAnim.Pos(t, pl);
            const bool near = Distance3(at, p.vPos) < c_fCollectDistance;
            const bool locked = !PlayerAttribs.IsPowerUpUnlocked(t, pl, p.iKind);
            const bool local = LocalHumanControl.IsControlled(t, pl);
            if (near && !locked) {
                // Later footballers in the order may collect it again.
                Collect(index, t, pl);
                continue;
            }
            // Footballers who have this kind unlocked have no say in which model is shown.
            if (!locked) continue;
            if (near && local) {
                if (showRealModel) ShowModel(index, p.iKind);
                if (!IsResimulating() && p.uLockedSoundArmed) {
                    PlayAt(eSound_Locked, at);
                    // One sound per approach: it stays silent while the footballer waits nearby
                    // and is armed again by the branch for a local one who has moved away.
                    p.uLockedSoundArmed = 0;
                }
            } else if (near) {
                ShowModel(index, -1);
                showRealModel = false;
            } else if (local) {
                ShowModel(index, -1);
                showRealModel = false;
                p.uLockedSoundArmed = 1;
            } else if (showRealModel) {
                ShowModel(index, p.iKind);
            }
        }
}

void CPowerUps::Collect(int32_t index, int32_t team, int32_t player) {
    SPowerUpInst& p = m_aInsts[index];
    PlayAt(eSound_Collect, PlayerAnim.Pos(team, player));
    p.iState = ePowerUpState_Held;
    // An older one of the same kind stays held by nobody until its life runs out.
    const int32_t older = FindInst(team, player, p.iKind);
    if (older >= 0 && older != index) {
        m_aInsts[older].iTeam = 0;
        m_aInsts[older].iPlayer = -1;
    }
    p.iTeam = team;
    p.iPlayer = player;
    p.iLifeTimer = c_iLife;
    if (p.iKind == ePowerUpKind_SpeedBoots) {
        p.iUseBudget = c_iSpeedBootsBudget;
        // Refills stamina on collecting, before any sprint.
        SpeedBoots.Start(team, player);
    }
    ReportEvent(SPowerUpEvent::eCollect, index, p.iKind, team, player, p.vPos, "collected");
}

void CPowerUps::AnimateFloating() {
    // One swing takes about 63 frames, 6.283 divided by 0.1. Taking the remainder keeps the angle
    // small however high the frame number grows. All floating entries share this height because it
    // depends on the frame alone.
    const float phase = QvFmod((float)FrameNumber * 0.1f, c_fTwoPi);
    const float z = c_fLandingHeight + c_fFloatAmplitude * QvSin(phase);
    for (SPowerUpInst& p : m_aInsts) {
        if (p.iState != ePowerUpState_OnPitch) continue;
        p.fSpinAngle += c_fSpinPerFrame;
        BlobParticles.Emit(p.vPos);
        // Not only for show: this height is part of the recorded position and of the collecting
        // distance.
        p.vPos.z = z;
    }
}

void CPowerUps::Render() {
    for (int32_t i = 0; i < c_iNumInsts; ++i) {
        QvModelInst* m = m_apModelInsts[i];
        if (!m) continue;
        const SPowerUpInst& p = m_aInsts[i];
        // Must come before the translation, which is written into the last row of the finished
        // rotation.
        QvMat4RotationZ(m->m_Matrix, p.fSpinAngle);
        m->m_Matrix.m[3][0] = p.vPos.x;
        m->m_Matrix.m[3][1] = p.vPos.y;
        m->m_Matrix.m[3][2] = p.vPos.z;
        // Free and held entries keep their model instance but are hidden.
        m->m_bShown = p.iState == ePowerUpState_Falling || p.iState == ePowerUpState_OnPitch;
    }
}

// The copy that is recorded and compared. The armed flag differs between machines and the filler
// bytes carry no meaning, so both are zeroed; otherwise peers in the same state would seem to
// differ.
void CPowerUps::RecordBytes(const SPowerUpInst& inst, uint8_t (&out)[sizeof(SPowerUpInst)]) {
    std::memcpy(out, &inst, sizeof inst);
    out[offsetof(SPowerUpInst, uLockedSoundArmed)] = 0;
    out[offsetof(SPowerUpInst, auZero) + 0] = 0;
    out[offsetof(SPowerUpInst, auZero) + 1] = 0;
    out[offsetof(SPowerUpInst, auZero) + 2] = 0;
}

void CPowerUps::Write(CRobustSnapshot& snapshot) const {
    for (const SPowerUpInst& p : m_aInsts) {
        uint8_t bytes[sizeof(SPowerUpInst)];
        RecordBytes(p, bytes);
        // Copied with memcpy because the bytes need not be aligned for an int32_t. Read and
        // Compare use the same word layout.
        for (int32_t w = 0; w < c_iWordsPerInst; ++w) {
            int32_t v;
            std::memcpy(&v, bytes + 4 * w, 4);
            snapshot.WriteInt(v);
        }
    }
    snapshot.WriteInt(m_iDropCountdown);
}

void CPowerUps::Read(CRobustSnapshot& snapshot) {
    for (SPowerUpInst& p : m_aInsts) {
        uint8_t bytes[sizeof(SPowerUpInst)];
        for (int32_t w = 0; w < c_iWordsPerInst; ++w) {
            int32_t v = 0;
            snapshot.ReadInt(v);
            std::memcpy(bytes + 4 * w, &v, 4);
        }
        // This machine's armed flag is its own.
        const uint8_t armed = p.uLockedSoundArmed;
        std::memcpy(&p, bytes, sizeof p);
        p.uLockedSoundArmed = armed;
        p.auZero[0] = p.auZero[1] = p.auZero[2] = 0;
    }
    snapshot.ReadInt(m_iDropCountdown);
}

bool CPowerUps::Compare(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    for (int32_t i = 0; i < c_iNumInsts; ++i) {
        uint8_t bytes[sizeof(SPowerUpInst)];
        RecordBytes(m_aInsts[i], bytes);
        for (int32_t w = 0; w < c_iWordsPerInst; ++w) {
            int32_t v;
            std::memcpy(&v, bytes + 4 * w, 4);
            char label[64];
            // The word number leads to the field: word 3, for instance, covers bytes 12 to 15 of
            // SPowerUpInst.
            std::snprintf(label, sizeof label, "PowerUp InstArray (%d) word %d: ", (int)i, (int)w);
            // Compared before "same" is tested, so later words are still read from their right
            // places after a mismatch.
            same = CompareSnapShotInt(snapshot, v, prefix, label) && same;
        }
    }
    same = CompareSnapShotInt(snapshot, m_iDropCountdown, prefix, "PowerUp FrameCounter: ") && same;
    return same;
}

// A null sink turns reporting off; the context is passed back to the sink as given.
void CPowerUps::SetEventSink(PowerUpEventSink sink, void* context) {
    m_pfnEventSink = sink;
    m_pEventContext = context;
}

void CPowerUps::ReportEvent(int32_t type, int32_t index, int32_t kind, int32_t team, int32_t player, const QvVec3& pos,
                            const char* what) const {
    // A step simulated again would otherwise report the same event twice.
    if (!m_pfnEventSink || IsResimulating()) return;
    SPowerUpEvent e{type, FrameNumber, index, kind, team, player, pos, what ? what : ""};
    m_pfnEventSink(e, m_pEventContext);
}

// CCannonBall.

bool CCannonBall::Init() {
    Release();
    return QvSound.LoadType(m_pSoundType, "Game/PowerUp/CannonBall");
}

void CCannonBall::Release() { ReleaseSound(m_pSoundType); }

// Needs an entry held by this footballer, and he must not be in the middle of another action.
bool CCannonBall::CanUse(int32_t team, int32_t player) const {
    if (!IsPlayerIndex(team, player)) return false;
    return PowerUps.FindInst(team, player, ePowerUpKind_CannonBall) >= 0 &&
           PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction;
}

bool CCannonBall::TryHeader(int32_t team, int32_t player) {
    // Headers are for a footballer without the ball; the one who has it goes through TryKick.
    if (!CanUse(team, player) || PlayerAction.IsPlayerWithBall(team, player)) return false;
    QvVec3 target;
    AimWidget.TargetPos(team, player, target);
    // The kick is noted and the event reported only after the action has started, so a refusal
    // leaves both untouched. The entry is not removed here.
    if (!PowerUpServices.StartCannonBallHeader(team, player, target)) return false;
    CBlackboard::GetInstance().SetKickStarted(team, player, -1, target, c_iKickTypeHeader, -1);
    PowerUps.ReportEvent(SPowerUpEvent::eUse, PowerUps.FindInst(team, player, ePowerUpKind_CannonBall),
                         ePowerUpKind_CannonBall, team, player, PlayerAnim.Pos(team, player), "header");
    return true;
}

bool CCannonBall::TryKick(int32_t team, int32_t player) {
    if (!CanUse(team, player)) return false;
    // Kept from before the kick, because after RemoveInst in the shot branch a new search would no
    // longer find this entry for the event.
    const int32_t index = PowerUps.FindInst(team, player, ePowerUpKind_CannonBall);
    QvVec3 target;
    const char* what;
    if (!PlayerAction.IsPlayerWithBall(team, player)) {
        AimWidget.TargetPos(team, player, target);
        if (!PowerUpServices.StartCannonBallLongPass(team, player, target)) return false;
        what = "long pass";
    } else {
        // In this branch target holds a direction, in the other a position on the pitch; the
        // blackboard is given whichever applies.
        target = PlayerAnim.CurrentFacingDir(team, player);
        PowerUpServices.StartCannonBallShot(team, player, target, c_fShotValue);
        // Only the shot frees the entry here; a long pass leaves it held.
        PowerUps.RemoveInst(index);
        what = "shot";
    }
    CBlackboard::GetInstance().SetKickStarted(team, player, -1, target, c_iKickTypeKick, -1);
    PowerUps.ReportEvent(SPowerUpEvent::eUse, index, ePowerUpKind_CannonBall, team, player,
                         PlayerAnim.Pos(team, player), what);
    return true;
}

// Judged by speed alone, whoever kicked it; a ball at exactly the limit does not count.
bool CCannonBall::IsBallCannonBall() { return Ball.m_fSpeed > Ball_c_fCannonBallSpeed; }

void CCannonBall::PlayKickSound() {
    if (IsResimulating() || !m_pSoundType) return;
    const int32_t team = PlayerAction.m_iTeamWithBall, player = PlayerAction.m_iActionPlayer;
    // With nobody on the ball the indices may be out of range, and there is no place to play the
    // sound from.
    if (!IsPlayerIndex(team, player)) return;
    m_pSoundType->Play3D(PlayerAnim.Pos(team, player), InGameVolume(), 0, false);
}

// CSpeedBoots.

bool CSpeedBoots::Init() {
    Release();
    return QvSound.LoadType(m_pSoundType, "Game/PowerUp/SpeedBoots");
}

void CSpeedBoots::Release() { ReleaseSound(m_pSoundType); }

void CSpeedBoots::Reset() { std::memset(m_abWasSprinting, 0, sizeof m_abWasSprinting); }

bool CSpeedBoots::CanUse(int32_t team, int32_t player) const {
    if (!IsPlayerIndex(team, player)) return false;
    return PowerUps.FindInst(team, player, ePowerUpKind_SpeedBoots) >= 0 &&
           PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction;
}

void CSpeedBoots::Start(int32_t team, int32_t player) {
    if (!IsPlayerIndex(team, player)) return;
    PowerUpServices.RestoreStamina(team, player);
    // A footballer already sprinting when he collects the boots then counts as starting a sprint
    // at the next Update, so sound and event still come.
    m_abWasSprinting[team][player] = 0;
}

void CSpeedBoots::Update() {
    // Outside play the budget is not used up and the sprint flags keep their last values.
    if (GamePlayState.State() != eGamePlay_InPlay) return;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t pl = 0; pl < 5; ++pl) {
            if (!MultiHumanControl.IsControlled(t, pl)) continue;
            const bool sprinting = PlayerAnim.State(t, pl) == CPlayerAnim::eState_SprintToTargetPos;
            // The search is made only during a sprint; -1 stands for both not sprinting and having
            // no boots.
            const int32_t index = sprinting ? PowerUps.FindInst(t, pl, ePowerUpKind_SpeedBoots) : -1;
            if (index >= 0) {
                // True only in the first step of a sprint, so sound and event come once per sprint
                // while the budget below is charged in every step of it.
                if (!m_abWasSprinting[t][pl] && CanUse(t, pl)) {
                    if (!IsResimulating() && m_pSoundType)
                        m_pSoundType->Play3D(PlayerAnim.Pos(t, pl), InGameVolume(), 0, false);
                    PowerUps.ReportEvent(SPowerUpEvent::eUse, index, ePowerUpKind_SpeedBoots, t, pl,
                                         PlayerAnim.Pos(t, pl), "sprint");
                }
                SPowerUpInst& p = PowerUps.Inst(index);
                // A budget of 3 lasts three sprinting steps: 3 to 2, 2 to 1, then 0, where the
                // boots are removed.
                if (--p.iUseBudget < 1) {
                    PowerUps.RemoveInst(index);
                    PowerUps.ReportEvent(SPowerUpEvent::eExpire, index, ePowerUpKind_SpeedBoots, t, pl,
                                         PlayerAnim.Pos(t, pl), "spent");
                }
            }
            // Stored last, since the test above needs the value of the step before. It follows
            // sprints without boots as well.
            m_abWasSprinting[t][pl] = sprinting ? 1 : 0;
        }
}
