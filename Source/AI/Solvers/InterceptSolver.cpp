#include "AI/Solvers/InterceptSolver.h"

// SKELETON: declarations only; the solver's own work fills these in.

CInterceptSolver InterceptSolver;

CInterceptSolver::CInterceptSolver() { Reset(); }

void CInterceptSolver::Reset() {
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            m_afDistFromBall[t][p] = 3.402823466e+38f;
            m_avInteractionPos[t][p] = QvVec3{-99999.0f, -99999.0f, -99999.0f};
            m_auFrameNumberOfIntercept[t][p] = 2147483647u;
        }
        m_aiClosestPlayerToBall[t] = 0;
        m_aiFastestPlayerToBall[t] = 0;
        m_aiNumFramesForFastestPlayerToReachBall[t] = 99999;
    }
    m_iNextPlayerIDToUpdate = 0;
}

void CInterceptSolver::Write(CRobustSnapshot&) {}
void CInterceptSolver::Read(CRobustSnapshot&) {}
bool CInterceptSolver::Compare(CRobustSnapshot&, const char*) { return true; }
void CInterceptSolver::Step(int32_t) {}
void CInterceptSolver::Update() {}
void CInterceptSolver::GetInterceptPosition(QvVec3& out, int32_t team, int32_t player) const {
    out = m_avInteractionPos[team][player];
}
int32_t CInterceptSolver::GetFramesUntilIntercept(int32_t, int32_t) const { return 99999; }
float CInterceptSolver::GetDistFromBall(int32_t team, int32_t player) const { return m_afDistFromBall[team][player]; }
int32_t CInterceptSolver::GetFastestPlayerToBall(int32_t team) const { return m_aiFastestPlayerToBall[team]; }
int32_t CInterceptSolver::GetNumFramesForFastestPlayerToReachBall(int32_t team) const {
    return m_aiNumFramesForFastestPlayerToReachBall[team];
}
int32_t CInterceptSolver::GetClosestPlayerToBall(int32_t team) const { return m_aiClosestPlayerToBall[team]; }
void CInterceptSolver::SetClosestPlayerToBall(int32_t team, int32_t value) { m_aiClosestPlayerToBall[team] = value; }
bool CInterceptSolver::IsFastestPlayerToBall(int32_t team, int32_t player) const {
    return m_aiFastestPlayerToBall[team] == player;
}
bool CInterceptSolver::IsPlayerFirstToBall(int32_t, int32_t) const { return false; }
bool CInterceptSolver::TeamReachesBallFirst(int32_t) const { return false; }
bool CInterceptSolver::CanWinBall(int32_t, int32_t, QvVec3&, int32_t&) const { return false; }
int32_t CInterceptSolver::FindBallArrivalFrame(const QvVec3&, float) const { return -1; }
void CInterceptSolver::FindBallArrivalPosition(QvVec3& out, const QvVec3& position, float) const { out = position; }
void CInterceptSolver::FindIntercept(int32_t, int32_t, QvVec3& point, int32_t& frames, EPace) const {
    point = QvVec3{0.0f, 0.0f, 0.0f};
    frames = 99999;
}
void CInterceptSolver::StoreIntercept(int32_t, int32_t, const QvVec3&, int32_t) {}
void CInterceptSolver::UpdateDistancesFromBall(int32_t) {}
void CInterceptSolver::UpdateFastestPlayers() {}
void CInterceptSolver::ShowInterceptDisk() const {}
