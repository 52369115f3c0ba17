/*
 * Builds the player's body, eyeballs, hair and accessories from the avatar manager's items, hangs
 * them on the skeleton's bones and draws them. CreateTextures must come before CreateModel, which
 * binds the textures to the materials. AvatarModel hands out the instances so that their looks can
 * be exchanged, and RebindTextures then restores this body's own textures and opaque state. For a
 * frame, AttachAccessories places the parts from the skeleton before Render draws them. The hair
 * is drawn and faded through calls of its own, so a caller can choose when it is blended.
 */
#include "Player/PlayerBody.h"

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

constexpr float c_fHalfPi = 1.5707964f;
constexpr float c_fPi = 3.1415927f;
constexpr int32_t c_iNumMeshAccessories = CPlayerBody::c_iNumMeshAccessories;

// Where each accessory sits on its bone: the bone, then yaw, pitch, roll and
// the translation in the bone's space.
struct SPlacement {
    int32_t iBone;
    float fYaw, fPitch, fRoll;
    float x, y, z;
};
// The head's parts share bone 6 and the same turn, and differ only in their offsets. The two
// eyeballs mirror each other in z, at -11.2 and 11.2.
constexpr SPlacement c_Hair = {6, -c_fHalfPi, c_fPi, 0.0f, 0.5f, -4.6f, 0.0f};
constexpr SPlacement c_LeftEyeball = {6, -c_fHalfPi, c_fPi, 0.0f, 1.2f, -3.6f, -11.2f};
constexpr SPlacement c_RightEyeball = {6, -c_fHalfPi, c_fPi, 0.0f, 1.2f, -3.6f, 11.2f};
constexpr SPlacement c_Hat = {6, -c_fHalfPi, c_fPi, 0.0f, 57.0f, -3.6f, 0.0f};
constexpr SPlacement c_Glasses = {6, -c_fHalfPi, c_fPi, 0.0f, 42.0f, 30.0f, 0.0f};
// The index here is the accessory number used throughout, so this table, the names, the slots and
// IsTattoo must keep the same order. Accessory 3, for example, is the left arm band on bone 8,
// taken from slot 24.
constexpr SPlacement c_aMeshAccessories[c_iNumMeshAccessories] = {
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
constexpr const char* c_aszMeshAccessoryNames[c_iNumMeshAccessories] = {
    "Bandana Accessory",           "RearHeadTattoo Accessory",     "NeckChain Accessory",
    "LeftArmBand Accessory",       "LeftWatchBracelet Accessory",  "LeftHandTattoo Accessory",
    "RightArmBand Accessory",      "RightWatchBracelet Accessory", "RightHandTattoo Accessory",
};
// The avatar slots of the mesh accessories.
constexpr int32_t c_aiMeshAccessorySlots[c_iNumMeshAccessories] = {20, 22, 23, 24, 25, 26, 27, 28, 29};
// The tattoos are drawn over the body without the depth test.
constexpr bool IsTattoo(int32_t accessory) { return accessory == 1 || accessory == 5 || accessory == 8; }

// Clearing the pointer lets Release run twice, or after a CreateModel that stopped halfway.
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

// The order of the products matters: the part is turned first, then shifted along the bone's axes,
// then carried by the bone and last by the skeleton's world matrix. Turning after the shift would
// swing the offset around the bone.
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

// The meshes get their matrices from the model's, so they are refreshed after it changes;
// otherwise they would stay at the previous place.
void PlaceModel(QvModelInst* m, const SPlacement& at, const QvSkelInst& skel) {
    if (!m) return;
    Place(m->m_Matrix, at, skel);
    m->UpdateMeshMatrices();
}

void SetMeshVisible(QvMeshInst* m, bool visible) {
    if (m) m->m_aRenderFlags[QvRenderFlag_Visible] = visible;
}

// Both levels are set because RenderModel tests only m_bShown, while the meshes carry flags of
// their own.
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

// Only null is handled here; the mesh's visible flag is not tested.
void RenderMesh(const QvMeshInst* m) {
    if (m) m->Render();
}

// The size is the width. The format is one that the avatar manager's pixel operations accept, as
// they refuse textures that are not 32-bit.
bool MakeTexture(QvTextureType*& out, const char* name, uint32_t size, uint32_t height) {
    return QvTexture.CreateWriteTargetType(out, name, size, height, Platform::Graphics::FMT_A8R8G8B8, false);
}

// A missing item and an item without a mesh are both reported and fail; out is then left as it
// was.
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

// Null for a missing body or a part number past its end, and the entry itself may be null too, so
// callers test the result. The part must not be negative.
QvSkinMeshInst* Part(const QvSkinInst* body, int32_t part) {
    return body && part < body->m_iNumMeshInsts ? body->m_ppMeshInsts[part] : nullptr;
}

} // namespace

// Stops at the first texture that fails. Those already made stay in their members until Release.
bool CPlayerBody::CreateTextures() {
    return MakeTexture(HeadTexture, "Player Head", 256, 256) && MakeTexture(SkinTexture, "Player Skin", 128, 128) &&
           MakeTexture(KitTexture, "Player Kit", 512, 256) && MakeTexture(BootTexture, "Player Boot", 128, 128) &&
           MakeTexture(HairTexture, "Player Hair", 128, 128) && MakeTexture(EyeballTexture, "Player Eyeball", 64, 64);
}

// Gives the body its first look, item 0 of each slot. On failure the instances made so far stay in
// the members, and Release is what frees them.
bool CPlayerBody::CreateModel() {
    QvSkinType* skin = PlayerAvatar.PlayerSkinType();
    const CPlayerAvatar::SItem* body = PlayerAvatar.Item(eAvatarSlot_Body, 0);
    if (!skin || !body) {
        QvDebug.Message("[CPlayer::CreateModel] The avatar manager has no player skin!");
        return false;
    }
    if (!skin->CreateInst(BodyInst, "Player")) return false;
    for (int32_t part = 0; part < BodyInst->m_iNumMeshInsts; ++part) {
        QvSkinMeshInst* mesh = BodyInst->m_ppMeshInsts[part];
        if (!mesh) continue;
        mesh->m_iNumLevels = c_iNumLevels;
        for (int32_t l = 0; l < c_iNumLevels; ++l) {
            // A level without a skin of its own uses the player skin, and a part which that skin
            // lacks uses the mesh's own type. A body item with fewer levels or parts therefore
            // still draws at each distance.
            const QvSkinType* level = body->apSkins[l] ? body->apSkins[l] : skin;
            mesh->m_afLevelDistances[l] = c_afLevelDistances[l];
            mesh->m_apLevelTypes[l] = part < level->m_iNumMeshes ? level->m_ppMeshTypes[part] : nullptr;
            if (!mesh->m_apLevelTypes[l]) mesh->m_apLevelTypes[l] = mesh->m_pType;
        }
        // The kit is the default, and the head, skin and boot tests override it. A part listed
        // twice would take the last match, so boots win over skin.
        QvTextureType* texture = KitTexture;
        if (part == c_iHeadPart) texture = HeadTexture;
        for (int32_t s : c_aiSkinParts)
            if (part == s) texture = SkinTexture;
        for (int32_t b : c_aiBootParts)
            if (part == b) texture = BootTexture;
        if (mesh->m_pMaterial) mesh->m_pMaterial->SetTexture0Type(texture);
    }
    if (!CreateMesh(HairInst, "Player Hair", PlayerAvatar.Item(eAvatarSlot_HairStyle, 0))) return false;
    HairInst->m_pMaterial->SetTexture0Type(HairTexture);
    // Both eyes are separate instances of one item, since each needs its own world matrix.
    const CPlayerAvatar::SItem* eyeball = PlayerAvatar.Item(eAvatarSlot_Eyeballs, 0);
    if (!CreateMesh(LeftEyeballInst, "Player Left Eyeball", eyeball)) return false;
    if (!CreateMesh(RightEyeballInst, "Player Right Eyeball", eyeball)) return false;
    LeftEyeballInst->m_pMaterial->SetTexture0Type(EyeballTexture);
    RightEyeballInst->m_pMaterial->SetTexture0Type(EyeballTexture);
    if (!CreateModelInst(HatInst, "Hat Accessory", PlayerAvatar.Item(eAvatarSlot_Hat, 0))) return false;
    for (int32_t a = 0; a < c_iNumMeshAccessories; ++a) {
        // The glasses are created between accessories 0 and 1, which is also their place in the
        // drawing order of RenderAccessories.
        if (a == 1 && !CreateModelInst(GlassesInst, "Glasses Accessory", PlayerAvatar.Item(eAvatarSlot_Glasses, 0)))
            return false;
        if (!CreateMesh(MeshAccessories[a], c_aszMeshAccessoryNames[a], PlayerAvatar.Item(c_aiMeshAccessorySlots[a], 0)))
            return false;
    }
    return true;
}

// The instances go before the textures bound to their materials. Null members are skipped, so this
// also cleans up after a partial creation.
void CPlayerBody::Release() {
    for (QvMeshInst*& m : MeshAccessories) ReleaseAndClear(m);
    ReleaseAndClear(GlassesInst);
    ReleaseAndClear(HatInst);
    ReleaseAndClear(RightEyeballInst);
    ReleaseAndClear(LeftEyeballInst);
    ReleaseAndClear(HairInst);
    ReleaseAndClear(BodyInst);
    // The list holds the addresses of the members, so the members themselves are cleared and not
    // copies of them.
    for (QvTextureType** t : {&HeadTexture, &SkinTexture, &KitTexture, &BootTexture, &HairTexture, &EyeballTexture})
        ReleaseAndClear(*t);
}

// The body still owns the instances and its Release lets them go, so a model fetched earlier must
// not be used after that. A part the body lacks is passed as null.
SPlayerAvatarModel CPlayerBody::AvatarModel() const {
    SPlayerAvatarModel m;
    m.pHead = Part(BodyInst, c_iHeadPart);
    // Only the left boot's material is handed out; RebindTextures carries its look over to the
    // right one.
    if (QvSkinMeshInst* boot = Part(BodyInst, c_aiBootParts[0])) m.pBootMaterial = boot->m_pMaterial;
    m.pHair = HairInst;
    m.pLeftEyeball = LeftEyeballInst;
    m.pRightEyeball = RightEyeballInst;
    m.pHat = HatInst;
    m.pGlasses = GlassesInst;
    for (int32_t a = 0; a < c_iNumMeshAccessories; ++a) m.apMeshAccessories[a] = MeshAccessories[a];
    return m;
}

// To be called after the looks of the AvatarModel parts have been changed, since a changed
// material may hold another texture or blend state.
void CPlayerBody::RebindTextures() {
    // Both feet wear the boots the left one was given.
    QvSkinMeshInst* left = Part(BodyInst, c_aiBootParts[0]);
    QvSkinMeshInst* right = Part(BodyInst, c_aiBootParts[1]);
    if (left && right && left->m_pMaterial && right->m_pMaterial) {
        // Texture 2 is copied even when it is null, which clears a map left from earlier boots.
        // The effect is copied only when the left boot has one; otherwise the right boot keeps its
        // own.
        right->m_pMaterial->SetTexture2Type(left->m_pMaterial->m_pTextures[2]);
        if (left->m_pMaterial->m_pEffect) right->m_pMaterial->SetEffectType(left->m_pMaterial->m_pEffect);
    }
    // The swapped hair, eyeballs and head take this body's textures.
    if (HairInst && HairInst->m_pMaterial) HairInst->m_pMaterial->SetTexture0Type(HairTexture);
    for (QvMeshInst* eye : {LeftEyeballInst, RightEyeballInst})
        if (eye && eye->m_pMaterial) eye->m_pMaterial->SetTexture0Type(EyeballTexture);
    if (QvSkinMeshInst* head = Part(BodyInst, c_iHeadPart))
        if (head->m_pMaterial) head->m_pMaterial->SetTexture0Type(HeadTexture);
    // Comes last so that it acts on the materials as they now stand.
    SetOpaque();
}

// The way back from SetTranslucent. The hair is left out because SetHairAlpha controls it
// separately.
void CPlayerBody::SetOpaque() {
    if (BodyInst) BodyInst->ForEachMeshInst([](QvSkinMeshInst& m) { SetAlpha(m.m_pMaterial, false, 1.0f); });
    SetMeshAlpha(LeftEyeballInst, false, 1.0f);
    SetMeshAlpha(RightEyeballInst, false, 1.0f);
    SetModelAlpha(HatInst, false, 1.0f);
    // The glasses stay blended even at full alpha, as do the tattoos below (accessories 1, 5 and
    // 8); the other parts turn blending off.
    SetModelAlpha(GlassesInst, true, 1.0f);
    for (int32_t a = 0; a < c_iNumMeshAccessories; ++a) SetMeshAlpha(MeshAccessories[a], IsTattoo(a), 1.0f);
}

// Blends everything but the hair, so a caller fading the whole player must also call SetHairAlpha.
// Undo it with SetOpaque: SetBodyAlpha alone would leave the hat and accessories blended.
void CPlayerBody::SetTranslucent(float alpha) {
    SetBodyAlpha(true, alpha);
    SetModelAlpha(HatInst, true, alpha);
    SetModelAlpha(GlassesInst, true, alpha);
    for (QvMeshInst* m : MeshAccessories) SetMeshAlpha(m, true, alpha);
}

// Covers the skinned parts and the eyeballs only, so the eyes fade together with the head around
// them.
void CPlayerBody::SetBodyAlpha(bool blend, float alpha) {
    if (BodyInst) BodyInst->ForEachMeshInst([&](QvSkinMeshInst& m) { SetAlpha(m.m_pMaterial, blend, alpha); });
    SetMeshAlpha(LeftEyeballInst, blend, alpha);
    SetMeshAlpha(RightEyeballInst, blend, alpha);
}

void CPlayerBody::SetHairAlpha(bool blend, float alpha) { SetMeshAlpha(HairInst, blend, alpha); }

// The body counts as visible when it is shown as a whole and at least one of its meshes has its
// flag set. Render and RenderAccessories rely on this to rule out a null BodyInst.
bool CPlayerBody::IsBodyVisible() const {
    if (!BodyInst || !BodyInst->m_bShown) return false;
    bool visible = false;
    BodyInst->ForEachMeshInst([&visible](QvSkinMeshInst& m) { visible = visible || m.m_aRenderFlags[QvRenderFlag_Visible]; });
    return visible;
}

// Leaves the body's own meshes alone, so hiding the parts does not stop Render from drawing the
// body.
void CPlayerBody::SetPartsVisible(bool visible) {
    SetMeshVisible(HairInst, visible);
    SetMeshVisible(LeftEyeballInst, visible);
    SetMeshVisible(RightEyeballInst, visible);
    SetModelVisible(HatInst, visible);
    SetModelVisible(GlassesInst, visible);
    for (QvMeshInst* m : MeshAccessories) SetMeshVisible(m, visible);
}

// Brings back the hair and eyes without the hat, glasses and other accessories, which keep the
// state they had.
void CPlayerBody::ShowHeadParts() {
    SetMeshVisible(HairInst, true);
    SetMeshVisible(LeftEyeballInst, true);
    SetMeshVisible(RightEyeballInst, true);
}

// Sets the body's flag, the flags of its meshes and those of the parts, since IsBodyVisible needs
// the first two. Without a body the parts are not touched either.
void CPlayerBody::ShowAll() {
    if (!BodyInst) return;
    BodyInst->m_bShown = true;
    BodyInst->ForEachMeshInst([](QvSkinMeshInst& m) { m.m_aRenderFlags[QvRenderFlag_Visible] = 1; });
    SetPartsVisible(true);
}

// Enough when only the hair and eyes are to be drawn; AttachAccessories includes it.
void CPlayerBody::PlaceHeadParts(const QvSkelInst& skel) {
    PlaceMesh(HairInst, c_Hair, skel);
    PlaceMesh(LeftEyeballInst, c_LeftEyeball, skel);
    PlaceMesh(RightEyeballInst, c_RightEyeball, skel);
}

// The matrices are computed from the skeleton as it is now, so call this after the skeleton has
// been posed and before drawing. Otherwise the accessories trail behind the body.
void CPlayerBody::AttachAccessories(const QvSkelInst& skel) {
    PlaceHeadParts(skel);
    PlaceModel(HatInst, c_Hat, skel);
    PlaceModel(GlassesInst, c_Glasses, skel);
    for (int32_t a = 0; a < c_iNumMeshAccessories; ++a) PlaceMesh(MeshAccessories[a], c_aMeshAccessories[a], skel);
}

// The level of detail is chosen first because it decides which mesh the vertices are skinned from,
// and both must be done before the meshes are drawn. The hair is not included; RenderHair draws
// it.
void CPlayerBody::Render() const {
    if (!IsBodyVisible()) return;
    BodyInst->SelectLODs();
    BodyInst->SkinVertices();
    BodyInst->ForEachMeshInst([](QvSkinMeshInst& m) { m.Render(); });
    RenderAccessories();
}

// Tests the visibility again because it can also be called without Render.
void CPlayerBody::RenderAccessories() const {
    if (!IsBodyVisible()) return;
    RenderMesh(LeftEyeballInst);
    RenderMesh(RightEyeballInst);
    RenderModel(HatInst);
    RenderMesh(MeshAccessories[0]);
    RenderModel(GlassesInst);
    // Accessory 0 is already drawn before the glasses and the tattoos wait for the last pass, so
    // this loop draws 2, 3, 4, 6 and 7.
    for (int32_t a = 2; a < c_iNumMeshAccessories; ++a)
        if (!IsTattoo(a)) RenderMesh(MeshAccessories[a]);
    // The tattoos come last because without the depth test they cover whatever was drawn before
    // them. The test must be switched on again, or later meshes would ignore depth as well.
    QvGraph9.SetZEnable(false);
    for (int32_t a = 0; a < c_iNumMeshAccessories; ++a)
        if (IsTattoo(a)) RenderMesh(MeshAccessories[a]);
    QvGraph9.SetZEnable(true);
}

// Does not ask IsBodyVisible, so a caller that hides the body must decide about the hair itself.
void CPlayerBody::RenderHair() const {
    if (!HairInst) return;
    // A hair without alpha testing is blended whole: it must not hide what
    // is drawn behind it later.
    const bool depthWrite = HairInst->m_pMaterial && HairInst->m_pMaterial->m_bAlphaTest;
    if (!depthWrite) QvGraph9.SetZWriteEnable(false);
    HairInst->Render();
    // Switched back on only if it was switched off above; the code expects depth writing to be on
    // when it is called.
    if (!depthWrite) QvGraph9.SetZWriteEnable(true);
}
