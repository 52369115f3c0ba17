/*
 * Runs one footballer's skill and answers questions about his place and facing by asking the
 * animation, pitch and neighbour globals. Offers come through AssignSkill, which weighs them
 * against the running skill, or ReplaceSkill, which does not; when a skill is already running,
 * both hand over through Install and StopAndRelease. UpdateSkill then advances the current skill
 * while the AI flag is set. Player 0 is the keeper and is treated apart: his running skill is
 * reset in place where other players get a new default one. Write, Read and Compare share one
 * field order and have to change together.
 */
#include "AI/Skills/TeamPlayer.h"

#include <cstdio>

#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/Skill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Steering/Steering.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Team/FormationTypes.h"

namespace {

// Cosine of about 18 degrees: with a facing vector of length 1, IsFacingPosition accepts targets
// within that angle to either side.
constexpr float c_fFacingPositionCos = 0.95f;
constexpr uint32_t c_uRed = 0xFFFF0000u;
constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
constexpr uint32_t c_uYellow = 0xFFFFFF00u;

CSkillPool& Pool() { return CSkillPool::GetInstance(); }

// Takes a copy, so the caller's vector keeps its height.
QvVec3 Flat(QvVec3 v) {
    v.z = 0.0f;
    return v;
}

// -1: a player without a skill (a pool without his default type's class).
int32_t ReadSkillType(CRobustSnapshot& snapshot) { return Pool().ReadStoredType(snapshot, "CTeamPlayer", true); }

} // namespace

CTeamPlayer::CTeamPlayer(int32_t playerID, int32_t teamID) : m_iPlayerID(playerID), m_iTeamID(teamID) {
    // The steering comes first because AssignDefaultSKILL starts a skill with this player, and
    // that skill can ask him for his steering.
    m_pSteering = new CSteering(teamID, playerID);
    AssignDefaultROLE();
    AssignDefaultSKILL();
}

CTeamPlayer::~CTeamPlayer() {
    // The skill is stopped while the steering still exists, the reverse of the order in the
    // constructor.
    StopAndRelease();
    delete m_pSteering;
    m_pCurrentAction.reset();
}

int32_t CTeamPlayer::OwnerKey() const { return SkillOwnerKey(m_iTeamID, m_iPlayerID); }

int32_t CTeamPlayer::GetCurrentSkillType() const {
    return m_pCurrentSkill ? m_pCurrentSkill->GetType() : (int32_t)eSkill_None;
}

void CTeamPlayer::StopAndRelease() {
    if (!m_pCurrentSkill) return;
    // Stop runs while the skill is still current. The pointer is cleared before the pool gets the
    // skill back, so the player does not hold a skill that the pool may hand to someone else.
    m_pCurrentSkill->Stop(this);
    ISkill* old = m_pCurrentSkill;
    m_pCurrentSkill = nullptr;
    Pool().ReleaseSkill(old);
}

// The new skill becomes current, its owner is recorded and it starts.
void CTeamPlayer::Install(ISkill* skill) {
    // The skill passed in must not be the current one, or it would go back to the pool here just
    // before being started. AssignSkill and ReplaceSkill both rule that out before calling.
    StopAndRelease();
    m_pCurrentSkill = skill;
    Pool().SetOwner(OwnerKey(), skill);
    skill->Start(this);
}

void CTeamPlayer::ResetToStartUp() {
    m_bIsAIControlled = false;
    m_pCurrentAction.reset();
    // Dropping the skill before Reset matters for the keeper: with a skill still held,
    // AssignDefaultSKILL would only reset it and he would not get a fresh one.
    StopAndRelease();
    Reset();
}

void CTeamPlayer::SetToBeAIControlled() {
    // The slot is marked active and the AI flag set before Reset, so a skill started by it already
    // finds both in place.
    PlayerSlot(m_iTeamID, m_iPlayerID).IsActive = true;
    m_bIsAIControlled = true;
    Reset();
}

void CTeamPlayer::ExorciseAI() {
    m_bIsAIControlled = false;
    // The keeper keeps his skill object and only has it reset. The others give theirs back and
    // take a fresh default. Role and steering stay as they were in both cases.
    if (m_iPlayerID == 0) {
        if (m_pCurrentSkill) m_pCurrentSkill->Reset();
        return;
    }
    StopAndRelease();
    AssignDefaultSKILL();
}

void CTeamPlayer::AssignDefaultROLE() { m_iCurrentRole = m_iPlayerID == 0 ? eRole_GoalKeeper : eRole_Passive; }

int32_t CTeamPlayer::DefaultSkillType() const { return m_iPlayerID == 0 ? eSkillGK_TendGoal : eSkill_WaitAndTrackBall; }

void CTeamPlayer::AssignDefaultSKILL() {
    if (m_iPlayerID == 0 && m_pCurrentSkill) {
        m_pCurrentSkill->Reset();
        return;
    }
    // When the pool hands out nothing, the player keeps whatever he has, which may be no skill.
    if (ISkill* skill = Pool().AcquireSkill(DefaultSkillType())) ReplaceSkill(skill);
}

// Ownership of the offered skill passes to this call: on each path it either becomes current,
// already is current, or goes back to the pool, so the caller must not use it afterwards as if it
// were its own.
void CTeamPlayer::AssignSkill(ISkill* skill) {
    if (!skill) return;
    ISkill* current = m_pCurrentSkill;
    if (!current) {
        m_pCurrentSkill = skill;
        skill->Start(this);
        Pool().SetOwner(OwnerKey(), skill);
        return;
    }
    // This has to come before IsSame: a running skill offered again would match itself and be
    // released while still current.
    if (current == skill) return;
    // An equivalent offer is returned, so the running skill carries on with its progress instead
    // of restarting.
    if (current->IsSame(*skill)) {
        Pool().ReleaseSkill(skill);
        return;
    }
    // One reason is enough. A finished skill yields to an offer of lower priority, while an
    // unfinished, uninterruptable skill of priority 5 refuses another 5 and yields to a 6.
    const bool replace =
        current->m_bIsFinished || skill->GetPriority() > current->GetPriority() || current->IsInterruptable();
    if (replace) {
        Install(skill);
        return;
    }
    Pool().ReleaseSkill(skill);
}

void CTeamPlayer::ReplaceSkill(ISkill* skill) {
    // Unlike AssignSkill, this makes no IsSame test, so an equivalent but different object does
    // replace the running one and starts anew.
    if (!skill || skill == m_pCurrentSkill) return;
    if (m_pCurrentSkill) {
        Install(skill);
        return;
    }
    m_pCurrentSkill = skill;
    skill->Start(this);
    Pool().SetOwner(OwnerKey(), skill);
}

void CTeamPlayer::UpdateSkill() {
    // A player without the AI flag may still hold a skill; it just does not advance.
    if (m_bIsAIControlled && m_pCurrentSkill) m_pCurrentSkill->Update(this);
}

void CTeamPlayer::ExecuteAction(const std::shared_ptr<CAgentAction>& action) {
    if (!action) return;
    // The shared pointer keeps the action alive after the call, until another one replaces it or
    // ResetToStartUp drops it. A null action leaves the previous one stored.
    m_pCurrentAction = action;
    AINeighbours.ExecuteAgentAction(action.get(), m_iTeamID);
}

void CTeamPlayer::GiveBall() {
    const QvVec3 pos = GetPosition();
    // The ball goes on the ground at his x and y, whatever the height of his position.
    Ball.SetPos({pos.x, pos.y, 0.0f});
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    PlayerAction.m_iTeamWithBall = m_iTeamID;
    PlayerAction.SetPlayerWithBall(m_iPlayerID);
    PlayerAction.SetActionPlayer(m_iPlayerID);
    // Controlled: the carry keeps it in front of him from the next step.
    Ball.SetAnimated(true);
    AINeighbours.SetBallPlaced();
}

void CTeamPlayer::SetPosition2D(const QvVec3& pos) { PlayerAnim.SetPlayerPos2D(m_iTeamID, m_iPlayerID, pos); }

void CTeamPlayer::TeleportTo(const QvVec3& pos) { PlayerAnim.TeleportToTargetPos(m_iTeamID, m_iPlayerID, pos); }

QvVec3 CTeamPlayer::GetPosition() const { return PlayerAnim.Pos(m_iTeamID, m_iPlayerID); }

QvVec3 CTeamPlayer::GetAttackingDirection() const {
    // Team 0 attacks towards plus x until the ends are swapped, and team 1 the other way. For team
    // 1 with swapped ends both sides are true, which gives plus x.
    const bool plusX = (m_iTeamID == 1) == Pitch.AreEndsSwapped();
    return {plusX ? 1.0f : -1.0f, 0.0f, 0.0f};
}

QvVec3 CTeamPlayer::GetCurrentFacingDir() const { return PlayerAnim.CurrentFacingDir(m_iTeamID, m_iPlayerID); }

QvVec3 CTeamPlayer::GetDesiredFacingDir() const {
    QvVec3 dir;
    PlayerAnim.DesiredFacingDir(dir, m_iTeamID, m_iPlayerID);
    return dir;
}

QvVec3 CTeamPlayer::GetFuturePosition(int32_t frames) const {
    const QvVec3& pos = PlayerAnim.Pos(m_iTeamID, m_iPlayerID);
    const QvVec3& vel = PlayerAnim.Vel(m_iTeamID, m_iPlayerID);
    const float n = (float)frames;
    return {pos.x + vel.x * n, pos.y + vel.y * n, vel.z * n};
}

QvVec3 CTeamPlayer::GetFormationPitchPosition() const {
    return FormationTypes.GetPlayerPitchPos(m_iTeamID, m_iPlayerID);
}

QvVec3 CTeamPlayer::GetStrategicPosition() const { return AINeighbours.GetStrategicPosition(m_iTeamID, m_iPlayerID); }

bool CTeamPlayer::IsInHomeZone() const {
    return AINeighbours.IsInHomeZone(m_iTeamID, m_iPlayerID, Flat(GetPosition()));
}

bool CTeamPlayer::IsOpponentInPlayersZone(int32_t team, int32_t player) const {
    // The zone is this player's and the position is the other's. The team passed in is not checked
    // to be the opposing one.
    return AINeighbours.IsInHomeZone(m_iTeamID, m_iPlayerID, Flat(PlayerAnim.Pos(team, player)));
}

bool CTeamPlayer::IsInsideACrossFromZone() const { return AINeighbours.IsInCrossFromZone(m_iTeamID, m_iPlayerID); }

bool CTeamPlayer::IsInsideCrossIntoZone() const { return AINeighbours.IsInCrossIntoZone(m_iTeamID, m_iPlayerID); }

float CTeamPlayer::GetDistanceToGoal(int32_t team) const {
    // Both points are flattened, so a jump or the height of the goal centre does not lengthen the
    // distance.
    return QvVec3Distance(Flat(GetPosition()), Flat(Pitch.GetGoalCentre(team)));
}

// A half-plane test: anything up to 90 degrees to either side counts, a right angle included.
bool CTeamPlayer::IsFacingDirection(const QvVec3& dir) const { return QvVec3Dot(GetCurrentFacingDir(), dir) >= 0.0f; }

bool CTeamPlayer::IsFacingUpField() const { return IsFacingDirection(GetAttackingDirection()); }

bool CTeamPlayer::IsFacingPosition(const QvVec3& pos) const {
    const QvVec3 from = Flat(GetPosition());
    QvVec3 to = Flat(pos) - from;
    // Standing exactly on the position gives no direction to normalise, so the answer is false.
    if (QvVec3LengthSq(to) == 0.0f) return false;
    QvVec3Normalize(to, to);
    return QvVec3Dot(GetCurrentFacingDir(), to) >= c_fFacingPositionCos;
}

void CTeamPlayer::FaceUpField() {
    // The aim point lies one unit ahead of where he is heading, so the angle suits his arrival
    // there; FaceAttackingDirection measures from where he stands now.
    const QvVec3 target = PlayerAnim.TargetPos(m_iTeamID, m_iPlayerID) + GetAttackingDirection();
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(m_iTeamID, m_iPlayerID, target);
}

void CTeamPlayer::FaceAttackingDirection() {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(m_iTeamID, m_iPlayerID, GetPosition() + GetAttackingDirection());
}

std::string CTeamPlayer::GetDebugPrefix() const {
    char text[32];
    std::snprintf(text, sizeof text, "Player[%d, %d]", m_iTeamID, m_iPlayerID);
    return text;
}

std::string CTeamPlayer::GetDebugText() const {
    // An active player with neither the AI nor a human in control shows as "Dead".
    const char* kind = "INACTIVE";
    if (IsPlayerActive(m_iTeamID, m_iPlayerID)) {
        if (m_bIsAIControlled)
            kind = "AI";
        else
            kind = MultiHumanControl.IsControlled(m_iTeamID, m_iPlayerID) ? "Human" : "Dead";
    }
    char text[192];
    // Text longer than the buffer is cut off, not overrun. The last number is 1 when the running
    // skill may be interrupted.
    std::snprintf(text, sizeof text, "playerID: %d %s (%d, %d) %s %s  I:%d",
                  PlayerAttribs.PlayerId(m_iTeamID, m_iPlayerID), kind, m_iTeamID, m_iPlayerID,
                  GetRoleName(m_iCurrentRole), m_pCurrentSkill ? m_pCurrentSkill->GetName() : "",
                  m_pCurrentSkill && m_pCurrentSkill->IsInterruptable() ? 1 : 0);
    return text;
}

void CTeamPlayer::DrawDebugInfo() const {
    if (!AINeighbours.AreTestbedDebugLinesShown() || !IsPlayerActive(m_iTeamID, m_iPlayerID)) return;
    const uint32_t colour = AINeighbours.IsPlayerInSetPlay(m_iTeamID, m_iPlayerID) ? c_uRed : c_uYellow;
    AINeighbours.AddDebugPlayerText(m_iTeamID, m_iPlayerID, colour, GetDebugText().c_str());
}

void CTeamPlayer::DrawStrategicPosition() const {
    if (!AINeighbours.AreTestbedDebugLinesShown() || !IsPlayerActive(m_iTeamID, m_iPlayerID)) return;
    QvVec3 at = GetStrategicPosition();
    at.z = 5.0f;
    AINeighbours.AddDebugCircle(at, 30.0f, c_uWhite);
    AINeighbours.AddDebugLine(GetPosition(), at, c_uWhite);
}

void CTeamPlayer::DrawFacing() const {
    if (!AINeighbours.AreTestbedDebugLinesShown() || !IsPlayerActive(m_iTeamID, m_iPlayerID)) return;
    const QvVec3 pos = GetPosition();
    AINeighbours.AddDebugLine(pos, pos + GetDesiredFacingDir() * 100.0f, c_uRed);
    AINeighbours.AddDebugLine(pos, pos + GetCurrentFacingDir() * 100.0f, c_uWhite);
    QvVec3 formation = GetFormationPitchPosition();
    formation.z = 5.0f;
    AINeighbours.AddDebugCircle(formation, 30.0f, c_uWhite);
}

void CTeamPlayer::Reset() {
    AssignDefaultROLE();
    if (m_pSteering) m_pSteering->Reset();
    AssignDefaultSKILL();
}

void CTeamPlayer::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteBool(m_bIsAIControlled);
    snapshot.WriteInt(m_iCurrentRole);
    if (m_pSteering) m_pSteering->Write(snapshot);
    // The type is written even without a skill, since the reader needs it to know which skill's
    // data follows, if any.
    snapshot.WriteInt(GetCurrentSkillType());
    if (m_pCurrentSkill) m_pCurrentSkill->Write(snapshot);
}

void CTeamPlayer::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadBool(m_bIsAIControlled);
    snapshot.ReadInt(m_iCurrentRole, eRole_None, eRole_ParticipatingInGameEvent);
    if (m_pSteering) m_pSteering->Read(snapshot);
    const int32_t type = ReadSkillType(snapshot);
    // The stored skill's state comes from the record: not started.
    if (m_pCurrentSkill) Pool().ReleaseSkill(m_pCurrentSkill);
    // The previous skill went back without Stop. If the pool hands out nothing, the player is left
    // without a skill and no skill data is read.
    m_pCurrentSkill = Pool().AcquireSkill(type);
    if (!m_pCurrentSkill) return;
    m_pCurrentSkill->Read(snapshot);
    Pool().SetOwner(OwnerKey(), m_pCurrentSkill);
}

bool CTeamPlayer::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    (void)prefix;
    bool storedAI = false;
    int32_t storedRole = eRole_None;
    snapshot.ReadBool(storedAI);
    // Read without the limits that Read applies, so an unusual stored role is reported as a
    // difference.
    snapshot.ReadInt(storedRole);
    const char* kind = !IsPlayerActive(m_iTeamID, m_iPlayerID) ? "INACTIVE" : m_bIsAIControlled ? "AI" : "HP";
    const char* skillName = m_pCurrentSkill ? m_pCurrentSkill->GetName() : "";
    char line[256];
    std::snprintf(line, sizeof line, "<%s>[%d][%d]<%s><%s>", kind, m_iTeamID, m_iPlayerID, GetRoleName(m_iCurrentRole),
                  skillName);
    // The player's header stands above his differences only.
    const CHeldSnapShotCompareLine header(line);
    bool same = true;
    if (storedAI != m_bIsAIControlled) {
        std::snprintf(line, sizeof line, "m_bIsAIControlled: %s != %s", m_bIsAIControlled ? "true" : "false",
                      storedAI ? "true" : "false");
        PrintSnapShotCompareLine(line);
        same = false;
    }
    if (storedRole != m_iCurrentRole) {
        std::snprintf(line, sizeof line, "m_iCurrentRole:  %s != %s", GetRoleName(m_iCurrentRole),
                      GetRoleName(storedRole));
        PrintSnapShotCompareLine(line);
        same = false;
    }
    // The steering is compared even after an earlier difference, because its data has to be
    // consumed before the skill type can be read.
    if (m_pSteering && !m_pSteering->Compare(snapshot, prefix)) same = false;
    const int32_t type = ReadSkillType(snapshot);
    if (type == GetCurrentSkillType()) {
        // Types match here, so the stored data has the layout of the running skill and can be
        // compared directly.
        if (m_pCurrentSkill && !m_pCurrentSkill->Compare(snapshot, prefix)) {
            std::snprintf(line, sizeof line, "<skill-%s>", skillName);
            PrintSnapShotCompareLine(line);
            same = false;
        }
        return same;
    }
    std::snprintf(line, sizeof line, "<skill> type : %s != %s", GetSkillTypeName(GetCurrentSkillType()),
                  GetSkillTypeName(type));
    PrintSnapShotCompareLine(line);
    // The stored data belongs to another type of skill and cannot be compared, but it must still
    // be passed over so that whatever is read next starts at the right place.
    Pool().SkipStoredSkill(snapshot, type);
    return false;
}
