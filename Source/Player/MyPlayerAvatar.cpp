/*
 * Keeps the local user's avatar as two id sets, the one being edited and the one committed, along
 * with the sets worn by the ten bots. A selection step moves the current id along a list held by
 * PlayerAvatar and then commits the slots whose current id is available, so an unavailable item
 * can be looked at while the committed id waits for RevertToCommittedItems. The bots draw from the
 * same lists through a generator of their own, so the lists have to be filled before
 * RandomiseBotAvatars runs.
 */
#include "Player/MyPlayerAvatar.h"

#include <algorithm>
#include <cstring>

#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerItemServices.h"

CMyPlayerAvatar MyPlayerAvatar;

CMyPlayerAvatar::CMyPlayerAvatar() {
    // The bots alone are filled here; the current and committed ids stay 0 until a later call
    // writes them.
    for (auto& team : m_auBots)
        for (auto& bot : team)
            for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) bot[s] = c_auDefaultAvatar[s];
}

namespace {

constexpr const char* c_szFile = "Source\\Player\\MyPlayerAvatar";

bool IsSlot(int32_t slot) { return slot >= 0 && slot < c_iNumAvatarSlots; }

// The engine generator's rule on a seed of its own: the bots never draw from
// (or advance) the match's RndSeed, so they are the same whatever was drawn
// before them.
class CBotAvatarRandom {
public:
    explicit CBotAvatarRandom(uint32_t seed) : m_uSeed(seed) {}
    int32_t Int(int32_t max) {
        // The state advances before max is tested, so a draw from an empty list still uses up one
        // number and the later slots keep their place in the sequence.
        m_uSeed = m_uSeed * 1103515245u + 1079528463u;
        if (max <= 0) return 0;
        // A state of 131080 leaves 9 after the first remainder, and with max 5 the result is 4.
        return (int32_t)((m_uSeed % 131071u) % (uint32_t)max);
    }

private:
    uint32_t m_uSeed;
};

// The id listed at the position, else the slot's first; 0 for an empty list.
uint16_t IdAt(int32_t slot, int32_t position) {
    const CPlayerAvatar::SItem* item = PlayerAvatar.Item(slot, position);
    if (!item) item = PlayerAvatar.Item(slot, 0);
    return item ? item->Record.m_uUniqueItemID : 0;
}

} // namespace

void CMyPlayerAvatar::Reset(int32_t first, int32_t last) {
    // Both ends are included, so the order of the slot enum decides what each group resets.
    for (int32_t s = first; s <= last; ++s) m_auCurrent[s] = c_auDefaultAvatar[s];
}

void CMyPlayerAvatar::ResetBody() { Reset(eAvatarSlot_Body, eAvatarSlot_SkinColour); }
void CMyPlayerAvatar::ResetHead() { Reset(eAvatarSlot_Head, eAvatarSlot_HairColour); }
void CMyPlayerAvatar::ResetFace() { Reset(eAvatarSlot_Eyeballs, eAvatarSlot_Ears); }
void CMyPlayerAvatar::ResetFacialHair() { Reset(eAvatarSlot_Eyebrows, eAvatarSlot_FacialHairColour); }
void CMyPlayerAvatar::ResetAccessories() { Reset(eAvatarSlot_Hat, eAvatarSlot_Boots); }

void CMyPlayerAvatar::SetDefaults() {
    ResetBody();
    ResetHead();
    ResetFace();
    ResetFacialHair();
    ResetAccessories();
    // The defaults must be in place first, because what the file and then the preset set has to
    // win over them.
    PlayerAvatar.LoadFromFile();
    PlayerAvatarPresets.Apply();
}

uint16_t CMyPlayerAvatar::ItemId(int32_t slot) const { return IsSlot(slot) ? m_auCurrent[slot] : 0; }

void CMyPlayerAvatar::SetItemId(int32_t slot, uint16_t id) {
    if (IsSlot(slot)) m_auCurrent[slot] = id;
}

int32_t CMyPlayerAvatar::ItemListIndex(int32_t slot) const {
    return IsSlot(slot) ? PlayerAvatar.ItemListIndex(slot, m_auCurrent[slot]) : 0;
}

void CMyPlayerAvatar::SelectNextItem(int32_t slot) {
    if (!IsSlot(slot)) return;
    const int32_t p = ItemListIndex(slot);
    // An id missing from the list counts as position 0 and so steps to position 1. With 3 items
    // and p = 2 the id stays.
    if (p < PlayerAvatar.NumItems(slot) - 1) m_auCurrent[slot] = IdAt(slot, p + 1);
    CommitAvailableItems();
}

void CMyPlayerAvatar::SelectPreviousItem(int32_t slot) {
    if (!IsSlot(slot)) return;
    const int32_t p = ItemListIndex(slot);
    if (p > 0) m_auCurrent[slot] = IdAt(slot, p - 1);
    CommitAvailableItems();
}

bool CMyPlayerAvatar::IsItemIdAvailable(uint32_t id) {
    return id < SPlayerItem::c_uFirstItemMallId || PlayerItemServices.HasItem((int32_t)id);
}

bool CMyPlayerAvatar::IsItemAvailable(int32_t slot) const { return IsSlot(slot) && IsItemIdAvailable(m_auCurrent[slot]); }

void CMyPlayerAvatar::CommitAvailableItems() {
    // A slot with an unavailable current id keeps its earlier committed id; the other slots still
    // commit.
    for (int32_t s = 0; s < c_iNumAvatarSlots; ++s)
        if (IsItemIdAvailable(m_auCurrent[s])) m_auCommitted[s] = m_auCurrent[s];
}

void CMyPlayerAvatar::RevertToCommittedItems() { std::memcpy(m_auCurrent, m_auCommitted, sizeof m_auCurrent); }

bool CMyPlayerAvatar::SaveToFile() const { return PlayerAvatar.SaveToFile(); }

void CMyPlayerAvatar::RandomiseBotAvatars() {
    CBotAvatarRandom random(c_uBotAvatarSeed);
    for (auto& team : m_auBots)
        for (auto& bot : team)
            for (int32_t s = 0; s < c_iNumAvatarSlots; ++s) {
                const int32_t n = PlayerAvatar.NumItems(s);
                // The fixed slots make no draw, so changing which slots draw shifts the ids of the
                // bots that follow.
                if (s >= eAvatarSlot_Hat) bot[s] = c_auDefaultAvatar[s]; // no accessories, the default boots
                else if (s == eAvatarSlot_Teeth) bot[s] = 1045;          // white
                else if (s == eAvatarSlot_Head) bot[s] = IdAt(s, random.Int(std::min(n, 5)));
                else if (s == eAvatarSlot_Eyeballs) bot[s] = IdAt(s, 1 + random.Int(n - 1)); // never "None"
                else bot[s] = IdAt(s, random.Int(n));
            }
    // The goalkeepers are of average height and medium build.
    for (auto& team : m_auBots) {
        // This comes after the loop because it overwrites drawn ids; the draws themselves still
        // count in the sequence.
        team[0][eAvatarSlot_Height] = 1003;
        team[0][eAvatarSlot_Build] = 1008;
    }
}

const AvatarItemIds& CMyPlayerAvatar::BotAvatar(int32_t team, int32_t player) const {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CMyPlayerAvatar::BotAvatar] iTeam = %d out of range!", team);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "[CMyPlayerAvatar::BotAvatar] iPlayer = %d out of range!", player);
    if (team < 0 || team >= 2 || player < 0 || player >= 5) return m_auBots[0][0];
    return m_auBots[team][player];
}
