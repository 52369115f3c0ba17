#include "Network/MasterClient/MasterClient.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/MachineId/MachineId.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Application/Utilities/Md5.h"
#include "Application/Utilities/TextChecks.h"
#include "Application/Utilities/Utf8.h"
#include "Network/MasterClient/MasterClientStats.h"
#include "Network/MasterClient/MasterReplies.h"
#include "Network/ServerConnection/ServerConnection.h"
#include "Platform/Clock/Clock.h"
#include "Shared/Utilities/LittleEndian.h"

namespace {

IMasterClientRequests* g_pMasterClient = nullptr;

constexpr uint32_t c_uPlayLogBytes = 65535;
constexpr int32_t c_iReLogInFrames = 500;
constexpr uint8_t c_uNoFreeIncomingConnections = 20;

void Report(const char* category, const std::string& text) {
    MasterClientNeighbours.ReportEvent(category, text.c_str(), 0);
}

// A request image being filled: every byte not written stays 0.
class CRequestBytes {
public:
    CRequestBytes(const SRequestSlot& slot, size_t length) : m_Bytes(length, 0) {
        m_Bytes[0] = slot.uMessageID;
        m_Bytes[1] = slot.uSequence;
    }
    void U8(size_t at, uint32_t v) { m_Bytes[at] = static_cast<uint8_t>(v); }
    void U16(size_t at, uint32_t v) { PutLe16(&m_Bytes[at], v); }
    void U32(size_t at, uint32_t v) { PutLe32(&m_Bytes[at], v); }
    void I32(size_t at, int32_t v) { U32(at, static_cast<uint32_t>(v)); }
    void Session(size_t at) { I32(at, ::Session.SessionID()); }
    // A fixed wide field of `units`: at most units - 1 of the text, the rest 0.
    void Wide(size_t at, const char16_t* text, size_t units) {
        for (size_t i = 0; i + 1 < units && text[i] != 0; ++i) U16(at + 2 * i, text[i]);
    }
    // A fixed narrow field of `count` bytes: at most count - 1 characters.
    void Narrow(size_t at, const char* text, size_t count) {
        for (size_t i = 0; i + 1 < count && text[i] != 0; ++i) m_Bytes[at + i] = uint8_t(text[i]);
    }
    void Chars(size_t at, const char* text, size_t count) {
        for (size_t i = 0; i < count && text[i] != 0; ++i) m_Bytes[at + i] = uint8_t(text[i]);
    }
    void Bytes(size_t at, const void* data, size_t count) {
        if (count != 0) std::memcpy(&m_Bytes[at], data, count);
    }
    const uint8_t* Data() const { return m_Bytes.data(); }
    uint32_t Length() const { return uint32_t(m_Bytes.size()); }

private:
    std::vector<uint8_t> m_Bytes;
};

size_t WideLength(const char16_t* text, size_t maxUnits) {
    size_t n = 0;
    while (text != nullptr && n < maxUnits && text[n] != 0) ++n;
    return n;
}

// The log-in's digest: MD5 of the password's UTF-8 form, 32 hex digits.
void PasswordDigest(const char16_t* password, char out[33]) {
    const std::string utf8 = WStringToUTF8(password != nullptr ? password : u"");
    MD5HexDigest(utf8.data(), uint32_t(utf8.size()), out);
    out[32] = 0;
}

// Volatile writes: the wipe of a secret must not be optimised away.
void Wipe(char* text, size_t size) {
    volatile char* p = text;
    for (size_t i = 0; i < size; ++i) p[i] = 0;
}

float Minutes(int32_t milliseconds) { return static_cast<float>(uint32_t(milliseconds) / 60000.0); }

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

} // namespace

Platform::TransportLimits MasterLinkLimits() {
    // Game lists of a full lobby run to hundreds of kilobytes in one reply;
    // a sealed frame adds its id, counter and tag.
    Platform::TransportLimits limits;
    limits.uMaxPacketBytes = CMasterClient::c_uMaxAnswerBytes + 64;
    limits.uMaxWaitingBytes = 2 * limits.uMaxPacketBytes;
    return limits;
}

IMasterClientRequests* GetMasterClient() { return g_pMasterClient; }
void SetMasterClient(IMasterClientRequests* client) { g_pMasterClient = client; }

CMasterClient::CMasterClient()
    : m_pRing(std::make_unique<CRequestRing>()), m_pReply(std::make_unique<uint8_t[]>(c_uMaxAnswerBytes)),
      m_pPlayLog(std::make_unique<uint8_t[]>(c_uPlayLogBytes)) {}

CMasterClient::~CMasterClient() {
    Shutdown();
    Session.RemoveObserver(this);
    if (m_uGuard1 != c_uGuard || m_uGuard2 != c_uGuard) {
        char text[96];
        std::snprintf(text, sizeof text, "CMasterClient m_uiGuard1=%x m_uiGuard2=%x", m_uGuard1, m_uGuard2);
        Report("Assert", text);
    }
}

bool CMasterClient::Init(const char* host, uint16_t port, std::unique_ptr<Platform::ITransportPeer> peer) {
    Shutdown();
    m_pRing->Reset();
    std::memset(m_abServerBlock, 0, sizeof m_abServerBlock);
    m_pfnBuddyEvents = nullptr;
    m_pfnOfflineMessages = nullptr;
    Session.AddObserver(this);
    MasterClientStats.Init(c_uRequestTimeoutMs, MasterClientNeighbours.IsCategoryEnabled("MasterClient"));
    if (!peer) return false;
    m_pLink = std::make_unique<CServerConnection>(
        c_uHandOverId, host != nullptr ? host : "", port, [this](Platform::Packet* packet) { OnPacket(packet); },
        "MasterClient");
    m_pLink->Init(std::move(peer));
    return true;
}

void CMasterClient::Shutdown() {
    if (!m_pLink) return;
    m_pLink->Shutdown();
    m_pLink.reset();
    m_pRing->DropAll();
    Report("MasterClient", "Shutdown");
}

bool CMasterClient::IsConnected() const { return m_pLink && m_pLink->IsConnected(); }

uint32_t CMasterClient::GetLocalAddress() const { return m_pLink ? m_pLink->GetLocalAddress().uAddress : 0; }

bool CMasterClient::SendPacket(const void* data, uint32_t length) { return m_pLink && m_pLink->Send(data, length); }

void CMasterClient::AddOperation(const std::shared_ptr<CNetworkOperation>& operation) {
    m_Operations.Add(operation, *this, Platform::Clock().NowMicroseconds() / 1000);
}

void CMasterClient::SetPushHandlers(MasterPushHandler buddyEvents, MasterPushHandler offlineMessages) {
    m_pfnBuddyEvents = buddyEvents;
    m_pfnOfflineMessages = offlineMessages;
}

void CMasterClient::QueueRequest(uint8_t messageId, MasterAnswerHandler callback, void* context) {
    m_pRing->Queue(messageId, callback, context, Platform::TimeMilliseconds());
}

void CMasterClient::OpComplete(uint8_t sequence, bool timedOut) {
    const SRequestSlot* slot = m_pRing->InFlight();
    if (timedOut && slot != nullptr && slot->uSequence == sequence && slot->pfnCallback != nullptr)
        MasterClientStats.RecordTimeout(slot->uMessageID, sequence, Platform::TimeMilliseconds());
    m_pRing->Complete(sequence, m_pReply.get(), m_uReplyLength, timedOut);
}

void CMasterClient::Update() {
    // Refused requests answer null here, never inside the caller's own call.
    m_pRing->CallRefused();
    if (!m_pLink) return;
    m_pLink->Update();
    uint8_t sequence = 0;
    if (m_pRing->HasTimedOut(Platform::TimeMilliseconds(), sequence)) OpComplete(sequence, true);
    m_Operations.Update(Platform::Clock().NowMicroseconds() / 1000);
    if (!IsConnected()) return;
    m_pRing->ClearUnanswered(MASTERSERVER_PACKETID_REVERSECONNECT);
    if (SRequestSlot* next = m_pRing->NextToSend()) {
        SendQueuedRequest(*next);
        const uint32_t now = Platform::TimeMilliseconds();
        m_pRing->MarkSent(*next, now);
        MasterClientStats.RecordSend(next->uMessageID, next->uSequence, now);
    }
    if (m_bReLogInPending && FsSystem.m_iFrameCounter - m_iNextReLogInFrame >= 0) {
        m_iNextReLogInFrame = FsSystem.m_iFrameCounter + c_iReLogInFrames;
        MasterClientNeighbours.BeginSilentLogIn();
    }
}

void CMasterClient::OnPacket(Platform::Packet* packet) {
    if (packet == nullptr || packet->data == nullptr) return;
    ProcessPacket(*packet);
    m_Operations.Dispatch(packet->data, packet->length);
}

void CMasterClient::TakeReply(const uint8_t* data, uint32_t length) {
    // Bytes past the reply read as 0, never as an earlier reply's.
    const uint32_t previous = m_uReplyLength;
    std::memcpy(m_pReply.get(), data, length);
    if (previous > length) std::memset(m_pReply.get() + length, 0, previous - length);
    m_uReplyLength = length;
}

void CMasterClient::LinkLost() {
    if (Session.SessionID() != -1) m_bReLogInPending = true;
    Session.End(true);
    m_pRing->DropAll();
    MasterClientNeighbours.ClearCurrentOperation();
}

void CMasterClient::ProcessPacket(const Platform::Packet& packet) {
    const uint8_t id = GetPacketIdentifier(&packet);
    const uint32_t length = packet.length;
    if (id > 134 && length >= 2 && packet.data[1] != 0)
        MasterClientStats.RecordReply(id, packet.data[1], Platform::TimeMilliseconds());
    MasterClientNeighbours.OfferPacket(packet.data, length);
    switch (id) {
    case c_uNoFreeIncomingConnections: // the transport reports a refusal as 17
        Report("MasterClient", "ID_NO_FREE_INCOMING_CONNECTIONS");
        return;
    case Platform::ID_DISCONNECTION_NOTIFICATION:
    case Platform::ID_CONNECTION_LOST: LinkLost(); return;
    default: break;
    }
    // The ring's replies and pushes; a time-stamped packet is none of them.
    if (!IsMasterReplyId(id) || packet.data[0] != id) return;
    if (!IsAcceptedMasterReply(packet.data, length)) {
        Report("MasterClient", "reply " + std::to_string(id) + " of " + std::to_string(length) + " bytes dropped");
        return;
    }
    const uint8_t sequence = packet.data[1];
    switch (id) {
    case 134: {
        if (m_pRing->InFlight() == nullptr) return;
        TakeReply(packet.data, length);
        const uint8_t result = m_pReply[2];
        if (result == 0 || result == 18) {
            m_bReLogInPending = false;
            std::memcpy(m_abServerBlock, m_pReply.get() + 312, sizeof m_abServerBlock);
            std::memcpy(m_abServerAddresses, m_pReply.get() + 364, sizeof m_abServerAddresses);
            const char* name = reinterpret_cast<const char*>(m_pReply.get() + 392);
            if (IsPrintableASCII(name, SAdManagerSettings::c_iDistributorNameSize)) {
                int i = 0;
                for (; name[i] != 0; ++i) AdManagerSettings.m_szDistributorName[i] = char16_t(uint8_t(name[i]));
                AdManagerSettings.m_szDistributorName[i] = 0;
            } else {
                Report("MasterClient", "log-in reply's distributor name is not a text: ignored");
            }
        }
        OpComplete(sequence, false);
        return;
    }
    case MASTERSERVER_PACKETID_REVERSECONNECT:
        if (MasterClientNeighbours.IsAcceptingReverseConnect())
            MasterClientNeighbours.ReverseConnect(GetLe32(packet.data + 10), GetLe16(packet.data + 14));
        return;
    case 158:
        if (m_pfnBuddyEvents != nullptr) m_pfnBuddyEvents(packet.data, length);
        return;
    case 159:
        if (m_pfnOfflineMessages != nullptr) m_pfnOfflineMessages(packet.data, length);
        return;
    default:
        TakeReply(packet.data, length);
        OpComplete(sequence, false);
        return;
    }
}

bool CMasterClient::SendQueuedRequest(const SRequestSlot& slot) {
    const int32_t* in = slot.aiInt;
    const auto wide = [&](int i) { return slot.awcWide[i]; };
    const auto narrow = [&](int i) { return slot.acNarrow[i]; };
    const Platform::SystemAddress local = m_pLink ? m_pLink->GetLocalAddress() : Platform::UNASSIGNED_SYSTEM_ADDRESS;
    // The session id and an i32 after it: the shape of a dozen requests.
    const auto sessionAndInt = [&] {
        CRequestBytes r(slot, 10);
        r.Session(2);
        r.I32(6, in[0]);
        return r;
    };
    const auto sessionOnly = [&] {
        CRequestBytes r(slot, 6);
        r.Session(2);
        return r;
    };
    switch (slot.uMessageID) {
    case 134: {
        CRequestBytes r(slot, 792);
        r.Wide(2, wide(0), 16);
        r.Narrow(34, narrow(1), 33);
        r.Bytes(67, slot.abBlock, 6);
        r.I32(73, in[2]);
        r.U16(77, 360);
        r.Narrow(79, narrow(3), 12);
        r.Narrow(91, narrow(4), 24);
        r.U32(115, local.uAddress);
        r.U16(119, local.uPort);
        r.Narrow(121, MachineID.GetMachineId().c_str(), 33);
        r.Bytes(154, &MachineID.GetInfo(), sizeof(SMachineInfo));
        // 502-629 stay zero: the command line carries the platform session
        // key, which travels once, at 91-114.
        const bool sent = SendPacket(r.Data(), r.Length());
        Report("Login", "sent login request");
        Session.End(true);
        return sent;
    }
    case 136: {
        CRequestBytes r(slot, 7);
        r.Session(2);
        r.U8(6, in[0]);
        const bool sent = SendPacket(r.Data(), r.Length());
        Report("Login", "sent logout request");
        return sent;
    }
    case 137: {
        CRequestBytes r(slot, 228);
        r.Wide(2, wide(0), 16);
        r.Narrow(34, narrow(1), 33);
        r.Narrow(67, narrow(3), 96);
        r.Narrow(163, narrow(4), 32);
        r.Narrow(195, narrow(2), 33);
        return SendPacket(r.Data(), r.Length());
    }
    case 138: {
        CRequestBytes r(slot, 38);
        r.Narrow(2, narrow(0), 12);
        r.Narrow(14, narrow(1), 24);
        return SendPacket(r.Data(), r.Length());
    }
    case 141:
    case 170: {
        CRequestBytes r(slot, 38);
        r.Session(2);
        r.Wide(6, wide(0), 16);
        return SendPacket(r.Data(), r.Length());
    }
    case 142:
    case 191: {
        CRequestBytes r(slot, 9);
        r.Session(2);
        r.Chars(6, narrow(0), 3);
        return SendPacket(r.Data(), r.Length());
    }
    case 143: {
        CRequestBytes r(slot, 7);
        r.Session(2);
        r.U8(6, in[0]);
        return SendPacket(r.Data(), r.Length());
    }
    case 144:
    case 162:
    case 166:
    case 188: {
        CRequestBytes r = sessionOnly();
        return SendPacket(r.Data(), r.Length());
    }
    case 145: {
        const uint32_t n = std::min<uint32_t>(uint32_t(in[0]), 16);
        CRequestBytes r(slot, 7 + n);
        r.Session(2);
        r.U8(6, n);
        r.Bytes(7, slot.abBlock, n);
        return SendPacket(r.Data(), r.Length());
    }
    case 146: {
        CRequestBytes r(slot, 108);
        r.Session(2);
        r.I32(6, in[3]);
        r.Wide(10, wide(0), 16);
        r.U16(42, uint32_t(in[1]));
        r.Wide(44, wide(2), 32);
        return SendPacket(r.Data(), r.Length());
    }
    case 148: {
        const size_t k = WideLength(wide(1), 255);
        CRequestBytes r(slot, 2 * k + 44);
        r.Session(2);
        r.I32(6, in[0]);
        r.Wide(10, wide(1), k + 1);
        return SendPacket(r.Data(), r.Length());
    }
    case 149:
    case 155:
    case 172: {
        // The count's width and what follows it differ; the ids come from
        // the block, which holds 256.
        const uint32_t count = std::min<uint32_t>(uint32_t(in[0]) & (slot.uMessageID == 149 ? 0xFFFF : 0xFF), 256);
        const size_t head = slot.uMessageID == 149 ? 12 : slot.uMessageID == 155 ? 11 : 8;
        CRequestBytes r(slot, head + 4 * size_t(count));
        r.Session(2);
        if (slot.uMessageID == 155)
            r.U8(6, count);
        else
            r.U16(6, count);
        if (slot.uMessageID == 149) r.I32(8, in[1]);
        if (slot.uMessageID == 155) r.I32(7, in[1]);
        r.Bytes(head, slot.abBlock, 4 * size_t(count));
        return SendPacket(r.Data(), r.Length());
    }
    case 150:
    case 156: {
        const size_t k = WideLength(wide(0), 15);
        CRequestBytes r(slot, 8 + 2 * k);
        r.Session(2);
        r.Wide(6, wide(0), k + 1);
        return SendPacket(r.Data(), r.Length());
    }
    case 151: {
        CRequestBytes r(slot, 11);
        r.Session(2);
        r.U8(6, in[1] != 0 ? 1 : 0);
        r.I32(7, in[0]);
        return SendPacket(r.Data(), r.Length());
    }
    case 152:
    case 153:
    case 154:
    case 157:
    case 161:
    case 174:
    case 181:
    case 190:
    case 225:
    case 247: {
        CRequestBytes r = sessionAndInt();
        return SendPacket(r.Data(), r.Length());
    }
    case 245: {
        CRequestBytes r(slot, 10);
        r.Session(2);
        return SendPacket(r.Data(), r.Length());
    }
    case 160: {
        const size_t k = WideLength(wide(1), 255);
        CRequestBytes r(slot, 12 + 2 * k);
        r.Session(2);
        r.I32(6, in[0]);
        r.Wide(10, wide(1), k + 1);
        return SendPacket(r.Data(), r.Length());
    }
    case 167: {
        CRequestBytes r(slot, 20);
        r.Session(2);
        r.I32(6, in[0]);
        r.I32(10, in[1]);
        return SendPacket(r.Data(), r.Length());
    }
    case 173:
    case 246: {
        CRequestBytes r(slot, 8);
        r.Session(2);
        r.U8(6, in[0]);
        r.U8(7, in[1]);
        return SendPacket(r.Data(), r.Length());
    }
    case 175: {
        CRequestBytes r(slot, 155);
        r.Wide(2, wide(0), 32);
        // The host's address and port as the game list worked them out
        // (the dedicated server's or this link's and the game port).
        r.U32(66, uint32_t(in[13]));
        r.U16(70, uint32_t(in[14]));
        r.I32(72, in[2]);
        r.I32(76, in[3]);
        r.Wide(80, wide(4), 16);
        r.U8(112, in[5]);
        r.Chars(113, narrow(6), 2);
        r.U8(115, in[7]);
        r.U8(116, in[8]);
        r.U8(117, in[9]);
        r.Bytes(118, slot.abBlock, 16);
        r.Session(142);
        r.I32(146, in[15]);
        r.I32(150, in[11]);
        r.U8(154, in[12] == 1 ? 1 : 0);
        return SendPacket(r.Data(), r.Length());
    }
    case 176:
    case 177: {
        CRequestBytes r(slot, 10);
        r.I32(2, in[0]);
        r.Session(6);
        return SendPacket(r.Data(), r.Length());
    }
    case 178: {
        CRequestBytes r(slot, 56);
        r.I32(2, in[0]);
        r.I32(6, in[4]);
        r.I32(10, in[1]);
        r.Session(14);
        r.U32(18, local.uAddress);
        r.U16(22, uint32_t(in[3]));
        r.Wide(24, wide(2), 16);
        return SendPacket(r.Data(), r.Length());
    }
    case 179: {
        CRequestBytes r(slot, 42);
        r.I32(2, in[0]);
        r.I32(6, in[1]);
        r.Wide(10, wide(2), 16);
        return SendPacket(r.Data(), r.Length());
    }
    case 180: {
        CRequestBytes r(slot, 15);
        r.I32(2, in[0]);
        r.I32(6, in[1]);
        r.Session(10);
        r.U8(14, in[2] == 1 ? 1 : 0);
        return SendPacket(r.Data(), r.Length());
    }
    case 182: {
        CRequestBytes r(slot, 14);
        r.I32(2, in[0]);
        r.Session(6);
        r.U8(10, in[1]);
        r.U16(11, uint32_t(in[2]));
        r.U8(13, in[3]);
        return SendPacket(r.Data(), r.Length());
    }
    case 183: {
        CRequestBytes r(slot, 36);
        r.Session(2);
        r.U16(6, uint32_t(in[0]));
        r.U16(8, uint32_t(in[1]));
        r.U8(10, in[2]);
        r.U8(11, in[3]);
        for (int i = 0; i < 6; ++i) r.I32(12 + 4 * size_t(i), in[4 + i]);
        return SendPacket(r.Data(), r.Length());
    }
    case 184: {
        CRequestBytes r(slot, 12);
        r.Session(2);
        r.U8(6, in[0]);
        r.I32(7, in[1]);
        r.U8(11, in[2] == 1 ? 1 : 0);
        return SendPacket(r.Data(), r.Length());
    }
    case 185:
    case 186: {
        const uint32_t n = slot.uMessageID == 186 ? std::min<uint32_t>(uint32_t(in[2]), c_uPlayLogBytes) : 0;
        CRequestBytes r(slot, slot.uMessageID == 186 ? 12 + n : 10);
        r.Session(2);
        r.U32(6, FloatBits(Minutes(in[0])));
        if (slot.uMessageID == 186) {
            r.U16(10, n);
            r.Bytes(12, m_pPlayLog.get(), n);
        }
        return SendPacket(r.Data(), r.Length());
    }
    case 189: {
        CRequestBytes r(slot, 59);
        r.Session(2);
        r.Wide(6, wide(0), 24);
        r.U8(54, in[1] == 1 ? 1 : 0);
        r.I32(55, in[2]);
        return SendPacket(r.Data(), r.Length());
    }
    case 207: {
        const size_t units = WideLength(wide(0), 255);
        const size_t b = 2 * (units + 1);
        CRequestBytes r(slot, 10 + b);
        r.Session(2);
        const char* language = narrow(1);
        if (language[0] == 0) language = MasterClientNeighbours.CurrentLanguageCode();
        if (language == nullptr || language[0] == 0) language = "en";
        r.Chars(6, language, 2);
        r.U16(8, uint32_t(b));
        r.Wide(10, wide(0), units + 1);
        return SendPacket(r.Data(), r.Length());
    }
    case 222: {
        CRequestBytes r(slot, 16);
        r.I32(2, in[0]);
        r.I32(6, in[1]);
        r.I32(10, in[3]);
        r.U16(14, uint32_t(in[2]));
        return SendPacket(r.Data(), r.Length());
    }
    default:
        // No builder: the slot stays in flight until its time-out.
        return false;
    }
}

void CMasterClient::QueueIdRequest(uint8_t messageId, int32_t value, MasterAnswerHandler handler, void* context) {
    m_pRing->SetIntParam(0, value);
    QueueRequest(messageId, handler, context);
}

void CMasterClient::QueueIdList(uint8_t messageId, const int32_t* ids, uint32_t count, uint32_t headBytes,
                                int32_t value, const char* overflow, MasterAnswerHandler handler, void* context) {
    // The sizes the server's buffer takes; the block carries 256 ids.
    const uint32_t limit = messageId == 149 ? 4108 : 4096;
    if (headBytes + 4 * uint64_t(count) > limit) Report("MasterClient", overflow);
    const uint32_t widest = messageId == 149 ? 0xFFFF : 0xFF; // the count field's
    const uint32_t carried = ids != nullptr ? std::min({count, uint32_t(SRequestSlot::c_iBlockBytes / 4), widest}) : 0;
    uint8_t block[SRequestSlot::c_iBlockBytes] = {};
    for (uint32_t i = 0; i < carried; ++i) PutLe32(block + 4 * i, uint32_t(ids[i]));
    m_pRing->SetDataBlock(block);
    m_pRing->SetIntParam(0, int32_t(carried));
    m_pRing->SetIntParam(1, value);
    QueueRequest(messageId, handler, context);
}

void CMasterClient::SendCreateGame(const char16_t* name, int32_t, int32_t ownTeamId, int32_t opponentTeamId,
                                   const char16_t* password, uint8_t maxPlayers, const char* countryCode,
                                   uint8_t natType, uint8_t flags, uint8_t byteValue, const uint8_t guid[16],
                                   int32_t challengeId, uint8_t selector, uint32_t hostAddress, uint16_t hostPort,
                                   uint32_t lifetimeEarnings, MasterAnswerHandler handler, void* context) {
    CRequestRing& ring = *m_pRing;
    ring.SetWideParam(0, name);
    ring.SetIntParam(2, ownTeamId);
    ring.SetIntParam(3, opponentTeamId);
    ring.SetWideParam(4, password);
    ring.SetIntParam(5, maxPlayers);
    ring.SetNarrowParam(6, countryCode);
    ring.SetIntParam(7, natType);
    ring.SetIntParam(8, flags);
    ring.SetIntParam(9, byteValue);
    // The caller's 16 bytes travel in the block, not as an address.
    uint8_t block[SRequestSlot::c_iBlockBytes] = {};
    if (guid != nullptr) std::memcpy(block, guid, 16);
    ring.SetDataBlock(block);
    ring.SetIntParam(11, challengeId);
    ring.SetIntParam(12, selector);
    ring.SetIntParam(13, int32_t(hostAddress));
    ring.SetIntParam(14, hostPort);
    ring.SetIntParam(15, int32_t(lifetimeEarnings));
    QueueRequest(MASTERSERVER_PACKETID_CREATEGAME, handler, context);
}

void CMasterClient::SendDeleteGame(uint32_t gameId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(MASTERSERVER_PACKETID_DELETEGAME, int32_t(gameId), handler, context);
}

void CMasterClient::SendCanJoinGame(uint32_t gameId, int32_t sessionId, const char16_t* password, uint16_t targetPort,
                                    int32_t challengeId, MasterAnswerHandler handler, void* context) {
    m_pRing->SetIntParam(0, int32_t(gameId));
    m_pRing->SetIntParam(1, sessionId);
    m_pRing->SetWideParam(2, password);
    m_pRing->SetIntParam(3, targetPort);
    m_pRing->SetIntParam(4, challengeId);
    QueueRequest(MASTERSERVER_PACKETID_CANJOINGAME, handler, context);
}

void CMasterClient::SendCanSpectateGame(uint32_t gameId, int32_t sessionId, const char16_t* password,
                                        MasterAnswerHandler handler, void* context) {
    m_pRing->SetIntParam(0, int32_t(gameId));
    m_pRing->SetIntParam(1, sessionId);
    m_pRing->SetWideParam(2, password);
    QueueRequest(MASTERSERVER_PACKETID_CANSPECTATEGAME, handler, context);
}

void CMasterClient::SendPlayerLeftGame(uint32_t gameId, int32_t sessionId, uint8_t flag, MasterAnswerHandler handler,
                                       void* context) {
    m_pRing->SetIntParam(0, int32_t(gameId));
    m_pRing->SetIntParam(1, sessionId);
    m_pRing->SetIntParam(2, flag);
    QueueRequest(MASTERSERVER_PACKETID_PLAYERLEFTGAME, handler, context);
}

void CMasterClient::SendGetGameList(int32_t listVersion, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(MASTERSERVER_PACKETID_GETGAMELIST, listVersion, handler, context);
}

void CMasterClient::SendGameTime(uint32_t gameId, uint8_t minutes, uint16_t matchId, uint8_t hostStatus) {
    m_pRing->SetIntParam(0, int32_t(gameId));
    m_pRing->SetIntParam(1, minutes);
    m_pRing->SetIntParam(2, matchId);
    m_pRing->SetIntParam(3, hostStatus);
    QueueRequest(MASTERSERVER_PACKETID_GAMETIME, nullptr, nullptr);
}

void CMasterClient::SendConnectionLog(const SConnectionLogRecord& record) {
    m_pRing->SetIntParam(0, record.uValue0);
    m_pRing->SetIntParam(1, record.uValue1);
    m_pRing->SetIntParam(2, record.uValue2);
    m_pRing->SetIntParam(3, record.uValue3);
    for (int i = 0; i < 6; ++i) m_pRing->SetIntParam(4 + i, record.aiValues[i]);
    QueueRequest(MASTERSERVER_PACKETID_CONNECTIONLOG, nullptr, nullptr);
}

void CMasterClient::SendGameDisconnect(int32_t reason, uint32_t gameId, uint8_t spectating) {
    m_pRing->SetIntParam(0, reason);
    m_pRing->SetIntParam(1, int32_t(gameId));
    m_pRing->SetIntParam(2, spectating);
    QueueRequest(MASTERSERVER_PACKETID_GAMEDISCONNECT, nullptr, nullptr);
}

void CMasterClient::SendGamePlayLog(uint32_t playTimeMs, const uint8_t* body, uint32_t length) {
    // One play log at a time: the queued one keeps its body.
    for (int i = 0; i < CRequestRing::c_iSlots; ++i)
        if (m_pRing->Slot(i).uMessageID == MASTERSERVER_PACKETID_GAMEPLAYLOG) return;
    const uint32_t n = body != nullptr ? std::min(length, c_uPlayLogBytes) : 0;
    if (n != 0) std::memcpy(m_pPlayLog.get(), body, n);
    m_pRing->SetIntParam(0, int32_t(playTimeMs));
    m_pRing->SetIntParam(2, int32_t(n));
    QueueRequest(MASTERSERVER_PACKETID_GAMEPLAYLOG, nullptr, nullptr);
}

void CMasterClient::SendGetLatestNews(const char16_t* firstLine, const char* language, MasterAnswerHandler handler,
                                      void* context) {
    m_pRing->SetWideParam(0, firstLine);
    m_pRing->SetNarrowParam(1, language);
    QueueRequest(MASTERSERVER_PACKETID_GETLATESTNEWS, handler, context);
}

void CMasterClient::SendReverseConnectRequest(uint32_t gameId, uint32_t hostPlayerId, uint16_t port) {
    m_pRing->SetIntParam(0, int32_t(gameId));
    m_pRing->SetIntParam(1, int32_t(hostPlayerId));
    m_pRing->SetIntParam(2, port);
    m_pRing->SetIntParam(3, 0);
    QueueRequest(MASTERSERVER_PACKETID_REVERSECONNECT, nullptr, nullptr);
}

void CMasterClient::SendLogIn(const char16_t* userName, const char16_t* password, const uint8_t mac[6],
                              int32_t previousSession, const char* platformUserId, const char* platformSessionKey,
                              MasterAnswerHandler handler, void* context) {
    char digest[33];
    PasswordDigest(password, digest);
    uint8_t block[SRequestSlot::c_iBlockBytes] = {};
    if (mac != nullptr) std::memcpy(block, mac, 6);
    m_pRing->SetWideParam(0, userName);
    m_pRing->SetNarrowParam(1, digest);
    m_pRing->SetDataBlock(block);
    m_pRing->SetIntParam(2, previousSession);
    m_pRing->SetNarrowParam(3, platformUserId);
    m_pRing->SetNarrowParam(4, platformSessionKey);
    Wipe(digest, sizeof digest);
    QueueRequest(134, handler, context);
}

void CMasterClient::SendLogOut(uint8_t connectivityResult, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(136, connectivityResult, handler, context);
}

void CMasterClient::SendRegistration(const char16_t* userName, const char16_t* password, const char* email,
                                     const char* distributor, const char* machineIdText, MasterAnswerHandler handler,
                                     void* context) {
    // The digest the log-in sends, so the account can be logged in to.
    char digest[33];
    PasswordDigest(password, digest);
    m_pRing->SetWideParam(0, userName);
    m_pRing->SetNarrowParam(1, digest);
    m_pRing->SetNarrowParam(2, machineIdText);
    m_pRing->SetNarrowParam(3, email);
    m_pRing->SetNarrowParam(4, distributor);
    Wipe(digest, sizeof digest);
    QueueRequest(137, handler, context);
}

void CMasterClient::SendUserNameCheck(const char* platformUserId, const char* platformSessionKey,
                                      MasterAnswerHandler handler, void* context) {
    m_pRing->SetNarrowParam(0, platformUserId);
    m_pRing->SetNarrowParam(1, platformSessionKey);
    QueueRequest(138, handler, context);
}

void CMasterClient::SendSetDisplayName(const char16_t* name, MasterAnswerHandler handler, void* context) {
    m_pRing->SetWideParam(0, name);
    QueueRequest(141, handler, context);
}

void CMasterClient::SendSetCountryCode(const char* code, MasterAnswerHandler handler, void* context) {
    m_pRing->SetNarrowParam(0, code);
    QueueRequest(142, handler, context);
}

void CMasterClient::SendTrainingState(uint8_t state, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(143, state, handler, context);
}

void CMasterClient::SendGetUserStatistics(MasterAnswerHandler handler, void* context) {
    QueueRequest(144, handler, context);
}

void CMasterClient::SendSetSponsoredTeamCode(const char* code, MasterAnswerHandler handler, void* context) {
    m_pRing->SetNarrowParam(0, code);
    QueueRequest(191, handler, context);
}

void CMasterClient::SendPlayerData(const uint8_t* record, uint8_t length, MasterAnswerHandler handler, void* context) {
    uint8_t block[SRequestSlot::c_iBlockBytes] = {};
    const uint8_t n = record != nullptr ? std::min<uint8_t>(length, 16) : 0;
    if (n != 0) std::memcpy(block, record, n);
    m_pRing->SetDataBlock(block);
    QueueIdRequest(145, n, handler, context);
}

void CMasterClient::SendGetPlayerDetails(int32_t playerId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(225, playerId, handler, context);
}

void CMasterClient::SendModeratorBan(int32_t localPlayerId, const char16_t* nickname, uint16_t minutes,
                                     const char16_t* reason, MasterAnswerHandler handler, void* context) {
    m_pRing->SetWideParam(0, nickname);
    m_pRing->SetIntParam(1, minutes);
    m_pRing->SetWideParam(2, reason);
    m_pRing->SetIntParam(3, localPlayerId);
    QueueRequest(146, handler, context);
}

void CMasterClient::SendBuddyStatus(int32_t status, const char16_t* text, MasterAnswerHandler handler, void* context) {
    m_pRing->SetWideParam(1, text);
    QueueIdRequest(148, status, handler, context);
}

void CMasterClient::SendBuddyList(const int32_t* ids, uint32_t count, int32_t value, MasterAnswerHandler handler,
                                  void* context) {
    QueueIdList(149, ids, count, 12, value, "MASTERSERVER_PACKETID_BUDDYLIST: packet size larger than allocated buffer",
                handler, context);
}

void CMasterClient::SendIgnoreList(const int32_t* ids, uint32_t count, int32_t value, MasterAnswerHandler handler,
                                   void* context) {
    QueueIdList(155, ids, count, 11, value,
                "MASTERSERVER_PACKETID_IGNORELIST: packet size larger than allocated buffer", handler, context);
}

void CMasterClient::SendGetInventory(const int32_t* ids, uint32_t count, MasterAnswerHandler handler, void* context) {
    QueueIdList(172, ids, count, 8, 0, "MASTERSERVER_PACKETID_GETINVENTORY: packet size larger than allocated buffer",
                handler, context);
}

void CMasterClient::SendAddBuddyRequest(const char16_t* name, MasterAnswerHandler handler, void* context) {
    m_pRing->SetWideParam(0, name);
    QueueRequest(150, handler, context);
}

void CMasterClient::SendAnswerBuddyRequest(int32_t playerId, bool accept, MasterAnswerHandler handler, void* context) {
    m_pRing->SetIntParam(1, accept ? 1 : 0);
    QueueIdRequest(151, playerId, handler, context);
}

void CMasterClient::SendAcknowledgeRejection(int32_t playerId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(152, playerId, handler, context);
}

void CMasterClient::SendAddBuddy(int32_t playerId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(153, playerId, handler, context);
}

void CMasterClient::SendRemoveBuddy(int32_t playerId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(154, playerId, handler, context);
}

void CMasterClient::SendAddIgnore(const char16_t* name, MasterAnswerHandler handler, void* context) {
    m_pRing->SetWideParam(0, name);
    QueueRequest(156, handler, context);
}

void CMasterClient::SendRemoveIgnore(int32_t playerId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(157, playerId, handler, context);
}

void CMasterClient::SendFindBuddy(const char16_t* text, MasterAnswerHandler handler, void* context) {
    m_pRing->SetWideParam(0, text);
    QueueRequest(170, handler, context);
}

void CMasterClient::SendInstantMessage(int32_t playerId, const char16_t* text, MasterAnswerHandler handler,
                                       void* context) {
    m_pRing->SetWideParam(1, text);
    QueueIdRequest(160, playerId, handler, context);
}

void CMasterClient::SendInstantMessageRequest161(int32_t value, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(161, value, handler, context);
}

void CMasterClient::SendInstantMessageRequest162(MasterAnswerHandler handler, void* context) {
    QueueRequest(162, handler, context);
}

void CMasterClient::SendInstantMessageRequest167(int32_t first, int32_t second, MasterAnswerHandler handler,
                                                 void* context) {
    m_pRing->SetIntParam(1, second);
    QueueIdRequest(167, first, handler, context);
}

void CMasterClient::SendFindTeam(const char16_t* text, bool flag, int32_t region, MasterAnswerHandler handler,
                                 void* context) {
    m_pRing->SetWideParam(0, text);
    m_pRing->SetIntParam(1, flag ? 1 : 0);
    m_pRing->SetIntParam(2, region);
    QueueRequest(189, handler, context);
}

void CMasterClient::SendTeamRequest(int32_t teamId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(190, teamId, handler, context);
}

void CMasterClient::SendGetItemsForSale(uint8_t first, uint8_t second, MasterAnswerHandler handler, void* context) {
    m_pRing->SetIntParam(1, second);
    QueueIdRequest(173, first, handler, context);
}

void CMasterClient::SendPurchaseItem(int32_t itemId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(174, itemId, handler, context);
}

void CMasterClient::SendGetTeamInventory(MasterAnswerHandler handler, void* context) {
    QueueRequest(245, handler, context);
}

void CMasterClient::SendGetTeamItemsForSale(uint8_t first, uint8_t second, MasterAnswerHandler handler, void* context) {
    m_pRing->SetIntParam(1, second);
    QueueIdRequest(246, first, handler, context);
}

void CMasterClient::SendPurchaseTeamItem(int32_t itemId, MasterAnswerHandler handler, void* context) {
    QueueIdRequest(247, itemId, handler, context);
}
