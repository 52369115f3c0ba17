/*
 * Plays the header clips and strikes the ball out of the air at their contact frame, through two
 * free functions shared with the bicycle kick. IsSuitableToDo weighs skill and the ball's
 * predicted path, but Start asks only IsAbleToDo, so callers have to ask about suitability
 * themselves. HeadTowardsPos stores the kick and then starts the clip; the ball is not touched
 * until Update finds the contact frame. InitHeights must have filled m_afHeaderHeight before the
 * height getters are of use.
 */
#include "Player/PlayerAction/Header.h"
#include "QvSystem/QvAnim/QvAnim.h"

#include <string>

#include "Ball/Ball/Ball.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/AirbornPlayer.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CHeader Header;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\Header";
// The Header Skill each variant needs, lowest first.
constexpr float c_afRequiredSkill[CHeader::eNumVariants] = {0.0f, 0.0f, 0.5f, 0.7f, 0.9f};
// The band lies above the contact point.
constexpr float c_fHeightAboveContact = 100.0f;

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

// Holds only while the header rows of CPlayerAnim stay consecutive from low to very high;
// DetermineAnimType counts on the same order.
bool IsHeaderAnim(int32_t anim) {
    return anim >= CPlayerAnim::eAT_LowHeader && anim <= CPlayerAnim::eAT_VeryHighJumpHeader;
}

float HeaderSkill(int32_t team, int32_t player) {
    return PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_HeaderSkill);
}

// The clip's own release: its auxiliary point 1 turned by the player's
// orientation.
bool ClipReleaseVelocity(const QvAnimInst& anim, QvVec3& out) {
    // Point 0 is the contact point, so a clip needs at least two points to carry a release of its
    // own.
    if (!anim.m_pType || anim.m_pType->m_iNumAuxKeys < 2) return false;
    QvMat4 rotation;
    QvMat4RotationQuat(rotation, anim.m_qRot);
    QvVec3TransformNormal(out, anim.m_pType->m_pAuxKeys[1].m_vPoint, rotation);
    return true;
}

} // namespace

bool StartInAir(int32_t team, int32_t player, int32_t animType, const char* operation) {
    // DetermineAnimType gives eAT_None for an unknown variant; it is refused here before clip,
    // state or trajectory is set.
    if (!CPlayerAction::IsFreeToMeetBall(team, player, operation) || animType == CPlayerAnim::eAT_None) return false;
    PlayerAnim.SetCurrentAnimType(team, player, animType);
    PlayerAnim.SetState_DoingAction(team, player);
    AirbornPlayer.StartTrajectory(team, player);
    return true;
}

void StrikeBallInAir(int32_t team, int32_t player, float reach) {
    // A ball that a clip is moving is left to that clip.
    if (Ball.IsAnimated() || !PlayerAnim.IsAtBallContactFrame(team, player)) return;
    const QvAnimInst& anim = *PlayerAnim.Inst(team, player).AnimInst;
    QvVec3 contact;
    if (!anim.GetAuxiliaryWorldPos(contact, 0)) return;
    // Missed: the ball flies on and the stored kick waits.
    if (!(QvVec3Length(Ball.GetPos() - contact) < reach)) return;
    // The ball jumps to the contact point, from just under the reach away at the furthest, so that
    // it leaves from where the clip meets it.
    Ball.SetPos(contact);
    if (PlayerAction.m_aKickParams[team][player].m_bIsPending) {
        PlayerAction.ApplyKickParamsToBall(team, player);
    } else {
        // Without a stored kick the clip's own release is used; a clip that has none leaves the
        // ball's velocity as it was.
        QvVec3 v;
        if (ClipReleaseVelocity(anim, v)) Ball.m_vVel = v;
    }
    Ball.SetAnimated(false);
    // The striker's team counts as the team with the ball although no player has it at his feet:
    // the ball flies free, and -1 stands for nobody.
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(player);
    PlayerAction.SetPlayerWithBall(-1);
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    PlayerActionNeighbours.SetLastKicker(team, player);
}

void CHeader::InitHeights() {
    // Measured on player 0 of team 0 and used for every player. A contact point 180 up would give
    // a height of 280.
    for (int32_t v = 0; v < eNumVariants; ++v) m_afHeaderHeight[v] = ContactWorldPos(0, 0, v).z + c_fHeightAboveContact;
}

int32_t CHeader::DetermineAnimType(int32_t variant) {
    int32_t anim = CPlayerAnim::eAT_None;
    // The variant is an offset from the first header row: variant 3 gives the third row after
    // eAT_LowHeader.
    if (variant >= 0 && variant < eNumVariants) anim = CPlayerAnim::eAT_LowHeader + variant;
    GAME_ASSERT(anim != CPlayerAnim::eAT_None, c_szFile, "[CHeader::DetermineAnimType] No anim type was determined!");
    return anim;
}

float CHeader::RequiredHeaderSkill(int32_t variant) {
    return variant >= 0 && variant < eNumVariants ? c_afRequiredSkill[variant] : 0.0f;
}

bool CHeader::IsAbleToDo(int32_t team, int32_t player) {
    return CPlayerAction::IsFreeToMeetBall(team, player, "CHeader::IsAbleToDo");
}

bool CHeader::IsSuitableToDo(int32_t team, int32_t player, int32_t variant) {
    if (!InRange(team, player, "CHeader::IsSuitableToDo")) return false;
    const int32_t anim = DetermineAnimType(variant);
    // Skill equal to the requirement is enough: 0.5 allows the medium jump, 0.49 does not.
    if (anim == CPlayerAnim::eAT_None || HeaderSkill(team, player) < RequiredHeaderSkill(variant)) return false;
    return CPlayerAction::IsSuitableAgainstFuturePath(team, player, anim, c_fReach, true);
}

int32_t CHeader::TimeToContact(int32_t team, int32_t player, int32_t variant) {
    // A bad index is only reported; the time depends on the clip alone.
    InRange(team, player, "CHeader::TimeToContact");
    return CPlayerAction::TimeToContact(DetermineAnimType(variant));
}

QvVec3 CHeader::ContactWorldPos(int32_t team, int32_t player, int32_t variant) {
    if (!InRange(team, player, "CHeader::ContactWorldPos")) return {0.0f, 0.0f, 0.0f};
    return CPlayerAction::ContactWorldPos(team, player, DetermineAnimType(variant));
}

bool CHeader::Start(int32_t team, int32_t player, int32_t variant) {
    if (!IsAbleToDo(team, player)) return false;
    return StartInAir(team, player, DetermineAnimType(variant), "CHeader::Start");
}

// The speed is stored as given. A caller who wants to keep to the player's limit takes it from
// GetMaxSpeedBallCanBeHeaded.
bool CHeader::HeadTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                             int32_t variant) {
    // Start asks this again, but it has to be known before SetKickParams, or a refused header
    // would overwrite a kick already stored.
    if (!IsAbleToDo(team, player)) return false;
    PlayerAction.SetKickParams(team, player, true, &target, speed, lift, 0.0f);
    return Start(team, player, variant);
}

bool CHeader::CannonBallHeadTowardsPos(int32_t team, int32_t player, const QvVec3& target, float lift,
                                       int32_t variant) {
    return HeadTowardsPos(team, player, target, c_fCannonBallSpeed, lift, variant);
}

int32_t CHeader::GetMaxHeightVariationForPlayer(int32_t team, int32_t player) {
    InRange(team, player, "CHeader::GetMaxHeightVariationForPlayer");
    const float skill = HeaderSkill(team, player);
    int32_t highest = eVariant_LowJump;
    // Works without a break because the requirements rise with the variant. A skill of 0.75 passes
    // 0.5 and 0.7 but not 0.9 and gives variant 3; below 0.5 the low jump stays.
    for (int32_t v = eVariant_MediumJump; v < eNumVariants; ++v)
        if (skill >= c_afRequiredSkill[v]) highest = v;
    return highest;
}

float CHeader::GetMaxHeightAbleToDo(int32_t team, int32_t player) {
    return Header.m_afHeaderHeight[GetMaxHeightVariationForPlayer(team, player)];
}

float CHeader::GetMinHeightAbleToDo(int32_t team, int32_t player) {
    InRange(team, player, "CHeader::GetMinHeightAbleToDo");
    return Header.m_afHeaderHeight[eVariant_Low];
}

float CHeader::GetMaxSpeedBallCanBeHeaded(int32_t team, int32_t player) {
    InRange(team, player, "CHeader::GetMaxSpeedBallCanBeHeaded");
    return PlayerAction.ScaleByKickPower(team, player, c_fBaseMaxSpeed);
}

void CHeader::Update(int32_t team, int32_t player) {
    if (!InRange(team, player, "CHeader::Update")) return;
    if (!IsHeaderAnim(PlayerAnim.CurrentAnimType(team, player))) return;
    StrikeBallInAir(team, player, c_fStrikeReach);
}
