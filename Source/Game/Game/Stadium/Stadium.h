#pragma once
// The stadium's collision geometry that the ball and the goal rules use: the
// two goal mouths and near-miss areas (quads a ball's path crosses), the two
// goal frames' posts and crossbar and the advertisement boards (volumes the
// ball bounces off), and the four corner flags.
#include <cstdint>

struct QvCollMeshType;
struct QvCollMeshInst;
struct QvCollVolInst;
struct QvVec3;

class CStadium {
public:
    static constexpr int32_t c_iNumPostVerts = 16;
    static constexpr int32_t c_iNumPostFaces = 12;
    static constexpr int32_t c_iNumCornerFlags = 4;

    struct SCornerFlag {
        QvCollMeshType* m_pMesh = nullptr;
        QvCollMeshInst* m_pInst = nullptr;
        QvCollVolInst* m_pVol = nullptr;
    };

    // Built from the pitch's current ends: team 0's end, and team 1's by the
    // turn about z; the flags and the boards from the asset tree, the boards
    // of the environment's stadium model (none when no environment file
    // named one). False at the first step that fails; Release frees what was
    // made.
    bool Init();
    void Release();

    // "Goal Post 1", "Goal Post 2" and "Advertisement Boards"; null for any
    // other name and for what is not built.
    QvCollVolInst* CollVol(const char* name) const;
    // The ball's segment crosses goal mouth 1 or 2 (near miss 1 or 2).
    bool CrossesGoalMouth(const QvVec3& from, const QvVec3& to) const;
    bool CrossesNearMiss(const QvVec3& from, const QvVec3& to) const;
    bool IsBuilt() const { return m_apGoalMouth[0] != nullptr; }

    QvCollMeshType* m_pGoalMouthMesh = nullptr;
    QvCollMeshInst* m_apGoalMouth[2] = {};
    QvCollMeshType* m_pNearMissMesh = nullptr;
    QvCollMeshInst* m_apNearMiss[2] = {};
    QvCollMeshType* m_pGoalPostMesh = nullptr;
    QvCollMeshInst* m_apGoalPost[2] = {};
    QvCollVolInst* m_apGoalPostVol[2] = {};
    SCornerFlag m_aCornerFlags[c_iNumCornerFlags];
    QvCollMeshType* m_pAdvertisementBoardMesh = nullptr;
    QvCollMeshInst* m_pAdvertisementBoards = nullptr;
    QvCollVolInst* m_pAdvertisementBoardVol = nullptr;
};

extern CStadium Stadium;

// The physics' three materials: grass, wood and metal.
bool InitCollisionMaterials();
void ReleaseCollisionMaterials();
