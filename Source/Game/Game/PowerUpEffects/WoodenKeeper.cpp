/*
 * Simulates two goalkeeper figures, one per team, as rigid boxes in a physics scene of their own.
 * Bowl places a team's box at the keeper's feet, gives it the impulse and starts a countdown;
 * Update then steps the bodies, copies the pose of a running figure and derives the matrix the
 * goalkeeper is drawn with. Deactivate stops a body and hands its resting place to the real
 * goalkeeper. Init must have built the scene first, and RefreshWorld must follow a rebuilt
 * stadium. Write, Read and Compare walk the same fields in the same order.
 */
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"

#include <cstdio>

#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/PowerUpEffects/EffectSupport.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvRigid/QvRigid.h"
#include "QvSystem/QvSound/QvSound.h"

using namespace PowerUpEffects;

CWoodenKeeper WoodenKeeper;

namespace {

// The figure is a wooden box (width, depth, height) standing on the keeper's
// feet, 12 below the body's origin; its corners touch the world and its six
// faces are what the other figure's corners hit.
constexpr float c_fFigureWidth = 60.0f;
constexpr float c_fFigureDepth = 40.0f;
constexpr float c_fFigureHeight = 185.0f;
constexpr int32_t c_iWoodMaterial = 1; // of the match's collision material table
constexpr float c_fPenetrationCorrection = 0.2f;
constexpr float c_fRestitution = 0.3f;
constexpr float c_fDamping = 0.99f;
constexpr float c_fMaxSpeed = 100.0f; // units per step
// About 20 degrees.
constexpr float c_fMaxAngularSpeed = 0.35f; // radians per step
constexpr float c_fSleepSpeed = 1.0f; // above a resting body's gravity per step
// About half a degree per step.
constexpr float c_fSleepAngularSpeed = 0.0087f;

// Looked up by name in AddWorldVolumes, which skips a name it cannot find; a misspelt one would
// silently let the figures pass through that part.
const char* const c_aszStadiumVolumes[3] = {"Goal Post 1", "Goal Post 2", "Advertisement Boards"};

// The match's gravity at that frame rate.
void SetMatchGravity(int32_t framesPerSecond) {
    // An acceleration per step is the one per second divided by the rate squared: at 30 frames per
    // second f2 is 900, which gives 1.743 per frame and 0.872 per iteration.
    const float f2 = (float)(framesPerSecond * framesPerSecond);
    QvPhysics.m_fGravityPerSecond = 392.266f;
    QvPhysics.m_fGravityPerFrame = 1569.064f / f2;
    QvPhysics.m_fGravityPerIteration = 784.532f / f2;
}

// The figure's rigid-body Type, made here rather than read: every peer runs
// the same binary, so every peer has the same body.
bool MakeRigidType(QvRigidType*& out) {
    // The caller passes its member by reference, so a Type left half made by a later failure is
    // still reached by Release.
    if (!QvRigid.CreateType(out, "WoodenKeeper")) return false;
    QvRigidType& t = *out;
    const float m = CWoodenKeeper::c_fMass;
    const float w2 = c_fFigureWidth * c_fFigureWidth, d2 = c_fFigureDepth * c_fFigureDepth,
                h2 = c_fFigureHeight * c_fFigureHeight;
    t.m_fMass = m;
    // The inverse inertia of a solid box about its three axes. Here the sums are 35825, 37825 and
    // 5200, so the figure turns about seven times more easily about its upright axis than it tips
    // over.
    t.m_vInverseInertia = {12.0f / (m * (d2 + h2)), 12.0f / (m * (w2 + h2)), 12.0f / (m * (w2 + d2))};
    t.m_fPenetrationCorrection = c_fPenetrationCorrection;
    t.m_fRestitution = c_fRestitution;
    t.m_fDamping = c_fDamping;
    t.m_fMaxSpeed = c_fMaxSpeed;
    t.m_fMaxAngularSpeed = c_fMaxAngularSpeed;
    t.m_fSleepSpeed = c_fSleepSpeed;
    t.m_fSleepAngularSpeed = c_fSleepAngularSpeed;
    // The origin sits near the feet, not in the middle: z runs from -12 to 173, which keeps the
    // full height of 185.
    const QvVec3 min = {-c_fFigureWidth / 2.0f, -c_fFigureDepth / 2.0f, -CWoodenKeeper::c_fRaise};
    const QvVec3 max = {c_fFigureWidth / 2.0f, c_fFigureDepth / 2.0f, c_fFigureHeight - CWoodenKeeper::c_fRaise};
    if (!t.AllocateContacts(8)) return false;
    // The bits of i choose the corner: 1 for x, 2 for y, 4 for z. For example i = 5 gives x 30, y
    // -20, z 173.
    for (int32_t i = 0; i < 8; ++i)
        t.m_pContacts[i] = {{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z}, c_iWoodMaterial};
    t.ComputeBoundingRadius();
    if (!QvCollMesh.CreateBoxType(t.m_pCollMeshType, "QvCollMesh Type (for QvRigid Type \"WoodenKeeper\")", min, max,
                                  c_iWoodMaterial))
        return false;
    // Set last, once the contacts and the collision mesh both exist.
    t.m_bLoaded = true;
    return true;
}

// Handed out for a team out of range: counter 0, no body, and matrices of zeros rather than
// identity.
const CWoodenKeeper::SKeeper& NoKeeper() {
    static const CWoodenKeeper::SKeeper none = {};
    return none;
}

} // namespace

bool CWoodenKeeper::Init() {
    // Lets Init run again without leaking the earlier scene. After a failure below, what was made
    // so far stays in the members for the next Release.
    Release();
    SetMatchGravity(FramesPerSecond());
    if (!QvPhysicsScene.CreateType(m_pScene, "WoodenKeepers")) return false;

    // The ground: one upward face reaching far beyond the pitch at height 0.
    if (!QvCollMesh.CreateType(m_pGroundType, "WoodenKeeper Ground", 4, 1)) return false;
    // The corners must be in place before the instance is created from this Type and the volume
    // takes its bounds.
    PlaceGround();
    m_pGroundType->m_pFaces[0] = {4, {0, 1, 2, 3}, 0};
    if (!m_pGroundType->CreateInst(m_pGroundInst, "WoodenKeeper Ground")) return false;
    if (!QvCollVol.CreateInst(m_pGroundVol, "WoodenKeeper Ground")) return false;
    if (!m_pGroundVol->AddCollMeshInst(m_pGroundInst)) return false;
    m_pGroundVol->UpdateBounds();

    if (!MakeRigidType(m_pRigidType)) return false;

    if (!QvSound.LoadType(m_pSoundType, "Game/PowerUp/BowledKeeper")) return false;

    for (SKeeper& k : m_aKeepers) {
        if (!m_pRigidType->CreateInst(k.pRigidInst, "WoodenKeeper")) return false;
        // The empty SKeeper left by Release has zero matrices, so both are made valid here before
        // anything reads them.
        QvMat4Identity(k.WorldTransform);
        QvMat4Identity(k.KeeperMatrix);
    }

    // In this order: ground, stadium, shields, then the two figures.
    AddWorldVolumes();
    for (SKeeper& k : m_aKeepers)
        if (!m_pScene->AddRigidInst(k.pRigidInst)) return false;
    // The integrate and collide calls in Update name no scene, so this one has to be made current.
    QvPhysicsScene.m_pCurrentType = m_pScene;
    Reset();
    return true;
}

// Writes the corners into the Type only; an instance that already exists has to be brought up to
// date afterwards, as RefreshWorld does. With a play area edge at x = 1000 the ground reaches x =
// 11000.
void CWoodenKeeper::PlaceGround() {
    const QvVec2& mn = Pitch.PlayAreaMinPos();
    const QvVec2& mx = Pitch.PlayAreaMaxPos();
    const float x0 = mn.x - c_fGroundMargin, y0 = mn.y - c_fGroundMargin;
    const float x1 = mx.x + c_fGroundMargin, y1 = mx.y + c_fGroundMargin;
    // The face made in Init takes the corners in index order, so swapping two of them would change
    // its winding and with it the side it faces.
    m_pGroundType->m_pVerts[0] = {x0, y0, 0.0f};
    m_pGroundType->m_pVerts[1] = {x0, y1, 0.0f};
    m_pGroundType->m_pVerts[2] = {x1, y1, 0.0f};
    m_pGroundType->m_pVerts[3] = {x1, y0, 0.0f};
}

// Adds to the list without clearing it; RefreshWorld empties the list first so that nothing is
// entered twice. Stadium parts and shields that do not exist are left out.
void CWoodenKeeper::AddWorldVolumes() {
    m_pScene->AddCollVolInst(m_pGroundVol);
    for (const char* name : c_aszStadiumVolumes)
        if (QvCollVolInst* v = BallNeighbours.StadiumCollVol(name)) m_pScene->AddCollVolInst(v);
    for (int32_t t = 0; t < 2; ++t)
        if (QvCollVolInst* v = GoalShield.CollVol(t)) m_pScene->AddCollVolInst(v);
}

void CWoodenKeeper::RefreshWorld() {
    // Nothing to refresh before Init has got as far as the ground.
    if (!m_pScene || !m_pGroundInst || !m_pGroundVol) return;
    PlaceGround();
    // In this order, since the planes and then the bounds follow from the moved corners.
    m_pGroundInst->UpdateVertices();
    m_pGroundInst->UpdateFacePlanes();
    m_pGroundVol->UpdateBounds();
    // The old stadium's volumes are gone: none of them may stay listed.
    m_pScene->m_CollVolList.Free();
    AddWorldVolumes();
}

void CWoodenKeeper::Release() {
    // What refers to something goes before what it refers to: the scene before its bodies and
    // volumes, a body before its Type, the ground volume before its mesh instance and that before
    // the mesh Type. Each pointer is cleared, so a second call does nothing.
    if (m_pScene) m_pScene->Release();
    m_pScene = nullptr;
    for (SKeeper& k : m_aKeepers) {
        if (k.pRigidInst) k.pRigidInst->Release();
        k = {};
    }
    if (m_pRigidType) m_pRigidType->Release();
    m_pRigidType = nullptr;
    if (m_pGroundVol) m_pGroundVol->Release();
    m_pGroundVol = nullptr;
    if (m_pGroundInst) m_pGroundInst->Release();
    m_pGroundInst = nullptr;
    if (m_pGroundType) m_pGroundType->Release();
    m_pGroundType = nullptr;
    if (m_pSoundType) m_pSoundType->Release();
    m_pSoundType = nullptr;
}

void CWoodenKeeper::Reset() {
    for (SKeeper& k : m_aKeepers) {
        // The matrices and the body's position are left as they are. Deactivate is not used here,
        // since it could move the goalkeeper.
        k.iActiveFrameCounter = 0;
        if (k.pRigidInst) k.pRigidInst->m_iAwake = 0;
    }
}

void CWoodenKeeper::ResetToStartUp() {
    SetMatchGravity(FramesPerSecond());
    for (SKeeper& k : m_aKeepers) {
        k.iActiveFrameCounter = 0;
        QvMat4Identity(k.WorldTransform);
        QvMat4Identity(k.KeeperMatrix);
        // The counter and matrices are put back even when no body exists; only the body's own part
        // is skipped.
        if (!k.pRigidInst) continue;
        k.pRigidInst->Reset();
        k.pRigidInst->m_iAwake = 0;
    }
}

bool CWoodenKeeper::IsActive(int32_t team) const {
    return team >= 0 && team <= 1 && m_aKeepers[team].iActiveFrameCounter > 0;
}

const CWoodenKeeper::SKeeper& CWoodenKeeper::Keeper(int32_t team) const {
    return team >= 0 && team <= 1 ? m_aKeepers[team] : NoKeeper();
}

// The goalkeeper is drawn as the figure: 12 units below its centre.
void CWoodenKeeper::UpdateKeeperMatrix(int32_t team) {
    // The team is used as an index unchecked; the callers have already limited it to 0 or 1.
    // WorldTransform must be up to date first. An upright figure at height 25 gives a keeper
    // matrix at height 13.
    SKeeper& k = m_aKeepers[team];
    QvMat4 lower;
    QvMat4Translation(lower, 0.0f, 0.0f, -c_fRaise);
    QvMat4Multiply(k.KeeperMatrix, lower, k.WorldTransform);
}

void CWoodenKeeper::Bowl(int32_t team, const QvVec3& hitPos, const QvVec3& velocity) {
    if (team < 0 || team > 1) return;
    SKeeper& k = m_aKeepers[team];
    if (!k.pRigidInst) return;
    // Steps that are simulated again stay silent, otherwise one hit would be heard several times.
    if (!IsResimulating() && m_pSoundType) m_pSoundType->Play3D(hitPos, InGameVolume(0), 0, false);
    QvRigidInst& body = *k.pRigidInst;
    // Clears the motion of an earlier throw, so a keeper struck again while still flying starts
    // afresh from his feet.
    body.Reset();
    // Player 0 of a team is its goalkeeper.
    const QvVec3 feet = PlayerAnim.Pos(team, 0);
    body.m_vPos = {feet.x, feet.y, feet.z + c_fRaise};
    // Placed at once, so that a restart before the next step leaves the
    // keeper where he was struck.
    body.UpdateWorldMatrix();
    body.ApplyImpulse(hitPos, velocity);
    // A second hit starts the full 150 steps again instead of adding to what is left.
    k.iActiveFrameCounter = c_iActiveFrames;
    // Taken over as it is, without the minimum height that Update applies: with the feet at height
    // 0 the figure is at 12 and the drawn keeper back at 0.
    k.WorldTransform = body.m_WorldMatrix;
    UpdateKeeperMatrix(team);
}

void CWoodenKeeper::Update() {
    // The figure falls 2.5 times faster than the match's own gravity.
    const float f2 = (float)(FramesPerSecond() * FramesPerSecond());
    // These values are global to the engine, so they are raised only around the two calls and then
    // put back for the rest of the match. At 30 frames per second the iteration value goes from
    // 0.872 to 2.179 and back; the per-frame value is not touched.
    QvPhysics.m_fGravityPerSecond = 980.665f;
    QvPhysics.m_fGravityPerIteration = 1961.3301f / f2;
    // Runs even when neither counter is going; only the copying of poses below depends on the
    // counters.
    QvRigid.IntegrateAll();
    QvRigid.CollideAll();
    QvPhysics.m_fGravityPerSecond = 392.266f;
    QvPhysics.m_fGravityPerIteration = 784.532f / f2;
    for (int32_t t = 0; t < 2; ++t) {
        SKeeper& k = m_aKeepers[t];
        if (k.iActiveFrameCounter <= 0) continue;
        // Only while active: a figure at rest keeps the matrix it ended
        // with, which is what the record holds.
        if (k.pRigidInst) k.WorldTransform = k.pRigidInst->m_WorldMatrix;
        // Lifts the copied pose only, not the body, so the simulation goes on from its true
        // height. A body at 12 is recorded and drawn as if at 25.
        if (k.WorldTransform.m[3][2] < c_fMinHeight) k.WorldTransform.m[3][2] = c_fMinHeight;
        UpdateKeeperMatrix(t);
        // A figure bowled with 150 gets here at 0 on its 150th update.
        if (--k.iActiveFrameCounter == 0) Deactivate(t);
    }
}

void CWoodenKeeper::Deactivate(int32_t team) {
    if (team < 0 || team > 1) return;
    SKeeper& k = m_aKeepers[team];
    // Only a figure that ran moves the goalkeeper: one never bowled has no
    // resting place.
    const bool wasActive = k.iActiveFrameCounter > 0 || (k.pRigidInst && k.pRigidInst->IsAwake());
    k.iActiveFrameCounter = 0;
    if (k.pRigidInst) k.pRigidInst->m_iAwake = 0;
    if (!wasActive) return;
    // The translation row of the matrix the keeper was last drawn with, so he stands up where he
    // was seen lying.
    const QvVec3 rest = {k.KeeperMatrix.m[3][0], k.KeeperMatrix.m[3][1], k.KeeperMatrix.m[3][2]};
    PlayerAnim.SetPlayerPos2D(team, 0, rest);
}

void CWoodenKeeper::Write(CRobustSnapshot& snapshot) const {
    for (const SKeeper& k : m_aKeepers) {
        snapshot.WriteInt(k.iActiveFrameCounter);
        for (const auto& row : k.WorldTransform.m)
            for (float v : row) snapshot.WriteFloat(v);
        // Without a body a default one is written, so the record keeps the same length and order
        // of fields. KeeperMatrix is not recorded, because Read can derive it from WorldTransform.
        static const QvRigidInst none;
        const QvRigidInst& b = k.pRigidInst ? *k.pRigidInst : none;
        snapshot.WriteInt(b.m_iAwake);
        WriteVec3(snapshot, b.m_vPos);
        WriteVec3(snapshot, b.m_vVel);
        WriteVec3(snapshot, b.m_vAngVel);
        WriteVec3(snapshot, b.m_vRotAxis);
        snapshot.WriteFloat(b.m_fRotAngle);
        snapshot.WriteFloat(b.m_fRotSpeed);
        snapshot.WriteFloat(b.m_fSpeed);
        WriteQuat(snapshot, b.m_qBaseRot);
        WriteQuat(snapshot, b.m_qRot);
    }
}

void CWoodenKeeper::Read(CRobustSnapshot& snapshot) {
    // Must take the fields in exactly the order Write put them; a field added to one has to be
    // added to the other and to Compare.
    for (int32_t t = 0; t < 2; ++t) {
        SKeeper& k = m_aKeepers[t];
        snapshot.ReadInt(k.iActiveFrameCounter);
        for (auto& row : k.WorldTransform.m)
            for (float& v : row) snapshot.ReadFloat(v);
        // Takes in the body's fields when there is no body, so that the values after them are
        // still read from the right place.
        QvRigidInst scratch;
        QvRigidInst& b = k.pRigidInst ? *k.pRigidInst : scratch;
        snapshot.ReadInt(b.m_iAwake);
        ReadVec3(snapshot, b.m_vPos);
        ReadVec3(snapshot, b.m_vVel);
        ReadVec3(snapshot, b.m_vAngVel);
        ReadVec3(snapshot, b.m_vRotAxis);
        snapshot.ReadFloat(b.m_fRotAngle);
        snapshot.ReadFloat(b.m_fRotSpeed);
        snapshot.ReadFloat(b.m_fSpeed);
        ReadQuat(snapshot, b.m_qBaseRot);
        ReadQuat(snapshot, b.m_qRot);
        // The pose goes back with the record's matrix; its translation may be
        // the lifted one, which the next step's pose replaces.
        b.m_WorldMatrix = k.WorldTransform;
        // Derived again only for a running figure; at rest the keeper is no longer drawn with it,
        // and the old value stays.
        if (k.iActiveFrameCounter > 0) UpdateKeeperMatrix(t);
    }
}

bool CWoodenKeeper::Compare(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    for (int32_t t = 0; t < 2; ++t) {
        const SKeeper& k = m_aKeepers[t];
        char label[96];
        std::snprintf(label, sizeof label, "WoodenKeeper ActiveFrameCounter (%d): ", (int)t);
        // The comparison stands left of "&& same", so it runs even after a difference. Turned
        // round, the first mismatch would stop the reading and the fields after it would be
        // compared with the wrong values.
        same = CompareSnapShotInt(snapshot, k.iActiveFrameCounter, prefix, label) && same;
        for (int32_t r = 0; r < 4; ++r)
            for (int32_t c = 0; c < 4; ++c) {
                std::snprintf(label, sizeof label, "WoodenKeeper WorldTransfMat (%d) [%d][%d]: ", (int)t, (int)r,
                              (int)c);
                same = CompareSnapShotFloat(snapshot, k.WorldTransform.m[r][c], prefix, label) && same;
            }
        static const QvRigidInst none;
        const QvRigidInst& b = k.pRigidInst ? *k.pRigidInst : none;
        std::snprintf(label, sizeof label, "WoodenKeeper ActiveIterations (%d): ", (int)t);
        same = CompareSnapShotInt(snapshot, b.m_iAwake, prefix, label) && same;
        // The table only refers to the body's vectors; its order is the order of the record and
        // must not be changed alone.
        const struct {
            const char* name;
            const QvVec3& v;
        } vecs[4] = {{"Pos", b.m_vPos}, {"Vel", b.m_vVel}, {"AngVel", b.m_vAngVel}, {"RotAxis", b.m_vRotAxis}};
        for (const auto& v : vecs) {
            std::snprintf(label, sizeof label, "WoodenKeeper %s (%d)", v.name, (int)t);
            same = CompareVec3(snapshot, v.v, prefix, label) && same;
        }
        const struct {
            const char* name;
            float f;
        } floats[3] = {{"RotAngle", b.m_fRotAngle}, {"RotSpeed", b.m_fRotSpeed}, {"Speed", b.m_fSpeed}};
        for (const auto& f : floats) {
            std::snprintf(label, sizeof label, "WoodenKeeper %s (%d): ", f.name, (int)t);
            same = CompareSnapShotFloat(snapshot, f.f, prefix, label) && same;
        }
        std::snprintf(label, sizeof label, "WoodenKeeper BaseRot (%d)", (int)t);
        same = CompareQuat(snapshot, b.m_qBaseRot, prefix, label) && same;
        std::snprintf(label, sizeof label, "WoodenKeeper Rot (%d)", (int)t);
        same = CompareQuat(snapshot, b.m_qRot, prefix, label) && same;
    }
    return same;
}
