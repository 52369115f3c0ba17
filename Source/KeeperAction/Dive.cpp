/*
 * Maps a dive's length, height and side to one clip row, from which the suitability tests, contact
 * point, landing spot and get-up are derived. A save choice asks IsSuitableToDo and then Start;
 * afterwards Update follows the dive by the keeper's current row and gives him the ball at the
 * contact frame, and CheckGetUp reads the same row. A reaching dive stores its ball shift already
 * during the suitability test, before the dive starts, and Update plays it out.
 */
#include "KeeperAction/Dive.h"

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "KeeperAction/GetUp.h"
#include "KeeperAction/KeeperAction.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"

CDive Dive;

using namespace KeeperAction;

namespace {

constexpr const char* c_szFile = "Source\\KeeperAction\\Dive";
// These bounds guard Update and CheckGetUp and size the get-up table, so a new dive row means
// changing them together with both tables.
constexpr int32_t c_iFirstRow = 102, c_iLastRow = 126;

// [side][long * 3 + height], the last column a long dive of another height.
constexpr int32_t c_aiDiveRows[5][7] = {
    {102, 102, 102, 102, 102, 102, 102},
    {109, 112, 115, 110, 113, 116, 116},
    {118, 121, 124, 119, 122, 125, 125},
    {105, 107, 107, 111, 114, 117, 103},
    {106, 108, 108, 120, 123, 126, 104},
};

// The get-up direction after each dive row, from 102.
constexpr int32_t c_aiGetUpAfter[c_iLastRow - c_iFirstRow + 1] = {
    CGetUp::eDir_Forward,                                                         // 102
    CGetUp::eDir_Left45,  CGetUp::eDir_Right45, CGetUp::eDir_Left45, CGetUp::eDir_Right45, // 103-106
    CGetUp::eDir_Left45,  CGetUp::eDir_Right45,                                   // 107-108
    CGetUp::eDir_Left90,  CGetUp::eDir_Left90,  CGetUp::eDir_Left45,              // 109-111
    CGetUp::eDir_Left90,  CGetUp::eDir_Left90,  CGetUp::eDir_Left45,              // 112-114
    CGetUp::eDir_Left90,  CGetUp::eDir_Left90,  CGetUp::eDir_Left45,              // 115-117
    CGetUp::eDir_Right90, CGetUp::eDir_Right90, CGetUp::eDir_Right45,             // 118-120
    CGetUp::eDir_Right90, CGetUp::eDir_Right90, CGetUp::eDir_Right45,             // 121-123
    CGetUp::eDir_Right90, CGetUp::eDir_Right90, CGetUp::eDir_Right45,             // 124-126
};

} // namespace

int32_t CDive::DetermineAnimType(int32_t isLong, int32_t height, int32_t side) {
    // Every variant has a row: other sides dive forward, other heights high.
    const int32_t s = side >= eSide_Left && side <= eSide_Right45 ? side : eSide_Forward;
    // A short forward dive has one clip, the short 45 degree sides split low from the rest, and
    // short left and right have three. Short, medium, Left45 gives column 1 and row 107; long,
    // high, Left gives column 5 and row 116; long with height 3 at Left45 gives column 6 and row
    // 103.
    int32_t column = 0;
    if (isLong != 0)
        column = height >= 0 && height <= 2 ? 3 + height : 6;
    else if (s == eSide_Left || s == eSide_Right)
        column = height == 0 || height == 1 ? height : 2;
    else if (s == eSide_Left45 || s == eSide_Right45)
        column = height == 0 ? 0 : 1;
    const int32_t eAnimType = c_aiDiveRows[s][column];
    GAME_ASSERT(eAnimType != PlayerAnim.eAT_None, c_szFile, "[CDive::DetermineAnimType] No anim type was determined!");
    return eAnimType;
}

// A z up to 25 is low, up to 200 medium and above that high, so eHeight_Other never comes from
// here.
int32_t CDive::GetHeightCategory(float z) { return HeightCategory(z, {25.0f, 200.0f}); }

bool CDive::IsAbleToDo(int32_t team) {
    return IsTeamInRange(team, "CDive::IsAbleToDo", c_szFile) && IsAbleToSave(team);
}

QvVec3 CDive::LandingPos(int32_t team, int32_t isLong, int32_t height, int32_t side) {
    QvVec3 pos = PlayerAnim.Pos(team, c_iKeeper);
    const QvAnimType* type = PlayerAnim.GetAnimType(DetermineAnimType(isLong, height, side));
    if (!type || type->m_iNumFrames < 1 || type->m_iNumBones < 1) return pos;
    const QvVec3 travel = type->Key(0, type->m_iNumFrames - 1).m_vPos - type->Key(0, 0).m_vPos;
    return pos + RotateByFacing(team, travel);
}

bool CDive::IsSuitableToDo(int32_t team, int32_t isLong, int32_t height, int32_t side) {
    if (!IsTeamInRange(team, "CDive::IsSuitableToDo", c_szFile)) return false;
    // The reaching dive goes first and skips both the penalty area test and the jitter. The area
    // test precedes the jittered one, so a dive that would land outside draws no random number.
    if (TryReachingDive(team, isLong, height, side)) return true;
    if (!Pitch.IsInPenaltyArea(team, LandingPos(team, isLong, height, side))) return false;
    return IsSuitableWithJitter(team, DetermineAnimType(isLong, height, side), GoalkeeperLevels.GetSaveJitterB(team),
                                c_fReach);
}

int32_t CDive::TimeToContact(int32_t, int32_t isLong, int32_t height, int32_t side) {
    return CPlayerAction::TimeToContact(DetermineAnimType(isLong, height, side));
}

void CDive::ContactWorldPos(QvVec3& out, int32_t team, int32_t isLong, int32_t height, int32_t side) {
    if (!IsTeamInRange(team, "CDive::ContactWorldPos", c_szFile)) return;
    out = CPlayerAction::ContactWorldPos(team, c_iKeeper, DetermineAnimType(isLong, height, side));
}

void CDive::ContactWorldPosOfPoint(QvVec3& out, int32_t team, const QvVec3& local, int32_t isLong, int32_t height,
                                   int32_t side) {
    if (!IsTeamInRange(team, "CDive::ContactWorldPosOfPoint", c_szFile)) return;
    out = PlayerAnim.Pos(team, c_iKeeper);
    const int32_t row = DetermineAnimType(isLong, height, side);
    QvVec3 contact;
    // Without a contact point in the clip, out stays at the keeper's position.
    if (!CPlayerAction::ContactLocalPoint(row, contact)) return;
    // The clip's contact point with the given point in place of its own.
    const QvVec3 travel = contact - PlayerAnim.GetAnimType(row)->m_pAuxKeys[0].m_vPoint;
    out = out + RotateByFacing(team, local + travel);
}

bool CDive::TryReachingDive(int32_t team, int32_t isLong, int32_t height, int32_t side) {
    // Only the long high dives to the sides reach.
    if (isLong != 1 || height != eHeight_High || (side != eSide_Left && side != eSide_Right)) return false;
    int32_t t = TimeToContact(team, isLong, height, side);
    const QvVec3 ball = FutureBallPos(t);
    QvVec3 reach;
    ContactWorldPosOfPoint(reach, team, {0.0f, 0.0f, c_fReachingHeight}, isLong, height, side);
    if (!(Distance3(reach, ball) < c_fReachingReach)) return false;
    QvVec3 hands;
    ContactWorldPos(hands, team, isLong, height, side);
    // A clip that meets the ball at once still spreads the shift over a frame.
    const int32_t frames = t > 0 ? t : 1;
    // The gap between ball and hands is divided over the frames to contact: a gap of 60 along x
    // with t = 10 gives 6 per frame, and the counter starts at 20, so it outlasts the contact.
    BallAnim.m_vOffsetDelta = (ball - hands) * (1.0f / (float)frames);
    m_iBallOffsetFramesLeft = t + c_iExtraOffsetFrames;
    return true;
}

bool CDive::Start(int32_t team, int32_t isLong, int32_t height, int32_t side) {
    if (!IsAbleToDo(team)) return false;
    StartAnim(team, DetermineAnimType(isLong, height, side));
    return true;
}

void CDive::Update(int32_t team) {
    if (!IsTeamInRange(team, "CDive::Update", c_szFile)) return;
    const int32_t row = PlayerAnim.CurrentAnimType(team, c_iKeeper);
    if (row < c_iFirstRow || row > c_iLastRow) return;
    BallAnim.m_vTotalOffset = BallAnim.m_vTotalOffset + BallAnim.m_vOffsetDelta;
    // A dive without a shift that finds the counter at 0 has the offsets cleared from its first
    // update on.
    --m_iBallOffsetFramesLeft;
    if (m_iBallOffsetFramesLeft < 1) BallAnim.ClearOffsets();
    if (!PlayerAnim.IsAtBallContactFrame(team, c_iKeeper)) return;
    // At the contact frame the vertical rate is replaced: a keeper at z 0 gives about 4.17, one at
    // z 50 gives 0. The total was already advanced above, so the new rate counts from the next
    // update.
    BallAnim.m_vOffsetDelta.z = (PlayerAnim.Pos(team, c_iKeeper).z - 50.0f) / -12.0f;
    // The dive was chosen on a prediction; here the ball's present position decides, with the
    // keeper's reach margin added to the 75.
    if (Distance3(Ball.GetPos(), ContactPointNow(team)) < GetKeeperReachMargin() + c_fReach) TakeBallIntoHands(team);
}

void CDive::CheckGetUp(int32_t team) {
    if (!IsTeamInRange(team, "CDive::CheckGetUp", c_szFile)) return;
    const int32_t row = PlayerAnim.CurrentAnimType(team, c_iKeeper);
    if (row < c_iFirstRow || row > c_iLastRow) return;
    // CGetUp::Start refuses while the keeper is in an action, so this takes effect only once that
    // state has ended and the row still names the dive. Row 116 is index 14, which gives Left90.
    CGetUp::Start(team, c_aiGetUpAfter[row - c_iFirstRow]);
}

void CDive::Reset() {
    m_bDiveForOutOfReachBalls = false;
    m_iBallOffsetFramesLeft = 0;
}
