/*
 * Keeps the animated bodies of the ten players and drives them frame by frame. Load reads the
 * clips and swaps each spare body for one with a skeleton; until then, and after Release, the
 * spares keep positions readable. Update turns, advances and poses each active player, holds him
 * to the field and ends in SelectAnimType, which turns his movement state into the next clip.
 * Other code steers through that state, the target position and the observe calls.
 * UpdateAnimatedBall lays a carried ball onto the pose, so it depends on the carrier's frame and
 * world matrix.
 */
#include "Player/PlayerAnim.h"

#include <cstdio>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/PlayerSlotIndex.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/AnimDataChecksum.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnimTable.h"
#include "Player/PlayerNeighbours.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAnim";
constexpr QvVec3 c_vUp = {0.0f, 0.0f, 1.0f};
constexpr QvVec3 c_vStartPos = {0.0f, 4000.0f, 0.0f}; // beside the pitch
constexpr float c_fLookRange = 5000.0f;
constexpr float c_fHeadHeight = 75.0f;
constexpr float c_fMaxLookYaw = 2.3561945f; // 135 degrees
constexpr float c_fMinLookPitch = -0.7853982f; // -45 degrees
constexpr float c_fMaxLookPitch = 0.5235988f; // 30 degrees
constexpr int32_t c_iFirstLookBone = 2; // spine to head
constexpr int32_t c_iNumLookBones = 5;
constexpr int32_t c_iHeadBlendFrames = 7;
constexpr float c_fHeadBlend = 0.3f;
// Bones 7 to 10 and 11 to 14, so waving needs at least 15 bones in both skeletons.
constexpr int32_t c_iFirstLeftArmBone = 7, c_iFirstRightArmBone = 11, c_iArmBones = 4;
constexpr float c_fSpeedBootsFactor = 1.5f;
constexpr float c_fTrailHeight = 5.0f;

// The spare bodies the players stand in until the clips are loaded; the last
// one is the dummy's.
QvAnimInst s_aSpareInsts[11];

// A range test: it holds only while the walk-to-sprint states stay next to each other in the enum.
bool IsLocomotion(int32_t state) {
    return state >= CPlayerAnim::eState_WalkToTargetPos && state <= CPlayerAnim::eState_SprintForwardRightToTargetPos;
}

bool IsLivePlay(int32_t restart) {
    return restart == eGamePlay_InPlay || restart == eGamePlay_TakingThrowIn || restart == eGamePlay_TakingCorner ||
           restart == eGamePlay_TakingGoalKick || restart == eGamePlay_TakingFreeKick ||
           restart == eGamePlay_TakingPenalty;
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Abs(float v) { return v < 0.0f ? -v : v; }

// asin of two values through atan2, each held to [-1, 1]: an animated
// quaternion's component may lie a rounding beyond it.
void ClampedAsins(float x, float z, float& ax, float& az) {
    // Without the clamp a component of 1.0000001 would put a negative number under the root.
    x = Clamp(x, -1.0f, 1.0f);
    z = Clamp(z, -1.0f, 1.0f);
    QvAtan2Pair(x, QvSqrt(1.0f - x * x), z, QvSqrt(1.0f - z * z), ax, az);
}

// Two frames are the least accepted, because the end of an action is looked for at the frame count
// minus 2.
bool HasKeys(const QvAnimType* t) { return t && t->m_pBoneKeys && t->m_iNumFrames >= 2 && t->m_iNumBones > 0; }

bool HasBones(const QvSkelInst* s, int32_t count) {
    return s && s->m_pBones && s->m_pType && s->m_pType->m_iNumBones >= count;
}

} // namespace

CPlayerAnim PlayerAnim;

// Angle 0 faces towards negative y and a quarter turn faces positive x, which is why y is negated
// here and wherever else a facing is worked out.
float FacingAngleTowards(const QvVec3& from, const QvVec3& to) { return QvAtan2(to.x - from.x, -(to.y - from.y)); }

// Brings an angle into [-pi, pi) by at most one turn: 3.5 becomes about -2.78. That is enough for
// the difference of two wrapped angles, but not for an angle several turns away.
float WrapFacingAngle(float a) {
    if (a < -QvPi) return a + QvTwoPi;
    if (a >= QvPi) return a - QvTwoPi;
    return a;
}

bool CheckPlayerIndex(int32_t team, int32_t player, const char* operation, const char* file) {
    return IsPlayerSlotInRange(team, player, operation, file);
}

// ------------------------------------------------------------------ SInst

QvVec3& CPlayerAnim::SInst::Pos() { return AnimInst->m_vPos; }
const QvVec3& CPlayerAnim::SInst::Pos() const { return AnimInst->m_vPos; }
QvVec3& CPlayerAnim::SInst::Vel() { return AnimInst->m_vVel; }
const QvVec3& CPlayerAnim::SInst::Vel() const { return AnimInst->m_vVel; }
const QvVec3& CPlayerAnim::SInst::Scale() const { return AnimInst->m_vScale; }

void CPlayerAnim::SInst::SetPlayerBuildFromPlayerAvatarItems(int32_t team, int32_t player) {
    float width = 1.0f, height = 1.0f;
    // The sizes are set back to 1 on failure, so nothing the call may have written to them is
    // used.
    if (!PlayerNeighbours.AvatarBuild(team, player, width, height)) width = height = 1.0f;
    const QvVec3 scale = {width, width, height};
    AnimInst->m_vScale = scale;
    if (SecondaryAnimInst) SecondaryAnimInst->m_vScale = scale;
}

// Puts a body back to its state at the start of a match. The clip and skeleton steps are skipped
// for a spare body, which has no skeleton, so this works before Load as well.
void CPlayerAnim::SInst::Init(int32_t team, int32_t player) {
    SetPlayerBuildFromPlayerAvatarItems(team, player);
    QvAnimInst& a = *AnimInst;
    // A new match starts from the stand cycle whatever the last one played.
    if (a.m_pSkelInst) a.SetAnimType(PlayerAnim.GetAnimType(eAT_StandCycle));
    a.m_pNextType = nullptr;
    a.m_fSpeed = 1.0f;
    a.m_fFrame = 0.0f;
    a.m_vPos = c_vStartPos;
    a.m_vVel = {0.0f, 0.0f, 0.0f};
    QvQuatIdentity(a.m_qRot);
    a.m_iBlendFrames = c_iBlendFrames;
    a.m_iBlendFramesLeft = 0;
    TargetPos = {0.0f, 0.0f, 0.0f};
    CurrentFacingAngle = DesiredFacingAngle = 0.0f;
    SpeedFactor = 1.0f;
    State = DeferredState = eState_TargetPosReached;
    IsWavingLeftArm = IsWavingRightArm = IsLooking = false;
    IsKeeper = player == 0;
    LookAtPos = {0.0f, 0.0f, 0.0f};
    LookRange = c_fLookRange;
    HBT_BlendCounter = 0;
    ObservedTeam = 0;
    // -1 means that the ball is watched, not a player.
    ObservedPlayer = -1;
    ObservingFrameCounter = 0;
    if (a.m_pSkelInst) {
        // Twice, so that the previous pose is frame 0's too.
        a.UpdateBones();
        a.UpdateBones();
        a.UpdateBoneMatrices();
        a.UpdateSkelMatrix();
    }
    if (SecondarySkelInst) QvMat4Identity(SecondarySkelInst->m_WorldMatrix);
    if (QvAnimInst* s = SecondaryAnimInst) {
        s->m_pNextType = nullptr;
        s->m_fSpeed = 1.0f;
        s->m_fFrame = 0.0f;
        s->m_vPos = s->m_vVel = {0.0f, 0.0f, 0.0f};
        QvQuatIdentity(s->m_qRot);
        s->m_iBlendFrames = c_iBlendFrames;
        s->m_iBlendFramesLeft = 0;
    }
}

// ------------------------------------------------------------- the table

CPlayerAnim::CPlayerAnim() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            m_Insts[t][p] = SInst{};
            m_Insts[t][p].AnimInst = &s_aSpareInsts[t * 5 + p];
        }
    m_Dummy = SInst{};
    m_Dummy.AnimInst = &s_aSpareInsts[10];
    for (int32_t& i : m_aiBallAnimIndex) i = -1;
}

// An index out of range yields the dummy, so callers get a readable body without checking. In the
// overload below, writes through such an index land in the dummy and leave the players alone.
const CPlayerAnim::SInst& CPlayerAnim::Inst(int32_t team, int32_t player) const {
    if (team < 0 || team > 1 || player < 0 || player > 4) return m_Dummy;
    return m_Insts[team][player];
}

CPlayerAnim::SInst& CPlayerAnim::Inst(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return m_Dummy;
    return m_Insts[team][player];
}

QvSkelType* CPlayerAnim::SkelType() { return CPlayer::GetSkelType(); }

QvSkelInst* CPlayerAnim::SkelInst(int32_t team, int32_t player) { return CPlayer::GetSkelInst(team, player); }

bool CPlayerAnim::LoadAnimTypes() {
    using namespace PlayerAnimTable;
    for (int32_t r = 0; r < c_iNumAnims; ++r) {
        const SAnimRow& row = c_aAnimTable[r];
        char name[8 + c_iNameSize];
        // The precision ends the read at the size of the name field, so a name that fills it
        // without a terminator is still read correctly.
        std::snprintf(name, sizeof name, "Game/%.*s", (int)sizeof row.m_szName, row.m_szName);
        if (!QvAnim.LoadType(m_apAnimTypes[r], name, SkelType()) || !HasKeys(m_apAnimTypes[r])) {
            QvDebug.Message("[CPlayerAnim::LoadAnimTypes] Clip \"%s\" did not load!", name);
            return false;
        }
        QvAnimType* t = m_apAnimTypes[r];
        t->m_bLooping = row.m_bLoops;
        t->m_bInterruptible = row.m_bYields;
        if (row.m_bAuxiliary && !t->LoadAuxiliary()) {
            QvDebug.Message("[CPlayerAnim::LoadAnimTypes] Auxiliary file of clip \"%s\" did not load!", name);
            return false;
        }
        // Only bone 0 is raised, in each frame. InitBallContactPoints has to come later, since it
        // subtracts these root keys from the ball's.
        for (int32_t k = 0; k < t->m_iNumFrames; ++k) t->Key(0, k).m_vPos.z += c_fRootKeyRaise;
    }
    // Last to first, so that a clip on several rows is found at its first.
    for (int32_t r = c_iNumAnims - 1; r >= 0; --r) m_apAnimTypes[r]->m_iTableRow = r;
    InitBallAnimIndices();
    // Needs the ball indices from the call above, and the ball's clips already loaded: a row whose
    // ball clip has no keys is passed over and keeps its contact data.
    InitBallContactPoints();
    return true;
}

void CPlayerAnim::InitBallAnimIndices() {
    for (int32_t r = 0; r < eAT_NumberOf; ++r) m_aiBallAnimIndex[r] = PlayerAnimTable::c_aiBallAnimIndex[r];
}

void CPlayerAnim::InitBallContactPoints() {
    for (const PlayerAnimTable::SContactFrame& c : PlayerAnimTable::c_aContactFrames) {
        QvAnimType* player = m_apAnimTypes[c.m_iAnim];
        const QvAnimType* ball = BallAnim.GetAnimType(m_aiBallAnimIndex[c.m_iAnim]);
        if (!HasKeys(player) || !HasKeys(ball) || player->m_iNumAuxKeys < 1) continue;
        // Both clips' keys: a contact frame beyond either clip reads its last key.
        int32_t f = c.m_iFrame;
        // For contact frame 20 and a ball clip of 15 frames, both clips are read at frame 14. The
        // stored contact frame stays 20, as only the reading is held back.
        if (f > player->m_iNumFrames - 1) f = player->m_iNumFrames - 1;
        if (f > ball->m_iNumFrames - 1) f = ball->m_iNumFrames - 1;
        player->m_pAuxKeys[0].m_fFrame = (float)c.m_iFrame;
        player->m_pAuxKeys[0].m_vPoint = ball->Key(0, f).m_vPos - player->Key(0, f).m_vPos;
    }
}

// Starts by releasing, so it can be called again. On a failure it returns with m_bLoaded false and
// the bodies made so far in place; the next Release clears those up.
bool CPlayerAnim::Load() {
    Release();
    if (!SkelType()) {
        QvDebug.Message("[CPlayerAnim::Load] The players' skeleton is not loaded!");
        return false;
    }
    if (!LoadAnimTypes()) return false;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SInst& s = m_Insts[t][p];
            QvAnimInst* spare = s.AnimInst;
            QvAnimInst* inst = nullptr;
            if (!SkelInst(t, p) || !m_apAnimTypes[eAT_StandCycle]->CreateInst(inst, "Player", SkelInst(t, p)))
                return false;
            // The new body takes over the spare's position, so loading does not move a player.
            inst->m_vPos = spare->m_vPos;
            inst->m_iBlendFrames = c_iBlendFrames;
            // Swapped only after the new instance exists, so AnimInst is not null at any point.
            // The spare stays behind in its array.
            s.AnimInst = inst;
            if (!SkelType()->CreateInst(s.SecondarySkelInst, "Player Secondary")) return false;
            if (!m_apAnimTypes[eAT_StandWavingArms]->CreateInst(s.SecondaryAnimInst, "Player Secondary",
                                                                s.SecondarySkelInst))
                return false;
        }
    m_bLoaded = true;
    // The carry's report is made once per loaded match.
    m_bReportedBadCarrier = false;
    return true;
}

void CPlayerAnim::ReleaseInsts() {
    for (int32_t i = 0; i < 10; ++i) {
        SInst& s = m_Insts[i / 5][i % 5];
        // The overlay's instance goes before the skeleton instance it was created on.
        if (s.SecondaryAnimInst) s.SecondaryAnimInst->Release();
        s.SecondaryAnimInst = nullptr;
        if (s.SecondarySkelInst) s.SecondarySkelInst->Release();
        s.SecondarySkelInst = nullptr;
        // The spares belong to a static array and must not be released; this test also makes a
        // second call harmless.
        if (s.AnimInst != &s_aSpareInsts[i]) {
            // The body goes back to the spare, where it stood.
            s_aSpareInsts[i].m_vPos = s.AnimInst->m_vPos;
            s_aSpareInsts[i].m_vVel = s.AnimInst->m_vVel;
            s.AnimInst->Release();
            s.AnimInst = &s_aSpareInsts[i];
        }
    }
}

void CPlayerAnim::Release() {
    // The bodies go first, because they still point at the clip types released below.
    ReleaseInsts();
    for (QvAnimType*& t : m_apAnimTypes) {
        if (t) t->Release();
        t = nullptr;
    }
    m_bLoaded = false;
}

void CPlayerAnim::InitAllSInsts() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) m_Insts[t][p].Init(t, p);
    // The dummy takes the build and keeper flag of team 0's keeper.
    m_Dummy.Init(0, 0);
}

int32_t CPlayerAnim::IndexOfAnimType(const QvAnimType* type) const {
    if (!type) return eAT_None;
    // The row kept in the type is only a hint and counts when the table holds this very type
    // there. Otherwise the search finds the first matching row, the same row LoadAnimTypes leaves
    // in a clip used by several.
    const int32_t hint = type->m_iTableRow;
    if (hint >= 0 && hint < eAT_NumberOf && m_apAnimTypes[hint] == type) return hint;
    for (int32_t r = 0; r < eAT_NumberOf; ++r)
        if (m_apAnimTypes[r] == type) return r;
    return eAT_None;
}

QvAnimType* CPlayerAnim::GetAnimType(int32_t index) const {
    if (index < 0 || index >= eAT_NumberOf) return nullptr;
    return m_apAnimTypes[index];
}

int32_t CPlayerAnim::BallAnimIndex(int32_t index) const {
    if (index < 0 || index >= eAT_NumberOf) return -1;
    return m_aiBallAnimIndex[index];
}

const char* CPlayerAnim::GetStateName(int32_t state) {
    if (state < 0 || state >= eState_NumberOf) return "Unknown";
    return PlayerAnimTable::c_aStateTable[state].m_szName;
}

uint32_t CPlayerAnim::CalcAnimDataChecksum() const {
    static_assert(sizeof(QvAnimBoneKey) == CAnimDataChecksum::c_uKeyBytes);
    CAnimDataChecksum sum;
    for (int32_t r = 0; r < eAT_NumberOf; ++r) {
        const QvAnimType* t = m_apAnimTypes[r];
        if (HasKeys(t))
            sum.AddAnim(r, t->m_iNumFrames, t->m_pBoneKeys, (size_t)t->m_iNumBones * (size_t)t->m_iNumFrames);
        else
            sum.AddAnim(r, 0, nullptr, 0);
    }
    return sum.Value();
}

// --------------------------------------------------------------- actions

void CPlayerAnim::SetState_DoingAction(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetState_DoingAction", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    // The state taken when the clip ends. It is reset here so that a state left over from an
    // earlier action is not picked up.
    inst.DeferredState = eState_TargetPosReached;
    inst.State = eState_DoingAction;
    PlayerAction.SetActionStartVelocity(team, player, inst.Vel());
}

void CPlayerAnim::SetCurrentAnimType(int32_t team, int32_t player, int32_t animType) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetCurrentAnimType", c_szFile)) return;
    // Only queues the clip: CurrentAnimType reads m_pType and can go on giving the old one for
    // now. An unknown index leaves the queue as it was.
    if (QvAnimType* type = GetAnimType(animType)) m_Insts[team][player].AnimInst->m_pNextType = type;
}

int32_t CPlayerAnim::CurrentAnimType(int32_t team, int32_t player) const {
    return IndexOfAnimType(Inst(team, player).AnimInst->m_pType);
}

float CPlayerAnim::ContactFrame(int32_t animType) const {
    const QvAnimType* t = GetAnimType(animType);
    // -1 stands for no contact frame; IsAtBallContactFrame relies on it being negative.
    if (!t || t->m_iNumAuxKeys < 1) return -1.0f;
    return t->m_pAuxKeys[0].m_fFrame;
}

bool CPlayerAnim::IsAtBallContactFrame(int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::IsAtBallContactFrame", c_szFile)) return false;
    const SInst& inst = m_Insts[team][player];
    if (inst.State != eState_DoingAction) return false;
    const float contact = ContactFrame(CurrentAnimType(team, player));
    return contact >= 0.0f && inst.AnimInst->IsPassingFrame(contact);
}

// ---------------------------------------------------------------- update

void CPlayerAnim::TurnTowardsDesiredFacing(SInst& inst) {
    // Wrapping the difference picks the shorter way round. From 3.0 to -3.0 the raw difference is
    // -6.0, which wraps to about 0.28, so the player turns a little across pi and not almost a
    // full circle.
    const float diff = WrapFacingAngle(inst.DesiredFacingAngle - inst.CurrentFacingAngle);
    const float step = Clamp(diff, -c_fMaxTurnPerFrame, c_fMaxTurnPerFrame);
    inst.CurrentFacingAngle = WrapFacingAngle(inst.CurrentFacingAngle + step);
}

void CPlayerAnim::UpdateArmWaving(SInst& inst) {
    if (!inst.IsWavingLeftArm && !inst.IsWavingRightArm) return;
    QvAnimInst* secondary = inst.SecondaryAnimInst;
    QvSkelInst* body = inst.AnimInst->m_pSkelInst;
    if (!secondary || !HasBones(inst.SecondarySkelInst, c_iFirstRightArmBone + c_iArmBones) ||
        !HasBones(body, c_iFirstRightArmBone + c_iArmBones))
        return;
    secondary->Advance();
    // The overlay's own root motion goes nowhere.
    secondary->m_vPos = secondary->m_vVel = {0.0f, 0.0f, 0.0f};
    secondary->UpdateBones();
    const auto copy = [&](int32_t first) {
        // Only rotations are copied, so the arms follow the waving clip while the body keeps its
        // own positions. This has to follow the body's UpdateBones, which would otherwise write
        // over it.
        for (int32_t b = first; b < first + c_iArmBones; ++b)
            body->m_pBones[b].m_qRot = inst.SecondarySkelInst->m_pBones[b].m_qRot;
    };
    if (inst.IsWavingLeftArm) copy(c_iFirstLeftArmBone);
    if (inst.IsWavingRightArm) copy(c_iFirstRightArmBone);
}

// Bends bones 2 to 6 towards LookAtPos on top of the clip's pose, then blends with the previous
// pose. It works on this frame's bone rotations, so it belongs after UpdateBones and before the
// matrices are built from them.
void CPlayerAnim::UpdateHeadLook(SInst& inst) {
    QvSkelInst* skel = inst.AnimInst->m_pSkelInst;
    if (!HasBones(skel, c_iFirstLookBone + c_iNumLookBones)) return;
    QvSkelInstBone* bones = skel->m_pBones + c_iFirstLookBone;
    const QvVec3& pos = inst.Pos();
    const float dx = inst.LookAtPos.x - pos.x, dy = inst.LookAtPos.y - pos.y;
    const float horizontal = QvSqrt(dx * dx + dy * dy);
    if (inst.IsLooking && horizontal <= inst.LookRange) {
        const float dz = inst.LookAtPos.z - (pos.z + inst.Scale().z * c_fHeadHeight);
        float towards, pitch;
        QvAtan2Pair(dx, -dy, dz, horizontal, towards, pitch);
        float yaw = WrapFacingAngle(inst.CurrentFacingAngle - towards);
        // Clamped first and halved after: a target 120 degrees to the side asks for 60, and the
        // most that can be asked is 67.5. The pitch is treated alike and ends between -22.5 and 15
        // degrees.
        yaw = Clamp(yaw, -c_fMaxLookYaw, c_fMaxLookYaw) * 0.5f;
        pitch = Clamp(pitch, c_fMinLookPitch, c_fMaxLookPitch) * 0.5f;
        // The bones' angles first, then the yaw each sees, then its cosines
        // two at a time.
        float a[c_iNumLookBones], b[c_iNumLookBones], az[c_iNumLookBones];
        float seen[c_iNumLookBones + 1], c[c_iNumLookBones + 1];
        for (int32_t k = 0; k < c_iNumLookBones; ++k) ClampedAsins(bones[k].m_qRot.x, bones[k].m_qRot.z, a[k], az[k]);
        for (int32_t k = 0; k < c_iNumLookBones; ++k) {
            // Each bone sees what the bones before it have left over. After the loop yaw holds the
            // part the clip's own pose does not cover.
            seen[k] = yaw;
            yaw -= a[k];
        }
        // Pads the five angles to six, because the cosines are taken in pairs and the last pair
        // would lack a partner.
        seen[c_iNumLookBones] = 0.0f;
        for (int32_t k = 0; k < c_iNumLookBones; k += 2) QvCos2(seen[k], seen[k + 1], c[k], c[k + 1]);
        for (int32_t k = 0; k < c_iNumLookBones; ++k) {
            b[k] = az[k] * (c[k] * c[k]);
            pitch -= b[k];
        }
        // The sines of every bone first, then the normalising roots and
        // divisions, which no longer wait on each other.
        float sx[c_iNumLookBones], sz[c_iNumLookBones];
        const auto turn = [&](int32_t k, float x, float z) { QvSin2(x, z, sx[k], sz[k]); };
        int32_t first = c_iNumLookBones - 1;
        if (!inst.IsKeeper) {
            // The remainder is shared out in ninths: one for each of the first four bones and five
            // for the last, 4 + 5 = 9.
            yaw /= 9.0f;
            pitch /= 9.0f;
            for (int32_t k = 0; k < c_iNumLookBones; ++k) {
                const float w = k < c_iNumLookBones - 1 ? 1.0f : 5.0f;
                turn(k, w * yaw + a[k], w * pitch + b[k]);
            }
            first = 0;
        } else {
            // For a keeper the last bone takes the whole remainder, and the other four keep the
            // rotations of the clip.
            turn(c_iNumLookBones - 1, a[c_iNumLookBones - 1] + yaw, b[c_iNumLookBones - 1] + pitch);
        }
        for (int32_t k = first; k < c_iNumLookBones; ++k) {
            QvQuat& q = bones[k].m_qRot;
            QvQuatNormalize(q, {sx[k], q.y, sz[k], q.w});
        }
        // Set again in each looking frame and counted down below in the same call, so six more
        // frames are blended after the look ends and the head does not snap back.
        inst.HBT_BlendCounter = c_iHeadBlendFrames;
    }
    if (inst.HBT_BlendCounter > 0) {
        // Together: each slerp reads its own bone alone.
        QvQuat prev[c_iNumLookBones];
        QvQuat* rot[c_iNumLookBones];
        for (int32_t k = 0; k < c_iNumLookBones; ++k) {
            prev[k] = bones[k].m_qPrevRot;
            rot[k] = &bones[k].m_qRot;
        }
        QvQuatSlerpMany(c_iNumLookBones, rot, prev, rot, c_fHeadBlend);
        --inst.HBT_BlendCounter;
    }
}

// Decides where the player looks. Update calls it after UpdateHeadLook, so the choice shows in the
// next frame's pose.
void CPlayerAnim::UpdateLookAt(int32_t team, int32_t player, bool hasBall) {
    SInst& inst = m_Insts[team][player];
    inst.IsLooking = false;
    // These returns come before the countdown, so the observing time stands still during an action
    // or a stoppage.
    if (GamePlayState.State() != eGamePlay_InPlay || inst.State == eState_DoingAction ||
        inst.ObservingFrameCounter <= 0)
        return;
    if (inst.ObservedPlayer != -1) {
        inst.IsLooking = true;
        inst.LookAtPos = Inst(inst.ObservedTeam, inst.ObservedPlayer).Pos();
        inst.LookAtPos.z += c_fHeadHeight;
    } else if (!hasBall) {
        inst.IsLooking = true;
        inst.LookAtPos = BallAnim.Pos();
    }
    --inst.ObservingFrameCounter;
}

void CPlayerAnim::Update() {
    const float gs = GameRules.GS;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            SInst& inst = m_Insts[t][p];
            QvAnimInst& a = *inst.AnimInst;
            const int32_t current = IndexOfAnimType(a.m_pType);
            const bool heading = current >= eAT_LowHeader && current <= eAT_VeryHighJumpHeader;
            // An action keeps the facing it started with, except the headers, which go on turning.
            // The test depends on the header clips being neighbours in the enum.
            if (inst.State != eState_DoingAction || heading) TurnTowardsDesiredFacing(inst);

            // A wooden keeper is neither advanced nor posed. The steps after this block, such as
            // the clamp and the clip choice, still apply to him.
            const bool wooden = p == 0 && GameRules.IPU && PlayerNeighbours.WoodenKeeperFrameCounter(t) > 0;
            if (!wooden) {
                QvQuatRotationAxis(a.m_qRot, c_vUp, inst.CurrentFacingAngle);
                a.Advance();
                a.UpdateRootHeight();
                a.m_vPos.z += a.m_vScale.z * 0.5f;
                // Looked up again because Advance may have changed the clip since current was
                // read.
                const int32_t now = IndexOfAnimType(a.m_pType);
                if (p == 0 && now >= eAT_ForwardDiveCatch && now <= eAT_LongHighDiveCatchRight45) {
                    // In a dive x and y take only this frame's change of the offset, while z takes
                    // the whole offset on top of the root height worked out above.
                    a.m_vPos.x += BallAnim.m_vOffsetDelta.x;
                    a.m_vPos.y += BallAnim.m_vOffsetDelta.y;
                    a.m_vPos.z += BallAnim.m_vTotalOffset.z;
                }
                a.UpdateBones();
                UpdateArmWaving(inst);
                UpdateHeadLook(inst);
                // Built at their first read: the bodies' collision reads them
                // only when a query comes near.
                a.OweBoneMatrices();
                a.UpdateSkelMatrix();
            }

            // A counter that has run out falls back to the ball here, before UpdateLookAt, which
            // needs a positive one.
            if (inst.ObservingFrameCounter < 1) ObserveBall(t, p, c_iObserveBallFrames);
            const bool hasBall = PlayerAction.IsPlayerWithBall(t, p);
            UpdateLookAt(t, p, hasBall);

            a.m_vPos.x = Clamp(a.m_vPos.x, Pitch.FieldMinPos().x, Pitch.FieldMaxPos().x);
            a.m_vPos.y = Clamp(a.m_vPos.y, Pitch.FieldMinPos().y, Pitch.FieldMaxPos().y);

            float speed = gs;
            if (inst.State == eState_SprintToTargetPos && GameRules.IPU && PlayerNeighbours.HoldsSpeedBoots(t, p)) {
                speed = gs * c_fSpeedBootsFactor;
                // Drawn only while sprinting with the boots, and a trail follows in about one
                // frame of three. Drawing in other cases as well would change the random sequence.
                if (QvRndInt(3) == 0) PlayerNeighbours.SpawnSpeedBootsTrail({a.m_vPos.x, a.m_vPos.y, c_fTrailHeight});
            }
            // Speed factors belong to movement; an action plays at the plain game speed.
            if (IsLocomotion(inst.State)) speed *= inst.SpeedFactor;
            a.m_fSpeed = speed;

            // Comes after the clamp, so the distance to the target is measured from the position
            // the player really has.
            SelectAnimType(t, p, hasBall, PlayerAction.m_bIsAnyPlayerHoldingBall,
                           p == 0 && PlayerAction.m_abIsKeeperReady[t]);
            PlayerNeighbours.KeeperFollowUps(t);
        }
}

// Settles the movement state first and picks the clip from it afterwards, so an arrival found here
// already queues a standing clip in the same frame.
void CPlayerAnim::SelectAnimType(int32_t team, int32_t player, bool hasBall, bool isHoldingBall, bool isKeeperReady) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SelectAnimType", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    QvAnimInst& a = *inst.AnimInst;
    const float gs = GameRules.GS;
    if (inst.State != eState_DoingAction) {
        const float dx = inst.TargetPos.x - a.m_vPos.x, dy = inst.TargetPos.y - a.m_vPos.y;
        if (IsLocomotion(inst.State))
            inst.DesiredFacingAngle =
                WrapFacingAngle(QvAtan2(dx, -dy) + PlayerAnimTable::c_aStateTable[inst.State].m_fFacingOffset);
        const float dist = QvSqrt(dx * dx + dy * dy);
        if (inst.State != eState_TeleportToTargetPos) {
            if (dist < c_fSlowDownRadius &&
                Abs(WrapFacingAngle(inst.DesiredFacingAngle - inst.CurrentFacingAngle)) > c_fWalkDownAngle) {
                inst.State = eState_WalkToTargetPos;
                inst.SpeedFactor = gs;
            }
            // Tested after the walk-down so that it has the last word: within the arrival radius
            // the player stops, however far he still has to turn.
            if (dist < c_fArrivalRadius) inst.State = eState_TargetPosReached;
        }
    }
    QvAnimInst* ball = BallAnim.m_pAnimInst;
    if (ball) ball->m_fSpeed = gs;

    if (inst.State >= eState_TargetPosReached && inst.State <= eState_SprintForwardRightToTargetPos) {
        const PlayerAnimTable::SStateRow& row = PlayerAnimTable::c_aStateTable[inst.State];
        int32_t clip = row.m_iNoBall, ballClip = -1;
        // The order is the priority: having the ball beats being a ready keeper, and that beats
        // the standing clip for live play.
        if (hasBall) {
            clip = isHoldingBall ? row.m_iHoldingBall : row.m_iWithBall;
            ballClip = isHoldingBall ? row.m_iHoldingBallBallAnim : row.m_iWithBallBallAnim;
        } else if (isKeeperReady) {
            clip = row.m_iKeeperReady;
        } else if (inst.State == eState_TargetPosReached && IsLivePlay(GamePlayState.State())) {
            clip = row.m_iNoBallLivePlay;
        }
        if (QvAnimType* type = GetAnimType(clip)) a.m_pNextType = type;
        if (ball && ballClip >= 0)
            if (QvAnimType* type = BallAnim.GetAnimType(ballClip)) ball->m_pNextType = type;
    } else if (inst.State == eState_TeleportToTargetPos) {
        // The jump happens after Update's clamp, and no clip is queued for it; the standing clip
        // follows in the next call.
        a.m_vPos = inst.TargetPos;
        inst.State = eState_TargetPosReached;
    } else if (inst.State == eState_DoingAction) {
        // Without a clip there is nothing to wait for.
        const QvAnimType* t = a.m_pType;
        // A clip of 30 frames ends its action on passing frame 28, before the last key.
        if (!HasKeys(t) || a.IsPassingFrame((float)(t->m_iNumFrames - 2))) inst.State = inst.DeferredState;
    }
}

void CPlayerAnim::UpdateAnimatedBall() {
    if (!Ball.IsAnimated()) return;
    const int32_t t = PlayerAction.m_iTeamWithBall, p = PlayerAction.m_iPlayerWithBall;
    if (t < 0 || p < 0 || t > 1 || p > 4) {
        // Reported once per loaded match, and not during a re-simulation, which would report the
        // same frames again.
        if (!m_bReportedBadCarrier && !PlayerNeighbours.IsReSimulating()) {
            m_bReportedBadCarrier = true;
            char text[128];
            // In this text p is the action player and pwb the player with the ball.
            std::snprintf(text, sizeof text, "avoided in <CPlayerAnim::UpdateAnimatedBall>. t = %d, p = %d, pwb = %d",
                          (int)t, (int)PlayerAction.m_iActionPlayer, (int)p);
            PlayerNeighbours.ReportEvent("Exception", text, 0);
        }
        return;
    }
    const SInst& inst = m_Insts[t][p];
    // Outside an action the ball follows the carrier's pose only while it is held in the hands.
    if (inst.State != eState_DoingAction && !PlayerAction.m_bIsAnyPlayerHoldingBall) return;
    const QvAnimInst& a = *inst.AnimInst;
    const float f = a.m_fFrame;
    const QvAnimType* body = a.m_pType;
    QvAnimType* ballType = BallAnim.GetAnimType(BallAnimIndex(IndexOfAnimType(body)));
    QvAnimInst* ball = BallAnim.m_pAnimInst;
    if (!ballType || !ball || !HasKeys(body) || !HasKeys(ballType) || !a.m_pSkelInst) return;
    ball->m_pNextType = ballType;
    ball->Advance();
    // Overwrites the frame Advance has just reached, so the ball clip runs in step with the body
    // and cannot drift from it.
    ball->m_fFrame = f;
    // Both clips' keys bound i and j: the ball clip may be shorter or longer
    // than the body's. The frame is held to them before its whole part is
    // taken (a frame beyond them reads the last keys, NaN the first).
    int32_t last = ballType->m_iNumFrames - 1;
    if (body->m_iNumFrames - 1 < last) last = body->m_iNumFrames - 1;
    // With last = 14, frame 12.25 gives i = 12, j = 13 and a fraction of 0.25. Frame 20 is held to
    // 14, so i and j are both 14 and the fraction is 0.
    const float held = f >= 0.0f ? (f < (float)last ? f : (float)last) : 0.0f;
    const int32_t i = (int32_t)held;
    const float frac = held - (float)i;
    const int32_t j = i + 1 < last ? i + 1 : last;
    // Taking off the body's root key leaves the ball's place relative to the body; the world
    // matrix then puts it where the player stands.
    const QvVec3 oi = ballType->Key(0, i).m_vPos - body->Key(0, i).m_vPos;
    const QvVec3 oj = ballType->Key(0, j).m_vPos - body->Key(0, j).m_vPos;
    QvVec3 o;
    QvVec3Lerp(o, oi, oj, frac);
    QvVec3TransformPoint(ball->m_vPos, o, a.m_pSkelInst->m_WorldMatrix);
    QvQuatRotationAxis(ball->m_qRot, c_vUp, inst.CurrentFacingAngle);
}

// -------------------------------------------------------------- observing

void CPlayerAnim::ObserveBall(int32_t team, int32_t player, int32_t frames) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::ObserveBall", c_szFile)) return;
    m_Insts[team][player].ObservedPlayer = -1;
    m_Insts[team][player].ObservingFrameCounter = frames;
}

void CPlayerAnim::ObserveOwnTeamPlayer(int32_t team, int32_t player, int32_t other, int32_t frames) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::ObserveOwnTeamPlayer", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.ObservedTeam = team;
    // The index is not checked here. UpdateLookAt reads it through Inst, which gives the dummy for
    // one out of range, and -1 means the ball.
    inst.ObservedPlayer = other;
    inst.ObservingFrameCounter = frames;
}

void CPlayerAnim::ObserveOpponentPlayer(int32_t team, int32_t player, int32_t other, int32_t frames) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::ObserveOpponentPlayer", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.ObservedTeam = 1 - team;
    inst.ObservedPlayer = other;
    inst.ObservingFrameCounter = frames;
}

// ------------------------------------------------------- off and onto the pitch

void CPlayerAnim::WalkOffPitch() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            QvVec3 target;
            // Draws x, y and gait in this order for each active player; inactive ones take no
            // draws, so the random sequence depends on who is playing.
            target.x = QvRndFloatRange(-250.0f, 250.0f);
            target.y = Pitch.PlayAreaMaxPos().y + QvRndFloatRange(100.0f, 350.0f);
            target.z = 0.0f;
            const int32_t gait = QvRndInt(2) == 0 ? eState_WalkToTargetPos : eState_JogToTargetPos;
            MoveToTargetPos(t, p, gait, target, false);
        }
}

void CPlayerAnim::ScatterPlayers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            // Writes straight into the body, so the player jumps to the strip beside the play
            // area, the same one WalkOffPitch sends players to, and then sets off for a random
            // point inside it.
            QvVec3& pos = m_Insts[t][p].Pos();
            pos.x = QvRndFloatRange(-250.0f, 250.0f);
            pos.y = Pitch.PlayAreaMaxPos().y + QvRndFloatRange(100.0f, 350.0f);
            pos.z = 0.0f;
            QvVec3 target;
            target.x = QvRndFloatRange(Pitch.PlayAreaMinPos().x, Pitch.PlayAreaMaxPos().x);
            target.y = QvRndFloatRange(Pitch.PlayAreaMinPos().y, Pitch.PlayAreaMaxPos().y);
            target.z = 0.0f;
            // The fifth and last draw for a player, giving walk, jog and run one chance in three
            // each.
            const int32_t pick = QvRndInt(3);
            const int32_t gait = pick == 0   ? eState_WalkToTargetPos
                                 : pick == 1 ? eState_JogToTargetPos
                                             : eState_RunToTargetPos;
            MoveToTargetPos(t, p, gait, target, false);
        }
}
