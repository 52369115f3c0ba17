#pragma once
// One dressed player body: six painted write textures, the skinned "Player"
// model on the avatar manager's skin with hair, eyeballs, hat, glasses and
// nine mesh accessories, where the accessories sit on the bones, and how the
// body is drawn and faded. The drawn match keeps one per slot; the front
// end's avatar preview keeps its own.
//
// Main thread only.
#include <cstdint>

#include "Player/PlayerAvatar.h"

struct QvMeshInst;
struct QvModelInst;
struct QvSkelInst;
struct QvSkinInst;
struct QvTextureType;

class CPlayerBody {
public:
    // Parts of the body skin that take the head, skin and boot textures; the
    // other parts take the kit.
    static constexpr int32_t c_iHeadPart = 2;
    static constexpr int32_t c_aiSkinParts[4] = {4, 5, 7, 8};
    static constexpr int32_t c_aiBootParts[2] = {11, 14};
    static constexpr int32_t c_iNumLevels = 4;
    static constexpr float c_afLevelDistances[c_iNumLevels] = {3000.0f, 6000.0f, 9000.0f, 12000.0f};
    // Mesh accessories in the avatar manager's order: bandana, rear-head
    // tattoo, neck chain, left arm band, watch and hand tattoo, right arm
    // band, watch and hand tattoo.
    static constexpr int32_t c_iNumMeshAccessories = 9;

    QvTextureType* HeadTexture = nullptr;
    QvTextureType* SkinTexture = nullptr;
    QvTextureType* KitTexture = nullptr;
    QvTextureType* BootTexture = nullptr;
    QvTextureType* HairTexture = nullptr;
    QvTextureType* EyeballTexture = nullptr;
    QvSkinInst* BodyInst = nullptr;
    QvMeshInst* HairInst = nullptr;
    QvMeshInst* LeftEyeballInst = nullptr;
    QvMeshInst* RightEyeballInst = nullptr;
    QvModelInst* HatInst = nullptr;
    QvModelInst* GlassesInst = nullptr;
    QvMeshInst* MeshAccessories[c_iNumMeshAccessories] = {};

    // "Player Head" 256 x 256, "Player Skin", "Player Boot", "Player Hair"
    // 128 x 128, "Player Kit" 512 x 256, "Player Eyeball" 64 x 64, 32-bit ARGB.
    bool CreateTextures();
    // The model with its own skeleton, each part on its texture; needs the
    // avatar manager's items. False at the first creation that fails (the
    // engine log names it); what was made stays for Release.
    bool CreateModel();
    void Release();

    // The parts a look is put on.
    SPlayerAvatarModel AvatarModel() const;
    // After a look was put on: both feet wear the left boot, the swapped
    // parts take this body's textures, and the opaque look again.
    void RebindTextures();

    // The opaque look: alphas 1, blending only for the glasses and tattoos.
    void SetOpaque();
    // Every material blended at this opacity.
    void SetTranslucent(float alpha);
    // Body and eyeballs only (the ghost keepers).
    void SetBodyAlpha(bool blend, float alpha);
    void SetHairAlpha(bool blend, float alpha);

    bool IsBodyVisible() const;
    void SetPartsVisible(bool visible);
    void ShowHeadParts();
    // Body, hair, eyeballs and accessories all shown, uncut by any camera.
    void ShowAll();
    // Hair and eyeballs on the head bone, or every accessory on its bone.
    void PlaceHeadParts(const QvSkelInst& skel);
    void AttachAccessories(const QvSkelInst& skel);

    // The body with its eyes and accessories; the hair apart, drawn later.
    void Render() const;
    void RenderAccessories() const;
    void RenderHair() const;
};
