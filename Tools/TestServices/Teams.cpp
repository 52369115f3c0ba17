// The team operations (192 to 205, and 13 to 15 of 249) answered from the
// fixture's teams, and the team pushes 197, 199, 206 and 248. The argument
// meanings are the services' own: the team id first where one is named.
#include "Core.h"
#include "TestServices.h"

#include <algorithm>

namespace TestServices {

namespace {

constexpr uint8_t c_uMultiplexed = 249;
// TeamAnswer refuses a caller without an account with 27; its other refusals all carry 24, whether
// the team is missing, the caller is not the owner or the amount is too high.
constexpr uint8_t c_uSuccess = 28, c_uNotLoggedIn = 27, c_uUnknown = 24;

} // namespace

// The ids let through are the ones TeamAnswer has a case for. The two lists must change together:
// an id accepted here without a case there gets an empty vector instead of a reply.
bool IsTeamOperation(uint8_t id, uint8_t command) {
    if (id == c_uMultiplexed) return command >= 13 && command <= 15;
    return id >= 192 && id <= 205 && id != 195 && id != 197 && id != 199 && id != 202;
}

// The numbers in the field names are offsets in this 107 byte record. Two ids take 8 bytes, the
// owner's name 32, the country 3, the team's name 48 and the sponsored code 3, which makes 94,
// where uByte94 is written. Another width or order would shift what follows.
void TeamRecord(CWriter& w, const STeam& t, const std::u16string& ownerName, uint8_t byte98) {
    w.I32(t.iID).I32(t.iOwnerID).WideField(ownerName, 16).NarrowField(t.country, 3).WideField(t.name, 24);
    w.NarrowField(t.sponsored, 3).U8(t.uByte94).U8(t.uByte95).U16(t.uValue96).U8(byte98);
    w.I32(t.iValue99).I32(t.iValue103);
}

std::vector<uint8_t> CServicesCore::TeamRecordOf(const STeam& t, uint8_t byte98) {
    const SAccount* owner = AccountByID(t.iOwnerID);
    CWriter w;
    // A team whose owner has no account still gets a record, with an empty owner name of the same
    // width.
    TeamRecord(w, t, owner ? owner->VisibleName() : u"", byte98);
    return w.Take();
}

// Works on the fixture through raw pointers and takes no lock itself. A null account is refused
// before anything reads it; mine stays null for a player without a team, so the cases test it
// before use.
std::vector<uint8_t> CServicesCore::TeamAnswer(uint8_t id, uint8_t command, const CReader& r, SAccount* me) {
    const uint8_t instance = r.U8(1);
    auto reply = [&](uint8_t result, std::vector<uint8_t> payload = {}) {
        return OperationReply(id, command, instance, result, payload);
    };
    if (me == nullptr) return reply(c_uNotLoggedIn);
    STeam* mine = TeamByID(me->iTeamID);
    // Membership is kept twice, in the team's member list and in the account's team id, so both
    // are changed together here.
    auto leave = [&](STeam& t, SAccount& a) {
        std::erase(t.members, a.iPlayerID);
        a.iTeamID = -1;
    };
    if (id == c_uMultiplexed) {
        switch (command) {
        case 13: {
            const STeam* t = TeamByID(r.I32(3));
            if (!t) return reply(c_uUnknown);
            CWriter w;
            // Members without an account are skipped, so the list can be shorter than the team. An
            // entry is 44 bytes: id, name, 1 for the owner or 0, and a zero.
            for (int32_t pid : t->members)
                if (const SAccount* a = AccountByID(pid))
                    w.I32(pid).WideField(a->VisibleName(), 16).I32(pid == t->iOwnerID ? 1 : 0).I32(0);
            return reply(c_uSuccess, w.Take());
        }
        case 14: return reply(mine && mine->iOwnerID == me->iPlayerID ? c_uSuccess : c_uUnknown);
        case 15: {
            const int32_t amount = r.I32(7);
            // The checks come before either balance changes. With a balance of 500, an amount of
            // 500 passes and leaves 0, while 501 or -1 is refused; 0 passes and moves nothing.
            if (!mine || amount < 0 || amount > me->iBalance) return reply(c_uUnknown);
            me->iBalance -= amount;
            mine->iValue103 += amount;
            return reply(c_uSuccess, CWriter().I32(amount).I32(mine->iValue103).Take());
        }
        default: return {};
        }
    }
    switch (id) {
    case 192: {
        const std::u16string name = r.WideField(6, 24);
        // Names are compared in lower case, so a team whose name differs only in case counts as
        // taken.
        const bool taken = std::any_of(m_Fixture.teams.begin(), m_Fixture.teams.end(),
                                       [&](const STeam& t) { return Lower(t.name) == Lower(name); });
        if (mine || name.empty() || taken) return reply(c_uUnknown);
        STeam t;
        t.iID = 1;
        // One above the highest id in use, or 1 with no teams. Teams 1 and 3 give 4: the gap at 2
        // is not filled.
        for (const STeam& other : m_Fixture.teams) t.iID = std::max(t.iID, other.iID + 1);
        t.iOwnerID = me->iPlayerID;
        t.country = me->country;
        t.name = name;
        t.members.push_back(me->iPlayerID);
        me->iTeamID = t.iID;
        m_Fixture.teams.push_back(t);
        return reply(c_uSuccess, TeamRecordOf(m_Fixture.teams.back(), 0));
    }
    case 193: {
        if (!mine || mine->iOwnerID != me->iPlayerID) return reply(c_uUnknown);
        // The id is copied because erasing the team leaves mine pointing at nothing usable. The
        // accounts are found by their team id, not by the member list, so none keeps the id of the
        // erased team.
        const int32_t gone = mine->iID;
        for (SAccount& a : m_Fixture.accounts)
            if (a.iTeamID == gone) a.iTeamID = -1;
        std::erase_if(m_Fixture.teams, [gone](const STeam& t) { return t.iID == gone; });
        return reply(c_uSuccess);
    }
    case 194: {
        if (!mine) return reply(c_uUnknown);
        leave(*mine, *me);
        return reply(c_uSuccess);
    }
    case 196: return reply(mine ? c_uSuccess : c_uUnknown);
    case 198: {
        // The team at 2; the answer byte 1 joins it.
        STeam* t = TeamByID(r.I32(2));
        if (!t) return reply(c_uUnknown);
        std::vector<uint8_t> payload = TeamRecordOf(*t, 0);
        // A player who already has a team is not moved to another one. He still gets success and
        // the record, and the last byte tells him that he did not join.
        const bool join = r.U8(526) != 0 && !mine;
        if (join) {
            t->members.push_back(me->iPlayerID);
            me->iTeamID = t->iID;
            payload = TeamRecordOf(*t, 0);
        }
        payload.push_back(join ? 1 : 0);
        return reply(c_uSuccess, payload);
    }
    case 200: {
        const STeam* t = TeamByID(r.I32(2));
        if (!t) return reply(c_uUnknown);
        CWriter w;
        w.U8(0);
        for (int32_t pid : t->members)
            if (const SAccount* a = AccountByID(pid)) {
                // An entry is 68 bytes: id 4, name 32, six numbers 24, two codes of 3 and a final
                // 2. With the leading zero byte, two members make 137 bytes.
                w.I32(pid).WideField(a->VisibleName(), 16).I32(0).I32(0).I32(0).I32(0).I32(-1).I32(0);
                w.NarrowField(a->country.empty() ? "xx" : a->country, 3);
                w.NarrowField(a->sponsored.empty() ? "xx" : a->sponsored, 3).U16(0);
            }
        return reply(c_uSuccess, w.Take());
    }
    case 201: {
        SAccount* who = AccountByName(r.WideField(10, 16));
        // Only the owner can remove a player, only from his own team, and never himself. The null
        // tests stand before the reads of mine and who.
        if (!mine || mine->iOwnerID != me->iPlayerID || !who || who->iTeamID != mine->iID || who == me)
            return reply(c_uUnknown);
        leave(*mine, *who);
        return reply(c_uSuccess);
    }
    case 203: {
        const STeam* t = TeamByID(r.I32(2));
        if (!t) return reply(c_uUnknown);
        std::vector<uint8_t> payload = TeamRecordOf(*t, 0);
        // The figures follow the 107 byte record low byte first: 0x1234 is sent as 34 12.
        for (uint16_t v : t->figures) {
            payload.push_back(uint8_t(v & 0xFF));
            payload.push_back(uint8_t(v >> 8));
        }
        return reply(c_uSuccess, payload);
    }
    case 204: {
        const STeam* t = TeamByID(r.I32(2));
        if (!t) return reply(c_uUnknown);
        CWriter w;
        w.I32(t->iID);
        for (uint16_t v : t->kit) w.U16(v);
        return reply(c_uSuccess, w.Take());
    }
    case 205: {
        // The id in the request has to match the owner's own team, so an owner cannot change
        // another team's kit.
        if (!mine || mine->iOwnerID != me->iPlayerID || r.I32(6) != mine->iID) return reply(c_uUnknown);
        // The kit's size sets how many words are read, two bytes apart from offset 10: kit[3]
        // comes from offset 16.
        for (size_t i = 0; i < mine->kit.size(); ++i) mine->kit[i] = r.U16(10 + 2 * i);
        return reply(c_uSuccess);
    }
    default: return {};
    }
}

// ---------------------------------------------------------------- pushes

// The invitation as the client's overlay reads it, 621 bytes: the team and
// the inviting player's ids, his name, the team's sponsored code, name and
// country, the emblem flag and the message.
bool CTestServices::PushTeamInvite(const std::string& account, int32_t teamId, int32_t fromPlayer,
                                   const std::u16string& message, uint8_t emblem) {
    std::vector<uint8_t> bytes;
    {
        // The lock covers the lookups and the building of the packet, since both read the fixture.
        // The bytes are copied out so that SendRaw runs after the lock is released.
        std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
        const STeam* t = m_pCore->TeamByID(teamId);
        if (!t) return false;
        const SAccount* from = m_pCore->AccountByID(fromPlayer);
        CWriter w(197);
        // An unknown inviter is sent with an empty name, while an unknown team ends the push with
        // false.
        w.U8(0).I32(teamId).I32(fromPlayer).WideField(from ? from->VisibleName() : u"", 16);
        w.NarrowField(t->sponsored, 3).WideField(t->name, 24).NarrowField(t->country, 3).Zero(4).U8(emblem).Zero(8);
        w.WideField(message, 256);
        bytes = w.Take();
    }
    return SendRaw(EServer::Master, account, bytes);
}

// The answer, 551 bytes: the team, the player's name, the answer and his message.
bool CTestServices::PushTeamInviteAnswer(const std::string& account, int32_t teamId, int32_t player, uint8_t answer,
                                         const std::u16string& message) {
    std::vector<uint8_t> bytes;
    {
        std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
        const SAccount* who = m_pCore->AccountByID(player);
        CWriter w(199);
        // The team id is passed on without a lookup, so an answer can name a team the fixture does
        // not have.
        w.U8(0).I32(teamId).WideField(who ? who->VisibleName() : u"", 16).U8(answer).WideField(message, 256);
        bytes = w.Take();
    }
    return SendRaw(EServer::Master, account, bytes);
}

bool CTestServices::PushTeamKit(const std::string& account) {
    std::vector<uint8_t> bytes;
    {
        std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
        const SAccount* a = m_pCore->AccountByText(account);
        const STeam* t = a ? m_pCore->TeamByID(a->iTeamID) : nullptr;
        if (!t) return false;
        CWriter w(206);
        // Ten bytes stand before the kit, so its words start at offset 10, as they do in request
        // 205.
        w.U8(0).U8(c_uSuccess).Zero(3).I32(t->iID);
        for (uint16_t v : t->kit) w.U16(v);
        bytes = w.Take();
    }
    return SendRaw(EServer::Master, account, bytes);
}

bool CTestServices::PushTeamItem(const std::string& account, int32_t itemId, uint8_t type, int32_t balance) {
    {
        std::lock_guard<std::mutex> lock(m_pCore->m_Mutex);
        const SAccount* a = m_pCore->AccountByText(account);
        STeam* t = a ? m_pCore->TeamByID(a->iTeamID) : nullptr;
        if (!t) return false;
        // The item and the balance are stored before the send and stay stored if it fails. The
        // balance replaces the old value and is not added to it.
        t->items.push_back({itemId, type});
        t->iValue103 = balance;
    }
    return SendRaw(EServer::Master, account,
                   CWriter(248).U8(0).U8(c_uSuccess).I32(itemId).U8(type).I32(balance).Take());
}

} // namespace TestServices
