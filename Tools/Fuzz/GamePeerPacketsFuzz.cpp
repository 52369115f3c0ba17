// Packets as they arrive on the game peer from its connections: the input
// sets up one session (the role and what the peer waits for), then carries a
// run of packets, each led by the connection it comes from and a u16
// length. They are queued on an in-process transport and taken by the game
// peer's own receive loop, so every id goes through the acceptance rules and
// the dispatch, then the per-frame peer work (block transfers, frame sync)
// runs. The transport hands out each packet in an allocation of exactly its
// size. After every input the slots must hold shirts of slots only and be
// counted right.
#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Game/Game/Message/Message.h"
#include "Message/MessageTypes.h"
#include "Network/BlockTransfer/BlockTransfer.h"
#include "Network/FrameSync/FrameSync.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/Message/MessageWindow.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Network/MessageReceiveBuffer/ResendBuffer.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/RecordingTransportPeer.h"

namespace {

constexpr uint32_t c_uLocalId = 55;
// Slot 0 (the host, or the dedicated server), two participants with
// connections of their own, and an address no slot holds.
constexpr Platform::SystemAddress c_aFrom[] = {
    {0x7F000001u, 5000}, {0x7F000001u, 5001}, {0x7F000001u, 5002}, {0x7F000001u, 5009}};

enum ERole : uint8_t { eHost, eClient, eDSClient, eDSHost };

struct SSession {
    bool ds = false;
    bool entered = false;
    uint32_t now = 50000;
};
SSession g_Session;
CRecordingTransportPeer* g_pTransport = nullptr;

SGamePeerAddress From(size_t i) { return {c_aFrom[i].uAddress, c_aFrom[i].uPort}; }

void FillSeams() {
    SGamePeerNeighbours& n = GamePeerNeighbours;
    n.ReportEvent = [](const char*, const char*, int32_t) {};
    n.LocalPlayerID = [] { return c_uLocalId; };
    n.CurrentGameID = [] { return 77u; };
    n.IsCurrentGameOnDedicatedServer = [] { return g_Session.ds; };
    n.HostStatusName = [](int32_t) { return "IsInFirstHalf"; };

    SGamePeerServices& s = GamePeerServices;
    s.Now = [] { return g_Session.now; };
    s.IsHost = [] { return GamePeer.IsHost() != 0; };
    s.IsHostOfPlayerHostedGame = [] { return GamePeer.IsHost() && !g_Session.ds; };
    s.IsCurrentGameOnDedicatedServer = [] { return g_Session.ds; };
    s.SendSyncREQ = [](uint32_t t) { GamePeer.SendSyncREQ(t); };
    s.SendSyncACK = [](SGamePeerAddress to, uint32_t t, double d, uint32_t f) { GamePeer.SendSyncACK(to, t, d, f); };
    s.SendSetSynced = [](bool synced) { GamePeer.SendSetSynced(synced ? 1 : 0); };
    s.GetLastPing = [](SGamePeerAddress) { return 60; };
    s.GetCurrentFrame = [] { return FrameNumber; };
    s.GetFrameCounter = [] { return FrameNumber; };
    s.IsGameEntered = [] { return g_Session.entered; };
    s.GetAccurateFrameNumber = [] { return uint32_t(FrameNumber); };
    s.KickPeer = [](CRemotePeer& peer, int32_t r) { GamePeer.KickPeer(&peer, r); };
    s.Disconnect = [](int32_t r) { GamePeer.Disconnect(r); };
    s.OnPeerMessage = [](CRemotePeer& peer, int32_t controller, const CMessage::SInst& i) {
        GamePeer.OnPeerMessage(&peer, controller, i.m_iObjectID, i.m_iDueFrameNumber, i.m_eType, i.m_iDataSize,
                               i.m_aData);
    };
    s.ReceiveBlock = [](CRemotePeer& peer, const uint8_t* block, int32_t size) {
        GamePeer.BlockTransferOf(peer).Receive(block, size);
    };

    MessageWindowServices.AcceptsMessages = [] { return GamePeer.m_bAcceptingMessages != 0; };
    MessageWindowServices.IsCurrentGameOnDedicatedServer = [] { return g_Session.ds; };
    MessageWindowServices.IsHost = [] { return GamePeer.IsHost() != 0; };
    MessageWindowServices.IsConnected = [] { return GamePeer.IsConnected() != 0; };
    MessageWindowServices.SendReliable = [](const uint8_t* d, int32_t len, SGamePeerAddress to) {
        return len > 0 && GamePeer.SendReliable(d, uint32_t(len), to);
    };
    MessageWindowServices.Disconnect = [](int32_t r) { GamePeer.Disconnect(r); };
    MessageWindowServices.GetPlayerIDForObjectID = [](int32_t o) { return GamePeer.GetPlayerIDForObjectID(o); };

    BlockTransferServices.SendMessage = [](int32_t o, int32_t due, int32_t type, int32_t size, const void* d,
                                           CRemotePeer* peer) { return GamePeer.SendMessage(o, due, type, size, d, peer); };
    BlockTransferServices.ReceiveSnapShot = [](const uint8_t* d, uint32_t size) { GamePeer.ReceiveSnapShot(d, size); };
}

// A fresh session in one of the four roles: slot 0 the authority, slots 1
// and 2 participants; or, waiting for the peer list, no slot yet.
void StartSession(uint8_t setup) {
    CGamePeer& gp = GamePeer;
    g_Session.now = 50000;
    for (auto& peer : gp.m_pRemotePeers) peer->Release();
    for (auto& transfer : gp.m_pBlockTransfers) transfer->Reset();
    gp.m_TransferScheduler.Clear();
    g_pTransport = new CRecordingTransportPeer;
    gp.m_pPeer.reset(g_pTransport);
    gp.m_iPeersInUse = 0;
    gp.m_eDisconnectReason = eDisconnectReason_None;
    gp.m_iLatency = 0;
    gp.m_bSpectating = 0;
    gp.m_bSessionRestarted = 0;
    gp.m_iNumDepartedSessions = 0;
    gp.m_iLocalObjectID = -1;
    gp.m_iLocalSessionID = 31;
    gp.m_uiMessageSequence = 0;
    gp.m_iPingCalls = gp.m_iNextPingAt = 0;
    gp.m_uiGameTimeReportDeadline = g_Session.now;

    const ERole role = ERole(setup & 3);
    const bool awaitingList = setup & 0x04;
    g_Session.ds = role == eDSClient || role == eDSHost;
    g_Session.entered = setup & 0x10;
    gp.SetIsHost(role == eHost || role == eDSHost);
    // Connecting: the connection to the host is not up yet.
    gp.m_bConnecting = (setup & 0x20) != 0;
    gp.m_bConnected = !gp.m_bConnecting;
    gp.m_bConnectionFailed = 0;
    gp.m_bInitialized = 1;
    gp.m_HostAddress = From(0);
    gp.m_bAcceptingMessages = !awaitingList || gp.m_bIsHost;
    if (!awaitingList || gp.m_bIsHost) {
        if (g_Session.ds)
            gp.AddPeer(u"DS", -1, -1, -1, -1, From(0), false);
        else
            gp.AddPeer(role == eHost ? u"first" : u"hoster", 10, 100, 0, 0x00, From(0), false);
        gp.AddPeer(u"other", 11, 101, 0, 0x01, From(1), false);
        gp.AddPeer(u"victim", 12, 102, 0, 0x12, From(2), setup & 0x40);
    }
    // A joiner that asked its host for the record.
    if (setup & 0x08) gp.m_pBlockTransfers[0]->SetReceiving(true);
    g_FrameSync.Reset();
    g_FrameSync.Start(gp.m_bIsHost && !g_Session.ds);
    g_MessageResendBuffer.Reset();
    // Entries a dedicated-server game's host held back must not reach the
    // next input.
    MessageWindow = CMessageWindow();
    MessageCompressor.Reset();
    Message.Reset();
}

void CheckSlots() {
    int32_t inUse = 0;
    for (int32_t i = 0; i < GamePeer_c_iMaxRemotePeers; ++i) {
        const CRemotePeer* peer = GamePeer.GetRemotePeer(i);
        if (!peer->CheckGuards()) std::abort();
        if (!peer->IsInUse()) continue;
        ++inUse;
        // A slot's shirt, or none.
        if (peer->ObjectID() != -1 && !IsSlotObjectID(peer->ObjectID())) std::abort();
    }
    if (inUse != GamePeer.m_iPeersInUse) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
    SetGameAssertSink([](const char*, void*) {}, nullptr);
    if (lzo_init() != LZO_E_OK || !Message.Init()) std::abort();
    for (auto& peer : GamePeer.m_pRemotePeers) peer = std::make_unique<CRemotePeer>();
    for (auto& transfer : GamePeer.m_pBlockTransfers) transfer = std::make_unique<CBlockTransfer>();
    std::memcpy(GamePeer.m_szLocalName, u"myself", 6 * sizeof(char16_t));
    FillSeams();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    StartSession(data[0]);
    FrameNumber = 1000 + data[1];
    size_t at = 2;
    bool batches = false;
    while (size - at >= 3) {
        const size_t from = data[at] % std::size(c_aFrom);
        const size_t length = std::min<size_t>(size_t(data[at + 1] | data[at + 2] << 8), size - at - 3);
        at += 3;
        batches |= length > 0 && (data[at] == GAMEPEER_PACKETID_MESSAGE || data[at] == GAMEPEER_PACKETID_MESSAGEEX);
        g_pTransport->QueueReceive(c_aFrom[from], std::vector<uint8_t>(data + at, data + at + length));
        at += length;
    }
    // The packets, then a few frames of the per-frame work: a scheduled
    // transfer sends, a reassembled one is handed on, and what the host
    // relays leaves at the end of the frame.
    for (int32_t frame = 0; frame < 3; ++frame) {
        MessageWindow.Open();
        GamePeer.Update();
        MessageWindow.Close(GamePeer_c_UnassignedAddress, nullptr, 0);
        g_Session.now += 20;
        ++FrameNumber;
    }
    CheckSlots();
    // The keep-alive thread sends through the transport the next input replaces.
    HostKeepAlive.Stop();
    // Only batches fill the control-message buffers, whose reset takes most
    // of an input's time.
    if (batches) {
        g_MessageReceiveFilter.ResetAll();
        g_HostDueFrameBuffer.ResetAll();
    }
    return 0;
}
