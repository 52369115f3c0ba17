#pragma once
// The stadium's collision geometry that the ball and the goal rules use: the
// two goal mouths and near-miss areas (quads a ball's path crosses) and the
// two goal frames' posts and crossbar (volumes the ball bounces off).
#include <cstdint>

struct QvCollMeshType;
struct QvCollMeshInst;
struct QvCollVolInst;
struct QvVec3;
struct QvMaterialInst;

class CStadium {
public:
    static constexpr int32_t c_iNumPostVerts = 16;
    static constexpr int32_t c_iNumPostFaces = 12;

    // Built from the pitch's current ends: team 0's end, and team 1's by the
    // turn about z. False at the first step that fails; Release frees what
    // was made.
    bool Init();
    void Release();

    // "Goal Post 1", "Goal Post 2" and "Advertisement Boards"; null for any
    // other name and for what is not built.
    QvCollVolInst* CollVol(const char* name) const;
    // The ball's segment crosses goal mouth 1 or 2 (near miss 1 or 2).
    bool CrossesGoalMouth(const QvVec3& from, const QvVec3& to) const;
    bool CrossesNearMiss(const QvVec3& from, const QvVec3& to) const;
    bool IsBuilt() const { return m_apGoalMouth[0] != nullptr; }
    // The material of crowd section 0 to 3 (the drawn model's meshes 2 to
    // 5); null while no drawn stadium model is loaded.
    QvMaterialInst* CrowdSectionMaterial(int32_t section) const;

    QvCollMeshType* m_pGoalMouthMesh = nullptr;
    QvCollMeshInst* m_apGoalMouth[2] = {};
    QvCollMeshType* m_pNearMissMesh = nullptr;
    QvCollMeshInst* m_apNearMiss[2] = {};
    QvCollMeshType* m_pGoalPostMesh = nullptr;
    QvCollMeshInst* m_apGoalPost[2] = {};
    QvCollVolInst* m_apGoalPostVol[2] = {};
    QvCollVolInst* m_pAdvertisementBoardVol = nullptr;
};

extern CStadium Stadium;

// The physics' three materials: grass, wood and metal.
bool InitCollisionMaterials();
void ReleaseCollisionMaterials();
