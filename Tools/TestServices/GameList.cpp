/*
 * Keeps the games as complete snapshots, one per version, and builds the list answers from them.
 * Add, Update and Remove copy the newest snapshot, change the copy and store it under the next
 * number, so an older version stays as a base to compare against. Answer looks up the version a
 * client names and sends either the whole list or the differences, writing them through
 * CGameListAnswer. The byte order of that builder's calls is the wire layout, and Finish comes
 * last because it fills in the length.
 */
#include "GameList.h"

#include <algorithm>

namespace TestServices {

namespace {

// The pointers lead into the vector passed in, so the map is of use only while that vector lives
// unchanged. Of two games with one id the later wins.
std::map<uint32_t, const STestGame*> ById(const std::vector<STestGame>& games) {
    std::map<uint32_t, const STestGame*> out;
    for (const STestGame& g : games) out[g.uGameID] = &g;
    return out;
}

// The 16-unit owner name field: the units as given, the rest 0 (a name of
// 16 units fills it without a terminator).
void OwnerName(CWriter& out, const std::u16string& name) {
    for (size_t i = 0; i < 16; ++i) out.U16(i < name.size() ? name[i] : 0);
}

// Exactly `count` bytes: a longer text is cut, a shorter one filled with zeros, and no terminator
// is added.
void Chars(CWriter& out, const std::string& text, size_t count) {
    for (size_t i = 0; i < count; ++i) out.U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

} // namespace

CGameListAnswer::CGameListAnswer(uint8_t result, uint32_t version, uint16_t total) {
    // The fields before the length take 1 + 1 + 1 + 4 + 2 = 9 bytes, which puts the placeholder at
    // byte 9, where Finish writes.
    m_Bytes.U8(181).U8(0).U8(result).U32(version).U16(total).U16(0); // the length, by Finish
}

std::vector<uint8_t> CGameListAnswer::FullEntry(const STestGame& g) {
    CWriter e;
    e.U32(g.uGameID).U32(g.uChallengeID).U32(g.uRegion).U8(g.uReady).U8(g.uNumPlayers);
    e.U16(static_cast<uint16_t>(g.iPing)).U32(g.uFlags).U8(g.uTimeLeft).U32(g.uOwnerID).U32(g.uOwnerEarnings);
    OwnerName(e, g.ownerName);
    e.WideText(g.gameName);
    e.U32(g.uServerIP).U16(g.uServerPort).I32(g.iOwnTeamID).I32(g.iOpponentTeamID);
    // Seven bits of player limit and the private flag on top: a private game for 10 goes out as
    // 0x8A.
    e.U8((g.uMaxPlayers & 0x7F) | (g.bPrivate ? 0x80 : 0));
    e.U32(g.uLanIP).U16(g.uLanPort);
    Chars(e, g.country, 2);
    Chars(e, g.sponsoredTeam, 2);
    e.U8(g.uNATType).U32(g.uCarried1).U8(g.uCarried2).U8(g.uSelector);
    return e.Take();
}

CGameListAnswer& CGameListAnswer::Full(const STestGame& game) { return Raw(FullEntry(game)); }

CGameListAnswer& CGameListAnswer::New(const STestGame& game) {
    m_Bytes.U8(0);
    return Full(game);
}

CGameListAnswer& CGameListAnswer::Update(const STestGame& g, uint8_t bits) {
    // The tag's low bits say update, its high bits which fields follow: players and time left
    // together give 0x91. The fields must follow in the order below.
    m_Bytes.U8(1 | (bits & 0xF0)).U32(g.uGameID);
    if (bits & 0x80) m_Bytes.U8(g.uNumPlayers);
    if (bits & 0x40) m_Bytes.U16(static_cast<uint16_t>(g.iPing));
    if (bits & 0x20) {
        m_Bytes.U32(g.uOwnerID).U32(g.uOwnerEarnings);
        OwnerName(m_Bytes, g.ownerName);
    }
    if (bits & 0x10) m_Bytes.U8(g.uTimeLeft);
    return *this;
}

CGameListAnswer& CGameListAnswer::Removal(uint32_t gameId) {
    m_Bytes.U8(2).U32(gameId);
    return *this;
}

CGameListAnswer& CGameListAnswer::End() {
    m_Bytes.U8(3);
    return *this;
}

CGameListAnswer& CGameListAnswer::Raw(const std::vector<uint8_t>& bytes) {
    m_Bytes.Bytes(bytes);
    return *this;
}

std::vector<uint8_t> CGameListAnswer::Finish() const {
    // Patches a copy, so the builder stays usable and Finish can be called again.
    CWriter out = m_Bytes;
    out.PatchU16(9, static_cast<uint32_t>(out.Size()));
    return out.Take();
}

CGameList::CGameList(std::vector<STestGame> games) { m_Versions[m_uVersion] = std::move(games); }

void CGameList::Add(const std::vector<STestGame>& added) {
    std::vector<STestGame> games = m_Versions[m_uVersion];
    games.insert(games.end(), added.begin(), added.end());
    m_Versions[++m_uVersion] = std::move(games);
}

void CGameList::Update(const STestGame& game) {
    std::vector<STestGame> games = m_Versions[m_uVersion];
    for (STestGame& g : games)
        if (g.uGameID == game.uGameID) g = game;
    m_Versions[++m_uVersion] = std::move(games);
}

void CGameList::Remove(uint32_t gameId) {
    std::vector<STestGame> games = m_Versions[m_uVersion];
    std::erase_if(games, [gameId](const STestGame& g) { return g.uGameID == gameId; });
    m_Versions[++m_uVersion] = std::move(games);
}

std::vector<uint8_t> CGameList::Answer(int32_t version) const {
    const std::vector<STestGame>& now = m_Versions.at(m_uVersion);
    auto then = version < 0 ? m_Versions.end() : m_Versions.find(static_cast<uint32_t>(version));
    // An unknown or negative version gets result 1: untagged full entries and no end tag.
    if (then == m_Versions.end()) {
        CGameListAnswer a(1, m_uVersion, static_cast<uint16_t>(now.size()));
        for (const STestGame& g : now) a.Full(g);
        return a.Finish();
    }
    const std::vector<STestGame>& old = then->second;
    const auto oldById = ById(old), nowById = ById(now);
    uint16_t removed = 0;
    for (const STestGame& g : old)
        if (!nowById.contains(g.uGameID)) ++removed;
    // The total counts the current games and the removed ones, not the entries sent. With 5 games
    // before, 1 removed and 2 added it is 6 + 1 = 7.
    CGameListAnswer a(2, m_uVersion, static_cast<uint16_t>(now.size() + removed));
    for (const STestGame& g : now) {
        auto found = oldById.find(g.uGameID);
        if (found == oldById.end()) {
            a.New(g);
            continue;
        }
        const STestGame* before = found->second;
        uint8_t bits = 0;
        if (before->uNumPlayers != g.uNumPlayers) bits |= 0x80;
        if (before->iPing != g.iPing) bits |= 0x40;
        if (before->uOwnerID != g.uOwnerID || before->uOwnerEarnings != g.uOwnerEarnings ||
            before->ownerName != g.ownerName)
            bits |= 0x20;
        if (before->uTimeLeft != g.uTimeLeft) bits |= 0x10;
        // A game whose compared fields are all equal gets no entry.
        if (bits != 0) a.Update(g, bits);
    }
    for (const STestGame& g : old)
        if (!nowById.contains(g.uGameID)) a.Removal(g.uGameID);
    return a.End().Finish();
}

} // namespace TestServices
