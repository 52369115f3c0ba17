/*
 * Keeps a record for each of the two teams and derives kit colours from it, either through the
 * item catalogue or, while sponsored teams are in use, from the team codes. Indices passed in by
 * callers are range-checked: a bad one is reported, setters then change nothing and getters return
 * zeros, empty text or default colours. The Apply functions pull kits out of TeamKit; except on a
 * joining peer, the colours then keep their old values until UpdateKitColours runs. Players,
 * catalogue and network are reached through TeamServices, whose entries are tested for null before
 * use. WriteRecord and ReadRecord share one set of byte offsets.
 */
#include "Team/Team.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Team/SponsoredTeam.h"
#include "Team/TeamKit.h"
#include "Shared/Utilities/LittleEndian.h"
#include "Team/TeamServices.h"

CTeam Team;

namespace {

constexpr const char* c_szFile = "Source\\Team\\Team";

const uint16_t c_ZeroKit[CTeam::eKitSlot_NumberOf] = {};

// The range test is repeated as the return value, so callers can bail out even when execution
// carries on past the assert.
bool CheckTeam(int32_t iTeam, const char* szOperation) {
    GAME_ASSERT(iTeam >= 0 && iTeam < CTeam::eNumberOf, c_szFile, "[CTeam::%s] iTeam = %d out of range!", szOperation,
                iTeam);
    return iTeam >= 0 && iTeam < CTeam::eNumberOf;
}

bool CheckTeamAndKit(int32_t iTeam, int32_t eKitType, const char* szOperation) {
    // Evaluated up front so that a bad team does not hide a bad kit type: team 2 with kit type 5
    // gives two reports.
    const bool teamOk = CheckTeam(iTeam, szOperation);
    GAME_ASSERT(eKitType >= 0 && eKitType < CTeam::eKitType_NumberOf, c_szFile,
                "[CTeam::%s] eKitType = %d out of range!", szOperation, eKitType);
    return teamOk && eKitType >= 0 && eKitType < CTeam::eKitType_NumberOf;
}

bool CheckTeamKitAndSlot(int32_t iTeam, int32_t eKitType, int32_t iSlot, const char* szOperation) {
    const bool kitOk = CheckTeamAndKit(iTeam, eKitType, szOperation);
    GAME_ASSERT(iSlot >= 0 && iSlot < CTeam::eKitSlot_NumberOf, c_szFile, "[CTeam::%s] iSlot = %d out of range!",
                szOperation, iSlot);
    return kitOk && iSlot >= 0 && iSlot < CTeam::eKitSlot_NumberOf;
}

// A null entry counts as "no", so in an online match with neither entry filled in this returns
// true.
bool IsJoiningPeer() {
    const bool host = TeamServices.IsHost && TeamServices.IsHost();
    const bool synced = TeamServices.IsFrameClockSynced && TeamServices.IsFrameClockSynced();
    return GameMode == eGameMode_OnlineMatch && !host && !synced;
}

} // namespace

CTeam::CTeam() {
    for (STeamRecord& team : m_Teams) {
        // One terminator is enough to empty the name, since WriteRecord stops there and does not
        // look at the units behind it.
        team.m_szName[0] = u'\0';
        team.m_szSponsoredTeamCode[0] = 'x';
        team.m_szSponsoredTeamCode[1] = 'x';
        team.m_szSponsoredTeamCode[2] = '\0';
        for (auto& kit : team.m_KitItemIds)
            for (uint16_t& id : kit) id = 0;
        for (int k = 0; k < eKitType_NumberOf; ++k) {
            team.m_uMainColour[k] = c_uDefaultMainColour;
            team.m_uPatternColour[k] = c_uDefaultPatternColour;
        }
    }
}

// The pointer leads into the live record, so later changes to the kit show through it. A bad index
// gives the shared zero kit instead of null, which keeps all five slots readable.
const uint16_t* CTeam::PlayerKitItemUniqueItemIDData(int32_t iTeam, int32_t eKitType) const {
    if (!CheckTeamAndKit(iTeam, eKitType, "PlayerKitItemUniqueItemIDData")) return c_ZeroKit;
    return m_Teams[iTeam].m_KitItemIds[eKitType];
}

uint16_t CTeam::PlayerKitUniqueItemID(int32_t iTeam, int32_t eKitType, int32_t iSlot) const {
    if (!CheckTeamKitAndSlot(iTeam, eKitType, iSlot, "PlayerKitUniqueItemID")) return 0;
    return m_Teams[iTeam].m_KitItemIds[eKitType][iSlot];
}

// Stores the id and nothing more: unlike SetPlayerKitUniqueItemIDData, it leaves colours, shirt
// textures and avatars alone even on a joining peer.
void CTeam::SetPlayerKitUniqueItemID(int32_t iTeam, int32_t eKitType, int32_t iSlot, uint16_t id) {
    if (!CheckTeamKitAndSlot(iTeam, eKitType, iSlot, "SetPlayerKitUniqueItemID")) return;
    m_Teams[iTeam].m_KitItemIds[eKitType][iSlot] = id;
}

int32_t CTeam::PlayerKitItemIndex(int32_t iTeam, int32_t eKitType, int32_t iSlot) const {
    if (!CheckTeamKitAndSlot(iTeam, eKitType, iSlot, "PlayerKitItemIndex")) return 0;
    if (!TeamServices.KitItemListIndex) return 0;
    return TeamServices.KitItemListIndex(iSlot, m_Teams[iTeam].m_KitItemIds[eKitType][iSlot]);
}

// The ids are stored on every peer, but the rebuild below runs just for a joining one; elsewhere
// the caller has to refresh the colours itself.
void CTeam::SetPlayerKitUniqueItemIDData(int32_t iTeam, int32_t eKitType, const uint16_t (&ids)[eKitSlot_NumberOf]) {
    if (!CheckTeamAndKit(iTeam, eKitType, "SetPlayerKitUniqueItemIDData")) return;
    for (int s = 0; s < eKitSlot_NumberOf; ++s) m_Teams[iTeam].m_KitItemIds[eKitType][s] = ids[s];
    if (!IsJoiningPeer()) return;

    // This recomputes both teams and both kit types. Called midway through ApplyMatchKits it still
    // sees kits that are about to be replaced, and the last of the four calls settles the colours.
    UpdateKitColours();
    if (TeamServices.GenerateShirtButtonTextures) TeamServices.GenerateShirtButtonTextures(iTeam, eKitType);
    if (!TeamServices.ConstructAvatar) return;
    // Player 0 wears the keeper kit, so an outfield kit concerns players 1 to 4.
    if (eKitType == eKitType_Keeper) {
        TeamServices.ConstructAvatar(iTeam, 0);
    } else {
        for (int p = 1; p < Team_c_iMaxPlayers; ++p) TeamServices.ConstructAvatar(iTeam, p);
    }
}

// TeamKit must have had its defaults set before this, because whatever it holds is copied as it
// is.
void CTeam::ApplyMatchKits() {
    for (int t = 0; t < eNumberOf; ++t) {
        SetPlayerKitUniqueItemIDData(t, eKitType_Keeper, TeamKit.KeeperKit(0, t));
        SetPlayerKitUniqueItemIDData(t, eKitType_Outfield, TeamKit.MatchKit(t));
    }
}

void CTeam::ApplyOwnTeamKits() {
    for (int t = 0; t < eNumberOf; ++t) {
        SetPlayerKitUniqueItemIDData(t, eKitType_Keeper, TeamKit.KeeperKit(0, t));
        // The team index doubles as the own-kit index: team 0 wears own kit 0 and team 1 own kit
        // 1, which works because there are two of each.
        SetPlayerKitUniqueItemIDData(t, eKitType_Outfield, TeamKit.OwnKit(t));
    }
}

// Writes colours only; textures and avatars are left to the caller.
void CTeam::UpdateKitColours() {
    if (SponsoredTeam.IsInUse()) {
        // Every kit gets the keeper colour first and the outfield entries are overwritten below,
        // so just the keeper kits end up with it.
        for (STeamRecord& team : m_Teams) {
            for (int k = 0; k < eKitType_NumberOf; ++k) {
                team.m_uMainColour[k] = c_uSponsoredKeeperColour;
                team.m_uPatternColour[k] = c_uSponsoredKeeperColour;
            }
        }
        const char* homeCode = m_Teams[0].m_szSponsoredTeamCode;
        const char* awayCode = m_Teams[1].m_szSponsoredTeamCode;

        const int32_t home = CSponsoredTeam::GetTeamIndexFromCode(homeCode);
        m_Teams[0].m_uMainColour[eKitType_Outfield] = CSponsoredTeam::GetHomeMainColour(home);
        m_Teams[0].m_uPatternColour[eKitType_Outfield] = CSponsoredTeam::GetHomePatternColour(home);

        const int32_t away = CSponsoredTeam::GetTeamIndexFromCode(awayCode);
        // On a clash it is the away team that changes to its alternative colours; the home team
        // keeps its own in both cases.
        if (CSponsoredTeam::DoKitsClash(homeCode, awayCode)) {
            m_Teams[1].m_uMainColour[eKitType_Outfield] = CSponsoredTeam::GetAltMainColour(away);
            m_Teams[1].m_uPatternColour[eKitType_Outfield] = CSponsoredTeam::GetAltPatternColour(away);
        } else {
            m_Teams[1].m_uMainColour[eKitType_Outfield] = CSponsoredTeam::GetHomeMainColour(away);
            m_Teams[1].m_uPatternColour[eKitType_Outfield] = CSponsoredTeam::GetHomePatternColour(away);
        }
        // Leaving here keeps the catalogue colours from overwriting the sponsored ones.
        return;
    }

    // Without a catalogue there is nothing to take the colours from; an index
    // outside the list leaves that colour as it is.
    if (!TeamServices.KitItemColour || !TeamServices.KitItemListCount) return;
    auto colourOf = [](int32_t slot, int32_t index, uint32_t& colour) {
        if (index >= 0 && index < TeamServices.KitItemListCount(slot)) colour = TeamServices.KitItemColour(slot, index);
    };
    // An id missing from a slot's list has index 0, so it takes the colour of the list's first
    // item rather than keeping the old one.
    for (int t = 0; t < eNumberOf; ++t) {
        for (int k = 0; k < eKitType_NumberOf; ++k) {
            colourOf(eKitSlot_MainColour, PlayerKitItemIndex(t, k, eKitSlot_MainColour), m_Teams[t].m_uMainColour[k]);
            colourOf(eKitSlot_PatternColour, PlayerKitItemIndex(t, k, eKitSlot_PatternColour),
                     m_Teams[t].m_uPatternColour[k]);
        }
    }
}

int32_t CTeam::CountPresentPlayers(int32_t iTeam) const {
    if (!CheckTeam(iTeam, "CountPresentPlayers") || !TeamServices.IsPlayerPresent) return 0;
    int32_t count = 0;
    for (int p = 0; p < Team_c_iMaxPlayers; ++p)
        if (TeamServices.IsPlayerPresent(iTeam, p)) ++count;
    return count;
}

// Human control is tested before the id, so a slot that merely carries the user's id without being
// controlled by a person does not match.
bool CTeam::IsUserInTeam(int32_t iTeam, int32_t iUserId) const {
    if (!CheckTeam(iTeam, "IsUserInTeam") || !TeamServices.IsHumanControlled || !TeamServices.PlayerId) return false;
    for (int p = 0; p < Team_c_iMaxPlayers; ++p)
        if (TeamServices.IsHumanControlled(iTeam, p) && TeamServices.PlayerId(iTeam, p) == iUserId) return true;
    return false;
}

// A null name empties the field. With 30 characters, units 0 to 22 are copied and the terminator
// lands in unit 23.
void CTeam::SetName(int32_t iTeam, const char16_t* name) {
    if (!CheckTeam(iTeam, "SetName")) return;
    char16_t* out = m_Teams[iTeam].m_szName;
    int n = 0;
    if (name)
        for (; n < c_iNameSize - 1 && name[n]; ++n) out[n] = name[n];
    out[n] = u'\0';
}

const char16_t* CTeam::Name(int32_t iTeam) const {
    if (!CheckTeam(iTeam, "Name")) return u"";
    return m_Teams[iTeam].m_szName;
}

void CTeam::SetSponsoredTeamCode(int32_t iTeam, const char* code) {
    if (!CheckTeam(iTeam, "SetSponsoredTeamCode")) return;
    char* out = m_Teams[iTeam].m_szSponsoredTeamCode;
    int n = 0;
    if (code)
        for (; n < c_iCodeSize - 1 && code[n]; ++n) out[n] = code[n];
    // The rest is zeroed, not just terminated, because WriteRecord copies all three bytes: "A" is
    // stored as 'A', 0, 0.
    for (; n < c_iCodeSize; ++n) out[n] = '\0';
}

const char* CTeam::SponsoredTeamCode(int32_t iTeam) const {
    if (!CheckTeam(iTeam, "SponsoredTeamCode")) return "";
    return m_Teams[iTeam].m_szSponsoredTeamCode;
}

uint32_t CTeam::MainColour(int32_t iTeam, int32_t eKitType) const {
    if (!CheckTeamAndKit(iTeam, eKitType, "MainColour")) return c_uDefaultMainColour;
    return m_Teams[iTeam].m_uMainColour[eKitType];
}

uint32_t CTeam::PatternColour(int32_t iTeam, int32_t eKitType) const {
    if (!CheckTeamAndKit(iTeam, eKitType, "PatternColour")) return c_uDefaultPatternColour;
    return m_Teams[iTeam].m_uPatternColour[eKitType];
}

int32_t CountHumanControlledPlayers(int32_t iTeam) {
    if (!CheckTeam(iTeam, "CountHumanControlledPlayers") || !TeamServices.IsHumanControlled) return 0;
    int32_t count = 0;
    for (int p = 0; p < Team_c_iMaxPlayers; ++p)
        if (TeamServices.IsHumanControlled(iTeam, p)) ++count;
    return count;
}

namespace {
// The name takes 2 * 24 = 48 bytes, so the code starts at 48 and, with four bytes set aside for
// it, the kits at 52.
constexpr int c_iCodeOffset = 2 * CTeam::c_iNameSize, c_iKitOffset = c_iCodeOffset + 4;
// Two kits of five 16-bit ids take 20 bytes, which puts the colours at 72; four 32-bit colours
// then end at 88.
constexpr int c_iColourOffset = c_iKitOffset + 2 * CTeam::eKitType_NumberOf * CTeam::eKitSlot_NumberOf;
static_assert(c_iColourOffset + 16 == CTeam::c_iRecordSize);
} // namespace

void CTeam::WriteRecord(int32_t iTeam, uint8_t (&b)[c_iRecordSize]) const {
    // Clearing comes before the team check, so a bad team yields a record of zeros rather than
    // whatever the buffer held.
    for (uint8_t& byte : b) byte = 0;
    if (!CheckTeam(iTeam, "WriteRecord")) return;
    const STeamRecord& t = m_Teams[iTeam];
    // Nothing after the terminator: what a name once longer left there.
    for (int i = 0; i < c_iNameSize && t.m_szName[i]; ++i) PutLe16(b + 2 * i, (uint16_t)t.m_szName[i]);
    // Three of the four code bytes are written; byte 51 keeps its zero.
    for (int i = 0; i < c_iCodeSize; ++i) b[c_iCodeOffset + i] = (uint8_t)t.m_szSponsoredTeamCode[i];
    // Kit 1, slot 2 lands at 52 + 2 * (1 * 5 + 2) = 66.
    for (int k = 0; k < eKitType_NumberOf; ++k)
        for (int s = 0; s < eKitSlot_NumberOf; ++s)
            PutLe16(b + c_iKitOffset + 2 * (k * eKitSlot_NumberOf + s), t.m_KitItemIds[k][s]);
    for (int k = 0; k < eKitType_NumberOf; ++k) {
        PutLe32(b + c_iColourOffset + 4 * k, t.m_uMainColour[k]);
        PutLe32(b + c_iColourOffset + 8 + 4 * k, t.m_uPatternColour[k]);
    }
}

// Fills the record directly instead of through SetPlayerKitUniqueItemIDData, so loading triggers
// no rebuild and the colours are the stored ones.
void CTeam::ReadRecord(int32_t iTeam, const uint8_t (&b)[c_iRecordSize]) {
    if (!CheckTeam(iTeam, "ReadRecord")) return;
    // One unit more than the field and zeroed, so the text ends even when all 24 stored units are
    // non-zero; SetName then keeps 23 of them.
    char16_t name[c_iNameSize + 1] = {};
    for (int i = 0; i < c_iNameSize; ++i) name[i] = (char16_t)GetLe16(b + 2 * i);
    SetName(iTeam, name);
    char code[c_iCodeSize + 1] = {};
    for (int i = 0; i < c_iCodeSize; ++i) code[i] = (char)b[c_iCodeOffset + i];
    SetSponsoredTeamCode(iTeam, code);
    STeamRecord& t = m_Teams[iTeam];
    for (int k = 0; k < eKitType_NumberOf; ++k)
        for (int s = 0; s < eKitSlot_NumberOf; ++s)
            t.m_KitItemIds[k][s] = GetLe16(b + c_iKitOffset + 2 * (k * eKitSlot_NumberOf + s));
    for (int k = 0; k < eKitType_NumberOf; ++k) {
        t.m_uMainColour[k] = GetLe32(b + c_iColourOffset + 4 * k);
        t.m_uPatternColour[k] = GetLe32(b + c_iColourOffset + 8 + 4 * k);
    }
}
