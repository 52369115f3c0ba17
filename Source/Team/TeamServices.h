#pragma once
// What the team records need of the players, control, network and online
// subsystems and of the engine's texture and sprite kinds, as one table of
// entry points that those subsystems fill in. An entry left null answers as
// when the service has nothing: no catalogue items, nobody present or
// controlled, not the host, clock not synchronised, no inventory, no texts,
// no textures.
#include <cstdint>

struct STeamServices {
    // Players: the kit item catalogue (CPlayerKit), one list per kit slot.
    int32_t (*KitItemListCount)(int32_t slot);
    uint16_t (*KitItemIdAt)(int32_t slot, int32_t index);
    // Position of the id in the slot's list, 0 when absent.
    int32_t (*KitItemListIndex)(int32_t slot, uint16_t id);
    // The ARGB colour of a colour item (slots 0 and 1).
    uint32_t (*KitItemColour)(int32_t slot, int32_t index);
    // Players: the slot takes part in the match (CPlayer present flag).
    bool (*IsPlayerPresent)(int32_t team, int32_t player);
    // Players: the user id in the slot's attributes (CPlayerAttribs), -1 for nobody.
    int32_t (*PlayerId)(int32_t team, int32_t player);
    // Players: CPlayerShirtIcon::GenerateShirtButtonTextures and CPlayer::ConstructAvatar.
    void (*GenerateShirtButtonTextures)(int32_t team, int32_t kitType);
    void (*ConstructAvatar)(int32_t team, int32_t player);
    // Human control: CMultiHumanControl::IsControlled.
    bool (*IsHumanControlled)(int32_t team, int32_t player);
    // Network: CGamePeer::IsHost and CFrameSync::IsSynced.
    bool (*IsHost)();
    bool (*IsFrameClockSynced)();
    // Online: the user's team inventory holds the item.
    bool (*TeamInventoryHasItem)(uint16_t id);
    // Strings: MainFastFindString.
    const char16_t* (*FindString)(const char* key);

    // Engine: textures and one-quad sprites for the emblems. Handles are
    // opaque; null means failure.
    void* (*LoadTexture)(const char* name, bool mipMap);
    void (*ReleaseTexture)(void* texture);
    // Creates the sprite Type with its one quad and loads its effect.
    void* (*CreateSprite)(const char* name);
    bool (*LoadSpriteEffect)(void* sprite, const char* effect);
    // Corner order: top-left, top-right, bottom-right, bottom-left.
    void (*SetSpriteTexCoords)(void* sprite, const float (&uv)[4][2]);
    void (*SetSpriteTexture)(void* sprite, void* texture);
    void (*SetSpriteCorners)(void* sprite, const float (&xy)[4][2], uint32_t colour);
    // Refreshes the vertex buffer and draws with the identity transform.
    void (*RenderSprite)(void* sprite);
    void (*ReleaseSprite)(void* sprite);
};

// The table in use; starts empty.
extern STeamServices TeamServices;
