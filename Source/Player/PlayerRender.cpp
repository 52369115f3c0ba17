/*
 * Keeps a dressed body for each of the ten slots and two ghost skeletons that both teams share,
 * and draws them. Load hands each body's skeleton to CPlayer, so later poses land on the bones the
 * body is skinned to; ConstructAvatar then fills the record's textures and geometry. Per frame,
 * UpdateAccessories settles visibility and places the parts before the bodies are drawn. A ghost
 * has no body of its own: the keeper's record is drawn while his skeleton holds the ghost's bones,
 * and his own pose is put back afterwards.
 */
#include "Player/PlayerRender.h"

#include <cmath>
#include <cstring>

#include "Control/HumanControl/HumanControl.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "MatchCore/MatchState/PlayerSlotIndex.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerRender";

// Indexed by team, then player. Player 0 is the keeper whose body the ghosts borrow.
CPlayerRender::SRecord s_aRecords[2][5] = {};
bool s_bLoaded = false;

// The animation poses the skeleton, so it is created after it and released before it.
struct SGhost {
    QvSkelInst* pSkel = nullptr;
    QvAnimInst* pAnim = nullptr;
};
SGhost s_aGhosts[2]; // left dive, right dive

// The keeper's pose while a ghost borrows his skeleton.
struct SSavedPose {
    QvSkelInstBone aBones[CPlayerAnim::c_iNumBones];
    QvMat4 World;
};
// One buffer is enough, because each ghost is drawn and the keeper restored before the next ghost
// starts.
SSavedPose s_SavedPose;

template <class F> void ForEachRecord(F f) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) f(t, p, s_aRecords[t][p]);
}

// Clearing the pointer lets a second release, or one after a partial load, pass over it.
template <class T> void ReleaseAndClear(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The ghost swap copies c_iNumBones bones as one block, so a skeleton with fewer would be overrun.
bool HasBones(const QvSkelInst* s) { return s && s->m_pBones && s->m_pType && s->m_pType->m_iNumBones >= CPlayerAnim::c_iNumBones; }

} // namespace

bool CPlayerRender::Load() {
    // Set before anything is created, so IsLoaded also reports true after a Load that stopped
    // halfway, until Release.
    s_bLoaded = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SRecord& r = s_aRecords[t][p];
            // The body model's skeleton is the one the animation poses from now on.
            if (!r.CreateTextures() || !r.CreateModel() || !CPlayer::AdoptSkelInst(t, p, r.BodyInst->m_pSkelInst))
                return false;
            r.SetOpaque();
        }
    return true;
}

void CPlayerRender::Release() {
    ForEachRecord([](int32_t, int32_t, SRecord& r) { r.Release(); });
    s_bLoaded = false;
}

bool CPlayerRender::IsLoaded() { return s_bLoaded; }

const CPlayerRender::SRecord& CPlayerRender::Record(int32_t team, int32_t player) {
    // A slot out of range yields the record of team 0, player 0, so the returned reference always
    // has a record behind it.
    if (team < 0 || team > 1 || player < 0 || player > 4) return s_aRecords[0][0];
    return s_aRecords[team][player];
}

const QvSkelInst* CPlayerRender::GhostSkelInst(int32_t side) {
    // Also null before LoadGhostKeepers and after ReleaseGhostKeepers.
    return side == 0 || side == 1 ? s_aGhosts[side].pSkel : nullptr;
}

bool CPlayerRender::LoadGhostKeepers() {
    QvSkelType* skel = CPlayer::GetSkelType();
    const char* names[2] = {"GhostKeeper LeftDive", "GhostKeeper RightDive"};
    const int32_t anims[2] = {c_iGhostLeftDiveAnim, c_iGhostRightDiveAnim};
    for (int32_t g = 0; g < 2; ++g) {
        QvAnimType* type = PlayerAnim.GetAnimType(anims[g]);
        // The skeleton type and both clips must exist by now. A failure on the second ghost leaves
        // the first for ReleaseGhostKeepers.
        if (!skel || !type) {
            QvDebug.Message("[CPlayer::LoadGhostKeepers] No skeleton or clip %d for \"%s\"!", anims[g], names[g]);
            return false;
        }
        SGhost& ghost = s_aGhosts[g];
        if (!skel->CreateInst(ghost.pSkel, names[g])) return false;
        if (!type->CreateInst(ghost.pAnim, names[g], ghost.pSkel)) return false;
        // The frame is set first because the root height, the bones and their matrices are worked
        // out from it in turn. The pose is built only here; RenderGhostKeepers merely moves and
        // turns the figure.
        ghost.pAnim->m_fFrame = c_fGhostFrame;
        ghost.pAnim->UpdateRootHeight();
        ghost.pAnim->UpdateBones();
        ghost.pAnim->UpdateBoneMatrices();
    }
    return true;
}

void CPlayerRender::ReleaseGhostKeepers() {
    for (SGhost& g : s_aGhosts) {
        ReleaseAndClear(g.pAnim);
        ReleaseAndClear(g.pSkel);
    }
}

void CPlayerRender::ConstructAvatar(int32_t team, int32_t player) {
    if (!IsPlayerSlotInRange(team, player, "CPlayer::ConstructAvatar", c_szFile) || !s_bLoaded) return;
    SRecord& r = s_aRecords[team][player];
    PlayerAvatar.ConstructPlayerHeadTextureForGame(team, player, r.HeadTexture);
    PlayerAvatar.ConstructPlayerSkinTextureForGame(team, player, r.SkinTexture);
    PlayerAvatar.ConstructPlayerBootTextureForGame(team, player, r.BootTexture);
    PlayerAvatar.ConstructPlayerHairTextureForGame(team, player, r.HairTexture);
    PlayerAvatar.ConstructPlayerEyeballTextureForGame(team, player, r.EyeballTexture);
    PlayerAvatar.ConstructPlayerGeometryForGame(team, player, r.AvatarModel());
    r.RebindTextures();
    PlayerKit.ConstructPlayerKitTextureForGame(team, player, r.KitTexture);
}

void CPlayerRender::ConstructAllAvatars() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) ConstructAvatar(t, p);
}

bool CPlayerRender::IsDrawnTranslucent(int32_t team, int32_t player) {
    return LocalHumanControl.IsControlled(team, player) && PlayerAction.IsPlayerWithBall(team, player);
}

void CPlayerRender::UpdateAccessories() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        // Hidden first, so that each early return below leaves the hair and accessories hidden.
        r.SetPartsVisible(false);
        if (!r.BodyInst) return;
        // An inactive slot's body counts as out of view, and with it his hair
        // and accessories.
        r.BodyInst->m_bShown = Players[t][p].IsActive;
        // Runs after m_bShown is set and before IsBodyVisible is read, so the parts follow this
        // frame's state and not the last one's.
        r.BodyInst->Cull();
        if (!r.IsBodyVisible() || !HasBones(r.BodyInst->m_pSkelInst)) return;
        r.SetPartsVisible(true);
        r.AttachAccessories(*r.BodyInst->m_pSkelInst);
    });
}

void CPlayerRender::RenderAll() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        if (IsDrawnTranslucent(t, p)) {
            // The alpha lasts for this one draw; SetOpaque follows at once so that later passes
            // find a solid body.
            r.SetTranslucent(c_fTranslucentAlpha);
            r.Render();
            r.SetOpaque();
        } else {
            r.Render();
        }
    });
}

void CPlayerRender::PrepareBodies() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        // RenderAllAccessories undoes this by asking IsDrawnTranslucent again. Control and
        // possession must not change between the two calls, or a body would stay see-through.
        if (IsDrawnTranslucent(t, p)) r.SetTranslucent(c_fTranslucentAlpha);
    });
}

void CPlayerRender::RenderAllAccessories() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        r.RenderAccessories();
        if (IsDrawnTranslucent(t, p)) r.SetOpaque();
    });
}

void CPlayerRender::RenderAllHair() {
    ForEachRecord([](int32_t, int32_t, SRecord& r) { r.RenderHair(); });
}

void CPlayerRender::RenderGhostKeepers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t side = 0; side < 2; ++side) {
            // The two flags are independent, so a team may show no ghost, one or both.
            const CPlayer::SGhostFlags& f = CPlayer::GhostFlags[t];
            if (!(side == 0 ? f.ShowGhostKeeperLeftDive : f.ShowGhostKeeperRightDive)) continue;
            SRecord& r = s_aRecords[t][0];
            SGhost& ghost = s_aGhosts[side];
            QvSkelInst* keeper = r.BodyInst ? r.BodyInst->m_pSkelInst : nullptr;
            if (!HasBones(keeper) || !HasBones(ghost.pSkel) || !ghost.pAnim) continue;
            const CPlayerAnim::SInst& k = PlayerAnim.Inst(t, 0);
            const float a = k.CurrentFacingAngle;
            // The step runs along (cos a, sin a). At a facing angle of 0 the left ghost stands at
            // the keeper's x - 125 and the right one at x + 125.
            const float sign = side == 0 ? -1.0f : 1.0f;
            // Presentation only: the C library's trigonometry is fine here.
            ghost.pAnim->m_vPos = k.Pos() + QvVec3{std::cos(a), std::sin(a), 0.0f} * (sign * c_fGhostOffset);
            QvQuatRotationAxis(ghost.pAnim->m_qRot, {0.0f, 0.0f, 1.0f}, a);
            // Needs the position and rotation set above; the world matrix lent to the keeper below
            // comes from this ghost skeleton.
            ghost.pAnim->UpdateSkelMatrix();

            const size_t bones = sizeof(QvSkelInstBone) * CPlayerAnim::c_iNumBones;
            // The body is skinned to the keeper's skeleton, so the ghost's pose must be written
            // into it. His bones and world matrix are saved together, since both are overwritten.
            std::memcpy(s_SavedPose.aBones, keeper->m_pBones, bones);
            s_SavedPose.World = keeper->m_WorldMatrix;
            std::memcpy(keeper->m_pBones, ghost.pSkel->m_pBones, bones);
            keeper->m_WorldMatrix = ghost.pSkel->m_WorldMatrix;

            r.SetBodyAlpha(true, c_fGhostAlpha);
            r.SetHairAlpha(true, c_fGhostHairAlpha);
            // From here to the hair, everything reads the borrowed pose: the head parts are placed
            // by it and the body is culled where the ghost stands, not where the keeper is.
            r.PlaceHeadParts(*keeper);
            r.ShowHeadParts();
            r.BodyInst->Cull();
            r.Render();
            r.RenderHair();
            // The same record draws the real keeper, so the ghost's alpha must not stay on it.
            r.SetBodyAlpha(false, 1.0f);
            r.SetHairAlpha(true, 1.0f);

            // Must happen before the next side is handled, or that ghost would save this one's
            // pose as the keeper's own.
            std::memcpy(keeper->m_pBones, s_SavedPose.aBones, bones);
            keeper->m_WorldMatrix = s_SavedPose.World;
            // The head parts follow the keeper again.
            r.PlaceHeadParts(*keeper);
            // Culls once more, as the last result was for the ghost's place.
            r.BodyInst->Cull();
        }
}
