#pragma once
// The stadium's collision geometry that the ball and the goal rules use: the
// two goal mouths and near-miss areas (quads a ball's path crosses), the two
// goal frames' posts and crossbar and the advertisement boards (volumes the
// ball bounces off), and the four corner flags; and in a drawn match the
// stadium's and the goal frames' models, which the scene draws and the crowd
// stands on.
#include <cstdint>

struct QvModelType;
struct QvModelInst;
struct QvMeshType;
struct QvMeshInst;
struct QvCollMeshType;
struct QvCollMeshInst;
struct QvCollVolInst;
struct QvVec3;
struct QvMaterialInst;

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

    static constexpr int32_t c_iFirstCrowdMesh = 2;
    static constexpr int32_t c_iNumCrowdSections = 4; // near, far, team 0's end, team 1's end

    // Built from the pitch's current ends: team 0's end, and team 1's by the
    // turn about z; the models first when drawing ("Game/" + the environment's
    // model name and "Game/Goal_Large"); the flags and the boards from the
    // asset tree, the boards of the environment's stadium model (none when no
    // environment file named one). False at the first step that fails;
    // Release frees what was made.
    bool Init(bool drawing = false);
    void Release();
    // What is built is that stadium's (the match builds again when the
    // environment names another).
    bool IsBuiltFor(int32_t stadiumIndex) const { return m_iBuiltStadiumIndex == stadiumIndex; }
    int32_t BuiltStadiumIndex() const { return m_iBuiltStadiumIndex; }

    // The boards from the first advertisement mesh on take the advertising's
    // board textures (none when show is false); a board past the model's
    // meshes is left alone.
    void SetAdvertisementTextures(bool show);
    // The test pitch's stretch of the drawn stadium, the goals and the boards'
    // collision mesh, on stadium 0 only.
    void ApplyTestPitchScale(bool testPitchIsEnabled, float testPitchScaleFactor);

    // The drawn stadium, null in a headless match.
    QvModelInst* StadiumInst() const { return m_pStadium; }
    QvModelInst* GoalsInst() const { return m_pGoals; }
    // Crowd section 0 to 3 (stadium meshes 2 to 5); null when not drawn.
    QvMeshType* CrowdSectionMesh(int32_t section) const;
    QvMeshInst* CrowdSectionInst(int32_t section) const;
    // The middle of a crowd section's box in the world; false when not drawn.
    bool CrowdSectionCentre(int32_t section, QvVec3& out) const;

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

    QvModelType* m_pStadiumModel = nullptr;
    QvModelInst* m_pStadium = nullptr;
    QvModelType* m_pGoalModel = nullptr;
    QvModelInst* m_pGoals = nullptr;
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
    int32_t m_iBuiltStadiumIndex = -1;

private:
    bool InitModels();
    void ReleaseModels();
};

extern CStadium Stadium;

// The physics' three materials: grass, wood and metal.
bool InitCollisionMaterials();
void ReleaseCollisionMaterials();
