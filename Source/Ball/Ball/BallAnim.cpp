/*
 * Keeps the ball's position for the whole match and moves the ball while a player's animation
 * carries it. Before LoadAssets creates the animation instance, and after Release, the position
 * sits in a spare vector; Pos hides which of the two is in use. CBall::Update calls Update here
 * for an animated ball, which takes the holder from BallNeighbours and writes velocity, speed and
 * model matrix back into the global Ball. Animation types are stored in table order, so a row
 * number stands for an animation throughout.
 */
#include "Ball/Ball/BallAnim.h"

#include <cstdio>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"

CBallAnim BallAnim;

// The first flag becomes m_bLooping and is true for the cycles alone; the second becomes
// m_bInterruptible. Row 0 is the animation that LoadAssets and Reset start with. Moving a row
// changes the numbers that GetAnimIndex and GetAnimType work with.
const CBallAnim::SAnimRow CBallAnim::c_aAnimTable[CBallAnim::eNumAnims] = {
    {"Player/WithBall/Stand/StandCycle", true, true},
    {"Player/WithBall/Run/RunCycle", true, true},
    {"Player/WithBall/Sprint/SprintCycle", true, true},
    {"Player/HoldingBall/Stand/StandCycle", true, true},
    {"Player/HoldingBall/Walk/WalkCycle", true, true},
    {"Player/HoldingBall/Walk/WalkCycleBackwards", true, true},
    {"Player/HoldingBall/Jog/JogCycle", true, true},
    {"Player/HoldingBall/Jog/JogCycleBackwards", true, true},
    {"Player/HoldingBall/Jog/SideJogCycleLeft", true, true},
    {"Player/HoldingBall/Jog/SideJogCycleRight", true, true},
    {"Player/HoldingBall/Jog/JogCycle_ForwardLeft", true, true},
    {"Player/HoldingBall/Jog/JogCycle_ForwardRight", true, true},
    {"Player/HoldingBall/Jog/JogCycle_BackwardLeft", true, true},
    {"Player/HoldingBall/Jog/JogCycle_BackwardRight", true, true},
    {"Player/HoldingBall/ThrowIn/StandToThrowIn", false, true},
    {"Player/WithBall/Turn/RunToTurn180_Short", false, true},
    {"Player/WithBall/Pass/RunToFloorPassForward", false, true},
    {"Player/WithBall/Pass/RunToChipPassForward", false, true},
    {"Player/WithBall/Pass/RunToLongPassForward", false, true},
    {"Player/WithBall/Shoot/RunWithBallToShoot", false, true},
    {"Player/WithBall/Receive/ChestBall", false, true},
    {"Player/WithBall/Receive/HeadReceive", false, true},
    {"Player/WithBall/Tackle/RunToFootInTackle", false, true},
    {"Keeper/HoldingBall/Catch/LowCatchForward", false, true},
    {"Keeper/HoldingBall/Catch/MediumCatchForward", false, true},
    {"Keeper/HoldingBall/Catch/HighCatchForward", false, true},
    {"Keeper/HoldingBall/Catch/VeryHighCatchForward", false, true},
    {"Keeper/HoldingBall/Catch/HighCatchLeft", false, true},
    {"Keeper/HoldingBall/Catch/HighCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/ForwardDiveCatch", false, true},
    {"Keeper/HoldingBall/Dive/ForwardDiveCatchLeft45", false, true},
    {"Keeper/HoldingBall/Dive/ForwardDiveCatchRight45", false, true},
    {"Keeper/HoldingBall/Dive/LowDiveCatchLeft45", false, true},
    {"Keeper/HoldingBall/Dive/LowDiveCatchRight45", false, true},
    {"Keeper/HoldingBall/Dive/HighDiveCatchLeft45", false, true},
    {"Keeper/HoldingBall/Dive/HighDiveCatchRight45", false, true},
    {"Keeper/HoldingBall/Dive/LowDiveCatchLeft", false, true},
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchLeft", false, true},
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchLeft45", false, true},
    {"Keeper/HoldingBall/Dive/MediumDiveCatchLeft", false, true},
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchLeft", false, true},
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchLeft45", false, true},
    {"Keeper/HoldingBall/Dive/HighDiveCatchLeft", false, true},
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchLeft", false, true},
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchLeft45", false, true},
    {"Keeper/HoldingBall/Dive/LowDiveCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchRight45", false, true},
    {"Keeper/HoldingBall/Dive/MediumDiveCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchRight45", false, true},
    {"Keeper/HoldingBall/Dive/HighDiveCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchRight", false, true},
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchRight45", false, true},
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownForward", false, true},
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownLeft45", false, true},
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownRight45", false, true},
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownLeft90", false, true},
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownRight90", false, true},
    {"Keeper/HoldingBall/PickUp/PickUpFront", false, true},
    {"Keeper/HoldingBall/Roll/RollOutForward", false, true},
    {"Keeper/HoldingBall/Throw/OverarmThrowOutForward", false, true},
    {"Keeper/HoldingBall/Throw/LongOverarmThrowOutForward", false, true},
    {"Keeper/HoldingBall/Kick/DropKickForward", false, true},
};

namespace {

bool IsValidPlayer(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

} // namespace

// The reference changes its target when LoadAssets creates the instance or Release drops it, so it
// must not be kept across either call. CBall::GetPos passes on the same reference.
QvVec3& CBallAnim::Pos() { return m_pAnimInst ? m_pAnimInst->m_vPos : m_vSparePos; }
const QvVec3& CBallAnim::Pos() const { return m_pAnimInst ? m_pAnimInst->m_vPos : m_vSparePos; }

bool CBallAnim::LoadAssets() {
    // The skeleton comes first because each animation type, and later the instance, is created
    // with it.
    if (!QvSkel.LoadType(m_pSkelType, "Game/Football")) return false;
    if (!m_pSkelType->CreateInst(m_pSkelInst, "Football")) return false;
    for (int32_t r = 0; r < eNumAnims; ++r) {
        char name[256];
        std::snprintf(name, sizeof name, "Game/Football/%s", c_aAnimTable[r].m_szName);
        if (!QvAnim.LoadType(m_apAnimTypes[r], name, m_pSkelType)) return false;
        QvAnimType* t = m_apAnimTypes[r];
        t->m_bLooping = c_aAnimTable[r].m_bFlag1;
        t->m_bInterruptible = c_aAnimTable[r].m_bFlag2;
        // Lifts bone 0 in every key, the bone the ball model is placed by in Update. The raise is
        // added to the loaded keys in place, so it must run once per load; a second pass over the
        // same keys would lift the ball again.
        if (t->m_pBoneKeys && t->m_iNumBones > 0)
            for (int32_t k = 0; k < t->m_iNumFrames; ++k) t->Key(0, k).m_vPos.z += c_fKeyHeightRaise;
    }
    // Until now the ball lived in the spare position; the Inst takes it over.
    const QvVec3 pos = m_vSparePos;
    if (!m_apAnimTypes[0]->CreateInst(m_pAnimInst, "Football", m_pSkelInst)) return false;
    m_pAnimInst->m_vPos = pos;
    return true;
}

void CBallAnim::Release() {
    if (m_pAnimInst) {
        // Saved before the instance goes, so Pos answers with the same place afterwards and a
        // later LoadAssets carries on from there.
        m_vSparePos = m_pAnimInst->m_vPos;
        m_pAnimInst->Release();
    }
    m_pAnimInst = nullptr;
    // Released in the reverse order of loading: the animation instance, its types, the skeleton
    // instance, then the skeleton type. The null tests allow for a LoadAssets that stopped
    // halfway.
    for (QvAnimType*& t : m_apAnimTypes) {
        if (t) t->Release();
        t = nullptr;
    }
    if (m_pSkelInst) m_pSkelInst->Release();
    m_pSkelInst = nullptr;
    if (m_pSkelType) m_pSkelType->Release();
    m_pSkelType = nullptr;
}

// Works without loaded assets too: the position is cleared through Pos, whichever place holds it.
void CBallAnim::Reset() {
    if (m_pAnimInst) {
        m_pAnimInst->SetAnimType(m_apAnimTypes[0]);
        // Drops an animation still waiting to follow, which would otherwise outlast the reset.
        m_pAnimInst->m_pNextType = nullptr;
        m_pAnimInst->m_fSpeed = 1.0f;
        m_pAnimInst->m_fFrame = 0.0f;
        m_pAnimInst->m_vVel = {0.0f, 0.0f, 0.0f};
        QvQuatIdentity(m_pAnimInst->m_qRot);
    }
    Pos() = {0.0f, 0.0f, 0.0f};
    ClearOffsets();
}

// Update adds m_vOffsetDelta to the position every frame, so a value left over would keep pushing
// the ball along.
void CBallAnim::ClearOffsets() {
    m_vOffsetDelta = {0.0f, 0.0f, 0.0f};
    m_vTotalOffset = {0.0f, 0.0f, 0.0f};
}

int32_t CBallAnim::GetAnimIndex(const QvAnimType* type) const {
    // Needed for more than speed: slots not yet loaded are null, so a null type would otherwise
    // match the first of them and return a row.
    if (!type) return -1;
    for (int32_t r = 0; r < eNumAnims; ++r)
        if (m_apAnimTypes[r] == type) return r;
    return -1;
}

// Null for a row outside the table, and also for a row whose type is not loaded.
QvAnimType* CBallAnim::GetAnimType(int32_t row) const {
    if (row < 0 || row >= eNumAnims) return nullptr;
    return m_apAnimTypes[row];
}

void CBallAnim::Update() {
    if (!Ball.IsAnimated())
        GameAssertFailed("Source\\Ball\\BallAnim", 200, "Ball.IsAnimated()", "[CBallAnim::Update] Ball is not animated!");

    // Nobody may have the ball while it is still animated (a receive that
    // lost it): then there is no player to follow and his fields are not read.
    const int32_t team = BallNeighbours.TeamWithBall();
    const int32_t player = BallNeighbours.PlayerWithBall();
    const bool hasHolder = IsValidPlayer(team, player);

    QvAnimInst* inst = m_pAnimInst;
    // The holder is checked first, so his animation state is never asked for with indices out of
    // range. While he is in state 24 the root height is left as it is.
    if (inst && !(hasHolder && BallNeighbours.PlayerAnimState(team, player) == 24)) inst->UpdateRootHeight();
    // Comes after the root height and before the bones, and also applies when no instance is
    // loaded.
    Pos() += m_vOffsetDelta;
    if (inst) {
        // Bones, then their matrices, then the skeleton matrix; the model matrix below is built
        // from these results and would lag a frame behind if it came first.
        inst->UpdateBones();
        inst->UpdateBoneMatrices();
        inst->UpdateSkelMatrix();
    }

    // The ball takes over the holder's velocity, so the physics starts from his motion once the
    // ball is no longer animated. Without a holder the last velocity stays.
    if (hasHolder) Ball.m_vVel = BallNeighbours.PlayerVel(team, player);
    Ball.m_fSpeed = QvVec3Length(Ball.m_vVel);

    if (Ball.m_pModelInst && m_pSkelInst && m_pSkelInst->m_pBones && m_pSkelType && m_pSkelType->m_iNumBones > 0) {
        QvMat4& world = Ball.m_pModelInst->m_Matrix;
        // Places the model by bone 0 within the skeleton's world matrix. It stands in for
        // UpdateModelMatrix, which runs in the physics step and so not for an animated ball.
        QvMat4Multiply(world, m_pSkelInst->BoneMatrix(0), m_pSkelInst->m_WorldMatrix);
        // Keeps the drawn ball from sinking into the ground: a height of 20 is drawn at 24. The
        // position in Pos is not changed by this.
        if (world.m[3][2] < Ball_c_fRadius) world.m[3][2] = Ball_c_fRadius;
    }
}
