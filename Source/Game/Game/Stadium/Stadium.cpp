/*
 * Builds the collision shapes of both goals from the pitch's end 0 and loads those of the corner
 * flags and boards. Each goal shape is one mesh type with two instances, the second turned half a
 * circle about z to stand at the other end. Init starts with Release and stops at the first
 * failure, leaving what it has made in the members for Release to free. Volumes hold mesh
 * instances and those come from types, so building goes type, instance, volume and freeing goes
 * the other way. The crossing tests use the goal mouth and near-miss quads, while CollVol hands
 * out the volumes by name.
 */
#include "Game/Game/Stadium/Stadium.h"

#include <cstdio>
#include <cstring>

#include "Game/Game/Stadium/Environment.h"
#include "MatchCore/Pitch/Pitch.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvMaths/QvMaths.h"

CStadium Stadium;

namespace {

// The goal mouth and near-miss quads stand this far behind their line, so a path traced by the
// ball's centre meets them when the whole ball is past it.
constexpr float c_fBallRadius = 24.0f;
// A half turn takes (x, y) to (-x, -y), so the two ends have to mirror each other through the
// origin for the second instances to fit.
constexpr float c_fHalfTurn = 3.1415927f;
// The frames reach this far behind and in front of the goal line, and are
// this thick about each post's and the bar's line.
constexpr float c_fFrameBehind = 45.0f, c_fFrameFront = 5.0f, c_fFrameHalf = 5.0f;

// Indices into the vertex list of MakePostMesh, clockwise seen from outside. The first four faces
// are the bar's top, front, underside and back, the next four the post at the bottom corner's y,
// the last four the other post. The posts' feet have no face, and the posts' outer sides close the
// ends of the bar. Reordering the vertices breaks this table.
constexpr uint16_t c_aauPostFaces[CStadium::c_iNumPostFaces][4] = {
    {0, 1, 2, 3}, {3, 2, 6, 7},  {7, 6, 5, 4},   {1, 0, 4, 5},   {3, 7, 10, 11}, {0, 3, 11, 8},
    {4, 0, 8, 9}, {7, 4, 9, 10}, {6, 2, 14, 15}, {5, 6, 15, 12}, {1, 5, 12, 13}, {2, 1, 13, 14},
};

// A quad standing on the plane x = const from (x, y0, z0) to (x, y1, z1),
// facing the pitch at team 0's end.
bool MakeQuad(QvCollMeshType*& out, const char* name, float x, float y0, float z0, float y1, float z1) {
    if (!QvCollMesh.CreateType(out, name, 4, 1)) return false;
    // The order runs up at y0, across at z1 and down at y1, which is clockwise seen from the
    // pitch, as on the front faces of the goal frame.
    out->m_pVerts[0] = {x, y0, z0};
    out->m_pVerts[1] = {x, y0, z1};
    out->m_pVerts[2] = {x, y1, z1};
    out->m_pVerts[3] = {x, y1, z0};
    out->m_pFaces[0] = {4, {0, 1, 2, 3}, 0};
    return true;
}

bool MakeInst(QvCollMeshType* type, QvCollMeshInst*& out, const char* name, float angle) {
    if (!type->CreateInst(out, name)) return false;
    // The matrix has to be set before the vertices are updated, and the planes follow the
    // vertices; otherwise the second instance would keep the place of the first.
    QvMat4RotationZ(out->m_Matrix, angle);
    out->UpdateVertices();
    out->UpdateFacePlanes();
    return true;
}

// The mesh instance must have its vertices up to date before it comes here, since the bounds are
// worked out as soon as it has been added.
bool MakeVolume(QvCollVolInst*& out, const char* name, QvCollMeshInst* mesh) {
    if (!QvCollVol.CreateInst(out, name)) return false;
    if (!out->AddCollMeshInst(mesh)) return false;
    out->UpdateBounds();
    return true;
}

bool MakePostMesh(QvCollMeshType*& out) {
    if (!QvCollMesh.CreateType(out, "Goal Post", CStadium::c_iNumPostVerts, CStadium::c_iNumPostFaces)) return false;
    const QvVec3 b = Pitch.GetGoalMouthBottomCorner(0), t = Pitch.GetGoalMouthTopCorner(0);
    // The pitch lies towards +x from end 0, so the frame runs from 45 behind the goal line to 5 in
    // front, 50 deep in all.
    const float back = b.x - c_fFrameBehind, front = b.x + c_fFrameFront, h = c_fFrameHalf;
    // The bar's top slopes down to the back: the front edge is at t.z + 5 and the back edge at t.z
    // - 1, over a flat underside at t.z - 5. The bar is thus 10 high in front and 4 behind. Each
    // post is 10 wide, centred on its corner's y.
    const QvVec3 v[CStadium::c_iNumPostVerts] = {
        {back, b.y - h, t.z - 1.0f}, {back, t.y + h, t.z - 1.0f}, {front, t.y + h, t.z + h}, {front, b.y - h, t.z + h},
        {back, b.y + h, t.z - h},    {back, t.y - h, t.z - h},    {front, t.y - h, t.z - h}, {front, b.y + h, t.z - h},
        {back, b.y - h, b.z},        {back, b.y + h, b.z},        {front, b.y + h, b.z},     {front, b.y - h, b.z},
        {back, t.y - h, b.z},        {back, t.y + h, b.z},        {front, t.y + h, b.z},     {front, t.y - h, b.z},
    };
    for (int32_t i = 0; i < CStadium::c_iNumPostVerts; ++i) out->m_pVerts[i] = v[i];
    for (int32_t f = 0; f < CStadium::c_iNumPostFaces; ++f) {
        const uint16_t* q = c_aauPostFaces[f];
        out->m_pFaces[f] = {4, {q[0], q[1], q[2], q[3]}, 0};
    }
    return true;
}

// A collision mesh of the asset tree, its Inst and a volume holding it.
bool LoadVolume(const char* meshName, const char* name, QvCollMeshType*& mesh, QvCollMeshInst*& inst,
                QvCollVolInst*& vol) {
    // No matrix is set here, so the shape stays where its instance is created. On failure the
    // pointers already filled stay with the caller's members.
    if (!QvCollMesh.LoadType(mesh, meshName)) return false;
    if (!mesh->CreateInst(inst, name)) return false;
    inst->UpdateVertices();
    inst->UpdateFacePlanes();
    return MakeVolume(vol, name, inst);
}

template <class T>
void ReleaseOne(T*& p) {
    // Skipping null and clearing afterwards lets Release run twice, or after an Init that stopped
    // halfway.
    if (p) p->Release();
    p = nullptr;
}

// Either end counts, and the hit's details are dropped. Null quads are skipped, so before Init the
// answer is false.
bool Crosses(QvCollMeshInst* const (&quads)[2], const QvVec3& from, const QvVec3& to) {
    for (QvCollMeshInst* q : quads) {
        QvCollMeshSegmentHit hit;
        if (q && q->IntersectSegment(hit, from, to)) return true;
    }
    return false;
}

} // namespace

bool CStadium::Init(bool drawing) {
    // Makes a second Init a rebuild instead of a leak of the first set.
    Release();
    if (drawing && !InitModels()) return false;
    const QvVec3 b = Pitch.GetGoalMouthBottomCorner(0), t = Pitch.GetGoalMouthTopCorner(0);
    if (!MakeQuad(m_pGoalMouthMesh, "GoalMouth", b.x - c_fBallRadius, b.y, b.z, t.y, t.z)) return false;
    if (!MakeInst(m_pGoalMouthMesh, m_apGoalMouth[0], "GoalMouth1", 0.0f)) return false;
    if (!MakeInst(m_pGoalMouthMesh, m_apGoalMouth[1], "GoalMouth2", c_fHalfTurn)) return false;
    const CPitch::SEnd& end = Pitch.End(0);
    const QvVec3 o1 = end.NearMissGoalMouthMinPos, o2 = end.NearMissGoalMouthMaxPos;
    if (!MakeQuad(m_pNearMissMesh, "NearMiss", o1.x - c_fBallRadius, o1.y, o1.z, o2.y, o2.z)) return false;
    if (!MakeInst(m_pNearMissMesh, m_apNearMiss[0], "NearMissGoalMouth1", 0.0f)) return false;
    if (!MakeInst(m_pNearMissMesh, m_apNearMiss[1], "NearMissGoalMouth2", c_fHalfTurn)) return false;
    if (!MakePostMesh(m_pGoalPostMesh)) return false;
    if (!MakeInst(m_pGoalPostMesh, m_apGoalPost[0], "Goal Post 1", 0.0f)) return false;
    if (!MakeInst(m_pGoalPostMesh, m_apGoalPost[1], "Goal Post 2", c_fHalfTurn)) return false;
    if (!MakeVolume(m_apGoalPostVol[0], "Goal Post 1", m_apGoalPost[0])) return false;
    if (!MakeVolume(m_apGoalPostVol[1], "Goal Post 2", m_apGoalPost[1])) return false;
    static const char* const c_aszFlags[c_iNumCornerFlags] = {"HomeNear", "HomeFar", "AwayNear", "AwayFar"};
    for (int32_t i = 0; i < c_iNumCornerFlags; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Game/CornerFlag/%s", c_aszFlags[i]);
        SCornerFlag& f = m_aCornerFlags[i];
        // Each flag loads its own mesh, but the four share one instance name, and CollVol does not
        // know it.
        if (!LoadVolume(name, "Corner Flag", f.m_pMesh, f.m_pInst, f.m_pVol)) return false;
    }
    // A match set up without an environment file (the tests' bare matches)
    // has no stadium model and so no boards.
    if (Environment.m_szModelName[0] != '\0') {
        // The longest name needs 5 characters for "Game/", 24 for the model, 8 for "/AdBoard" and
        // the terminator, 38 in all, and the buffer has 41.
        char name[sizeof Environment.m_szModelName + 16];
        std::snprintf(name, sizeof name, "Game/%s/AdBoard", Environment.m_szModelName);
        if (!LoadVolume(name, "Advertisement Boards", m_pAdvertisementBoardMesh, m_pAdvertisementBoards,
                        m_pAdvertisementBoardVol))
            return false;
    }
    // Set last, so after a failed Init the -1 from Release remains and IsBuiltFor refuses every
    // index from 0 up.
    m_iBuiltStadiumIndex = Environment.m_iStadiumIndex;
    return true;
}

// Runs through Init's steps backwards, so that nothing is released while a later piece still
// refers to it.
void CStadium::Release() {
    ReleaseOne(m_pAdvertisementBoardVol);
    ReleaseOne(m_pAdvertisementBoards);
    ReleaseOne(m_pAdvertisementBoardMesh);
    for (int32_t i = c_iNumCornerFlags - 1; i >= 0; --i) {
        SCornerFlag& f = m_aCornerFlags[i];
        ReleaseOne(f.m_pVol);
        ReleaseOne(f.m_pInst);
        ReleaseOne(f.m_pMesh);
    }
    ReleaseOne(m_apGoalPostVol[1]);
    ReleaseOne(m_apGoalPostVol[0]);
    ReleaseOne(m_apGoalPost[1]);
    ReleaseOne(m_apGoalPost[0]);
    ReleaseOne(m_pGoalPostMesh);
    ReleaseOne(m_apNearMiss[1]);
    ReleaseOne(m_apNearMiss[0]);
    ReleaseOne(m_pNearMissMesh);
    ReleaseOne(m_apGoalMouth[1]);
    ReleaseOne(m_apGoalMouth[0]);
    ReleaseOne(m_pGoalMouthMesh);
    ReleaseModels();
    m_iBuiltStadiumIndex = -1;
}

// The names must match those Init gives the volumes. A known name also gives null while its volume
// is not built.
QvCollVolInst* CStadium::CollVol(const char* name) const {
    if (std::strcmp(name, "Goal Post 1") == 0) return m_apGoalPostVol[0];
    if (std::strcmp(name, "Goal Post 2") == 0) return m_apGoalPostVol[1];
    if (std::strcmp(name, "Advertisement Boards") == 0) return m_pAdvertisementBoardVol;
    return nullptr;
}

bool CStadium::CrossesGoalMouth(const QvVec3& from, const QvVec3& to) const { return Crosses(m_apGoalMouth, from, to); }

bool CStadium::CrossesNearMiss(const QvVec3& from, const QvVec3& to) const { return Crosses(m_apNearMiss, from, to); }

bool InitCollisionMaterials() {
    // Room for the three records comes first; the indices 0 to 2 below have to stay under this
    // count.
    if (!QvCollMaterial.Allocate(3)) return false;
    QvCollMaterial.SetRecord(0, 0, "Grass", 0.75f, 0.8f, 0.72f, 0.0f);
    QvCollMaterial.SetRecord(1, 1, "Wood", 0.9f, 0.6f, 0.54f, 0.0f);
    QvCollMaterial.SetRecord(2, 2, "Metal", 0.95f, 0.85f, 0.77f, 0.0f);
    return true;
}

void ReleaseCollisionMaterials() { QvCollMaterial.Free(); }

