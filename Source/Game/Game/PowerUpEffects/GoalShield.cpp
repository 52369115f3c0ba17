/*
 * Runs one shield per team through the cycle down, rising, up, lowering and down again. TryRaise
 * starts the cycle, Update moves it on a step at a time, and UpdateMatrices then carries position
 * and rotation to the model, the collision mesh and the volume. Any code that changes a position
 * must end in UpdateMatrices, or the ball would meet the shield at its old place. The snapshot
 * holds state, counter and position; the rotation is worked out again from the current ends.
 */
#include "Game/Game/PowerUpEffects/GoalShield.h"

#include <cstdio>

#include "Game/Game/PowerUpEffects/EffectSupport.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSound/QvSound.h"

using namespace PowerUpEffects;

CGoalShield GoalShield;

const char* const CGoalShield::c_aszSoundNames[eSound_NumberOf] = {
    "Game/PowerUp/GoalShieldUp", "Game/PowerUp/GoalShieldDown", "Game/PowerUp/GoalShieldHit1",
    "Game/PowerUp/GoalShieldHit2"};

namespace {

constexpr const char* c_szAssetName = "Game/GoalShield";
// Half of pi, in radians.
constexpr float c_fQuarterTurn = 1.5707964f;

CGoalShield::SShield& Scratch() {
    static CGoalShield::SShield s;
    // Wiped on each call, so whatever a caller wrote through the reference for a bad team is lost
    // at the next one. All callers share this one object; its pointers are null and its state
    // reads as eState_Up, which is zero.
    s = {};
    return s;
}

} // namespace

bool CGoalShield::Init(bool withModels) {
    // Makes a repeated Init start from nothing. A step that fails below returns at once and leaves
    // what was built so far in the members, where Release can find it.
    Release();
    for (int32_t i = 0; i < eSound_NumberOf; ++i)
        if (!QvSound.LoadType(m_apSoundTypes[i], c_aszSoundNames[i])) return false;
    if (withModels && !QvModel.LoadType(m_pModelType, c_szAssetName)) return false;
    // The collision mesh is simulation: it exists whether the match is drawn or not.
    m_pCollMeshType = QvCollMesh.FindType(c_szAssetName);
    if (m_pCollMeshType) {
        // A type that already exists gains a reference here, because Release gives one back.
        ++m_pCollMeshType->m_iRefs;
    } else if (!QvCollMesh.CreateBoxType(m_pCollMeshType, c_szAssetName, {-c_fHalfWidth, -c_fHalfThickness, 0.0f},
                                         {c_fHalfWidth, c_fHalfThickness, c_fHeight}, 0)) {
        return false;
    }
    for (SShield& s : m_aShields) {
        if (!m_pCollMeshType->CreateInst(s.pCollMeshInst, "GoalShield")) return false;
        if (!QvCollVol.CreateInst(s.pCollVolInst, "GoalShield")) return false;
        if (!s.pCollVolInst->AddCollMeshInst(s.pCollMeshInst)) return false;
        if (withModels && !m_pModelType->CreateInst(s.pModelInst, "GoalShield")) return false;
    }
    // Never a volume at the origin before the first reset.
    Reset();
    return true;
}

void CGoalShield::Release() {
    for (SShield& s : m_aShields) {
        // The volume goes before the mesh Inst that was added to it, and the Insts go before the
        // types they were made from. Each pointer is tested, so a half-built set can be released
        // too.
        if (s.pCollVolInst) s.pCollVolInst->Release();
        if (s.pCollMeshInst) s.pCollMeshInst->Release();
        if (s.pModelInst) s.pModelInst->Release();
        // Zero means eState_Up, not eState_Down, so a cleared shield is only ready to rise after
        // Reset.
        s = {};
    }
    if (m_pCollMeshType) m_pCollMeshType->Release();
    m_pCollMeshType = nullptr;
    if (m_pModelType) m_pModelType->Release();
    m_pModelType = nullptr;
    for (QvSoundType*& t : m_apSoundTypes) {
        if (t) t->Release();
        t = nullptr;
    }
}

void CGoalShield::Reset() {
    for (int32_t t = 0; t < 2; ++t) {
        SShield& s = m_aShields[t];
        s.iState = eState_Down;
        s.iUpCounter = 0;
        // PlaceAtRest settles x again below according to the ends; y and the sunken z stay as set
        // here.
        s.vPos = {t == 0 ? -c_fRestX : c_fRestX, 0.0f, c_fDownZ};
    }
    // A shield that was up when the match was reset must not stay in the
    // ball's way until the next update (which does not run in penalties).
    PlaceAtRest();
    UpdateMatrices();
}

// Each team's shield stands in front of the goal it defends in this phase.
void CGoalShield::PlaceAtRest() {
    const bool swapped = Pitch.AreEndsSwapped();
    m_aShields[0].vPos.x = swapped ? c_fRestX : -c_fRestX;
    // The box is 1200 wide along its own x and 20 thick along y. A quarter turn about z lays the
    // width along the pitch's y, across the goal. With ends not swapped team 0 stands at x = -4390
    // with a positive turn, and with ends swapped at 4390 with a negative one.
    m_aShields[0].vRot = {0.0f, 0.0f, swapped ? -c_fQuarterTurn : c_fQuarterTurn};
    m_aShields[1].vPos.x = swapped ? -c_fRestX : c_fRestX;
    m_aShields[1].vRot = {0.0f, 0.0f, swapped ? c_fQuarterTurn : -c_fQuarterTurn};
}

void CGoalShield::UpdateMatrices() {
    for (SShield& s : m_aShields) {
        QvMat4 m;
        QvMat4RotationYawPitchRoll(m, s.vRot.y, s.vRot.x, s.vRot.z);
        // The translation goes into the fourth row after the rotation has been built, so the
        // shield turns about its own base point and not about the pitch's origin.
        m.m[3][0] = s.vPos.x;
        m.m[3][1] = s.vPos.y;
        m.m[3][2] = s.vPos.z;
        if (s.pModelInst) s.pModelInst->m_Matrix = m;
        if (s.pCollMeshInst) {
            s.pCollMeshInst->m_Matrix = m;
            // The mesh Inst takes its new matrix and is brought up to date before the volume that
            // holds it renews its bounds.
            s.pCollMeshInst->UpdateVertices();
            s.pCollMeshInst->UpdateFacePlanes();
        }
        if (s.pCollVolInst) s.pCollVolInst->UpdateBounds();
    }
}

void CGoalShield::Update() {
    // Repeated each step so that the shields change goals as soon as Pitch reports swapped ends.
    // Only x and the rotation are touched, so a shield on its way up or down keeps its height.
    PlaceAtRest();
    for (int32_t t = 0; t < 2; ++t) {
        SShield& s = m_aShields[t];
        switch (s.iState) {
        case eState_Up:
            // Set to 250 on arrival, the counter reaches 0 on the 250th update spent standing, and
            // the shield starts to sink then.
            if (--s.iUpCounter < 1) Lower(t);
            break;
        case eState_Rising:
            // From -300 in steps of 50 the top position is reached on the sixth update. Landing on
            // exactly 0 keeps the standing height free of overshoot.
            s.vPos.z += c_fRiseStep;
            if (s.vPos.z >= 0.0f) {
                s.vPos.z = 0.0f;
                s.iState = eState_Up;
                s.iUpCounter = c_iUpFrames;
            }
            break;
        case eState_Lowering:
            // Sinking 300 at 2.5 a step takes 120 updates, so the whole cycle lasts 6 + 250 + 120
            // = 376.
            s.vPos.z -= c_fLowerStep;
            if (s.vPos.z <= c_fDownZ) {
                s.vPos.z = c_fDownZ;
                s.iState = eState_Down;
            }
            break;
        default: break;
        }
    }
    UpdateMatrices();
}

bool CGoalShield::CanRaise(int32_t team, int32_t player) const {
    // Must come first, since team indexes m_aShields on the next line.
    if (!IsPlayerIndex(team, player)) return false;
    return m_aShields[team].iState == eState_Down && PowerUps.FindInst(team, player, ePowerUpKind_GoalShield) >= 0 &&
           !PlayerAction.IsPlayerWithBall(team, player);
}

void CGoalShield::PlayAt(int32_t sound, int32_t team, int32_t volumeOffset) const {
    // A re-simulated step has been heard once already, so it stays silent.
    if (IsResimulating()) return;
    if (QvSoundType* s = m_apSoundTypes[sound]) s->Play3D(m_aShields[team].vPos, InGameVolume(volumeOffset), 0, false);
}

void CGoalShield::Raise(int32_t team) {
    if (team < 0 || team > 1) return;
    PlayAt(eSound_Up, team, 0);
    // The present state is not asked for here: a sinking shield would rise again from its current
    // height, and a standing one would get a fresh 250 frames. TryRaise is the way in that insists
    // on eState_Down.
    m_aShields[team].iState = eState_Rising;
}

bool CGoalShield::TryRaise(int32_t team, int32_t player) {
    if (!CanRaise(team, player)) return false;
    // CanRaise has just found this power-up, so the index is valid. It is looked up again because
    // the event reports it.
    const int32_t index = PowerUps.FindInst(team, player, ePowerUpKind_GoalShield);
    Raise(team);
    PowerUps.ReportEvent(SPowerUpEvent::eUse, index, ePowerUpKind_GoalShield, team, player, m_aShields[team].vPos,
                         "shield raised");
    return true;
}

void CGoalShield::Lower(int32_t team) {
    if (team < 0 || team > 1) return;
    PlayAt(eSound_Down, team, 0);
    m_aShields[team].iState = eState_Lowering;
}

void CGoalShield::PlayHit(int32_t team, int32_t volumeOffset) {
    // The draw keeps re-simulated frames in step even though they are silent.
    const int32_t k = QvRndInt(2);
    if (team < 0 || team > 1) return;
    // k is added to eSound_Hit1, so the two hit sounds must stay next to each other in ESound and
    // in c_aszSoundNames.
    PlayAt(eSound_Hit1 + k, team, volumeOffset);
}

// The model Insts already carry their matrices; the scene's model walkers
// cull and draw them once the scene kinds draw.
void CGoalShield::Render() {
    for (SShield& s : m_aShields)
        if (s.pModelInst) s.pModelInst->m_bShown = true;
}

QvCollVolInst* CGoalShield::CollVol(int32_t team) const {
    return team >= 0 && team <= 1 ? m_aShields[team].pCollVolInst : nullptr;
}

const CGoalShield::SShield& CGoalShield::Shield(int32_t team) const {
    // A bad team gets a blank shield instead of a null, so callers can read the result without a
    // test.
    return team >= 0 && team <= 1 ? m_aShields[team] : Scratch();
}

CGoalShield::SShield& CGoalShield::Shield(int32_t team) {
    return team >= 0 && team <= 1 ? m_aShields[team] : Scratch();
}

void CGoalShield::Write(CRobustSnapshot& snapshot) const {
    // State, counter, position, team 0 first: Read and Compare go through the record in the same
    // order.
    for (const SShield& s : m_aShields) {
        snapshot.WriteInt(s.iState);
        snapshot.WriteInt(s.iUpCounter);
        WriteVec3(snapshot, s.vPos);
    }
}

void CGoalShield::Read(CRobustSnapshot& snapshot) {
    for (SShield& s : m_aShields) {
        snapshot.ReadInt(s.iState);
        snapshot.ReadInt(s.iUpCounter);
        ReadVec3(snapshot, s.vPos);
    }
    // The record has no rotation, so it is derived anew, and the matrices follow so that the
    // collision volume stands at the restored height before the next update.
    PlaceAtRest();
    UpdateMatrices();
}

bool CGoalShield::Compare(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    for (int32_t t = 0; t < 2; ++t) {
        const SShield& s = m_aShields[t];
        char label[64];
        std::snprintf(label, sizeof label, "GoalShield State (%d): ", (int)t);
        // Compared first and combined after, so one difference does not hide the later ones.
        same = CompareSnapShotInt(snapshot, s.iState, prefix, label) && same;
        std::snprintf(label, sizeof label, "GoalShield UpFrameCounter (%d): ", (int)t);
        same = CompareSnapShotInt(snapshot, s.iUpCounter, prefix, label) && same;
        std::snprintf(label, sizeof label, "GoalShield Pos (%d)", (int)t);
        same = CompareVec3(snapshot, s.vPos, prefix, label) && same;
    }
    return same;
}
