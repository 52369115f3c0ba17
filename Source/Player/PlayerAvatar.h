#pragma once
// The avatar manager: turns a footballer's 31 avatar item ids into pictures
// and geometry. It holds the built-in catalogue, loads each item's asset,
// paints head, skin, hair, eyeball and boot textures from layers and colours,
// swaps the item meshes and models onto a player's model, and reads and
// writes the local user's avatar file.
//
// Every id is looked up in its slot's list before use: an id the list lacks
// (from an older peer, a preset head, a damaged file) composes as the slot's
// first item and never indexes anything.
//
// The texture operations are shared with the kit painting. Pixels are 32-bit
// ARGB; each operation walks the width x height rectangle at (x, y) of the
// target and takes the source pixel at the same offset from the source's top
// left. The rectangle is clipped to both surfaces, so a layer larger than its
// texture never reads or writes past it.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "Player/PlayerAvatarItem.h"
#include "Shared/Seams/Seam.h"

struct QvTextureType;
struct QvEffectType;
struct QvMaterialInst;
struct QvMeshType;
struct QvMeshInst;
struct QvModelType;
struct QvModelInst;
struct QvSkelType;
struct QvSkinType;
struct QvSkinMeshType;
struct QvSkinMeshInst;

inline constexpr int32_t c_iNumAvatarSlots = 31;

enum EAvatarSlot : int32_t {
    eAvatarSlot_Body = 0,
    eAvatarSlot_Height = 1,
    eAvatarSlot_Build = 2,
    eAvatarSlot_SkinColour = 3,
    eAvatarSlot_Head = 4,
    eAvatarSlot_HairStyle = 5,
    eAvatarSlot_HairColour = 6,
    eAvatarSlot_Eyeballs = 7,
    eAvatarSlot_EyeColour = 8,
    eAvatarSlot_Nose = 9,
    eAvatarSlot_Mouth = 10,
    eAvatarSlot_Teeth = 11,
    eAvatarSlot_Cheeks = 12,
    eAvatarSlot_Ears = 13,
    eAvatarSlot_Eyebrows = 14,
    eAvatarSlot_Sideburns = 15,
    eAvatarSlot_Moustache = 16,
    eAvatarSlot_Beard = 17,
    eAvatarSlot_FacialHairColour = 18,
    eAvatarSlot_Hat = 19,
    eAvatarSlot_Bandana = 20,
    eAvatarSlot_Glasses = 21,
    eAvatarSlot_RearHeadTattoo = 22,
    eAvatarSlot_NeckChain = 23,
    eAvatarSlot_LeftArmBand = 24,
    eAvatarSlot_LeftWatchBracelet = 25,
    eAvatarSlot_LeftHandTattoo = 26,
    eAvatarSlot_RightArmBand = 27,
    eAvatarSlot_RightWatchBracelet = 28,
    eAvatarSlot_RightHandTattoo = 29,
    eAvatarSlot_Boots = 30,
};

using AvatarItemIds = uint16_t[c_iNumAvatarSlots];

// The parts of a player's model that a look is put on (the match's footballer
// or the front end's preview). A null part is left alone.
struct SPlayerAvatarModel {
    static constexpr int32_t c_iNumMeshAccessories = 9; // slots 20 and 22 .. 29

    QvSkinMeshInst* pHead = nullptr;         // the body's head part
    QvMaterialInst* pBootMaterial = nullptr; // the body's boot part
    QvMeshInst* pHair = nullptr;
    QvMeshInst* pLeftEyeball = nullptr;
    QvMeshInst* pRightEyeball = nullptr;
    QvModelInst* pHat = nullptr;
    QvModelInst* pGlasses = nullptr;
    QvMeshInst* apMeshAccessories[c_iNumMeshAccessories] = {}; // bandana, rear-head tattoo, neck chain, ...
    // The match's special-boots effect; without effects the boot material
    // keeps its own.
    QvTextureType* pSpecialBootsTexture = nullptr;
    QvEffectType* pNormalBootsEffect = nullptr;
    QvEffectType* pSpecialBootsEffect = nullptr;
};

// What the avatar manager needs of higher modules.
struct SPlayerAvatarNeighbours {
    ZENTRO_SEAM_TABLE(PlayerAvatarNeighbours);

    // CPlayerAttribs::PlayerAvatarUniqueItemIDData: a match slot's 31 ids,
    // null when there are none.
    ZENTRO_SEAM(const uint16_t*(int32_t team, int32_t player), PlayerAvatarUniqueItemIDData);
    // GetAppDataPath: the user's application-data folder, null when unknown.
    ZENTRO_SEAM(const char16_t*(), AppDataPath);
};

extern SPlayerAvatarNeighbours PlayerAvatarNeighbours;

class CPlayerAvatar {
public:
    static constexpr int32_t c_iMaxItemsPerSlot = 12;
    static constexpr int32_t c_iNumLevels = 4;
    static constexpr int32_t c_iNumCatalogueItems = 185;
    // The avatar file's version.
    static constexpr uint16_t c_uFileVersion = 1;

    // One listed item and its loaded asset (the fields its slot uses).
    struct SItem {
        SPlayerItem Record;
        QvSkinType* apSkins[c_iNumLevels] = {};         // slot 0
        QvSkinMeshType* apSkinMeshes[c_iNumLevels] = {}; // slot 4
        QvTextureType* pTexture = nullptr;               // slots 0, 4, 5, 8 .. 17, 30
        QvMeshType* pMesh = nullptr;                     // slots 5, 7, 20, 22 .. 29
        QvModelType* pModel = nullptr;                   // slots 19, 21
        float fValue = 0.0f;                             // slots 1, 2
        uint32_t uColour = 0;                            // slots 3, 6, 18
    };

    // The built-in catalogue, c_iNumCatalogueItems records in slot order.
    static const SPlayerItem* Catalogue();

    // Builds the lists and loads every item's asset; false at the first asset
    // that does not load (the front end treats it as a start-up failure).
    bool LoadAllItems();
    // The same lists with no asset loaded: what a match that draws nothing
    // (no graphics device) needs to choose and scale its bots.
    bool ListAllItems();
    // Releases every loaded asset and empties the lists.
    void ReleaseAllItems();

    int32_t NumItems(int32_t slot) const;
    // Null outside the list.
    const SItem* Item(int32_t slot, int32_t position) const;
    // The position of the id in the slot's list, 0 when absent.
    int32_t ItemListIndex(int32_t slot, uint32_t id) const;
    // The position, or -1.
    int32_t FindItemInSlot(int32_t slot, uint32_t id) const;
    // The first slot 0 .. 30 that lists the id.
    bool FindItem(uint32_t id, int32_t& slot, int32_t& position) const;
    // The item the id composes as: its own, or the slot's first; null for an empty list.
    const SItem* ResolveItem(int32_t slot, uint32_t id) const;

    // The match model's skin (slot 0's first item, level 0) and its skeleton.
    QvSkinType* PlayerSkinType() const;
    QvSkelType* PlayerSkelType() const;

    // Each listed name := the language-table text under the id in decimal, from
    // the open language file. True.
    bool LocaliseItemNames();
    // Item-mall prices from the server's list; an unknown item queues one error. True.
    bool ApplyItemMallPrices();

    // The compositions from a look's 31 ids into the given target. False when
    // a layer could not be painted (the later layers are still painted).
    bool ConstructHeadTexture(const AvatarItemIds& ids, QvTextureType* target) const;
    bool ConstructSkinTexture(const AvatarItemIds& ids, QvTextureType* target) const;
    bool ConstructHairTexture(const AvatarItemIds& ids, QvTextureType* target) const;
    bool ConstructEyeballTexture(const AvatarItemIds& ids, QvTextureType* target) const;
    bool ConstructBootTexture(const AvatarItemIds& ids, QvTextureType* target) const;
    // The item meshes and models onto the model's parts, and the boot
    // material's effect. The preview's head takes only the level-0 mesh.
    void ConstructGeometry(const AvatarItemIds& ids, const SPlayerAvatarModel& model, bool preview) const;

    // A match slot's look, from its ids.
    bool ConstructPlayerHeadTextureForGame(int32_t team, int32_t player, QvTextureType* target) const;
    bool ConstructPlayerSkinTextureForGame(int32_t team, int32_t player, QvTextureType* target) const;
    bool ConstructPlayerHairTextureForGame(int32_t team, int32_t player, QvTextureType* target) const;
    bool ConstructPlayerEyeballTextureForGame(int32_t team, int32_t player, QvTextureType* target) const;
    bool ConstructPlayerBootTextureForGame(int32_t team, int32_t player, QvTextureType* target) const;
    void ConstructPlayerGeometryForGame(int32_t team, int32_t player, const SPlayerAvatarModel& model) const;
    // A match slot's body scales: its build item's value as the width, its
    // height item's as the height. Read from the catalogue, so a match that
    // loads no assets gives the bodies a drawn match gives them; false for a
    // slot out of range.
    bool GetPlayerBuild(int32_t team, int32_t player, float& width, float& height) const;
    // The value of a value item (slots 1 and 2) as the id composes, from the
    // catalogue; 1 when the slot lists none.
    static float CatalogueValue(int32_t slot, uint32_t id);

    // The local user's look in the editor (the current ids of CMyPlayerAvatar).
    bool ConstructMyPlayerHeadTexture(QvTextureType* target) const;
    bool ConstructMyPlayerSkinTexture(QvTextureType* target) const;
    bool ConstructMyPlayerHairTexture(QvTextureType* target) const;
    bool ConstructMyPlayerEyeballTexture(QvTextureType* target) const;
    bool ConstructMyPlayerBootTexture(QvTextureType* target) const;
    void ConstructMyPlayerGeometry(const SPlayerAvatarModel& preview) const;

    // The avatar file "<application data>/<log-in name>_PlayerAvatar.dat",
    // the name reduced to a safe file name; empty without a data folder.
    std::string AvatarFilePath() const;
    // Each id the file lists becomes the current item of the slot that lists
    // it; false when the file cannot be opened.
    bool LoadFromFile() const;
    // The current ids, written beside the file and renamed over it.
    bool SaveToFile() const;

    // d = s * c / 255 per channel; alpha 255.
    static bool CopyTinted(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                           int32_t width, int32_t height);
    // d = clamp(c + (s - 128) / 2, 0, 255) per channel (the halving towards
    // zero); alpha the source's.
    static bool CopyShaded(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                           int32_t width, int32_t height);
    // Every pixel := the colour, all four bytes.
    static bool FillRect(QvTextureType* target, uint32_t colour, int32_t x, int32_t y, int32_t width, int32_t height);
    // The tinted source over the target by the source's alpha:
    // d + trunc((s * c / 255 - d) * a); alpha 255.
    static bool BlendTinted(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                            int32_t width, int32_t height);
    // The shaded source over the target by the source's alpha; alpha 255.
    static bool BlendShaded(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                            int32_t width, int32_t height);
    // The tinted source over the target by the source's red channel; alpha 255.
    static bool BlendTintedByRed(QvTextureType* target, QvTextureType* source, uint32_t colour, int32_t x, int32_t y,
                                 int32_t width, int32_t height);

private:
    bool LoadRecord(const SPlayerItem& record);
    SItem* Append(const SPlayerItem& record);
    SItem* Listed(int32_t slot, uint32_t id);
    // The slot's ids of a match slot, asserting the indices; false out of range.
    bool GameIds(const char* operation, int32_t team, int32_t player, AvatarItemIds& ids) const;

    SItem m_aItems[c_iNumAvatarSlots][c_iMaxItemsPerSlot];
    int32_t m_aiNumItems[c_iNumAvatarSlots] = {};
};

extern CPlayerAvatar PlayerAvatar;

// Four ready-made faces: a skin colour and a preset head whose texture is
// painted untinted. A selected row overrides the body and face slots.
class CPlayerAvatarPresets {
public:
    static constexpr int32_t c_iNumPresets = 4;
    static constexpr int32_t c_iNameSize = 16;
    // Preset heads: ids the catalogue lacks, so their meshes and textures are the first head's.
    static constexpr uint16_t c_uFirstPresetHead = 1078;
    static constexpr uint16_t c_uLastPresetHead = 1081;

    struct SPreset {
        char16_t szName[c_iNameSize];
        uint16_t uSkinColour;
        uint16_t uHead;
    };

    static bool IsPresetHead(uint32_t id) { return id >= c_uFirstPresetHead && id <= c_uLastPresetHead; }
    static const SPreset& Preset(int32_t row); // rows outside 0 .. 3 answer row 0

    // When a row is selected, slots 0 .. 18 of the current items become the
    // row's plain bald look.
    void Apply() const;
    void ClearSelection() { m_iSelected = -1; }
    void Select(int32_t row) { m_iSelected = row >= 0 && row < c_iNumPresets ? row : -1; }
    int32_t Selected() const { return m_iSelected; }

private:
    int32_t m_iSelected = -1;
};

extern CPlayerAvatarPresets PlayerAvatarPresets;
