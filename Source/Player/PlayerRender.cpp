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
constexpr float c_fHalfPi = 1.5707964f;
constexpr float c_fPi = 3.1415927f;

CPlayerRender::SRecord s_aRecords[2][5] = {};
bool s_bLoaded = false;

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
SSavedPose s_SavedPose;

// Where each accessory sits on its bone: the bone, then yaw, pitch, roll and
// the translation in the bone's space.
struct SPlacement {
    int32_t iBone;
    float fYaw, fPitch, fRoll;
    float x, y, z;
};
constexpr SPlacement c_Hair = {6, -c_fHalfPi, c_fPi, 0.0f, 0.5f, -4.6f, 0.0f};
constexpr SPlacement c_LeftEyeball = {6, -c_fHalfPi, c_fPi, 0.0f, 1.2f, -3.6f, -11.2f};
constexpr SPlacement c_RightEyeball = {6, -c_fHalfPi, c_fPi, 0.0f, 1.2f, -3.6f, 11.2f};
constexpr SPlacement c_Hat = {6, -c_fHalfPi, c_fPi, 0.0f, 57.0f, -3.6f, 0.0f};
constexpr SPlacement c_Glasses = {6, -c_fHalfPi, c_fPi, 0.0f, 42.0f, 30.0f, 0.0f};
constexpr SPlacement c_aMeshAccessories[CPlayerRender::c_iNumMeshAccessories] = {
    {6, -c_fHalfPi, c_fPi, 0.0f, 35.0f, -3.6f, 0.0f},   // bandana
    {6, -c_fHalfPi, c_fPi, 0.0f, 19.0f, -19.0f, 0.0f},  // rear-head tattoo
    {4, -c_fHalfPi, c_fPi, 0.0f, 0.0f, 0.0f, 0.0f},     // neck chain
    {8, -c_fHalfPi, 0.0f, 0.0f, 30.0f, 0.0f, 0.0f},     // left arm band
    {9, -c_fHalfPi, 0.0f, 0.0f, 25.0f, 0.0f, -0.5f},    // left watch bracelet
    {10, -c_fHalfPi, 0.0f, 0.0f, 12.0f, -4.0f, 0.0f},   // left hand tattoo
    {12, -c_fHalfPi, 0.0f, 0.0f, 30.0f, 0.0f, 0.0f},    // right arm band
    {13, c_fHalfPi, 0.0f, 0.0f, 25.0f, 0.0f, -0.5f},    // right watch bracelet
    {14, -c_fHalfPi, 0.0f, 0.0f, 12.0f, -4.0f, 0.0f},   // right hand tattoo
};
constexpr const char* c_aszMeshAccessoryNames[CPlayerRender::c_iNumMeshAccessories] = {
    "Bandana Accessory",           "RearHeadTattoo Accessory",     "NeckChain Accessory",
    "LeftArmBand Accessory",       "LeftWatchBracelet Accessory",  "LeftHandTattoo Accessory",
    "RightArmBand Accessory",      "RightWatchBracelet Accessory", "RightHandTattoo Accessory",
};
// The avatar slots of the mesh accessories.
constexpr int32_t c_aiMeshAccessorySlots[CPlayerRender::c_iNumMeshAccessories] = {20, 22, 23, 24, 25, 26, 27, 28, 29};
// The tattoos are drawn over the body without the depth test.
constexpr bool IsTattoo(int32_t accessory) { return accessory == 1 || accessory == 5 || accessory == 8; }

template <class F> void ForEachRecord(F f) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) f(t, p, s_aRecords[t][p]);
}

template <class T> void ReleaseAndClear(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The three alphas a part's look carries.
void SetAlpha(QvMaterialInst* m, bool blend, float alpha) {
    if (!m) return;
    m->m_bAlphaBlend = blend;
    m->m_Material.Diffuse.a = alpha;
    m->m_Material.Ambient.a = alpha;
    m->m_Material.Emissive.a = alpha;
}

void SetMeshAlpha(QvMeshInst* m, bool blend, float alpha) {
    if (m) SetAlpha(m->m_pMaterial, blend, alpha);
}

void SetModelAlpha(QvModelInst* m, bool blend, float alpha) {
    if (!m) return;
    for (int32_t i = 0; i < m->m_iNumMeshInsts; ++i) SetMeshAlpha(m->m_pMeshInsts[i], blend, alpha);
}

void Place(QvMat4& out, const SPlacement& at, const QvSkelInst& skel) {
    QvMat4 rotation, translation, local, bone;
    QvMat4RotationYawPitchRoll(rotation, at.fYaw, at.fPitch, at.fRoll);
    QvMat4Translation(translation, at.x, at.y, at.z);
    QvMat4Multiply(local, rotation, translation);
    QvMat4Multiply(bone, local, skel.BoneMatrix(at.iBone));
    QvMat4Multiply(out, bone, skel.m_WorldMatrix);
}

void PlaceMesh(QvMeshInst* m, const SPlacement& at, const QvSkelInst& skel) {
    if (m) Place(m->m_WorldMatrix, at, skel);
}

void PlaceModel(QvModelInst* m, const SPlacement& at, const QvSkelInst& skel) {
    if (!m) return;
    Place(m->m_Matrix, at, skel);
    m->UpdateMeshMatrices();
}

void SetMeshVisible(QvMeshInst* m, bool visible) {
    if (m) m->m_aRenderFlags[QvRenderFlag_Visible] = visible;
}

void SetModelVisible(QvModelInst* m, bool visible) {
    if (!m) return;
    m->m_bShown = visible;
    for (int32_t i = 0; i < m->m_iNumMeshInsts; ++i) SetMeshVisible(m->m_pMeshInsts[i], visible);
}

void RenderModel(const QvModelInst* m) {
    if (!m || !m->m_bShown) return;
    for (int32_t i = 0; i < m->m_iNumMeshInsts; ++i)
        if (m->m_pMeshInsts[i]) m->m_pMeshInsts[i]->Render();
}

void RenderMesh(const QvMeshInst* m) {
    if (m) m->Render();
}

bool MakeTexture(QvTextureType*& out, const char* name, uint32_t size, uint32_t height) {
    return QvTexture.CreateWriteTargetType(out, name, size, height, Platform::Graphics::FMT_A8R8G8B8, false);
}

bool CreateTextures(CPlayerRender::SRecord& r) {
    return MakeTexture(r.HeadTexture, "Player Head", 256, 256) && MakeTexture(r.SkinTexture, "Player Skin", 128, 128) &&
           MakeTexture(r.KitTexture, "Player Kit", 512, 256) && MakeTexture(r.BootTexture, "Player Boot", 128, 128) &&
           MakeTexture(r.HairTexture, "Player Hair", 128, 128) &&
           MakeTexture(r.EyeballTexture, "Player Eyeball", 64, 64);
}

QvTextureType* PartTexture(const CPlayerRender::SRecord& r, int32_t part) {
    if (part == CPlayerRender::c_iHeadPart) return r.HeadTexture;
    for (int32_t s : CPlayerRender::c_aiSkinParts)
        if (part == s) return r.SkinTexture;
    for (int32_t b : CPlayerRender::c_aiBootParts)
        if (part == b) return r.BootTexture;
    return r.KitTexture;
}

bool CreateMesh(QvMeshInst*& out, const char* name, const CPlayerAvatar::SItem* item) {
    if (!item || !item->pMesh) {
        QvDebug.Message("[CPlayer::CreateModel] No mesh for \"%s\"!", name);
        return false;
    }
    return item->pMesh->CreateInst(out, name);
}

bool CreateModelInst(QvModelInst*& out, const char* name, const CPlayerAvatar::SItem* item) {
    if (!item || !item->pModel) {
        QvDebug.Message("[CPlayer::CreateModel] No model for \"%s\"!", name);
        return false;
    }
    return item->pModel->CreateInst(out, name);
}

bool CreateModel(int32_t team, int32_t player, CPlayerRender::SRecord& r) {
    QvSkinType* skin = PlayerAvatar.PlayerSkinType();
    const CPlayerAvatar::SItem* body = PlayerAvatar.Item(eAvatarSlot_Body, 0);
    if (!skin || !body) {
        QvDebug.Message("[CPlayer::CreateModel] The avatar manager has no player skin!");
        return false;
    }
    if (!skin->CreateInst(r.BodyInst, "Player")) return false;
    // The body model's skeleton is the one the animation poses from now on.
    if (!CPlayer::AdoptSkelInst(team, player, r.BodyInst->m_pSkelInst)) return false;
    for (int32_t part = 0; part < r.BodyInst->m_iNumMeshInsts; ++part) {
        QvSkinMeshInst* mesh = r.BodyInst->m_ppMeshInsts[part];
        if (!mesh) continue;
        mesh->m_iNumLevels = CPlayerRender::c_iNumLevels;
        for (int32_t l = 0; l < CPlayerRender::c_iNumLevels; ++l) {
            const QvSkinType* level = body->apSkins[l] ? body->apSkins[l] : skin;
            mesh->m_afLevelDistances[l] = CPlayerRender::c_afLevelDistances[l];
            mesh->m_apLevelTypes[l] = part < level->m_iNumMeshes ? level->m_ppMeshTypes[part] : nullptr;
            if (!mesh->m_apLevelTypes[l]) mesh->m_apLevelTypes[l] = mesh->m_pType;
        }
        if (mesh->m_pMaterial) mesh->m_pMaterial->SetTexture0Type(PartTexture(r, part));
    }
    if (!CreateMesh(r.HairInst, "Player Hair", PlayerAvatar.Item(eAvatarSlot_HairStyle, 0))) return false;
    r.HairInst->m_pMaterial->SetTexture0Type(r.HairTexture);
    const CPlayerAvatar::SItem* eyeball = PlayerAvatar.Item(eAvatarSlot_Eyeballs, 0);
    if (!CreateMesh(r.LeftEyeballInst, "Player Left Eyeball", eyeball)) return false;
    if (!CreateMesh(r.RightEyeballInst, "Player Right Eyeball", eyeball)) return false;
    r.LeftEyeballInst->m_pMaterial->SetTexture0Type(r.EyeballTexture);
    r.RightEyeballInst->m_pMaterial->SetTexture0Type(r.EyeballTexture);
    if (!CreateModelInst(r.HatInst, "Hat Accessory", PlayerAvatar.Item(eAvatarSlot_Hat, 0))) return false;
    for (int32_t a = 0; a < CPlayerRender::c_iNumMeshAccessories; ++a) {
        if (a == 1 && !CreateModelInst(r.GlassesInst, "Glasses Accessory", PlayerAvatar.Item(eAvatarSlot_Glasses, 0)))
            return false;
        if (!CreateMesh(r.MeshAccessories[a], c_aszMeshAccessoryNames[a],
                        PlayerAvatar.Item(c_aiMeshAccessorySlots[a], 0)))
            return false;
    }
    return true;
}

// The opaque look: alphas 1, blending only for the glasses and the tattoos.
void SetOpaque(CPlayerRender::SRecord& r) {
    if (r.BodyInst) r.BodyInst->ForEachMeshInst([](QvSkinMeshInst& m) { SetAlpha(m.m_pMaterial, false, 1.0f); });
    SetMeshAlpha(r.LeftEyeballInst, false, 1.0f);
    SetMeshAlpha(r.RightEyeballInst, false, 1.0f);
    SetModelAlpha(r.HatInst, false, 1.0f);
    SetModelAlpha(r.GlassesInst, true, 1.0f);
    for (int32_t a = 0; a < CPlayerRender::c_iNumMeshAccessories; ++a)
        SetMeshAlpha(r.MeshAccessories[a], IsTattoo(a), 1.0f);
}

void SetTranslucent(CPlayerRender::SRecord& r, float alpha) {
    if (r.BodyInst) r.BodyInst->ForEachMeshInst([alpha](QvSkinMeshInst& m) { SetAlpha(m.m_pMaterial, true, alpha); });
    SetMeshAlpha(r.LeftEyeballInst, true, alpha);
    SetMeshAlpha(r.RightEyeballInst, true, alpha);
    SetModelAlpha(r.HatInst, true, alpha);
    SetModelAlpha(r.GlassesInst, true, alpha);
    for (QvMeshInst* m : r.MeshAccessories) SetMeshAlpha(m, true, alpha);
}

SPlayerAvatarModel AvatarModel(const CPlayerRender::SRecord& r) {
    SPlayerAvatarModel m;
    if (r.BodyInst && CPlayerRender::c_iHeadPart < r.BodyInst->m_iNumMeshInsts)
        m.pHead = r.BodyInst->m_ppMeshInsts[CPlayerRender::c_iHeadPart];
    const int32_t boot = CPlayerRender::c_aiBootParts[0];
    if (r.BodyInst && boot < r.BodyInst->m_iNumMeshInsts && r.BodyInst->m_ppMeshInsts[boot])
        m.pBootMaterial = r.BodyInst->m_ppMeshInsts[boot]->m_pMaterial;
    m.pHair = r.HairInst;
    m.pLeftEyeball = r.LeftEyeballInst;
    m.pRightEyeball = r.RightEyeballInst;
    m.pHat = r.HatInst;
    m.pGlasses = r.GlassesInst;
    for (int32_t a = 0; a < CPlayerRender::c_iNumMeshAccessories; ++a) m.apMeshAccessories[a] = r.MeshAccessories[a];
    return m;
}

bool IsBodyVisible(const CPlayerRender::SRecord& r) {
    if (!r.BodyInst || !r.BodyInst->m_bShown) return false;
    bool visible = false;
    r.BodyInst->ForEachMeshInst([&visible](QvSkinMeshInst& m) { visible = visible || m.m_aRenderFlags[QvRenderFlag_Visible]; });
    return visible;
}

void PlaceHeadParts(CPlayerRender::SRecord& r, const QvSkelInst& skel) {
    PlaceMesh(r.HairInst, c_Hair, skel);
    PlaceMesh(r.LeftEyeballInst, c_LeftEyeball, skel);
    PlaceMesh(r.RightEyeballInst, c_RightEyeball, skel);
}

void AttachAccessories(CPlayerRender::SRecord& r, const QvSkelInst& skel) {
    PlaceHeadParts(r, skel);
    PlaceModel(r.HatInst, c_Hat, skel);
    PlaceModel(r.GlassesInst, c_Glasses, skel);
    for (int32_t a = 0; a < CPlayerRender::c_iNumMeshAccessories; ++a)
        PlaceMesh(r.MeshAccessories[a], c_aMeshAccessories[a], skel);
}

void SetPartsVisible(CPlayerRender::SRecord& r, bool visible) {
    SetMeshVisible(r.HairInst, visible);
    SetMeshVisible(r.LeftEyeballInst, visible);
    SetMeshVisible(r.RightEyeballInst, visible);
    SetModelVisible(r.HatInst, visible);
    SetModelVisible(r.GlassesInst, visible);
    for (QvMeshInst* m : r.MeshAccessories) SetMeshVisible(m, visible);
}

bool HasBones(const QvSkelInst* s) { return s && s->m_pBones && s->m_pType && s->m_pType->m_iNumBones >= CPlayerAnim::c_iNumBones; }

} // namespace

bool CPlayerRender::Load() {
    s_bLoaded = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SRecord& r = s_aRecords[t][p];
            if (!CreateTextures(r) || !CreateModel(t, p, r)) return false;
            SetOpaque(r);
        }
    return true;
}

void CPlayerRender::Release() {
    ForEachRecord([](int32_t, int32_t, SRecord& r) {
        for (QvMeshInst*& m : r.MeshAccessories) ReleaseAndClear(m);
        ReleaseAndClear(r.GlassesInst);
        ReleaseAndClear(r.HatInst);
        ReleaseAndClear(r.RightEyeballInst);
        ReleaseAndClear(r.LeftEyeballInst);
        ReleaseAndClear(r.HairInst);
        ReleaseAndClear(r.BodyInst);
        for (QvTextureType** t : {&r.HeadTexture, &r.SkinTexture, &r.KitTexture, &r.BootTexture, &r.HairTexture,
                                  &r.EyeballTexture})
            ReleaseAndClear(*t);
        r = SRecord{};
    });
    s_bLoaded = false;
}

bool CPlayerRender::IsLoaded() { return s_bLoaded; }

const CPlayerRender::SRecord& CPlayerRender::Record(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return s_aRecords[0][0];
    return s_aRecords[team][player];
}

const QvSkelInst* CPlayerRender::GhostSkelInst(int32_t side) {
    return side == 0 || side == 1 ? s_aGhosts[side].pSkel : nullptr;
}

bool CPlayerRender::LoadGhostKeepers() {
    QvSkelType* skel = CPlayer::GetSkelType();
    const char* names[2] = {"GhostKeeper LeftDive", "GhostKeeper RightDive"};
    const int32_t anims[2] = {c_iGhostLeftDiveAnim, c_iGhostRightDiveAnim};
    for (int32_t g = 0; g < 2; ++g) {
        QvAnimType* type = PlayerAnim.GetAnimType(anims[g]);
        if (!skel || !type) {
            QvDebug.Message("[CPlayer::LoadGhostKeepers] No skeleton or clip %d for \"%s\"!", anims[g], names[g]);
            return false;
        }
        SGhost& ghost = s_aGhosts[g];
        if (!skel->CreateInst(ghost.pSkel, names[g])) return false;
        if (!type->CreateInst(ghost.pAnim, names[g], ghost.pSkel)) return false;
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
    PlayerAvatar.ConstructPlayerGeometryForGame(team, player, AvatarModel(r));
    // Both feet wear the boots the left one was given.
    const int32_t left = c_aiBootParts[0], right = c_aiBootParts[1];
    if (r.BodyInst && right < r.BodyInst->m_iNumMeshInsts && r.BodyInst->m_ppMeshInsts[left] &&
        r.BodyInst->m_ppMeshInsts[right]) {
        QvMaterialInst* from = r.BodyInst->m_ppMeshInsts[left]->m_pMaterial;
        QvMaterialInst* to = r.BodyInst->m_ppMeshInsts[right]->m_pMaterial;
        if (from && to) {
            to->SetTexture2Type(from->m_pTextures[2]);
            if (from->m_pEffect) to->SetEffectType(from->m_pEffect);
        }
    }
    // The swapped hair, eyeballs and accessories take this slot's textures
    // and the opaque look again.
    if (r.HairInst && r.HairInst->m_pMaterial) r.HairInst->m_pMaterial->SetTexture0Type(r.HairTexture);
    for (QvMeshInst* eye : {r.LeftEyeballInst, r.RightEyeballInst})
        if (eye && eye->m_pMaterial) eye->m_pMaterial->SetTexture0Type(r.EyeballTexture);
    if (r.BodyInst && c_iHeadPart < r.BodyInst->m_iNumMeshInsts && r.BodyInst->m_ppMeshInsts[c_iHeadPart] &&
        r.BodyInst->m_ppMeshInsts[c_iHeadPart]->m_pMaterial)
        r.BodyInst->m_ppMeshInsts[c_iHeadPart]->m_pMaterial->SetTexture0Type(r.HeadTexture);
    SetOpaque(r);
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
        SetPartsVisible(r, false);
        if (!r.BodyInst) return;
        // An inactive slot's body counts as out of view, and with it his hair
        // and accessories.
        r.BodyInst->m_bShown = Players[t][p].IsActive;
        r.BodyInst->Cull();
        if (!IsBodyVisible(r) || !HasBones(r.BodyInst->m_pSkelInst)) return;
        SetPartsVisible(r, true);
        AttachAccessories(r, *r.BodyInst->m_pSkelInst);
    });
}

void CPlayerRender::RenderPlayer(const SRecord& r) {
    if (!IsBodyVisible(r)) return;
    r.BodyInst->SelectLODs();
    r.BodyInst->SkinVertices();
    r.BodyInst->ForEachMeshInst([](QvSkinMeshInst& m) { m.Render(); });
    RenderPlayerAccessories(r);
}

void CPlayerRender::RenderPlayerAccessories(const SRecord& r) {
    if (!IsBodyVisible(r)) return;
    RenderMesh(r.LeftEyeballInst);
    RenderMesh(r.RightEyeballInst);
    RenderModel(r.HatInst);
    RenderMesh(r.MeshAccessories[0]);
    RenderModel(r.GlassesInst);
    for (int32_t a = 2; a < c_iNumMeshAccessories; ++a)
        if (!IsTattoo(a)) RenderMesh(r.MeshAccessories[a]);
    QvGraph9.SetZEnable(false);
    for (int32_t a = 0; a < c_iNumMeshAccessories; ++a)
        if (IsTattoo(a)) RenderMesh(r.MeshAccessories[a]);
    QvGraph9.SetZEnable(true);
}

void CPlayerRender::RenderAll() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        if (IsDrawnTranslucent(t, p)) {
            SetTranslucent(r, c_fTranslucentAlpha);
            RenderPlayer(r);
            SetOpaque(r);
        } else {
            RenderPlayer(r);
        }
    });
}

void CPlayerRender::PrepareBodies() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        if (IsDrawnTranslucent(t, p)) SetTranslucent(r, c_fTranslucentAlpha);
    });
}

void CPlayerRender::RenderAllAccessories() {
    ForEachRecord([](int32_t t, int32_t p, SRecord& r) {
        RenderPlayerAccessories(r);
        if (IsDrawnTranslucent(t, p)) SetOpaque(r);
    });
}

void CPlayerRender::RenderHair(const SRecord& r) {
    if (!r.HairInst) return;
    // A hair without alpha testing is blended whole: it must not hide what
    // is drawn behind it later.
    const bool depthWrite = r.HairInst->m_pMaterial && r.HairInst->m_pMaterial->m_bAlphaTest;
    if (!depthWrite) QvGraph9.SetZWriteEnable(false);
    r.HairInst->Render();
    if (!depthWrite) QvGraph9.SetZWriteEnable(true);
}

void CPlayerRender::RenderAllHair() {
    ForEachRecord([](int32_t, int32_t, SRecord& r) { RenderHair(r); });
}

void CPlayerRender::SetBodyAlpha(SRecord& r, bool blend, float alpha) {
    if (r.BodyInst) r.BodyInst->ForEachMeshInst([&](QvSkinMeshInst& m) { SetAlpha(m.m_pMaterial, blend, alpha); });
    SetMeshAlpha(r.LeftEyeballInst, blend, alpha);
    SetMeshAlpha(r.RightEyeballInst, blend, alpha);
}

void CPlayerRender::RenderGhostKeepers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t side = 0; side < 2; ++side) {
            const CPlayer::SGhostFlags& f = CPlayer::GhostFlags[t];
            if (!(side == 0 ? f.ShowGhostKeeperLeftDive : f.ShowGhostKeeperRightDive)) continue;
            SRecord& r = s_aRecords[t][0];
            SGhost& ghost = s_aGhosts[side];
            QvSkelInst* keeper = r.BodyInst ? r.BodyInst->m_pSkelInst : nullptr;
            if (!HasBones(keeper) || !HasBones(ghost.pSkel) || !ghost.pAnim) continue;
            const CPlayerAnim::SInst& k = PlayerAnim.Inst(t, 0);
            const float a = k.CurrentFacingAngle;
            const float sign = side == 0 ? -1.0f : 1.0f;
            // Presentation only: the C library's trigonometry is fine here.
            ghost.pAnim->m_vPos = k.Pos() + QvVec3{std::cos(a), std::sin(a), 0.0f} * (sign * c_fGhostOffset);
            QvQuatRotationAxis(ghost.pAnim->m_qRot, {0.0f, 0.0f, 1.0f}, a);
            ghost.pAnim->UpdateSkelMatrix();

            const size_t bones = sizeof(QvSkelInstBone) * CPlayerAnim::c_iNumBones;
            std::memcpy(s_SavedPose.aBones, keeper->m_pBones, bones);
            s_SavedPose.World = keeper->m_WorldMatrix;
            std::memcpy(keeper->m_pBones, ghost.pSkel->m_pBones, bones);
            keeper->m_WorldMatrix = ghost.pSkel->m_WorldMatrix;

            SetBodyAlpha(r, true, c_fGhostAlpha);
            SetMeshAlpha(r.HairInst, true, c_fGhostHairAlpha);
            PlaceHeadParts(r, *keeper);
            SetMeshVisible(r.HairInst, true);
            SetMeshVisible(r.LeftEyeballInst, true);
            SetMeshVisible(r.RightEyeballInst, true);
            r.BodyInst->Cull();
            RenderPlayer(r);
            RenderHair(r);
            SetBodyAlpha(r, false, 1.0f);
            SetMeshAlpha(r.HairInst, true, 1.0f);

            std::memcpy(keeper->m_pBones, s_SavedPose.aBones, bones);
            keeper->m_WorldMatrix = s_SavedPose.World;
            // The head parts follow the keeper again.
            PlaceHeadParts(r, *keeper);
            r.BodyInst->Cull();
        }
}
