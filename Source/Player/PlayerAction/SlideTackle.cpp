/*
 * Plays a player's slide at the ball and leaves its skid marks. Start picks the left or right clip
 * from the side the ball lies on and puts the player into the doing-action state; Update then
 * carries him along and adds marks while one of those clips is current. Nothing is stored here:
 * the clip and its frame number are the whole state.
 */
#include "Player/PlayerAction/SlideTackle.h"
#include "AI/common/QvUtilityFuncs.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvSkel/QvSkel.h"

#include "Ball/Ball/Ball.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"

CSlideTackle SlideTackle;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\SlideTackle";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

} // namespace

bool CSlideTackle::IsAbleToDo(int32_t team, int32_t player) {
    if (!InRange(team, player, "CSlideTackle::IsAbleToDo")) return false;
    return !PlayerAction.IsPlayerWithBall(team, player) &&
           PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction && !PlayerAction.m_bIsAnyPlayerHoldingBall;
}

bool CSlideTackle::Start(int32_t team, int32_t player) {
    if (!IsAbleToDo(team, player)) return false;
    QvVec3 d = Ball.GetPos() - PlayerAnim.Pos(team, player);
    d.z = 0.0f;
    if (QvVec3LengthSq(d) > 0.0f) QvVec3Normalize(d, d);
    // Any sign other than -1, a tie included, takes the right-hand clip.
    const bool left = SignUnnormalized(PlayerAnim.CurrentFacingDir(team, player), d) == -1;
    PlayerAnim.SetCurrentAnimType(team, player,
                                  left ? CPlayerAnim::eAT_RunToSlideTackleLeft_Short
                                       : CPlayerAnim::eAT_RunToSlideTackleRight_Short);
    // This also records the present velocity as the action's start velocity, which
    // WinBallWithSlide later adds to the ball.
    PlayerAnim.SetState_DoingAction(team, player);
    PlayerActionNeighbours.PlaySlideTackleSound(team, player);
    return true;
}

void CSlideTackle::Update(int32_t team, int32_t player) {
    if (!InRange(team, player, "CSlideTackle::Update")) return;
    const int32_t anim = PlayerAnim.CurrentAnimType(team, player);
    // Start only queues the clip, so nothing happens here until the body has taken it up.
    if (anim != CPlayerAnim::eAT_RunToSlideTackleLeft_Short && anim != CPlayerAnim::eAT_RunToSlideTackleRight_Short)
        return;
    PlayerAction.AddSomeVelocityToPosition(team, player, c_fRunUpCarry);
    const CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
    const float f = inst.AnimInst->m_fFrame;
    const QvVec3& pos = inst.Pos();
    const QvVec3& vel = inst.Vel();
    const float dx = 4.0f * vel.x, dy = 4.0f * vel.y;
    // The body marks frames 5 to 14 and the foot 3 to 16, so frame 4 leaves one mark and frame 10
    // two.
    if (f >= 5.0f && f <= 14.0f) PlayerActionNeighbours.AddSkidMark(pos.x, pos.y, c_fMarkHeight, dx, dy, 0.0f);
    if (!(f >= 3.0f && f <= 16.0f)) return;
    const QvSkelInst* skel = inst.AnimInst->m_pSkelInst;
    const int32_t bone = anim == CPlayerAnim::eAT_RunToSlideTackleLeft_Short ? c_iLeftFootBone : c_iRightFootBone;
    // Bone 17 needs a skeleton of at least 18 bones.
    if (!skel || !skel->m_pBones || !skel->m_pType || skel->m_pType->m_iNumBones <= bone) return;
    QvMat4 m;
    QvMat4Multiply(m, skel->BoneMatrix(bone), skel->m_WorldMatrix);
    QvVec3 foot;
    QvVec3TransformPoint(foot, QvVec3{10.0f, 15.0f, 0.0f}, m);
    PlayerActionNeighbours.AddSkidMark(foot.x, foot.y, c_fMarkHeight, dx, dy, 0.0f);
}
