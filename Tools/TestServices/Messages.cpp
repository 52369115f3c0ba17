/*
 * Serializes account, team and event data into the client's fixed byte layouts. The void functions
 * append a record to a writer the caller owns, so records can be joined in one answer. The others
 * start a writer with the push's id and return the finished bytes. The field order in each chain
 * is the wire format, so a reordered or resized call shifts whatever follows it.
 */
#include "Messages.h"

namespace TestServices::Messages {

namespace {

// A push's texts stop at what the client takes: names 15 units, message texts 255.
std::u16string Cut(const std::u16string& text, size_t units) { return text.substr(0, std::min(text.size(), units)); }

} // namespace

void PlayerInfo(CWriter& out, const SAccount& a) {
    out.I32(a.iPlayerID).WideField(a.VisibleName(), 16).NarrowField(a.country, 3).NarrowField(a.sponsored, 3);
    // Brings the record to its full size: 4 + 32 + 3 + 3 + 28 + 1 = 71 bytes.
    out.Zero(7 * 4).U8(0);
}

void TeamInfo(CWriter& out, const STeam* t, const std::u16string& ownerName, const std::string& sponsoredWithoutTeam) {
    if (t == nullptr) {
        // Must stay as long as the record below: 83 zeros cover owner name, country and team name,
        // and 13 cover the fields after the code (1 + 1 + 2 + 1 + 4 + 4). ownerName is ignored
        // here.
        out.I32(-1).I32(-1).Zero(32 + 3 + 48).NarrowField(sponsoredWithoutTeam, 3).Zero(13);
        return;
    }
    out.I32(t->iID).I32(t->iOwnerID).WideField(ownerName, 16).NarrowField(t->country, 3).WideField(t->name, 24);
    out.NarrowField(t->sponsored, 3).U8(t->uByte94).U8(t->uByte95).U16(t->uValue96).U8(t->uByte98);
    out.I32(t->iValue99).I32(t->iValue103);
}

void TeamExtras(CWriter& out, const STeam* t) { out.I32(t ? t->iID : -1).Zero(12); }

void Kit(CWriter& out, const STeam* t) {
    out.I32(t ? t->iID : -1);
    for (uint16_t v : t ? t->kit : Fixture_c_aDefaultKit) out.U16(v);
}

std::vector<uint8_t> Ban(int32_t minutes) { return CWriter(147).Zero(4).I32(minutes).Take(); }

std::vector<uint8_t> BuddyEvents(const std::vector<SBuddyEvent>& events) {
    CWriter out(158);
    // Holds the place of the count, which is known only after the loop and written over byte 1.
    out.U8(0);
    size_t count = 0;
    for (const SBuddyEvent& e : events) {
        // The count has one byte: of 300 events the first 255 go out, where an uncapped count
        // would wrap to 44.
        if (count == 255) break;
        out.U8(e.uType).I32(e.iPlayerID).WideText(Cut(e.name, 15));
        ++count;
    }
    std::vector<uint8_t> bytes = out.Take();
    bytes[1] = static_cast<uint8_t>(count);
    return bytes;
}

std::vector<uint8_t> OfflineMessages(const std::vector<SOfflineMessage>& messages) {
    CWriter out(159);
    out.U8(0);
    size_t count = 0;
    for (const SOfflineMessage& m : messages) {
        CWriter entry;
        // Built apart from the push so its size is known before any of it is added. The first
        // entry that doesn't fit ends the list, even if a later one would: at 32000 bytes an entry
        // of 767 is added, one of 768 is not.
        entry.I32(m.iMessageID).I32(m.iSenderID).U8(m.uFlags).NarrowText(m.date.substr(0, 19));
        entry.WideText(Cut(m.text, 255));
        // The client keeps at most 32767 bytes of this push.
        if (count == 255 || out.Size() + entry.Size() >= 32768) break;
        out.Bytes(entry.Data());
        ++count;
    }
    std::vector<uint8_t> bytes = out.Take();
    bytes[1] = static_cast<uint8_t>(count);
    return bytes;
}

std::vector<uint8_t> BuddyStatus(int32_t playerId, int32_t status, const std::u16string& location) {
    return CWriter(163).I32(playerId).I32(status).WideText(Cut(location, 31)).Take();
}

std::vector<uint8_t> BuddyEvent(const SBuddyEvent& e) {
    // The type takes four bytes here but one in the list of push 158.
    return CWriter(164).I32(e.uType).I32(e.iPlayerID).WideText(Cut(e.name, 15)).Take();
}

std::vector<uint8_t> ChatInvitation(int32_t playerId, int32_t roomId) {
    return CWriter(165).I32(playerId).I32(roomId).Zero(6).Take();
}

std::vector<uint8_t> Notification(const SNotification& n) {
    return CWriter(168).I32(n.iMessageID).U8(n.uFlags).U8(n.uType).I32(n.iValue).WideText(Cut(n.text, 255)).Take();
}

std::vector<uint8_t> Rename(int32_t playerId, const std::u16string& name) {
    return CWriter(169).I32(playerId).WideText(Cut(name, 15)).Take();
}

std::vector<uint8_t> PlayerDetails(int32_t playerId, const std::string& country, const std::string& sponsored,
                                   int32_t teamId, const std::u16string& teamName) {
    return CWriter(171).I32(playerId).NarrowField(country, 3).NarrowField(sponsored, 3).I32(teamId)
        .WideField(teamName, 24)
        .Take();
}

std::vector<uint8_t> ReverseConnect(uint32_t gameId, uint32_t playerId, uint32_t address, uint16_t port) {
    return CWriter(222).U8(0).U32(gameId).U32(playerId).U32(address).U16(port).Take();
}

} // namespace TestServices::Messages
