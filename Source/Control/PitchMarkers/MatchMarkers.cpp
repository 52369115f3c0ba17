/*
 * Computes where each match marker stands, its colour and whether it shows, then copies that to a
 * model or a set of glow boards if one was made. A model marker's Update starts by hiding its
 * pose, shows it again only if its conditions hold, and ends in Apply, so nothing stays lit from
 * an earlier step. Poses are worked out without models too, so the helpers accept null ones. Glows
 * skip the pose and place their boards directly on a figure. The free functions at the end run the
 * whole set in a fixed order.
 */
#include "Control/PitchMarkers/MatchMarkers.h"

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Control/PitchMarkers/PitchMarkers.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "Team/Team.h"

CAimWidgetGfx AimWidgetGfx;
CBallDirectionPointer BallDirectionPointer;
CGoalDirectionPointer GoalDirectionPointer;
CKickTargetGfx KickTargetGfx;
CStatusRingGfx StatusRingGfx;
CPlayerTypeGfx PlayerTypeGfx;
CPlayerGlow PlayerGlow;

namespace {

constexpr float c_fPi = 3.14159265358979f;
constexpr float c_fQuarterTurn = c_fPi / 4.0f;
constexpr float c_fDim = 0.125f;
// Blink counts 0 to 14 draw at c_fDim, and from 15 on at full brightness.
constexpr int32_t c_iBlinkDark = 15;
constexpr int32_t c_iGlowBoards = 40;
constexpr float c_fGlowHalf = 32.0f;

bool HasLocalPlayer() { return LocalHumanControl.LocalTeam() >= 0 && LocalHumanControl.LocalPlayer() >= 0; }

QvVec3 LocalPos() { return PlayerAnim.Pos(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer()); }

bool IsLocalPlayerWithBall() {
    return HasLocalPlayer() &&
           PlayerAction.IsPlayerWithBall(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer());
}

bool IsInMatchPhase() { return GameState.State != eGameState_PreGame && GameState.State != eGameState_PostGame; }

// Team 0's colour, unless the local user plays for team 0.
uint32_t OtherTeamColour() {
    return Team.MainColour(LocalHumanControl.LocalTeam() == 0 ? 1 : 0, CTeam::eKitType_Outfield);
}

// A type already loaded is kept, so Init may be called again.
bool MakeModel(QvModelType*& type, const char* model) { return type || QvModel.LoadType(type, model); }

// A hidden pose passes on only its flag; the model keeps its last matrix and colour until it is
// shown again. Just the first mesh is coloured.
void PutPose(QvModelInst* inst, const SMarkerPose& pose) {
    if (!inst) return;
    inst->m_bShown = pose.m_bShown;
    if (!pose.m_bShown) return;
    inst->m_Matrix = pose.m_Matrix;
    if (QvMeshInst* mesh = inst->m_iNumMeshInsts > 0 ? inst->MeshInst(0) : nullptr)
        if (mesh->m_pMaterial) {
            // The effects colour by the emissive term, the fixed pipeline lights the diffuse.
            Platform::Graphics::Material& m = mesh->m_pMaterial->m_Material;
            m.Diffuse.r = m.Emissive.r = pose.m_fRed;
            m.Diffuse.g = m.Emissive.g = pose.m_fGreen;
            m.Diffuse.b = m.Emissive.b = pose.m_fBlue;
        }
}

void RenderInst(QvModelInst* inst) {
    if (!inst || !inst->m_bShown) return;
    inst->UpdateMeshMatrices();
    inst->Render();
}

// The place is written into the matrix's fourth row after the scaling, so the scale does not
// affect it.
void PlaceScaled(SMarkerPose& pose, float x, float y, float scale) {
    pose.m_bShown = true;
    QvMat4Scaling(pose.m_Matrix, scale, scale, scale);
    pose.m_Matrix.m[3][0] = x;
    pose.m_Matrix.m[3][1] = y;
    pose.m_Matrix.m[3][2] = CModelMarker::c_fHeight;
}

// Builds all forty boards as equal squares around their own centres; PlaceGlowOnPlayer positions
// them later. No colour is set here, so SetColour has to run after Init for its colour to reach
// the boards.
bool MakeGlow(QvBillBoardType*& glow, const char* name) {
    if (glow) return true;
    if (!QvBillBoard.CreateType(glow, name, c_iGlowBoards) || !glow->LoadEffectType("SM2_3D_VertCol_Emis_DiffTex") ||
        !glow->LoadTextureType("Game/General/PlayerGlow")) {
        // CreateType may have succeeded before a later load failed. Freeing and nulling lets a
        // later call start again instead of taking a half-made glow for a finished one.
        if (glow) glow->Release();
        glow = nullptr;
        return false;
    }
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static const QvVec2 texture[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glow->m_uDestBlend = 2;
    for (int32_t q = 0; q < c_iGlowBoards; ++q)
        for (int32_t k = 0; k < 4; ++k) {
            QvBoardCorner& c = glow->m_pBoards[q].m_aCorners[k];
            // Corner (-1, -1) becomes (-32, -32), so a board is 64 units across.
            c.m_vOffset = {corners[k][0] * c_fGlowHalf, corners[k][1] * c_fGlowHalf, 0.0f};
            c.m_vTex = texture[k];
        }
    glow->m_iActive = c_iGlowBoards;
    return true;
}

void ReleaseGlow(QvBillBoardType*& glow) {
    if (glow) glow->Release();
    glow = nullptr;
}

// Runs over the capacity rather than the active count, so boards not being drawn are coloured too.
void ColourGlow(QvBillBoardType* glow, uint32_t argb) {
    if (!glow) return;
    for (int32_t q = 0; q < glow->m_iCapacity; ++q)
        for (QvBoardCorner& c : glow->m_pBoards[q].m_aCorners) c.m_uColour = argb;
}

void RenderGlow(QvBillBoardType* glow) {
    if (!glow) return;
    QvGraph9.SetZEnable(false);
    glow->Render(c_QvBatchIdentity);
    // The depth test is switched on again whatever it was before, so what is drawn next does not
    // inherit the glow's setting.
    QvGraph9.SetZEnable(true);
}

} // namespace

// ----- the model markers

bool CModelMarker::Init(bool drawing) {
    // A headless match succeeds with both pointers null; Render, Apply and Release all check for
    // that.
    if (!drawing) return true;
    // If the Inst fails, the loaded type stays until Release.
    return MakeModel(m_pType, m_szModel) && (m_pInst || m_pType->CreateInst(m_pInst, m_szInst));
}

// The Inst goes before the type that created it. Nulling both makes a second Release harmless and
// lets Init build them again.
void CModelMarker::Release() {
    if (m_pInst) m_pInst->Release();
    m_pInst = nullptr;
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
}

void CModelMarker::Render() { RenderInst(m_pInst); }

// Changes the pose alone; the model follows at the next Apply.
void CModelMarker::Hide() { m_Pose.m_bShown = false; }

void CModelMarker::ShowTurned(float x, float y, float angle) {
    PlaceScaled(m_Pose, x, y, 1.0f);
    // The rotation is written into the same matrix PlaceScaled has just filled, so the place has
    // to be set again after it.
    QvMat4RotationZ(m_Pose.m_Matrix, angle);
    m_Pose.m_Matrix.m[3][0] = x;
    m_Pose.m_Matrix.m[3][1] = y;
    m_Pose.m_Matrix.m[3][2] = c_fHeight;
}

void CModelMarker::ShowScaled(float x, float y, float scale) { PlaceScaled(m_Pose, x, y, scale); }

void CModelMarker::SetColour(float red, float green, float blue) {
    m_Pose.m_fRed = red;
    m_Pose.m_fGreen = green;
    m_Pose.m_fBlue = blue;
}

// The alpha byte is ignored: 0xFF7F00 gives red 1, green about 0.498 and blue 0.
void CModelMarker::SetColour(uint32_t argb) {
    SetColour((float)((argb >> 16) & 0xFF) / 255.0f, (float)((argb >> 8) & 0xFF) / 255.0f,
              (float)(argb & 0xFF) / 255.0f);
}

void CModelMarker::Apply() { PutPose(m_pInst, m_Pose); }

void CAimWidgetGfx::Update() {
    Hide();
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    if (m_bEnabled && HasLocalPlayer() && !AimWidget.IsInShootMode(team, player)) {
        // The selection is tested first, so a team is asked for only when something is selected. A
        // selected team-mate turns the targeter orange with a larger pulse; otherwise it is white.
        const bool mate = AimWidget.HasSelection(team, player) && AimWidget.SelectedTeam(team, player) == team;
        SetColour(1.0f, mate ? 0.5f : 1.0f, mate ? 0.0f : 1.0f);
        m_afDataValues[3] = mate ? 1.92f : 1.5f;
        m_fScale = AimWidget.PassAccuracyMarkerScale(team, player);
        QvVec3 target;
        AimWidget.TargetPos(team, player, target);
        ShowScaled(target.x, target.y, m_fScale);
        // The phase is stored before it advances, so the effect gets a value below a full turn. It
        // stands still while the targeter is hidden.
        m_afDataValues[0] = m_fPhase;
        m_fPhase += c_fPhaseStep;
        // Subtracting a turn keeps the remainder, so the pulse does not jump: from 0, the 21st
        // step reaches 6.3 and wraps to about 0.017.
        if (m_fPhase >= 2.0f * c_fPi) m_fPhase -= 2.0f * c_fPi;
    }
    // Runs when hidden as well, otherwise the model would keep showing its last pose.
    Apply();
    if (m_Pose.m_bShown && m_pInst && m_pInst->m_iNumMeshInsts > 0)
        if (QvMeshInst* mesh = m_pInst->MeshInst(0); mesh && mesh->m_pMaterial) {
            mesh->m_pMaterial->m_fDataValues[0] = m_afDataValues[0];
            mesh->m_pMaterial->m_fDataValues[3] = m_afDataValues[3];
        }
}

void CBallDirectionPointer::Update(int32_t blink) {
    Hide();
    if (IsInMatchPhase() && !IsLocalPlayerWithBall() && m_bEnabled && HasLocalPlayer()) {
        const float level = blink < c_iBlinkDark ? c_fDim : 1.0f;
        SetColour(level, level, level);
        const QvVec3 p = LocalPos(), b = Ball.GetPos();
        // The angle comes from the offset between player and ball, so the arrow turns as either
        // one moves.
        ShowTurned(p.x, p.y, QvAtan2(b.x - p.x, -(b.y - p.y)) + c_fQuarterTurn);
    }
    Apply();
}

void CGoalDirectionPointer::Update() {
    Hide();
    if (IsInMatchPhase() && m_bEnabled) {
        SetColour(OtherTeamColour());
        if (HasLocalPlayer()) {
            // The goal is the one indexed by the other team: local team 0 takes goal 1.
            const QvVec3 g = Pitch.GetGoalCentre(1 - LocalHumanControl.LocalTeam());
            const QvVec3 p = LocalPos();
            ShowTurned(p.x, p.y, QvAtan2(g.x, -g.y) + c_fQuarterTurn);
        }
    }
    Apply();
}

void CKickTargetGfx::Update() {
    Hide();
    const CBlackboard& board = CBlackboard::GetInstance();
    if (m_bEnabled && HasLocalPlayer() && GamePlayState.State() == eGamePlay_InPlay &&
        LocalHumanControl.LocalTeam() == PlayerAction.m_iTeamWithBall && board.IsKickTargetValid()) {
        // Yellow while a pass is in play, white for any other kick target.
        SetColour(1.0f, 1.0f, board.IsPassInPlay() ? 0.0f : 1.0f);
        ShowScaled(board.GetKickTarget().x, board.GetKickTarget().y, PitchMarkerModel::c_fScale);
    }
    Apply();
}

// Calls for other players are ignored, so callers need not check who is controlled here.
void CStatusRingGfx::StartFlash(int32_t team, int32_t player) {
    if (LocalHumanControl.IsControlled(team, player)) m_bFlash = true;
}

void CStatusRingGfx::StopFlash(int32_t team, int32_t player) {
    if (LocalHumanControl.IsControlled(team, player)) m_bFlash = false;
}

// Settles the flash first, then visibility, then colour. The early exits return through Apply so
// that the hidden pose still reaches the model.
void CStatusRingGfx::Update(int32_t blink) {
    Hide();
    switch (GamePlayState.State()) {
    case eGamePlay_KickOff:
    case eGamePlay_ThrowIn:
    case eGamePlay_Corner:
    case eGamePlay_GoalKick:
    case eGamePlay_FreeKick:
    // Restarts end a flash before the enabled test below, so a disabled ring does not keep an old
    // one.
    case eGamePlay_Penalty: m_bFlash = false; break;
    default:
        if (GamePlayState.IsRestartBeingTaken()) m_bFlash = false;
        break;
    }
    if (!IsInMatchPhase() || !m_bEnabled) return Apply();
    if (m_bFlash) {
        // The counter runs in a cycle of seven steps: at 1 and 2 the ring is hidden, at 3 to 6 and
        // at the wrap to 0 it shows.
        if (++m_iFlashCounter > c_iFlashPeriod)
            m_iFlashCounter = 0;
        else if (m_iFlashCounter < c_iFlashDark)
            return Apply();
    }
    // Having the ball outranks the flash for colour, though the flash's dark steps above still
    // hide the ring.
    if (IsLocalPlayerWithBall()) {
        const float level = blink < c_iBlinkDark ? c_fDim : 1.0f;
        SetColour(level, level, level);
    } else if (m_bFlash) {
        SetColour(1.0f, 1.0f, 1.0f);
    } else {
        const int32_t team = PlayerAction.m_iTeamWithBall;
        // With no team on the ball this falls back to team 0's colour.
        SetColour(Team.MainColour(team == 1 ? 1 : 0, CTeam::eKitType_Outfield));
    }
    if (HasLocalPlayer()) {
        const QvVec3 p = LocalPos();
        ShowScaled(p.x, p.y, 1.0f);
    }
    Apply();
}

// ----- the player type marks

bool CPlayerTypeGfx::Init(bool drawing) {
    if (!drawing) return true;
    if (!MakeModel(m_pType, "Game/PlayerTypeGfx")) return false;
    // Stops at the first failure and leaves the earlier Insts in place; Release skips the null
    // ones.
    for (QvModelInst*& inst : m_apInsts)
        if (!inst && !m_pType->CreateInst(inst, "PlayerTypeGfx")) return false;
    return true;
}

void CPlayerTypeGfx::Release() {
    for (QvModelInst*& inst : m_apInsts) {
        if (inst) inst->Release();
        inst = nullptr;
    }
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
}

void CPlayerTypeGfx::Update() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // Poses and Insts share the index team * 5 + player, so team 1's player 2 is entry 7.
            // Pose() relies on the same layout.
            SMarkerPose& pose = m_aPoses[t * 5 + p];
            pose.m_bShown = false;
            // Tests every human's control, not just the local user's, so another user's player
            // gets no mark.
            if (IsPlayerActive(t, p) && !MultiHumanControl.IsControlled(t, p)) {
                pose.m_fRed = pose.m_fGreen = 1.0f;
                pose.m_fBlue = 0.0f;
                const QvVec3 at = PlayerAnim.Pos(t, p);
                PlaceScaled(pose, at.x, at.y, m_fScale);
            }
            PutPose(m_apInsts[t * 5 + p], pose);
        }
}

void CPlayerTypeGfx::Render() {
    for (QvModelInst* inst : m_apInsts) RenderInst(inst);
}

// ----- the glows

bool CPlayerGlow::Init(bool drawing) { return !drawing || MakeGlow(m_pBoards, "PlayerGlow"); }
void CPlayerGlow::Release() { ReleaseGlow(m_pBoards); }

void CPlayerGlow::Reset() {
    m_iTeam = 0;
    // A negative player turns off both Update and Render until one is picked again.
    m_iPlayer = -1;
}

void CPlayerGlow::SetColour(uint32_t argb) {
    m_uColour = argb;
    ColourGlow(m_pBoards, argb);
}

void CPlayerGlow::Update() {
    if (m_iPlayer >= 0) PlaceGlowOnPlayer(m_pBoards, m_iTeam, m_iPlayer);
}

void CPlayerGlow::Render() {
    // Presence is checked at drawing time, so a figure that has left since the last Update does
    // not glow.
    if (m_iPlayer >= 0 && IsPlayerActive(m_iTeam, m_iPlayer)) RenderGlow(m_pBoards);
}

CReceiverGlow& CReceiverGlow::Instance() {
    static CReceiverGlow glow;
    return glow;
}

bool CReceiverGlow::Init(bool drawing) { return !drawing || MakeGlow(m_pBoards, "ReceiverGlow"); }
void CReceiverGlow::Release() { ReleaseGlow(m_pBoards); }

void CReceiverGlow::SetColour(uint32_t argb) {
    m_uColour = argb;
    ColourGlow(m_pBoards, argb);
}

// Records the figure and sets the shown flag even without boards, so PlaceGlowOnPlayer has to
// accept null.
void CReceiverGlow::PlaceOnPlayer(int32_t team, int32_t player) {
    PlaceGlowOnPlayer(m_pBoards, team, player);
    m_iTeam = team;
    m_iPlayer = player;
    m_bShown = true;
}

void CReceiverGlow::Update() {
    // Coloured anew each step so that a change of m_iAlpha takes effect; the default 200 gives
    // 0xC8FF7F00.
    SetColour(((uint32_t)m_iAlpha << 24) | c_uOrange);
    m_bShown = false;
    const CBlackboard& board = CBlackboard::GetInstance();
    const int32_t team = PlayerAction.m_iTeamWithBall, receiver = board.GetReceiver();
    // The receiver is only a player index, so it is paired with the team on the ball. Both are
    // range-checked before the presence lookup.
    if (board.IsPassInPlay() && team >= 0 && team < 2 && receiver >= 0 && receiver < 5 &&
        IsPlayerActive(team, receiver))
        PlaceOnPlayer(team, receiver);
}

void CReceiverGlow::Render() {
    if (GamePlayState.State() == eGamePlay_InPlay && m_bShown &&
        LocalHumanControl.LocalTeam() == PlayerAction.m_iTeamWithBall)
        RenderGlow(m_pBoards);
}

// ----- the match driver's calls

bool InitMatchMarkers(bool drawing) {
    // The chain stops at the first failure and frees nothing. ReleaseMatchMarkers can clean up
    // after it, because it copes with markers that were never made.
    return GoalDirectionPointer.Init(drawing) && BallDirectionPointer.Init(drawing) && AimWidgetGfx.Init(drawing) &&
           StatusRingGfx.Init(drawing) && KickTargetGfx.Init(drawing) && PlayerGlow.Init(drawing) &&
           CReceiverGlow::Instance().Init(drawing) && PlayerTypeGfx.Init(drawing);
}

void ReleaseMatchMarkers() {
    // Runs in the reverse of the order in which they were made.
    PlayerTypeGfx.Release();
    CReceiverGlow::Instance().Release();
    PlayerGlow.Release();
    KickTargetGfx.Release();
    StatusRingGfx.Release();
    AimWidgetGfx.Release();
    BallDirectionPointer.Release();
    GoalDirectionPointer.Release();
}

void ResetMatchMarkers() {
    // Only the targeter's phase and the player glow's target are reset. The ring's flash and
    // counter carry over.
    AimWidgetGfx.Reset();
    PlayerGlow.Reset();
}

void UpdateMatchMarkers(int32_t blink) {
    GoalDirectionPointer.Update();
    BallDirectionPointer.Update(blink);
    StatusRingGfx.Update(blink);
    PlayerTypeGfx.Update();
    AimWidgetGfx.Update();
    KickTargetGfx.Update();
}

void UpdateMatchGlows() {
    // PlaceGlowOnPlayer turns the boards to the current camera, so this has to follow the camera's
    // update or the glows would face the previous view.
    PlayerGlow.Update();
    CReceiverGlow::Instance().Update();
}
