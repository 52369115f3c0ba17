/*
 * Turns a look of 31 item ids into textures and geometry, working from per-slot lists that
 * LoadRecord fills out of the catalogue. LoadAllItems or ListAllItems has to run before the
 * Construct methods can find items, while CatalogueValue and GetPlayerBuild read the catalogue
 * directly. The Construct methods resolve the ids through SLook, then paint or swap what they
 * find; the ForGame variants take their ids by match slot, the MyPlayer variants from
 * MyPlayerAvatar. Loading the avatar file and applying a preset go the other way and write ids
 * into MyPlayerAvatar.
 */
#include "Player/PlayerAvatar.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "Platform/Paths/Paths.h"
#include "Platform/Text/Utf.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerItemServices.h"
#include "MatchCore/MatchState/PlayerSlotIndex.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSkin/QvSkinMesh.h"
#include "QvSystem/QvTexture/QvTexture.h"

SPlayerAvatarNeighbours PlayerAvatarNeighbours;
CPlayerAvatar PlayerAvatar;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAvatar\\PlayerAvatar";
constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
// The server's item type of the item-mall list.
constexpr int32_t c_iItemTypeItemMall = 31;
// Two bytes of version, then two bytes of id count; the ids follow from byte 4.
constexpr int32_t c_iFileHeaderSize = 4;

// Picks out the records that come one per detail level, so that several of them fill a single list
// entry.
bool IsSkinOrHeadMesh(uint32_t slot, uint32_t kind) {
    return (slot == eAvatarSlot_Body && kind == ePlayerItemAssetKind_Skin) ||
           (slot == eAvatarSlot_Head && kind == ePlayerItemAssetKind_SkinMesh);
}

// The asset kind each slot's items carry, for the slots with one loader.
uint32_t SingleKindOf(uint32_t slot) {
    switch (slot) {
    case eAvatarSlot_Height:
    case eAvatarSlot_Build: return ePlayerItemAssetKind_Value;
    case eAvatarSlot_SkinColour:
    case eAvatarSlot_HairColour:
    case eAvatarSlot_FacialHairColour: return ePlayerItemAssetKind_Colour;
    case eAvatarSlot_Hat:
    case eAvatarSlot_Glasses: return ePlayerItemAssetKind_Model;
    case eAvatarSlot_Eyeballs:
    case eAvatarSlot_Bandana: return ePlayerItemAssetKind_Mesh;
    default:
        // The range tests rely on the enum's consecutive numbering: 8 to 17 are textures, 22 to 29
        // meshes. A slot inserted in the middle would shift what they cover. Slots 0, 4 and 5 fall
        // through to 0, since LoadRecord deals with their skins, meshes and textures before it
        // asks here.
        if (slot >= eAvatarSlot_EyeColour && slot <= eAvatarSlot_Beard) return ePlayerItemAssetKind_Texture;
        if (slot >= eAvatarSlot_RearHeadTattoo && slot <= eAvatarSlot_RightHandTattoo) return ePlayerItemAssetKind_Mesh;
        if (slot == eAvatarSlot_Boots) return ePlayerItemAssetKind_Texture;
        return 0;
    }
}

// The kinds' LoadType may hand back a counted Type even when its load failed;
// the caller keeps it to release with the rest.
// Set while the lists are built without their assets.
bool s_bListsOnly = false;

template <class TSystem, class TType, class... TArgs>
bool LoadAsset(TSystem& system, TType*& out, const char* asset, TArgs... args) {
    // Success with the pointer left null: the item is listed as usual, and code that uses the
    // asset has to cope with null.
    if (s_bListsOnly) return true;
    char name[c_iQvNameSize];
    std::snprintf(name, sizeof name, "PlayerAvatar/%s", asset);
    return system.LoadType(out, name, args...);
}

// Clearing the pointer after the release keeps a second call from releasing the same reference
// twice.
template <class TType>
void ReleaseAsset(TType*& type) {
    if (type) type->Release();
    type = nullptr;
}

// Copies at most c_iNameSize - 1 units and zero-fills the rest, so the name is always terminated
// and no tail of a longer earlier name stays behind.
void CopyName(char16_t (&out)[SPlayerItem::c_iNameSize], const char16_t* text) {
    int32_t n = 0;
    for (; n < SPlayerItem::c_iNameSize - 1 && text[n]; ++n) out[n] = text[n];
    for (; n < SPlayerItem::c_iNameSize; ++n) out[n] = u'\0';
}

// A mesh Inst onto the accessory's Type, then a copy of the Type's material.
void PutMesh(QvMeshInst* inst, QvMeshType* type, bool copyMaterial) {
    // A null type leaves the Inst with the mesh it already had; nothing is removed here.
    if (!inst || !type) return;
    inst->SetMeshType(type, true);
    if (copyMaterial && inst->m_pMaterial && type->m_pMaterial) QvMaterial.CopyInst(inst->m_pMaterial, type->m_pMaterial);
}

void PutModel(QvModelInst* inst, QvModelType* type) {
    // The materials are copied only after SetModelType succeeds, because the loop pairs mesh i of
    // the Inst with mesh i of this Type.
    if (!inst || !type || !inst->SetModelType(type)) return;
    for (int32_t i = 0; i < inst->m_iNumMeshInsts; ++i) {
        QvMeshInst* mesh = inst->MeshInst(i);
        const QvMeshType* meshType = type->MeshType(i);
        if (mesh && meshType && mesh->m_pMaterial && meshType->m_pMaterial)
            QvMaterial.CopyInst(mesh->m_pMaterial, meshType->m_pMaterial);
    }
}

// These ids select the special effect and second texture in ConstructGeometry; a further pair of
// glowing boots has to be added here.
bool IsSpecialBoots(uint32_t id) { return id == 3502 || id == 3503 || id == 3504; }

} // namespace

// ------------------------------------------------------------------ loading

CPlayerAvatar::SItem* CPlayerAvatar::Append(const SPlayerItem& record) {
    // The slot indexes the arrays unchecked, so the caller must have ranged it, as LoadRecord
    // does. A full list (12 items) answers null and stays as it is.
    int32_t& n = m_aiNumItems[record.m_uSlot];
    if (n >= c_iMaxItemsPerSlot) return nullptr;
    SItem& item = m_aItems[record.m_uSlot][n++];
    // The entry is reset before the record goes in, so asset pointers, value and colour start from
    // their defaults. The returned address holds until the lists are emptied, because the storage
    // is a fixed array that never moves.
    item = SItem{};
    item.Record = record;
    return &item;
}

CPlayerAvatar::SItem* CPlayerAvatar::Listed(int32_t slot, uint32_t id) {
    const int32_t p = FindItemInSlot(slot, id);
    return p < 0 ? nullptr : &m_aItems[slot][p];
}

// Files one catalogue record under its slot. False means an asset failed to load or a number did
// not parse, and it ends the whole load; a record that has no place (unknown slot, full list, kind
// without a loader) is skipped with true. An item with several records needs its listing record
// first: the level-0 skin or mesh for body and head, the mesh for a hair style.
bool CPlayerAvatar::LoadRecord(const SPlayerItem& r) {
    const uint32_t slot = r.m_uSlot, kind = r.m_uAssetKind;
    if (slot >= (uint32_t)c_iNumAvatarSlots) return true;
    const size_t length = strnlen(r.m_szAsset, sizeof r.m_szAsset);
    if (IsSkinOrHeadMesh(slot, kind)) {
        // The level is the name's last digit; level 0 lists the item.
        const char last = length ? r.m_szAsset[length - 1] : 0;
        // A name ending in '3' gives level 3. An empty name gives 0 - '0' = -48, and a letter also
        // lands outside 0 to 3, so both are skipped by the next test.
        const int32_t level = last - '0';
        if (level < 0 || level >= c_iNumLevels) return true;
        // Only level 0 makes an entry. If the list is full the item is dropped, and its later
        // levels and texture then find nothing to attach to and are skipped as well.
        if (level == 0 && !Append(r)) return true;
        SItem* item = Listed((int32_t)slot, r.m_uUniqueItemID);
        if (!item) return true;
        if (slot == eAvatarSlot_Body) return LoadAsset(QvSkin, item->apSkins[level], r.m_szAsset);
        // The head meshes are loaded against the skeleton of the first body's level-0 skin, so the
        // body records have to be loaded before any head. The catalogue's slot order (0 before 4)
        // provides that.
        return LoadAsset(QvSkinMesh, item->apSkinMeshes[level], r.m_szAsset, PlayerSkelType());
    }
    const bool texturedSlot = slot == eAvatarSlot_Body || slot == eAvatarSlot_Head || slot == eAvatarSlot_HairStyle;
    if (texturedSlot && kind == ePlayerItemAssetKind_Texture) {
        // The texture joins an entry that an earlier record made. If that item was never listed,
        // the texture is skipped without failing the load.
        SItem* item = Listed((int32_t)slot, r.m_uUniqueItemID);
        return !item || LoadAsset(QvTexture, item->pTexture, r.m_szAsset, true);
    }
    if (slot == eAvatarSlot_HairStyle && kind == ePlayerItemAssetKind_Mesh) {
        SItem* item = Append(r);
        return !item || LoadAsset(QvMesh, item->pMesh, r.m_szAsset);
    }
    if (kind != SingleKindOf(slot)) return true; // no loader for it
    const char* text = r.m_szAsset;
    if (kind == ePlayerItemAssetKind_Value) {
        float value = 0.0f;
        // The number is parsed before Append, so a text that is no number fails the load without
        // leaving a half-filled entry in the list.
        const auto [end, ec] = std::from_chars(text, text + length, value);
        if (ec != std::errc() || end == text) return false;
        SItem* item = Append(r);
        if (item) item->fValue = value;
        return true;
    }
    if (kind == ePlayerItemAssetKind_Colour) {
        uint32_t colour = 0;
        // Base 16 without a prefix: "FF8040" reads as 0xFF8040, whereas "0x..." would stop after
        // the 0, because from_chars takes no prefix.
        const auto [end, ec] = std::from_chars(text, text + length, colour, 16);
        if (ec != std::errc() || end == text) return false;
        SItem* item = Append(r);
        if (item) item->uColour = colour;
        return true;
    }
    SItem* item = Append(r);
    if (!item) return true;
    if (kind == ePlayerItemAssetKind_Texture) return LoadAsset(QvTexture, item->pTexture, text, true);
    if (kind == ePlayerItemAssetKind_Mesh) return LoadAsset(QvMesh, item->pMesh, text);
    // Value, colour, texture and mesh are handled above, which leaves the model kind of hats and
    // glasses.
    return LoadAsset(QvModel, item->pModel, text);
}

// Starts by emptying the lists, so it can be called again without doubling items. On false the
// items listed so far stay, with their assets, until ReleaseAllItems. A reload also takes names
// and prices from the catalogue again, so LocaliseItemNames and ApplyItemMallPrices have to be
// repeated after it.
bool CPlayerAvatar::LoadAllItems() {
    ReleaseAllItems();
    const SPlayerItem* records = Catalogue();
    for (int32_t i = 0; i < c_iNumCatalogueItems; ++i)
        if (!LoadRecord(records[i])) return false;
    return true;
}

bool CPlayerAvatar::ListAllItems() {
    // The flag is shared by every LoadAsset call, so it is cleared again whether or not the
    // listing succeeded; left set, a later LoadAllItems would report success with no assets.
    // Values and colours are still parsed in this mode.
    s_bListsOnly = true;
    const bool listed = LoadAllItems();
    s_bListsOnly = false;
    return listed;
}

void CPlayerAvatar::ReleaseAllItems() {
    for (int32_t slot = 0; slot < c_iNumAvatarSlots; ++slot) {
        for (int32_t p = 0; p < m_aiNumItems[slot]; ++p) {
            SItem& item = m_aItems[slot][p];
            for (QvSkinType*& skin : item.apSkins) ReleaseAsset(skin);
            for (QvSkinMeshType*& mesh : item.apSkinMeshes) ReleaseAsset(mesh);
            ReleaseAsset(item.pTexture);
            ReleaseAsset(item.pMesh);
            ReleaseAsset(item.pModel);
            // Resets record, value and colour too, so nothing of the old item can be read once the
            // count is 0.
            item = SItem{};
        }
        m_aiNumItems[slot] = 0;
    }
}

// ------------------------------------------------------------------ look-ups

int32_t CPlayerAvatar::NumItems(int32_t slot) const {
    return slot >= 0 && slot < c_iNumAvatarSlots ? m_aiNumItems[slot] : 0;
}

const CPlayerAvatar::SItem* CPlayerAvatar::Item(int32_t slot, int32_t position) const {
    // NumItems answers 0 for a slot out of range, so this one test covers a bad slot, a bad
    // position and an empty list.
    if (position < 0 || position >= NumItems(slot)) return nullptr;
    return &m_aItems[slot][position];
}

int32_t CPlayerAvatar::FindItemInSlot(int32_t slot, uint32_t id) const {
    for (int32_t p = 0; p < NumItems(slot); ++p)
        if (m_aItems[slot][p].Record.m_uUniqueItemID == id) return p;
    return -1;
}

int32_t CPlayerAvatar::ItemListIndex(int32_t slot, uint32_t id) const {
    const int32_t p = FindItemInSlot(slot, id);
    // Position 0 is also the answer for an empty list, so it must go through Item, which turns it
    // into null, and not straight into the array. Callers that need to know whether the id is
    // listed use FindItemInSlot.
    return p < 0 ? 0 : p;
}

// slot and position are written only on success. The slot searched first wins if two slots list
// the same id.
bool CPlayerAvatar::FindItem(uint32_t id, int32_t& slot, int32_t& position) const {
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) {
        const int32_t p = FindItemInSlot(s, id);
        if (p >= 0) {
            slot = s;
            position = p;
            return true;
        }
    }
    return false;
}

const CPlayerAvatar::SItem* CPlayerAvatar::ResolveItem(int32_t slot, uint32_t id) const {
    return Item(slot, ItemListIndex(slot, id));
}

QvSkinType* CPlayerAvatar::PlayerSkinType() const {
    const SItem* body = Item(eAvatarSlot_Body, 0);
    return body ? body->apSkins[0] : nullptr;
}

// Null until the first body's level-0 skin is loaded, and so also after ListAllItems, which loads
// none.
QvSkelType* CPlayerAvatar::PlayerSkelType() const {
    const QvSkinType* skin = PlayerSkinType();
    return skin ? skin->m_pSkelType : nullptr;
}

// ------------------------------------------------------------ names, prices

bool CPlayerAvatar::LocaliseItemNames() {
    const SPlayerItem* records = Catalogue();
    for (int32_t i = 0; i < c_iNumCatalogueItems; ++i) {
        const uint32_t id = records[i].m_uUniqueItemID;
        // An item's level and texture records repeat its id; skipping a repeat of the previous id
        // saves looking the same name up again.
        if (i > 0 && records[i - 1].m_uUniqueItemID == id) continue;
        int32_t slot = 0, position = 0;
        if (!FindItem(id, slot, position)) continue;
        char reference[16];
        std::snprintf(reference, sizeof reference, "%u", id);
        const std::u16string key = Platform::Utf8ToUtf16(reference);
        // With no text for the id, the item keeps the name its record came with. Only the listed
        // copy changes, not the catalogue.
        if (const char16_t* text = QvLocal.FastFindString(key.c_str()))
            CopyName(m_aItems[slot][position].Record.m_szName, text);
    }
    return true;
}

bool CPlayerAvatar::ApplyItemMallPrices() {
    const int32_t n = PlayerItemServices.GetNumAvailableItems();
    for (int32_t i = 0; i < n; ++i) {
        int32_t id = 0, type = 0, price = 0;
        if (!PlayerItemServices.GetAvailableItem(i, id, type, price) || type != c_iItemTypeItemMall) continue;
        // Only the low 16 bits are the avatar item id: a server id of 66536 (65536 + 1000) sets
        // the price of item 1000.
        const uint32_t unique = (uint32_t)id & 0xFFFFu;
        int32_t slot = 0, position = 0;
        if (FindItem(unique, slot, position)) {
            m_aItems[slot][position].Record.m_uPrice = (uint32_t)price;
            continue;
        }
        char text[160];
        std::snprintf(text, sizeof text,
                      "ItemMall item (of type eItemType_ItemMall) with UniqueItemID %u|is not known by player avatar "
                      "system!",
                      unique);
        PlayerItemServices.QueueError("Player Avatar Manager", text);
    }
    return true;
}

// --------------------------------------------------------------- composition

namespace {

// A look's items, each id resolved in its slot's list.
struct SLook {
    // Points into the avatar's lists, so a look must not outlive a reload. An entry is null only
    // when its slot's list is empty; the accessors then answer null, white or 0.
    const CPlayerAvatar::SItem* apItems[c_iNumAvatarSlots];

    SLook(const CPlayerAvatar& avatar, const AvatarItemIds& ids) {
        for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) apItems[s] = avatar.ResolveItem(s, ids[s]);
    }
    QvTextureType* Texture(int32_t slot) const { return apItems[slot] ? apItems[slot]->pTexture : nullptr; }
    QvMeshType* Mesh(int32_t slot) const { return apItems[slot] ? apItems[slot]->pMesh : nullptr; }
    QvModelType* Model(int32_t slot) const { return apItems[slot] ? apItems[slot]->pModel : nullptr; }
    uint32_t Colour(int32_t slot) const { return apItems[slot] ? apItems[slot]->uColour : c_uWhite; }
    uint32_t Id(int32_t slot) const { return apItems[slot] ? apItems[slot]->Record.m_uUniqueItemID : 0; }
};

int32_t Width(const QvTextureType* t) { return (int32_t)t->m_uWidth; }
int32_t Height(const QvTextureType* t) { return (int32_t)t->m_uHeight; }

// One layer of the face: slot, tinted by the skin (else white), rectangle.
struct SFaceLayer {
    int32_t iSlot;
    bool bSkinTinted;
    int32_t x, y, w, h;
};

// Painted in table order, and the order shows: teeth and mouth share the rectangle at (96, 124),
// so the mouth goes over the teeth, and the cheeks (y 88 to 151) then go over parts of nose and
// mouth. The positions are fixed pixels of a 256 x 256 face; the ears' rectangle ends exactly at
// its lower right corner.
constexpr SFaceLayer c_aTintedLayers[] = {
    {eAvatarSlot_Nose, true, 96, 68, 64, 64},   {eAvatarSlot_Teeth, false, 96, 124, 64, 32},
    {eAvatarSlot_Mouth, true, 96, 124, 64, 32}, {eAvatarSlot_Cheeks, true, 64, 88, 128, 64},
    {eAvatarSlot_Ears, true, 0, 192, 256, 64},
};

// Shaded with the facial-hair colour.
constexpr SFaceLayer c_aShadedLayers[] = {
    {eAvatarSlot_Eyebrows, false, 64, 60, 128, 32},
    {eAvatarSlot_Sideburns, false, 0, 36, 256, 128},
    {eAvatarSlot_Moustache, false, 64, 104, 128, 64},
    {eAvatarSlot_Beard, false, 0, 92, 256, 128},
};

} // namespace

bool CPlayerAvatar::ConstructHeadTexture(const AvatarItemIds& ids, QvTextureType* target) const {
    if (!target) return false;
    const SLook look(*this, ids);
    const uint32_t skin = look.Colour(eAvatarSlot_SkinColour);
    // A preset head's texture carries its own face: it is never tinted.
    const uint32_t headColour = CPlayerAvatarPresets::IsPresetHead(ids[eAvatarSlot_Head]) ? c_uWhite : skin;
    // The base covers the whole target and overwrites what was there, so it has to come before the
    // blended layers. The preset test above reads the raw id because SLook has already replaced an
    // unlisted id with the slot's first item.
    bool ok = CopyTinted(target, look.Texture(eAvatarSlot_Head), headColour, 0, 0, Width(target), Height(target));
    for (const SFaceLayer& l : c_aTintedLayers)
        ok &= BlendTinted(target, look.Texture(l.iSlot), l.bSkinTinted ? skin : c_uWhite, l.x, l.y, l.w, l.h);
    const uint32_t facialHair = look.Colour(eAvatarSlot_FacialHairColour);
    for (const SFaceLayer& l : c_aShadedLayers)
        ok &= BlendShaded(target, look.Texture(l.iSlot), facialHair, l.x, l.y, l.w, l.h);
    return ok;
}

bool CPlayerAvatar::ConstructSkinTexture(const AvatarItemIds& ids, QvTextureType* target) const {
    if (!target) return false;
    const SLook look(*this, ids);
    return CopyTinted(target, look.Texture(eAvatarSlot_Body), look.Colour(eAvatarSlot_SkinColour), 0, 0,
                      Width(target), Height(target));
}

// Hair is shaded, not tinted: a source channel of 128 gives the hair colour itself, and 200 with a
// colour channel of 40 gives 40 + 72 / 2 = 76. Highlights can so be brighter than the chosen
// colour, which a tint could not do.
bool CPlayerAvatar::ConstructHairTexture(const AvatarItemIds& ids, QvTextureType* target) const {
    if (!target) return false;
    const SLook look(*this, ids);
    return CopyShaded(target, look.Texture(eAvatarSlot_HairStyle), look.Colour(eAvatarSlot_HairColour), 0, 0,
                      Width(target), Height(target));
}

bool CPlayerAvatar::ConstructEyeballTexture(const AvatarItemIds& ids, QvTextureType* target) const {
    if (!target) return false;
    const SLook look(*this, ids);
    // Tinting with white is a plain copy (s * 255 / 255 = s) that also sets alpha to 255. The
    // boots use the same trick.
    return CopyTinted(target, look.Texture(eAvatarSlot_EyeColour), c_uWhite, 0, 0, Width(target), Height(target));
}

bool CPlayerAvatar::ConstructBootTexture(const AvatarItemIds& ids, QvTextureType* target) const {
    if (!target) return false;
    const SLook look(*this, ids);
    return CopyTinted(target, look.Texture(eAvatarSlot_Boots), c_uWhite, 0, 0, Width(target), Height(target));
}

// Puts the look's meshes and models on the parts that are present. It paints nothing: the matching
// textures come from the Construct...Texture methods.
void CPlayerAvatar::ConstructGeometry(const AvatarItemIds& ids, const SPlayerAvatarModel& model, bool preview) const {
    const SLook look(*this, ids);
    if (model.pHead && look.apItems[eAvatarSlot_Head]) {
        QvSkinMeshType* const* levels = look.apItems[eAvatarSlot_Head]->apSkinMeshes;
        // A match fills the Inst's level table with all four meshes before level 0 is set as the
        // current type; the preview leaves that table untouched.
        if (!preview)
            for (int32_t l = 0; l < c_iNumLevels; ++l) model.pHead->m_apLevelTypes[l] = levels[l];
        model.pHead->SetSkinMeshType(levels[0], true);
    }
    if (QvMeshType* hair = look.Mesh(eAvatarSlot_HairStyle); model.pHair && hair) {
        model.pHair->SetMeshType(hair, true);
        // The hair keeps its own textures (the composed one) but takes the
        // new mesh's flags and colours.
        QvMaterial.CopyStates(model.pHair->m_pMaterial, hair->m_pMaterial);
    }
    // The eyeballs pass false, so the mesh type's material is not copied over theirs.
    PutMesh(model.pLeftEyeball, look.Mesh(eAvatarSlot_Eyeballs), false);
    PutMesh(model.pRightEyeball, look.Mesh(eAvatarSlot_Eyeballs), false);
    PutModel(model.pHat, look.Model(eAvatarSlot_Hat));
    PutModel(model.pGlasses, look.Model(eAvatarSlot_Glasses));
    PutMesh(model.apMeshAccessories[0], look.Mesh(eAvatarSlot_Bandana), true);
    // Slot 20 has place 0 and slots 22 to 29 have places 1 to 8 (22 - 22 + 1 = 1, 29 - 22 + 1 =
    // 8). Slot 21, the glasses, is a model and has no place among the meshes.
    for (int32_t s = eAvatarSlot_RearHeadTattoo; s <= eAvatarSlot_RightHandTattoo; ++s)
        PutMesh(model.apMeshAccessories[s - eAvatarSlot_RearHeadTattoo + 1], look.Mesh(s), true);
    // The three special boots glow through the match's special-boots effect.
    if (QvMaterialInst* boots = model.pBootMaterial) {
        const bool special = IsSpecialBoots(look.Id(eAvatarSlot_Boots));
        // Set in both cases, so that changing from special to normal boots takes the second
        // texture off again.
        boots->SetTexture2Type(special ? model.pSpecialBootsTexture : nullptr);
        if (QvEffectType* effect = special ? model.pSpecialBootsEffect : model.pNormalBootsEffect)
            boots->SetEffectType(effect);
    }
}

// Copies the 31 ids so that the caller works on its own array; a slot for which the seam has no
// ids gets the default avatar. On false ids is not written, and since callers pass an
// uninitialised array they must not read it then.
bool CPlayerAvatar::GameIds(const char* operation, int32_t team, int32_t player, AvatarItemIds& ids) const {
    if (!IsPlayerSlotInRange(team, player, operation, c_szFile)) return false;
    const uint16_t* given = PlayerAvatarNeighbours.PlayerAvatarUniqueItemIDData(team, player);
    std::memcpy(ids, given ? given : CMyPlayerAvatar::c_auDefaultAvatar, sizeof(AvatarItemIds));
    return true;
}

float CPlayerAvatar::CatalogueValue(int32_t slot, uint32_t id) {
    const SPlayerItem* records = Catalogue();
    const SPlayerItem* first = nullptr;
    const SPlayerItem* own = nullptr;
    // Stops at the id's own value record and otherwise remembers the slot's first one, the same
    // fallback ItemListIndex gives. An unknown build id therefore takes the first build's value,
    // and a text that does not parse gives 1.
    for (int32_t i = 0; i < c_iNumCatalogueItems && !own; ++i) {
        const SPlayerItem& r = records[i];
        if (r.m_uSlot != (uint32_t)slot || r.m_uAssetKind != ePlayerItemAssetKind_Value) continue;
        if (!first) first = &r;
        if (r.m_uUniqueItemID == id) own = &r;
    }
    const SPlayerItem* item = own ? own : first;
    if (!item) return 1.0f;
    const size_t length = strnlen(item->m_szAsset, sizeof item->m_szAsset);
    float value = 1.0f;
    const auto [end, ec] = std::from_chars(item->m_szAsset, item->m_szAsset + length, value);
    return ec == std::errc() && end != item->m_szAsset ? value : 1.0f;
}

bool CPlayerAvatar::GetPlayerBuild(int32_t team, int32_t player, float& width, float& height) const {
    AvatarItemIds ids;
    // On false, width and height keep what the caller put in them.
    if (!GameIds("CPlayerAvatar::GetPlayerBuild", team, player, ids)) return false;
    width = CatalogueValue(eAvatarSlot_Build, ids[eAvatarSlot_Build]);
    height = CatalogueValue(eAvatarSlot_Height, ids[eAvatarSlot_Height]);
    return true;
}

// Defines two methods per part, so a part named below needs its own Construct<Part>Texture. In the
// match variant && makes GameIds run first: the ids are composed only once they have been filled.
// #Part also puts the method's name into the string handed to the range check.
#define ZENTRO_AVATAR_FOR_GAME(Part)                                                                                \
    bool CPlayerAvatar::ConstructPlayer##Part##TextureForGame(int32_t team, int32_t player, QvTextureType* target)  \
        const {                                                                                                     \
        AvatarItemIds ids;                                                                                          \
        return GameIds("CPlayerAvatar::ConstructPlayer" #Part "TextureForGame", team, player, ids) &&               \
               Construct##Part##Texture(ids, target);                                                               \
    }                                                                                                               \
    bool CPlayerAvatar::ConstructMyPlayer##Part##Texture(QvTextureType* target) const {                            \
        return Construct##Part##Texture(MyPlayerAvatar.CurrentItemIds(), target);                                  \
    }
ZENTRO_AVATAR_FOR_GAME(Head)
ZENTRO_AVATAR_FOR_GAME(Skin)
ZENTRO_AVATAR_FOR_GAME(Hair)
ZENTRO_AVATAR_FOR_GAME(Eyeball)
ZENTRO_AVATAR_FOR_GAME(Boot)
#undef ZENTRO_AVATAR_FOR_GAME

void CPlayerAvatar::ConstructPlayerGeometryForGame(int32_t team, int32_t player, const SPlayerAvatarModel& model) const {
    AvatarItemIds ids;
    if (GameIds("CPlayerAvatar::ConstructPlayerGeometryForGame", team, player, ids)) ConstructGeometry(ids, model, false);
}

void CPlayerAvatar::ConstructMyPlayerGeometry(const SPlayerAvatarModel& preview) const {
    ConstructGeometry(MyPlayerAvatar.CurrentItemIds(), preview, true);
}

// ------------------------------------------------------------------ the file

std::string CPlayerAvatar::AvatarFilePath() const {
    const char16_t* folder = PlayerAvatarNeighbours.AppDataPath();
    // An empty path is the sign for SaveToFile and LoadFromFile to give up with false.
    if (!folder || !*folder) return {};
    const char16_t* name = PlayerItemServices.LogInName();
    // The log-in name comes from outside: no '/', '\\' or ".." of it reaches the path.
    const std::u16string safe = Platform::MakeSafeFileName(name ? name : u"");
    return Platform::Utf16ToUtf8(folder) + "/" + Platform::Utf16ToUtf8(safe) + "_PlayerAvatar.dat";
}

bool CPlayerAvatar::SaveToFile() const {
    const std::string path = AvatarFilePath();
    if (path.empty()) return false;
    uint8_t bytes[c_iFileHeaderSize + 2 * c_iNumAvatarSlots];
    // Low byte first whatever the machine's own order: id 1000 (0x03E8) is stored as E8 03. The
    // file is 4 + 2 * 31 = 66 bytes, with slot s at byte 4 + 2 * s.
    auto put = [&bytes](int32_t at, uint16_t v) {
        bytes[at] = (uint8_t)(v & 0xFF);
        bytes[at + 1] = (uint8_t)(v >> 8);
    };
    put(0, c_uFileVersion);
    put(2, (uint16_t)c_iNumAvatarSlots);
    const AvatarItemIds& ids = MyPlayerAvatar.CurrentItemIds();
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) put(c_iFileHeaderSize + 2 * s, ids[s]);
    return Platform::WriteFileAtomically(path, bytes, sizeof bytes, 0644);
}

bool CPlayerAvatar::LoadFromFile() const {
    const std::string path = AvatarFilePath();
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // No more than the header and 31 ids are read; an id cut short by the
    // file's end changes nothing.
    uint8_t bytes[c_iFileHeaderSize + 2 * c_iNumAvatarSlots];
    const size_t size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    auto get = [&bytes](size_t at) { return (uint16_t)(bytes[at] | bytes[at + 1] << 8); };
    // The size is tested first, because with fewer than 4 bytes read the header bytes are not set.
    // A short file or another version still answers true, since the file did open, and changes no
    // id.
    if (size < (size_t)c_iFileHeaderSize || get(0) != c_uFileVersion) return true;
    const size_t listed = get(2) < c_iNumAvatarSlots ? get(2) : (size_t)c_iNumAvatarSlots;
    // Counts complete ids only: a file of 9 bytes holds (9 - 4) / 2 = 2 ids, and its last byte is
    // ignored. The loop takes the smaller of this and the header's count, which is itself capped
    // at 31.
    const size_t whole = (size - c_iFileHeaderSize) / 2;
    for (size_t k = 0; k < listed && k < whole; ++k) {
        const uint16_t id = get(c_iFileHeaderSize + 2 * k);
        int32_t slot = 0, position = 0;
        // The id decides the slot, not its place in the file, so a reordered file still loads. An
        // id no slot lists is passed over and that slot keeps its current item; if two ids belong
        // to one slot, the later one stays.
        if (FindItem(id, slot, position)) MyPlayerAvatar.SetItemId(slot, id);
    }
    return true;
}

// ------------------------------------------------------------------ presets

CPlayerAvatarPresets PlayerAvatarPresets;

namespace {

// Each row is a name, a skin colour id for slot 3 and a head id for slot 4. The head ids have to
// stay within c_uFirstPresetHead to c_uLastPresetHead, or ConstructHeadTexture would tint the
// head. A name has room for 15 units and its terminator.
constexpr CPlayerAvatarPresets::SPreset c_aPresets[CPlayerAvatarPresets::c_iNumPresets] = {
    {u"Kofi Marenga", 1015, 1078},
    {u"Duarte Silvane", 1014, 1079},
    {u"Henrik Alvestad", 1012, 1080},
    {u"Tomas Brevik", 1012, 1081},
};

// A bald, average player with none of the face layers: the face comes from
// the preset head's texture. Slots 3 and 4 are the row's.
constexpr uint16_t c_auPresetLook[eAvatarSlot_FacialHairColour + 1] = {
    1000, 1003, 1008, 0, 0, 1025, 1032, 1076, 1037, 1085, 1083, 1082, 1084, 1086, 1050, 1053, 1058, 1066, 1071,
};

} // namespace

const CPlayerAvatarPresets::SPreset& CPlayerAvatarPresets::Preset(int32_t row) {
    return c_aPresets[row >= 0 && row < c_iNumPresets ? row : 0];
}

void CPlayerAvatarPresets::Apply() const {
    // Needed before Preset is asked, which would answer row 0 for -1 and so override the look with
    // nothing selected.
    if (m_iSelected < 0) return;
    const SPreset& p = Preset(m_iSelected);
    // Hat, accessories and boots (slots 19 to 30) keep the user's choice. With row 0 selected,
    // slot 3 gets 1015, slot 4 gets 1078 and the others their c_auPresetLook entry; the zeros at 3
    // and 4 of that table are never handed on.
    for (int32_t s = 0; s <= eAvatarSlot_FacialHairColour; ++s) {
        const uint16_t id =
            s == eAvatarSlot_SkinColour ? p.uSkinColour : s == eAvatarSlot_Head ? p.uHead : c_auPresetLook[s];
        MyPlayerAvatar.SetItemId(s, id);
    }
}
