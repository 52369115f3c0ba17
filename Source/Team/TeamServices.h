#pragma once
// What the team records need of the players, control, network and online
// subsystems and of the engine's texture and sprite kinds, as one table of
// entry points that those subsystems fill in. An entry left null answers as
// when the service has nothing: no catalogue items, nobody present or
// controlled, not the host, clock not synchronised, no inventory, no texts,
// no textures.
#include "Shared/Seams/Seam.h"
#include <cstdint>

struct STeamServices {
    ZENTRO_SEAM_TABLE(TeamServices);
    // Players: the kit item catalogue (CPlayerKit), one list per kit slot.
    ZENTRO_SEAM(int32_t(int32_t slot), KitItemListCount);
    ZENTRO_SEAM(uint16_t(int32_t slot, int32_t index), KitItemIdAt);
    // Position of the id in the slot's list, 0 when absent.
    ZENTRO_SEAM(int32_t(int32_t slot, uint16_t id), KitItemListIndex);
    // The ARGB colour of a colour item (slots 0 and 1).
    ZENTRO_SEAM(uint32_t(int32_t slot, int32_t index), KitItemColour);
    // Players: the slot takes part in the match (CPlayer present flag).
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerPresent);
    // Players: the user id in the slot's attributes (CPlayerAttribs), -1 for nobody.
    ZENTRO_SEAM(int32_t(int32_t team, int32_t player), PlayerId);
    // Players: CPlayerShirtIcon::GenerateShirtButtonTextures and CPlayer::ConstructAvatar.
    ZENTRO_SEAM(void(int32_t team, int32_t kitType), GenerateShirtButtonTextures);
    ZENTRO_SEAM(void(int32_t team, int32_t player), ConstructAvatar);
    // Human control: CMultiHumanControl::IsControlled.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsHumanControlled);
    // Network: CGamePeer::IsHost and CFrameSync::IsSynced.
    ZENTRO_SEAM(bool(), IsHost);
    ZENTRO_SEAM(bool(), IsFrameClockSynced);
    // Online: the user's team inventory holds the item.
    ZENTRO_SEAM(bool(uint16_t id), TeamInventoryHasItem);
    // Strings: MainFastFindString.
    ZENTRO_SEAM(const char16_t*(const char* key), FindString);

    // Engine: textures and one-quad sprites for the emblems. Handles are
    // opaque; null means failure.
    ZENTRO_SEAM(void*(const char* name, bool mipMap), LoadTexture);
    ZENTRO_SEAM(void(void* texture), ReleaseTexture);
    // Creates the sprite Type with its one quad and loads its effect.
    ZENTRO_SEAM(void*(const char* name), CreateSprite);
    ZENTRO_SEAM(bool(void* sprite, const char* effect), LoadSpriteEffect);
    // Corner order: top-left, top-right, bottom-right, bottom-left.
    ZENTRO_SEAM(void(void* sprite, const float (&uv)[4][2]), SetSpriteTexCoords);
    ZENTRO_SEAM(void(void* sprite, void* texture), SetSpriteTexture);
    ZENTRO_SEAM(void(void* sprite, const float (&xy)[4][2], uint32_t colour), SetSpriteCorners);
    // Refreshes the vertex buffer and draws with the identity transform.
    ZENTRO_SEAM(void(void* sprite), RenderSprite);
    ZENTRO_SEAM(void(void* sprite), ReleaseSprite);
};

// The table in use; starts empty.
extern STeamServices TeamServices;
