// The packet half of CGamePeer: the dispatch of every packet that reaches the
// game peer, their layouts (little-endian, names as 16 UTF-16 units), the
// peer list, host assignment, kicks and the joiner's snapshot.
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "Application/LockFreeLogger/LockFreeLogger.h"
#include "Application/Utilities/TextChecks.h"
#include "Application/Utilities/Utf8.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Message/MessageTypes.h"
#include "Network/BlockTransfer/BlockTransfer.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Shared/Utilities/Crc32.h"
#include "Shared/Utilities/LittleEndian.h"

namespace {

// Counted in UTF-16 units, so a name field takes 32 bytes in a packet. The sizes below include
// that figure and have to change with it.
constexpr int32_t c_iNameUnits = 16;
// One id byte, player id (4), name (32), session id, login value, object id and game id (4 each),
// and the spectator byte: 1 + 4 + 32 + 16 + 1 = 54.
constexpr uint32_t c_uiPeerListREQSize = 54;
// One id byte, the requester's player id (4), three stream-state values (12), the entry count (2),
// the game id (4) and the host's name (32): 1 + 4 + 12 + 2 + 4 + 32 = 55. The entries follow
// directly.
constexpr uint32_t c_uiPeerListACKHeaderSize = 55;
// A name (32), four 32-bit values (16) and the spectator byte. With 20 entries the longest list is
// 55 + 20 * 49 = 1035 bytes.
constexpr uint32_t c_uiPeerListEntrySize = 49;
constexpr uint32_t c_uiMaxPeerListEntries = 20;
constexpr uint32_t c_uiSyncREQSize = 8;
constexpr uint32_t c_uiSyncACKSize = 24;
constexpr uint32_t c_uiSetSyncedSize = 2;
constexpr uint32_t c_uiSnapShotREQSize = 5;
// The id byte, the compressed length at offset 1 and the CRC of the uncompressed record at offset
// 5; the compressed bytes start at offset 9.
constexpr uint32_t c_uiSnapShotHeaderSize = 9;
constexpr uint32_t c_uiRecordSize = sizeof(SSnapShot);
// The largest 211 a receiver takes; a longer compressed record is not sent.
constexpr uint32_t c_uiMaxSnapShotSize = 17492;
constexpr uint32_t c_uiKickSize = 9;
constexpr uint32_t c_uiSessionNoticeSize = 8;
constexpr uint32_t c_uiMaxBatchSize = 5020;
// How many frames behind its own frame the host of a dedicated-server game looks for the joiner's
// record; see ReceiveSnapShotREQ.
constexpr int32_t c_iDedicatedServerFrameLag = 100;
constexpr uint8_t c_uHostStatusInPreGameScreen = 2;

// The record travels as its raw bytes, so its size is part of the packet format. A changed member
// that alters the size stops the build here instead of giving peers that disagree on the layout.
static_assert(c_uiRecordSize == 17484);

// The connection-log flags of the join.
constexpr uint32_t c_uiLogConnectedToHost = 0x2;
constexpr uint32_t c_uiLogPeerListReceived = 0x4;
constexpr uint32_t c_uiLogPeerListRequested = 0x100;
constexpr uint32_t c_uiLogHostDisconnected = 0x2000;

// A name in fixed storage with one unit more than the wire field, so that a name of the full 16
// units still ends in zero.
struct SName {
    char16_t units[c_iNameUnits + 1] = {};
};

// Gives an empty name for null and cuts a longer one after 16 units. The units behind the name
// stay zero, which is what lets KickPlayerByName compare the whole array with memcmp.
SName NameOf(const char16_t* name) {
    SName out;
    for (int32_t i = 0; name && i < c_iNameUnits && name[i] != 0; ++i) out.units[i] = name[i];
    return out;
}

// Always writes 32 bytes. A full 16-unit name has no terminator on the wire; GetName supplies it
// again.
void PutName(uint8_t* at, const SName& name) {
    for (int32_t i = 0; i < c_iNameUnits; ++i) PutLe16(at + 2 * i, name.units[i]);
}

// The field may fill all 16 units; the copy is terminated after them.
SName GetName(const uint8_t* at) {
    SName out;
    for (int32_t i = 0; i < c_iNameUnits; ++i) out.units[i] = char16_t(GetLe16(at + 2 * i));
    return out;
}

// Brings back negative values written through a uint32_t cast: the bytes FF FF FF FF read as -1,
// the mark for no object or nothing sent yet.
int32_t GetI32(const uint8_t* at) { return int32_t(GetLe32(at)); }

// A peer-list entry or request names somebody real: a player name and no
// shirt or a slot's shirt.
bool IsValidPeerEntry(const SName& name, int32_t objectId) {
    return IsValidPlayerName(name.units) && (objectId == -1 || IsSlotObjectID(objectId));
}

// The host's compressor state the joiner's decoder starts from: what a
// compressor can hold, each value -1 until the first message that sets it.
bool IsMessageStreamStateInRange(int32_t dueFrame, int32_t type, int32_t objectId) {
    // The upper end is excluded, while -1 is allowed although it is no real frame. The type test
    // below likewise excludes both eType_Null and eType_NumberOf.
    const bool due = dueFrame >= -1 && dueFrame < Message_c_iMaxDueFrame;
    const bool kind = type == -1 || (type > CMessage::eType_Null && type < CMessage::eType_NumberOf);
    const bool object = objectId == -1 || IsSlotObjectID(objectId);
    return due && kind && object;
}

std::string AddressText(SGamePeerAddress a, bool withPort = true) { return ToSystemAddress(a).ToString(withPort); }

void Report(const char* category, const std::string& text, int32_t value = 0) {
    GamePeerNeighbours.ReportEvent(category, text.c_str(), value);
}

// A failed send, named with the sender's role.
void ReportSendFailure(const CGamePeer& gp, const std::string& text) {
    std::string role;
    gp.GetRoleDescription(role);
    Report("GamePeer", role + text);
}

bool IsDSGame() { return GamePeerNeighbours.IsCurrentGameOnDedicatedServer(); }

// One row per accepted packet id. Both sizes are inclusive, so equal values mean a fixed length.
// With senderKnown set, the packet is dropped unless its address belongs to a peer in use, and the
// handlers rely on that when they dereference the sender.
struct SPacketRule {
    uint8_t id;
    uint32_t minSize;
    uint32_t maxSize;
    bool senderKnown;
};

// Size and sender rules; what depends on the session is in IsPacketAccepted.
constexpr SPacketRule c_aPacketRules[] = {
    {GSSERVER_PACKETID_CONNECTEDTOSESSION, 1, UINT32_MAX, false},
    {GSSERVER_PACKETID_PEERDISCONNECTED, c_uiSessionNoticeSize, c_uiSessionNoticeSize, true},
    {GSSERVER_PACKETID_ASSIGNHOST, c_uiSessionNoticeSize, c_uiSessionNoticeSize, true},
    {GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER, 1, 1, true},
    {GAMEPEER_PACKETID_MESSAGE, 1, c_uiMaxBatchSize, true},
    {GAMEPEER_PACKETID_MESSAGEEX, 1, c_uiMaxBatchSize, true},
    {GAMEPEER_PACKETID_PEERLISTREQ, c_uiPeerListREQSize, c_uiPeerListREQSize, false},
    {GAMEPEER_PACKETID_PEERLISTACK, c_uiPeerListACKHeaderSize + c_uiPeerListEntrySize,
     c_uiPeerListACKHeaderSize + c_uiPeerListEntrySize * c_uiMaxPeerListEntries, false},
    {GAMEPEER_PACKETID_SYNCREQ, c_uiSyncREQSize, c_uiSyncREQSize, true},
    {GAMEPEER_PACKETID_SYNCACK, c_uiSyncACKSize, c_uiSyncACKSize, true},
    {GAMEPEER_PACKETID_SETSYNCED, c_uiSetSyncedSize, c_uiSetSyncedSize, true},
    {GAMEPEER_PACKETID_SNAPSHOTREQ, c_uiSnapShotREQSize, c_uiSnapShotREQSize, true},
    {GAMEPEER_PACKETID_SNAPSHOT, c_uiSnapShotHeaderSize + 1, c_uiMaxSnapShotSize, true},
    {GAMEPEER_PACKETID_KICK, c_uiKickSize, c_uiKickSize, true},
};

// Returns null for an id without a row, and IsPacketAccepted then drops the packet. A new packet
// type therefore needs a row here as well as a case in HandlePacket.
const SPacketRule* FindPacketRule(uint8_t id) {
    for (const SPacketRule& r : c_aPacketRules)
        if (r.id == id) return &r;
    return nullptr;
}

// Whether a packet of the game peer's own or the dedicated server's ids may
// be acted on. Session notices, kicks and the host's answers are obeyed only
// from the connection they can come from (slot 0), so that another
// participant cannot forge them.
bool IsPacketAccepted(const CGamePeer& gp, const uint8_t* data, uint32_t size, SGamePeerAddress from,
                      const CRemotePeer* sender) {
    const uint8_t id = data[0];
    const SPacketRule* rule = FindPacketRule(id);
    // The minimum size has to be tested before anything behind the id byte is read. The count at
    // offset 17 below, and the fixed offsets in the handlers, rely on it.
    if (!rule || size < rule->minSize || size > rule->maxSize) return false;
    if (rule->senderKnown && !sender) return false;
    const CRemotePeer* slot0 = gp.GetRemotePeer(0);
    const bool fromSlot0 = sender && sender == slot0;
    switch (id) {
    case GSSERVER_PACKETID_PEERDISCONNECTED:
    case GSSERVER_PACKETID_ASSIGNHOST:
    case GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER:
        return fromSlot0 && IsDSGame();
    case GAMEPEER_PACKETID_MESSAGE:
    case GAMEPEER_PACKETID_MESSAGEEX:
        return gp.m_bAcceptingMessages != 0;
    case GAMEPEER_PACKETID_PEERLISTREQ:
        // A host takes requests from unknown addresses, since a joiner is not in the table yet.
        // Another peer takes one only over slot 0's connection; the sender argument is null for
        // this id, so the address is looked up here.
        return gp.m_bIsHost || (slot0 && gp.FindPeerByAddress(from) == slot0);
    case GAMEPEER_PACKETID_PEERLISTACK: {
        const uint32_t n = GetLe16(data + 17);
        // Ties the count to the real length, so ReceivePeerList can walk the entries without
        // further bounds tests. Three entries need exactly 55 + 3 * 49 = 202 bytes; a count of
        // zero already fails the minimum of 104.
        if (size != c_uiPeerListACKHeaderSize + c_uiPeerListEntrySize * n) return false;
        // Only the host this client connected to, and only while the list is
        // awaited (the host itself accepts messages from the start).
        return from == gp.m_HostAddress && gp.m_bConnected && !gp.m_bAcceptingMessages;
    }
    case GAMEPEER_PACKETID_SYNCACK:
        // Besides coming from slot 0, a clock answer has to arrive outside a snapshot transfer:
        // while slot 0's transfer is receiving, it is dropped.
        return fromSlot0 && !gp.BlockTransferOf(*sender).IsReceiving();
    case GAMEPEER_PACKETID_SNAPSHOT:
        // A record replaces the whole match: only a joiner that asked its
        // host for one takes it, as its blocks are taken.
        return fromSlot0 && !gp.m_bIsHost && gp.BlockTransferOf(*sender).IsReceiving();
    case GAMEPEER_PACKETID_KICK:
        // The dedicated server, or a client's host; the host of a
        // player-hosted game takes orders from nobody.
        return fromSlot0 && (IsDSGame() || !gp.m_bIsHost);
    default:
        // For the remaining ids the table's size and sender tests are the whole condition.
        // ReceiveSnapShotREQ adds its own host test.
        return true;
    }
}

} // namespace

// Handles connection events of the network library first and returns from each of them. Other
// packets go through the sender lookup and IsPacketAccepted before the second switch, so the cases
// there may rely on the checked size and, where the rule asks for it, on a known sender.
void CGamePeer::HandlePacket(const Platform::Packet& packet) {
    if (!packet.data || packet.length == 0) return;
    const uint8_t* data = packet.data;
    const uint32_t size = packet.length;
    const uint8_t id = data[0];
    const SGamePeerAddress from = ToGamePeerAddress(packet.systemAddress);

    switch (id) {
    case Platform::ID_CONNECTION_REQUEST_ACCEPTED:
        OnConnectionAccepted(from);
        if (IsDSGame()) HostKeepAlive.Start(from);
        return;
    case Platform::ID_CONNECTION_ATTEMPT_FAILED:
        if (IsDSGame()) Report("DedicatedServer", "ID_CONNECTION_ATTEMPT_FAILED");
        m_bConnectionFailed = 1;
        m_bConnecting = 0;
        return;
    case Platform::ID_NEW_INCOMING_CONNECTION:
        OnNewIncomingConnection(from);
        return;
    case Platform::ID_DISCONNECTION_NOTIFICATION: {
        // Without a connection there is nothing left to take down, so the notice is neither logged
        // nor acted on.
        if (!m_bConnected) return;
        GamePeerNeighbours.SetConnectionLogFlag(c_uiLogHostDisconnected);
        if (IsDSGame()) {
            Disconnect(eDisconnectReason_HostDisconnected);
            Report("DedicatedServer", "eDisconnectReason_HostDisconnected");
            return;
        }
        CRemotePeer* peer = FindPeerByAddress(from);
        if (!peer)
            Report("GamePeer", "ID_DISCONNECTION_NOTIFICATION: FAILED to find disconnected peer " + AddressText(from, false));
        // The peer may be null after the failed lookup above; RemovePeer then does nothing, so the
        // report is the only effect.
        RemovePeer(peer, eDisconnectReason_HostDisconnected);
        return;
    }
    case Platform::ID_CONNECTION_LOST: {
        if (IsDSGame()) {
            Disconnect(eDisconnectReason_LostConnection);
            Report("DedicatedServer", "eDisconnectReason_LostConnection");
            return;
        }
        CRemotePeer* peer = FindPeerByAddress(from);
        if (!peer) Report("GamePeer", "ID_CONNECTION_LOST: FAILED to find " + AddressText(from));
        RemovePeer(peer, eDisconnectReason_LostConnection);
        return;
    }
    default:
        break;
    }

    // What is left below 128 is a library event with no case above. The ids handled from here on
    // are 128 and higher.
    if (id < 128) return;
    CRemotePeer* sender = nullptr;
    // The two peer-list packets pass between sides that may not have each other in the table yet,
    // so IsPacketAccepted judges them by address instead. Their sender stays null and must not be
    // used in their cases.
    if (id != GAMEPEER_PACKETID_PEERLISTREQ && id != GAMEPEER_PACKETID_PEERLISTACK) sender = FindPeerByAddress(from);
    if (!IsPacketAccepted(*this, data, size, from, sender)) return;

    switch (id) {
    case GSSERVER_PACKETID_CONNECTEDTOSESSION:
        GamePeerNeighbours.SetConnectedToSession();
        Report("DedicatedServer", "GSSERVER_PACKETID_CONNECTEDTOSESSION");
        break;
    case GSSERVER_PACKETID_PEERDISCONNECTED: {
        // The notice speaks of another participant than its sender, so the peer is found by the
        // player id in the packet and not by the address, which is the server's.
        const uint32_t playerId = GetLe32(data + 4);
        CRemotePeer* peer = FindPeer(playerId);
        if (!peer) Report("GamePeer", "GSSERVER_PACKETID_PEERDISCONNECTED: FAILED to find: " + AddressText(from));
        RemovePeer(peer, eDisconnectReason_HostDisconnected);
        if (m_bIsHost) Report("DedicatedServer", "Player " + std::to_string(playerId) + " has disconnected");
        break;
    }
    case GSSERVER_PACKETID_ASSIGNHOST:
        ReceiveAssignHost(GetLe32(data + 4));
        break;
    case GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER:
        SetIsHost(0);
        Disconnect(eDisconnectReason_Disconnected);
        Report("DedicatedServer", "GSSERVER_PACKETID_SESSION_TERMINATED_BY_SERVER");
        break;
    case GAMEPEER_PACKETID_MESSAGE:
    case GAMEPEER_PACKETID_MESSAGEEX: {
        // The messages are read from a copy, so handling them does not depend on the packet's own
        // buffer. The size rule limits the copy to 5020 bytes.
        const std::vector<uint8_t> batch(data, data + size);
        CRemotePeer* peer = FindPeerByAddress(from);
        if (!peer) {
            Report("GamePeer", "ReceiveMessageEx: FAILED to find " + AddressText(from));
            break;
        }
        if (id == GAMEPEER_PACKETID_MESSAGE)
            peer->ReceiveMessages(batch.data(), batch.size());
        else
            peer->ReceiveTargetedMessages(batch.data(), batch.size());
        break;
    }
    case GAMEPEER_PACKETID_PEERLISTREQ:
        Report("Handshake", "GAMEPEER_PACKETID_PEERLISTREQ");
        ReceivePeerListRequest(packet);
        break;
    case GAMEPEER_PACKETID_PEERLISTACK:
        Report("Handshake", "GAMEPEER_PACKETID_PEERLISTACK");
        ReceivePeerList(packet);
        break;
    case GAMEPEER_PACKETID_SYNCREQ:
        g_FrameSync.OnSyncREQ(from, GetLe32(data + 4));
        break;
    case GAMEPEER_PACKETID_SYNCACK: {
        // Puts the double's 64 bits together from two little-endian halves, low half first, as
        // SendSyncACK splits them. The bits are then copied with memcpy because a pointer cast
        // would break the aliasing rules.
        uint64_t bits = uint64_t(GetLe32(data + 8)) | uint64_t(GetLe32(data + 12)) << 32;
        double timeDifference;
        std::memcpy(&timeDifference, &bits, sizeof timeDifference);
        // The host sends a whole number of ms of 32 bits; anything else (a
        // NaN, an infinity, a fraction, a huge value) has no frame meaning.
        if (!(timeDifference >= -2147483648.0 && timeDifference <= 2147483647.0) ||
            double(int32_t(timeDifference)) != timeDifference) {
            Report("GamePeer", "<CGamePeer::HandlePacket> sync answer refused: time difference out of range");
            break;
        }
        // The fields are not passed in packet order: the host's time is at 16, the difference at 8
        // and the host's frame at 20. A result of -1 is no measurement, so the previous latency
        // stays.
        const int32_t latency = g_FrameSync.OnSyncACK(GetLe32(data + 16), timeDifference, GetLe32(data + 20));
        if (latency != -1) m_iLatency = latency;
        break;
    }
    case GAMEPEER_PACKETID_SETSYNCED:
        // The rule for this id requires a known sender, so the pointer is not null here.
        sender->SetIsSynced(data[1] != 0);
        break;
    case GAMEPEER_PACKETID_SNAPSHOTREQ:
        ReceiveSnapShotREQ(packet);
        break;
    case GAMEPEER_PACKETID_SNAPSHOT:
        // The answer is in, as when its last block arrives; a refused record
        // sets the transfer receiving again.
        BlockTransferOf(*sender).SetReceiving(false);
        // Has to come after the flag is cleared. The other way round, clearing would undo the
        // SetReceiving(true) of a refused record, and the next snapshot would be dropped by
        // IsPacketAccepted.
        ReceiveSnapShot(data, size);
        break;
    case GAMEPEER_PACKETID_KICK:
        // The player id is not examined: the kick is addressed to this peer.
        Disconnect(GetI32(data + 5));
        break;
    default:
        break;
    }
}

// Opens the join handshake by telling the host who this client is. The answer is awaited with
// m_bAcceptingMessages still 0, and a failed send is only reported, not repeated here.
void CGamePeer::SendPeerListREQ(SGamePeerAddress host, int32_t gameId) {
    uint8_t p[c_uiPeerListREQSize] = {};
    p[0] = GAMEPEER_PACKETID_PEERLISTREQ;
    PutLe32(p + 1, GamePeerNeighbours.LocalPlayerID());
    PutName(p + 5, NameOf(m_szLocalName));
    PutLe32(p + 37, uint32_t(m_iLocalSessionID));
    PutLe32(p + 41, m_uiLocalLoginValue);
    PutLe32(p + 45, uint32_t(m_iLocalObjectID));
    PutLe32(p + 49, uint32_t(gameId));
    p[53] = GamePeerNeighbours.IsSpectating() ? 1 : 0;
    if (SendReliable(p, sizeof p, host)) {
        GamePeerNeighbours.SetConnectionLogFlag(c_uiLogPeerListRequested);
        return;
    }
    ReportSendFailure(*this, "<CGamePeer::SendPeerListREQ> send failed : gameID = " + std::to_string(gameId));
}

// Handles a joiner's introduction: the host answers with its peer list, and then the joiner is
// entered in the table. A request with an invalid name or object id gets no answer and no slot.
void CGamePeer::ReceivePeerListRequest(const Platform::Packet& packet) {
    const uint8_t* p = packet.data;
    const SName name = GetName(p + 5);
    const int32_t playerId = GetI32(p + 1);
    const int32_t objectId = GetI32(p + 45);
    if (!IsValidPeerEntry(name, objectId)) return;
    const SGamePeerAddress from = ToGamePeerAddress(packet.systemAddress);
    // Answering comes before AddPeer, so a new joiner does not find itself in the list it
    // receives. A peer that is not the host skips the answer and only records the joiner.
    if (m_bIsHost) SendPeerListACK(from, GetI32(p + 49), uint32_t(playerId));
    // A peer never stores its own player id as a remote peer. A repeated request is harmless to
    // the table, because AddPeer refuses a player id that is already there.
    if (int32_t(GamePeerNeighbours.LocalPlayerID()) != playerId)
        AddPeer(name.units, GetI32(p + 37), playerId, GetI32(p + 41), objectId, from, p[53] != 0);
}

// Builds the list in two passes: the entries are gathered first, because their number decides the
// packet's size, and then written behind the header. The header also carries the message
// compressor's current state for the joiner's decoder.
void CGamePeer::SendPeerListACK(SGamePeerAddress requester, int32_t gameId, uint32_t requesterPlayerId) {
    struct SEntry {
        SName name;
        int32_t sessionId, playerId, loginValue, objectId;
        bool spectator;
    };
    std::vector<SEntry> entries;
    // The host has to be entry 0: the receiver gives that entry the address the packet came from
    // and leaves the others without one.
    entries.push_back({NameOf(m_szLocalName), m_iLocalSessionID, int32_t(GamePeerNeighbours.LocalPlayerID()),
                       int32_t(m_uiLocalLoginValue), m_iLocalObjectID, m_bSpectating != 0});
    // The host takes one of the 20 entries, so a full table would give a list
    // no receiver takes: the last slots are left out then.
    for (int32_t slot = IsDSGame() ? 1 : 0; slot < GamePeer_c_iMaxRemotePeers; ++slot) {
        const CRemotePeer* peer = GetRemotePeer(slot);
        if (!peer || !peer->IsInUse()) continue;
        if (entries.size() == c_uiMaxPeerListEntries) break;
        entries.push_back({NameOf(peer->Name()), peer->SessionID(), peer->PlayerID(), peer->LoginValue(),
                           peer->ObjectID(), peer->IsSpectator()});
    }
    std::vector<uint8_t> p(c_uiPeerListACKHeaderSize + c_uiPeerListEntrySize * entries.size(), 0);
    p[0] = GAMEPEER_PACKETID_PEERLISTACK;
    PutLe32(&p[1], requesterPlayerId);
    // These three values are what the next compressed message builds on. The joiner loads them
    // into slot 0 with SetMessageStreamState; without them its decoder would start from a
    // different state than the host's compressor.
    PutLe32(&p[5], uint32_t(MessageCompressor.PreviousDueFrame()));
    PutLe32(&p[9], uint32_t(MessageCompressor.PreviousType()));
    PutLe32(&p[13], uint32_t(MessageCompressor.PreviousObjectID()));
    PutLe16(&p[17], uint32_t(entries.size()));
    PutLe32(&p[19], uint32_t(gameId));
    PutName(&p[23], NameOf(m_szLocalName));
    for (size_t i = 0; i < entries.size(); ++i) {
        uint8_t* e = &p[c_uiPeerListACKHeaderSize + c_uiPeerListEntrySize * i];
        PutName(e, entries[i].name);
        PutLe32(e + 32, uint32_t(entries[i].sessionId));
        PutLe32(e + 36, uint32_t(entries[i].playerId));
        PutLe32(e + 40, uint32_t(entries[i].loginValue));
        PutLe32(e + 44, uint32_t(entries[i].objectId));
        e[48] = entries[i].spectator ? 1 : 0;
    }
    if (SendReliable(p.data(), uint32_t(p.size()), requester)) return;
    ReportSendFailure(*this, "<CGamePeer::SendPeerListACK> send failed : gameID = " + std::to_string(gameId));
}

// Completes the join on the client: checks the stream state, fills the peer table, loads the
// decoder's state and only then opens the session for messages.
void CGamePeer::ReceivePeerList(const Platform::Packet& packet) {
    const uint8_t* p = packet.data;
    const int32_t prevDueFrame = GetI32(p + 5), prevType = GetI32(p + 9), prevObjectId = GetI32(p + 13);
    // Tested before any peer is added, so a refused list changes nothing. m_bAcceptingMessages
    // stays 0, and a later list from the host can still be accepted.
    if (!IsMessageStreamStateInRange(prevDueFrame, prevType, prevObjectId)) {
        Report("Handshake", "<CGamePeer::ReceivePeerList> refused: stream state " + std::to_string(prevDueFrame) +
                                " " + std::to_string(prevType) + " " + std::to_string(prevObjectId));
        return;
    }
    // IsPacketAccepted has matched this count to the packet's length, so each entry read below
    // lies inside the packet.
    const uint32_t n = GetLe16(p + 17);
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* e = p + c_uiPeerListACKHeaderSize + c_uiPeerListEntrySize * i;
        const SName name = GetName(e);
        const int32_t objectId = GetI32(e + 44);
        // Skips the single entry and goes on with the rest; a bad name does not cost the client
        // the whole list.
        if (!IsValidPeerEntry(name, objectId)) continue;
        const SGamePeerAddress address =
            i == 0 ? ToGamePeerAddress(packet.systemAddress) : GamePeer_c_UnassignedAddress;
        AddPeer(name.units, GetI32(e + 32), GetI32(e + 36), GetI32(e + 40), objectId, address, e[48] != 0);
    }
    CRemotePeer* slot0 = GetRemotePeer(0);
    // In a dedicated-server game slot 0 holds the server's entry from OnConnectionAccepted; in a
    // player-hosted game with an empty table the first valid entry of the list lands there. The
    // message stream is decoded by that slot.
    if (slot0 && slot0->IsInUse()) slot0->SetMessageStreamState(prevObjectId, prevDueFrame, prevType);
    // From here on batches are accepted and a second peer list is refused, since IsPacketAccepted
    // takes a list only while this flag is 0.
    m_bAcceptingMessages = 1;
    GamePeerNeighbours.SetConnectionLogFlag(c_uiLogPeerListReceived);
}

// Takes the first free slot, so the order of the calls decides who gets slot 0, on which the
// checks for host and server rest. Returns null for a player id already present and for a full
// table; in both cases nothing is changed.
CRemotePeer* CGamePeer::AddPeer(const char16_t* name, int32_t sessionId, int32_t playerId, int32_t loginValue,
                                int32_t objectId, SGamePeerAddress address, bool spectator) {
    if (FindPeer(uint32_t(playerId))) return nullptr;
    for (const std::unique_ptr<CRemotePeer>& peer : m_pRemotePeers) {
        if (!peer || peer->IsInUse()) continue;
        peer->Activate(name, sessionId, playerId, loginValue, objectId, address, spectator);
        // The slot object is reused, so transfer state left by an earlier occupant has to go
        // before the new peer's blocks arrive.
        BlockTransferOf(*peer).Reset();
        ++m_iPeersInUse;
        return peer.get();
    }
    return nullptr;
}

// The first slot with the address wins. In a dedicated-server game the host's list entry gets the
// same address as the server's own entry, and slot order makes the lookup return slot 0.
CRemotePeer* CGamePeer::FindPeerByAddress(SGamePeerAddress address) const {
    for (const std::unique_ptr<CRemotePeer>& peer : m_pRemotePeers)
        if (peer && peer->IsInUse() && peer->Address() == address) return peer.get();
    return nullptr;
}

// Compares the ids as unsigned values, so a stored -1, as in the server's entry, is found under
// 4294967295. Slots not in use are skipped, as they may still hold an old id.
CRemotePeer* CGamePeer::FindPeer(uint32_t playerId) const {
    for (const std::unique_ptr<CRemotePeer>& peer : m_pRemotePeers)
        if (peer && peer->IsInUse() && uint32_t(peer->PlayerID()) == playerId) return peer.get();
    return nullptr;
}

// Losing a peer means different things by role. A client of a player-hosted game loses the whole
// session with its host; a host, or a peer on a dedicated server, only clears that one slot. Null
// is accepted, so callers need not test a failed lookup.
void CGamePeer::RemovePeer(CRemotePeer* peer, int32_t reason) {
    if (!peer) return;
    // A client of a player-hosted game knows only its host by connection.
    if (!m_bIsHost && !IsDSGame())
        Disconnect(reason);
    else
        CleanupDisconnectedPeer(peer);
}

void CGamePeer::OnConnectionAccepted(SGamePeerAddress address) {
    // An acceptance that arrives when no attempt is running, for instance after the attempt was
    // given up, is ignored.
    if (!m_bConnecting) return;
    m_bSpectating = GamePeerNeighbours.IsSpectating() ? 1 : 0;
    OnPeerConnected(address);
    // Enters the server as a peer with -1 for its ids. At this point of a fresh join the table is
    // empty, so it gets slot 0, ahead of the players the list brings later.
    if (IsDSGame()) AddPeer(u"DS", -1, -1, -1, -1, address, false);
}

void CGamePeer::OnNewIncomingConnection(SGamePeerAddress address) { OnPeerConnected(address); }

// Serves both directions of a connection. A client not yet connected takes the link as the one to
// its host and asks for the peer list; further connections do not repeat this. The second part
// marks the host of a dedicated-server game as connected.
void CGamePeer::OnPeerConnected(SGamePeerAddress address) {
    if (!m_bIsHost && !m_bConnected) {
        m_bConnected = 1;
        // A host that connected back comes from its own address, not the one
        // this client tried: the peer list is taken from the link that came up.
        m_HostAddress = address;
        SendPeerListREQ(address, GamePeerNeighbours.CurrentGameID());
        GamePeerNeighbours.SetConnectionLogFlag(c_uiLogConnectedToHost);
        GamePeerNeighbours.SetJoinHostAddress(address);
    }
    if (IsDSGame() && m_bIsHost) {
        m_bConnected = 1;
        GamePeerNeighbours.SetConnectionLogFlag(c_uiLogConnectedToHost);
    }
}

// Gives or takes the host role as the server decides. An id other than the local player's ends the
// role here; the local id starts it, but only while connected or connecting and only if this peer
// is not host already.
void CGamePeer::ReceiveAssignHost(uint32_t playerId) {
    if (playerId != GamePeerNeighbours.LocalPlayerID()) {
        SetIsHost(0);
        return;
    }
    if (!m_bConnected && !m_bConnecting) {
        Report("DedicatedServer", "**ASSIGNHOST Rcvd but not connected, ignoring **");
        return;
    }
    if (m_bIsHost) {
        Report("DedicatedServer", "** GSSERVER_PACKETID_ASSIGNHOST rcvd but already HOST! **");
        return;
    }
    Report("DedicatedServer", GamePeerNeighbours.IsLocalClientJoining() ? "** LATE JOINER GSSERVER_PACKETID_ASSIGNHOST **"
                                                                        : "** GSSERVER_PACKETID_ASSIGNHOST **");
    SetIsHost(1);
    // A host has no list to wait for, so it opens the message session itself. This also makes it
    // refuse a peer list that arrives later.
    m_bAcceptingMessages = 1;
    // Announces the pre-game status only before the game is entered; a peer made host in a running
    // game does not send it.
    if (!GamePeerServices.IsGameEntered()) GamePeerNeighbours.SendHostStatus(c_uHostStatusInPreGameScreen);
}

// On a client of a player-hosted game this means the local player was kicked, so it disconnects.
// Otherwise it only sends the kick; the peer's slot is not cleared here.
void CGamePeer::KickPeer(CRemotePeer* peer, int32_t reason) {
    if (!peer) return;
    if (!m_bIsHost && !IsDSGame()) {
        Report("Play", "Got Kicked");
        Disconnect(reason);
        return;
    }
    Report("Play", "Kicking remote peer [" + std::to_string(peer->PlayerID()) + " : " +
                       WStringToUTF8(NameOf(peer->Name()).units) + "] " + GetDisconnectReasonName(reason));
    uint8_t p[c_uiKickSize] = {};
    p[0] = GAMEPEER_PACKETID_KICK;
    PutLe32(p + 1, uint32_t(peer->PlayerID()));
    PutLe32(p + 5, uint32_t(reason));
    const CRemotePeer* slot0 = GetRemotePeer(0);
    // In a dedicated-server game the kick goes to the server in slot 0, and the player id at
    // offset 1 says who is meant. In a player-hosted game it goes straight to the peer, which
    // reads only the reason at offset 5.
    SendReliable(p, sizeof p, IsDSGame() && slot0 ? slot0->Address() : peer->Address());
}

void CGamePeer::KickPlayerByName(const char16_t* name) {
    const SName wanted = NameOf(name);
    for (const std::unique_ptr<CRemotePeer>& peer : m_pRemotePeers) {
        if (!peer || !peer->IsInUse()) continue;
        // Compares 17 units including the zero tail, so a name that merely starts like the wanted
        // one does not match. Case matters here, unlike in RenamePeer. The loop goes on after a
        // match and kicks further peers of the same name.
        if (std::memcmp(NameOf(peer->Name()).units, wanted.units, sizeof wanted.units) != 0) continue;
        KickPeer(peer.get(), eDisconnectReason_Kicked);
        Report("Play", "Kicking " + WStringToUTF8(wanted.units));
    }
}

void CGamePeer::RenamePeer(const char16_t* oldName, const char16_t* newName) {
    if (oldName == nullptr || newName == nullptr) return;
    // Folds one UTF-16 unit at a time by the C locale's rules, so a character made of two units is
    // not folded as a whole.
    auto lower = [](char16_t c) { return char16_t(std::towlower(wint_t(c))); };
    const SName wanted = NameOf(oldName);
    for (const std::unique_ptr<CRemotePeer>& peer : m_pRemotePeers) {
        if (!peer || !peer->IsInUse()) continue;
        const SName name = NameOf(peer->Name());
        // Also compares the terminator and the zero tail, so only names of equal length match.
        // Only the first match is renamed, and no match leaves the table as it is.
        if (!std::equal(std::begin(name.units), std::end(name.units), std::begin(wanted.units),
                        [&](char16_t a, char16_t b) { return lower(a) == lower(b); }))
            continue;
        peer->SetName(newName);
        return;
    }
}

void CGamePeer::SendSyncREQ(uint32_t clientTime) {
    const CRemotePeer* slot0 = GetRemotePeer(0);
    if (!slot0) return;
    uint8_t p[c_uiSyncREQSize] = {};
    p[0] = GAMEPEER_PACKETID_SYNCREQ;
    // The time sits at offset 4 and bytes 1 to 3 stay zero; HandlePacket reads it from the same
    // place.
    PutLe32(p + 4, clientTime);
    SendUnreliable(p, sizeof p, slot0->Address());
}

// Answers one clock request. The difference is sent as the bit pattern of a double, but the
// receiver accepts only whole numbers in the 32-bit signed range: 250.0 passes, 250.5 is refused.
void CGamePeer::SendSyncACK(SGamePeerAddress requester, uint32_t hostTime, double timeDifference, uint32_t hostFrame) {
    uint8_t p[c_uiSyncACKSize] = {};
    p[0] = GAMEPEER_PACKETID_SYNCACK;
    uint64_t bits;
    std::memcpy(&bits, &timeDifference, sizeof bits);
    PutLe32(p + 8, uint32_t(bits));
    PutLe32(p + 12, uint32_t(bits >> 32));
    PutLe32(p + 16, hostTime);
    PutLe32(p + 20, hostFrame);
    SendUnreliable(p, sizeof p, requester);
}

void CGamePeer::SendSetSynced(uint8_t synced) {
    const CRemotePeer* slot0 = GetRemotePeer(0);
    const uint8_t p[c_uiSetSyncedSize] = {GAMEPEER_PACKETID_SETSYNCED, synced};
    // Sent reliably, unlike the clock packets: it reports a change of state, and losing it would
    // leave the other side with the old one. A missing slot 0 is reported as a failed send.
    if (slot0 && SendReliable(p, sizeof p, slot0->Address())) return;
    ReportSendFailure(*this, "<CGamePeer::SendSetSynced> send FAILED!");
}

void CGamePeer::SendSnapShotRequest() {
    const CRemotePeer* slot0 = GetRemotePeer(0);
    uint8_t p[c_uiSnapShotREQSize] = {};
    p[0] = GAMEPEER_PACKETID_SNAPSHOTREQ;
    PutLe32(p + 1, GamePeerNeighbours.LocalPlayerID());
    if (slot0 && SendReliable(p, sizeof p, slot0->Address())) {
        Report("GamePeer", "<CGamePeer::SendSnapShotRequest>");
    } else {
        ReportSendFailure(*this, "<CGamePeer::SendSnapShotRequest> send FAILED!");
    }
    // Even after a failed send: the stall test then asks again.
    if (slot0) {
        CBlockTransfer& transfer = BlockTransferOf(*slot0);
        // The reset clears what an earlier transfer left, and the receiving flag is set after it
        // so that it holds. IsPacketAccepted takes a whole snapshot only while this flag is set
        // and drops clock answers meanwhile.
        transfer.Reset();
        transfer.SetReceiving(true);
    }
}

// The host's answer to a joiner: find a stored record, compress it, put the length and CRC in
// front and hand the packet to a block transfer. Each failure is reported and ends the call
// without a reply.
void CGamePeer::ReceiveSnapShotREQ(const Platform::Packet& packet) {
    if (!m_bIsHost) return;
    // On a dedicated server with FrameNumber 1000 the lookup asks for frame 900; in a
    // player-hosted game it asks for 1000, and for 999 if that finds nothing.
    const int32_t frame = FrameNumber - (IsDSGame() ? c_iDedicatedServerFrameLag : 0);
    // Packets are handled before the frame's step, which takes the record of
    // a frame that is a multiple of 5: until then the newest is 5 back.
    const SSnapShot* record = SnapShotHistory.FindRecordNearFrame(frame);
    if (!record) record = SnapShotHistory.FindRecordNearFrame(frame - 1);
    if (!record) {
        Report("GamePeer", "<CGamePeer::ReceiveSnapShotREQ> failed to find snapshot");
        return;
    }
    // LZO1X's worst case for incompressible input.
    std::vector<uint8_t> p(c_uiSnapShotHeaderSize + c_uiRecordSize + c_uiRecordSize / 16 + 64 + 3, 0);
    // Scratch memory the LZO compressor requires from its caller; it carries nothing between
    // calls.
    std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
    // Receives the compressed size. With the 9-byte header the packet may reach 17492 bytes, so at
    // most 17483 compressed bytes are sent, one fewer than the record itself has.
    lzo_uint length = 0;
    if (lzo1x_1_compress(record->Bytes(), c_uiRecordSize, &p[c_uiSnapShotHeaderSize], &length, work.data()) !=
            LZO_E_OK ||
        c_uiSnapShotHeaderSize + length > c_uiMaxSnapShotSize) {
        Report("GamePeer", "<CGamePeer::ReceiveSnapShotREQ> failed to compress snapshot");
        return;
    }
    // Cuts the worst-case buffer of 18652 bytes down to what was written, because the transfer
    // below takes its size from the vector.
    p.resize(c_uiSnapShotHeaderSize + length);
    p[0] = GAMEPEER_PACKETID_SNAPSHOT;
    PutLe32(&p[1], uint32_t(length));
    // Covers the uncompressed record, so the receiver's comparison tests the transfer and the
    // decompression together.
    PutLe32(&p[5], CCrc32::Calculate(record->Bytes(), int32_t(c_uiRecordSize)));

    const SGamePeerAddress from = ToGamePeerAddress(packet.systemAddress);
    CRemotePeer* requester = FindPeerByAddress(from);
    if (!requester) {
        Report("GamePeer", "ReceiveSnapShotREQ: FAILED to find " + AddressText(from));
        return;
    }
    const uint32_t playerId = GetLe32(packet.data + 1);
    // A packet too big for the blocks is refused by the transfer; the
    // joiner's stall test then asks again.
    const bool scheduled = IsDSGame() ? m_TransferScheduler.Schedule(p.data(), int32_t(p.size()), playerId)
                                      : BlockTransferOf(*requester).Schedule(p.data(), int32_t(p.size()), playerId);
    // Scheduling depends on the kind of game: on a dedicated server one shared scheduler is given
    // the player id, otherwise the requester's own transfer is used. A refusal is only reported
    // here.
    if (!scheduled) Report("GamePeer", "ReceiveSnapShotREQ: send FAILED to " + AddressText(from));
}

// Unpacks and checks a record in stages: length, decompression, CRC, then the content. Only a
// record that passes each stage reaches the match; any failure sets slot 0's transfer receiving
// again and leaves the join waiting.
void CGamePeer::ReceiveSnapShot(const uint8_t* data, uint32_t size) {
    // A damaged or refused record: slot 0's transfer takes blocks again.
    const auto ResumeSnapShotReceive = [this] {
        if (CRemotePeer* slot0 = GetRemotePeer(0)) BlockTransferOf(*slot0).SetReceiving(true);
    };
    const int32_t gameId = GamePeerNeighbours.CurrentGameID();
    const uint32_t length = size < c_uiSnapShotHeaderSize ? 0 : GetLe32(data + 1);
    // The short-packet test comes first, so the subtraction cannot wrap. A packet of 1009 bytes
    // allows a length of at most 1000; a smaller length is accepted and the bytes behind it are
    // ignored.
    if (size < c_uiSnapShotHeaderSize || length > size - c_uiSnapShotHeaderSize) {
        Report("GamePeer", "<CGamePeer::ReceiveSnapShot> length runs past the packet", gameId);
        ResumeSnapShotReceive();
        return;
    }
    const uint32_t receivedCrc = GetLe32(data + 5);

    // Static storage keeps the 17484 bytes off the stack. The buffer is shared between calls, so
    // two calls must not overlap.
    static SSnapShot s_Record;
    // Clears the previous record, so a decompression that stops early cannot leave old bytes that
    // would enter the CRC below.
    std::memset(s_Record.Bytes(), 0, c_uiRecordSize);
    // Goes in as the room in the buffer and comes back as the number of bytes written. The bounded
    // decompressor stops at that limit, and a record that comes out shorter than 17484 bytes fails
    // the test as well.
    lzo_uint out = c_uiRecordSize;
    const bool whole = lzo1x_decompress_safe(data + c_uiSnapShotHeaderSize, length, s_Record.Bytes(), &out,
                                             nullptr) == LZO_E_OK &&
                       out == c_uiRecordSize;
    const uint32_t crc = CCrc32::Calculate(s_Record.Bytes(), int32_t(c_uiRecordSize));
    LoggerPrintf(CBlockTransfer::Log(), "Decompressed snapshot from %d to %d bytes (CRC> %x == %x)", int(length),
                 int(out), crc, receivedCrc);

    if (!whole || crc != receivedCrc) {
        Report("GamePeer", "<CGamePeer::ReceiveSnapShot> CRCs DO NOT MATCH!", gameId);
        ResumeSnapShotReceive();
        return;
    }
    // Read before the restore, so the frame handed on below is the one at which the record
    // arrived, whatever the restore does to FrameNumber.
    const int32_t frame = FrameNumber;
    // A record from another program is checked whole before any of it is
    // used; a refused one is asked for again like a damaged one.
    if (!RestoreSnapShotFromOutside(s_Record)) {
        ResumeSnapShotReceive();
        return;
    }
    Report("GamePeer", "<CGamePeer::ReceiveSnapShot> OK", gameId);
    // Reached only after a successful restore: the match learns the frame first and then that the
    // record is applied.
    GamePeerNeighbours.SetSnapShotFrame(frame);
    GamePeerNeighbours.OnJoinStateRecordApplied();
}
