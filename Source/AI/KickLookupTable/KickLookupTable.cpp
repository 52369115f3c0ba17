/*
 * Finds out which kick carries the ball a given distance by flying the real ball through every
 * whole-number lift and magnitude in range and filing the results by distance. Build runs once: it
 * records all flights, then sorts their records into four maps for ground, chip, drop and high
 * kicks. Each map keeps the quickest kick per distance step, and the getters look up the step that
 * a distance falls in. Build takes over the ball and the play state while it works, so it does not
 * belong in the middle of play.
 */
#include "AI/KickLookupTable/KickLookupTable.h"

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"

namespace {

constexpr const char* c_szFile = "Source\\AI\\KickLookupTable";
// Sets only the gravity used for the build; the stored frame counts depend on it.
constexpr int32_t c_iBuildFramesPerSecond = 50;
constexpr float c_fMaxGroundLift = 20.0f; // chips and high kicks above
// Lifts above 20 but below 25 count as chips and not as drop kicks.
constexpr float c_fMinDropLift = 25.0f;

// Keeps the entry with the fewest frames for a key. On a tie the first one filed stays, which is
// the lower lift, then the lower magnitude, since the kicks are flown in that order.
void File(CKickLookupTable::KickMap& map, int32_t key, float magnitude, float lift, int32_t frames) {
    auto it = map.find(key);
    if (it == map.end())
        map.emplace(key, CKickLookupTable::SKickEntry{magnitude, lift, frames});
    else if (frames < it->second.m_iFrames)
        it->second = {magnitude, lift, frames};
}

// Only the exact key is tried, never a neighbouring step. On a miss the three outputs keep what
// the caller put in them.
bool Find(const CKickLookupTable::KickMap& map, float distance, float& magnitude, float& lift, int32_t& frames) {
    auto it = map.find(CKickLookupTable::DistanceKey(distance));
    if (it == map.end()) return false;
    magnitude = it->second.m_fMagnitude;
    lift = it->second.m_fLift;
    frames = it->second.m_iFrames;
    return true;
}

// The getters' one form: the map's entry of the key, else the fallback's;
// an empty map and a missing entry are reported under the getter's name.
bool LookUp(const CKickLookupTable::KickMap& map, const CKickLookupTable::KickMap* fallback, const char* notEmpty,
            const char* getter, float distance, float& magnitude, float& lift, int32_t& frames) {
    // An empty map is reported, yet the search still goes on, so the fallback can answer.
    if (map.empty())
        GameAssertFailed(c_szFile, __LINE__, notEmpty, "<CKickLookupTable::%s>: table not been created yet!", getter);
    if (Find(map, distance, magnitude, lift, frames)) return true;
    if (fallback && Find(*fallback, distance, magnitude, lift, frames)) return true;
    GameAssertFailed(c_szFile, __LINE__, "found", "<CKickLookupTable::%s>: no entry found in table for this distance!",
                     getter);
    return false;
}

// Stands in for the match's collision answer during the build.
bool NoBallPlayerCollisions() { return false; }

} // namespace

// Records must arrive in frame order from 0 without gaps, so that a record's index is also its
// frame number.
void SBallTrajectory::AddBallData(int32_t iFrameNumber, float speed, float height, float distance) {
    GAME_ASSERT(iFrameNumber == (int32_t)m_Trajectory.size(), c_szFile,
                "<SBallTrajectory::AddBallData>: iFrameNumber != m_Trajectory.size()");
    m_Trajectory.push_back({iFrameNumber, speed, height, distance});
}

CKickLookupTable& CKickLookupTable::GetInstance() {
    static CKickLookupTable table;
    return table;
}

// Rounds down to a multiple of the step. Were the step 50, a distance of 437.9 would become 437
// and then 437 - 37 = 400.
int32_t CKickLookupTable::DistanceKey(float distance) {
    const int32_t d = (int32_t)distance;
    return d - d % c_iDistanceStep;
}

void CKickLookupTable::Build() {
    if (m_bIsBuilt) return;
    // Set before the work starts, so any further call returns at once.
    m_bIsBuilt = true;
    std::vector<SBallTrajectory> trajectories;
    BuildBallTrajectories(trajectories);
    BuildFromTrajectories(trajectories);
}

void CKickLookupTable::BuildBallTrajectories(std::vector<SBallTrajectory>& trajectories) {
    // No player deflects the ball and it flies with the in-play physics from
    // its reset constants under the fixed rate's gravity, whatever the match
    // set; the match's own collision answer, gravity and sounds come back.
    const auto collisions = BallNeighbours.BallPlayerCollisionsAreEnabled;
    // Saved before SetBallGravity below, because the global is put back directly at the end.
    const float gravity = g_fBallGravity;
    const bool sounds = Ball.m_bSoundsEnabled;
    BallNeighbours.BallPlayerCollisionsAreEnabled = &NoBallPlayerCollisions;
    GamePlayState.SetState(eGamePlay_InPlay);
    SetBallGravity(c_iBuildFramesPerSecond);
    Ball.m_bSoundsEnabled = false;
    Ball.Reset();

    const int32_t maxMagnitude = (int32_t)c_fLongPassBaseMaxSpeed;
    // One trajectory for each pair of lift and magnitude. Reserving up front avoids moving the
    // recorded flights as the list grows.
    trajectories.reserve((size_t)((c_iMaxLift - c_iMinLift + 1) * maxMagnitude));
    for (int32_t lift = c_iMinLift; lift <= c_iMaxLift; ++lift)
        for (int32_t magnitude = 1; magnitude <= maxMagnitude; ++magnitude) {
            SBallTrajectory& t = trajectories.emplace_back();
            t.m_fKickMagnitude = (float)magnitude;
            t.m_fKickLift = (float)lift;
            SimulateKick(t, (float)magnitude, (float)lift);
        }

    // The ball's earlier place and motion do not come back: it is left reset at the origin, and
    // the play state becomes kick-off whatever it was before.
    Ball.Reset();
    Ball.SetPos({0.0f, 0.0f, 0.0f});
    Ball.m_bSoundsEnabled = sounds;
    g_fBallGravity = gravity;
    BallNeighbours.BallPlayerCollisionsAreEnabled = collisions;
    GamePlayState.SetState(eGamePlay_KickOff);
}

void CKickLookupTable::SimulateKick(SBallTrajectory& trajectory, float magnitude, float lift) {
    // The flight asks nothing of the players (no collision sweep), so nobody
    // needs to be told he lost the ball.
    Ball.SetAnimated(false);
    Ball.SetPos({0.0f, 0.0f, Ball_c_fRadius});
    // All ground speed is along x from the origin, so the ball's x serves as the distance
    // travelled.
    Ball.m_vVel = {magnitude, 0.0f, lift};
    // The speed before the first step is what the previous kick ended with
    // (0 after the reset).
    float speed = Ball.m_fSpeed;
    for (int32_t frame = 0;; ++frame) {
        const QvVec3& p = Ball.GetPos();
        // Recorded before the step, so frame 0 is the ball at the kick and frame n its place after
        // n updates.
        trajectory.AddBallData(frame, speed, p.z, p.x);
        Ball.Update();
        speed = Ball.m_fSpeed;
        // Written as a negation so that a speed that is not a number also ends the loop.
        if (!(speed > c_fStopSpeed)) break;
    }
}

// Files a record as receivable when the ball is slow and low enough, and as a high kick when it is
// within the header heights and coming down. One flight can therefore fill several distance steps,
// and a single record can pass both tests.
void CKickLookupTable::BuildFromTrajectories(const std::vector<SBallTrajectory>& trajectories) {
    // The previous record's height runs on from one kick into the next.
    float prevHeight = 0.0f;
    for (const SBallTrajectory& t : trajectories)
        for (const SBallTrajectory::SRecord& r : t.m_Trajectory) {
            const int32_t key = DistanceKey(r.m_fDistance);
            // Uses the frame of the record, so what is stored is the time until the ball is at
            // that distance and can be received, not the length of the whole flight.
            if (r.m_fSpeed <= c_fMaxReceivableSpeed && r.m_fHeight <= c_fMaxReceivableHeight && key < c_iMaxDistanceKey)
                AddKickEntry(key, t.m_fKickMagnitude, t.m_fKickLift, r.m_iFrame);
            if (r.m_fHeight > c_fMinHeaderHeight && r.m_fHeight < c_fMaxHeaderHeight && prevHeight > r.m_fHeight &&
                key < c_iMaxDistanceKey)
                AddHighKickEntry(key, t.m_fKickMagnitude, t.m_fKickLift, r.m_iFrame);
            prevHeight = r.m_fHeight;
        }
}

void CKickLookupTable::AddKickEntry(int32_t key, float magnitude, float lift, int32_t frames) {
    // A lift of 20 goes to the ground map, 22 to the chip map alone, and 30 to both the chip and
    // the drop map.
    File(lift > c_fMaxGroundLift ? m_ChipKickLookup : m_KickLookup, key, magnitude, lift, frames);
    if (lift >= c_fMinDropLift) File(m_DropKickLookup, key, magnitude, lift, frames);
}

void CKickLookupTable::AddHighKickEntry(int32_t key, float magnitude, float lift, int32_t frames) {
    // Flights with a lift of 20 or less are dropped here, even if the ball comes down through
    // header height.
    if (lift > c_fMaxGroundLift) File(m_HighKickLookup, key, magnitude, lift, frames);
}

// Prefers a ground kick and takes a chip only where no ground kick is filed for the distance, even
// if the chip would be quicker.
bool CKickLookupTable::GetKickParamsRqdForDist(float distance, float& magnitude, float& lift, int32_t& frames) const {
    return LookUp(m_KickLookup, &m_ChipKickLookup, "false == m_KickLookup.empty()", "GetKickParamsRqdForDist", distance,
                  magnitude, lift, frames);
}

bool CKickLookupTable::GetChipKickParamsRqdForDist(float distance, float& magnitude, float& lift,
                                                   int32_t& frames) const {
    return LookUp(m_ChipKickLookup, nullptr, "false == m_ChipKickLookup.empty()", "GetChipKickParamsRqdForDist",
                  distance, magnitude, lift, frames);
}

// Has no fallback: a distance without a drop kick is reported and answers false, though a chip
// with less lift may reach it.
bool CKickLookupTable::GetDropKickParamsRqdForDist(float distance, float& magnitude, float& lift,
                                                   int32_t& frames) const {
    return LookUp(m_DropKickLookup, nullptr, "false == m_DropKickLookup.empty()", "GetDropKickParamsRqdForDist",
                  distance, magnitude, lift, frames);
}

bool CKickLookupTable::GetHighKickParamsRqdForDist(float distance, float& magnitude, float& lift,
                                                   int32_t& frames) const {
    return LookUp(m_HighKickLookup, nullptr, "false == m_HighKickLookup.empty()", "GetHighKickParamsRqdForDist",
                  distance, magnitude, lift, frames);
}
