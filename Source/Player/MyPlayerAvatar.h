#pragma once
// The local user's own avatar: the ids he is looking at in the editor
// (current), the ids he really wears (committed: only items he may wear get
// there), and the avatars of the computer-controlled footballers, drawn once
// per run from a generator of their own so that every peer and every process
// gives the same bots.
//
// Main thread only.
#include <cstdint>

#include "Player/PlayerAttribs.h"
#include "Player/PlayerAvatar.h"

class CMyPlayerAvatar {
public:
    // The slots' default avatar.
    static constexpr const AvatarItemIds& c_auDefaultAvatar = CPlayerAttribs::c_auDefaultAvatar;
    // The bots' generator starts from this seed at every draw of the bots.
    static constexpr uint32_t c_uBotAvatarSeed = 0x2F6E2B1Du;

    // Current := the default, then the avatar file, then a selected preset.
    void SetDefaults();
    // The reset groups on the current ids: slots 0 .. 3, 4 .. 6, 7 .. 13,
    // 14 .. 18 and 19 .. 30 to the default.
    void ResetBody();
    void ResetHead();
    void ResetFace();
    void ResetFacialHair();
    void ResetAccessories();

    uint16_t ItemId(int32_t slot) const;
    void SetItemId(int32_t slot, uint16_t id);
    // The current id's position in the slot's list (0 when absent).
    int32_t ItemListIndex(int32_t slot) const;
    // One step along the slot's list, stopping at both ends; then commit.
    void SelectNextItem(int32_t slot);
    void SelectPreviousItem(int32_t slot);

    // A free item (below 2000) or one the user's inventory holds.
    static bool IsItemIdAvailable(uint32_t id);
    bool IsItemAvailable(int32_t slot) const;
    // Every slot whose current id is available commits it.
    void CommitAvailableItems();
    // Current := committed.
    void RevertToCommittedItems();
    // The avatar file of the current ids.
    bool SaveToFile() const;

    // Until they are randomised, the bots wear the default avatar.
    CMyPlayerAvatar();

    // Ten bot avatars from the avatar manager's lists; RndSeed is untouched.
    void RandomiseBotAvatars();

    const AvatarItemIds& CurrentItemIds() const { return m_auCurrent; }
    const AvatarItemIds& CommittedItemIds() const { return m_auCommitted; }
    // Out of range: asserted, and the first bot's.
    const AvatarItemIds& BotAvatar(int32_t team, int32_t player) const;

private:
    void Reset(int32_t first, int32_t last);

    AvatarItemIds m_auCurrent = {};
    AvatarItemIds m_auCommitted = {};
    uint16_t m_auBots[2][5][c_iNumAvatarSlots] = {};
};

extern CMyPlayerAvatar MyPlayerAvatar;
