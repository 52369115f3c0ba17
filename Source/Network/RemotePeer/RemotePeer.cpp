/*
 * Takes the packets of one remote participant apart and delivers the messages in them. Both
 * receive methods lead to ProcessMessages, which skips repeats, checks each message, settles its
 * due frame and passes it to the game; a host that relays also puts it in MessageWindow. Malformed
 * data gets the sender kicked, whereas lateness or a full window disconnects this machine, and
 * either way the result is 0. The duplicate filter and the host's due-frame buffer are global, so
 * they are shared by the peers.
 */
#include "Network/RemotePeer/RemotePeer.h"

#include "Application/Logging/ProcessLog.h"
#include "Message/MessageTypes.h"
#include "Network/FrameSync/FrameSync.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Network/GamePeerServices/GamePeerServices.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"

CRemotePeer::CRemotePeer() = default;

bool CRemotePeer::CheckGuards() const {
    if (m_uiGuard1 == 0xFDFDFDFDu && m_uiGuard2 == 0xFDFDFDFDu)
        return true;
    GameAssertFailed("Source\\Network\\RemotePeer", __LINE__, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD",
                         "CRemotePeer m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
    return false;
}

void CRemotePeer::SetName(const char16_t* name) {
    int32_t i = 0;
    for (; name && i < c_iNameLength && name[i] != 0; ++i)
        m_szName[i] = name[i];
    // Carries on where the copy stopped and zeroes the rest, including index c_iNameLength. The
    // name is thus terminated at full length, and a null name becomes empty.
    for (; i <= c_iNameLength; ++i)
        m_szName[i] = 0;
}

void CRemotePeer::Activate(const char16_t* name, int32_t sessionId, int32_t playerId, int32_t loginValue,
                           int32_t objectId, SGamePeerAddress address, bool spectator) {
    SetName(name);
    m_iSessionID = sessionId;
    m_iPlayerID = playerId;
    m_iLoginValue = loginValue;
    m_iObjectID = objectId;
    m_Address = address;
    m_bSpectator = spectator;
    m_bInUse = true;
    m_bSynced = false;
    m_iLastDueFrame = -1;
    m_iLateMessages = 0;
    // The object may have served another player; stream state left from that connection must not
    // reach the new one.
    m_Decompressor200.Reset();
    m_Decompressor201.Reset();
    m_Compressor.Reset();
    m_Window.Reset();
}

void CRemotePeer::Reset() {
    m_iLastDueFrame = -1;
    m_bSynced = false;
    // This buffer is global, so resetting one peer forgets the due frames recorded for the others
    // too.
    g_HostDueFrameBuffer.ResetAll();
}

size_t CRemotePeer::ReceiveMessages(const uint8_t* packet, size_t length) {
    return ProcessMessages(packet, length, m_Decompressor200);
}

size_t CRemotePeer::ReceiveTargetedMessages(const uint8_t* packet, size_t length) {
    // Targeted messages are a compressed stream of their own, so each kind of packet must go
    // through its matching method.
    return ProcessMessages(packet, length, m_Decompressor201);
}

// Keeps the nonzero due frames of one sender rising; 0 passes through and leaves m_iLastDueFrame
// alone. At frame 1000 with last due frame 1005 and ping 80, a message due at 998 is first moved
// to 1000 + 2 + 2 = 1004, which is not past 1005, so it becomes 1006. One due at 1010 would stay.
int32_t CRemotePeer::AdjustDueFrame(int32_t dueFrame) {
    if (dueFrame == 0)
        return 0;
    const int32_t frame = GamePeerServices.GetCurrentFrame();
    if (dueFrame <= frame || dueFrame <= m_iLastDueFrame) {
        dueFrame = frame + 2 + GamePeerServices.GetLastPing(m_Address) / 40;
        if (dueFrame <= m_iLastDueFrame)
            dueFrame = m_iLastDueFrame + 1;
    }
    m_iLastDueFrame = dueFrame;
    return dueFrame;
}

bool CRemotePeer::CheckLateMessage(int32_t dueFrame) {
    if (!GamePeerServices.IsGameEntered() || !g_FrameSync.IsSynced() || dueFrame == 0)
        return false;
    // Positive once the due frame has passed. Below the limit the message is counted but still
    // delivered; at the limit this machine disconnects and the caller stops reading.
    const int32_t late = GamePeerServices.GetCurrentFrame() - dueFrame;
    if (late >= c_iTooLateFrames) {
        GamePeerServices.Disconnect(GamePeer_c_iDisconnectTooLate);
        return true;
    }
    if (late > 0)
        ++m_iLateMessages;
    return false;
}

size_t CRemotePeer::ProcessMessages(const uint8_t* packet, size_t length, CMessageDecompressor& decompressor) {
    // Once Open succeeds, every way out of this method has to close the reader.
    if (!m_Reader.Open(packet, length, decompressor)) {
        GamePeerServices.KickPeer(*this, GamePeer_c_iDisconnectBadData);
        return 0;
    }
    const bool relayingHost = GamePeerServices.IsHost() && !GamePeerServices.IsCurrentGameOnDedicatedServer();
    const int32_t frame = GamePeerServices.GetCurrentFrame();
    while (m_Reader.Remaining() > 0) {
        SMessageWindowEntry entry{{0, -1, 0, 0, {}}, 0xFFFFFFFFu};
        if (!m_Reader.Next(entry)) {
            m_Reader.Close();
            GamePeerServices.KickPeer(*this, GamePeer_c_iDisconnectBadData);
            return 0;
        }
        CMessage::SInst& inst = entry.m_Inst;
        const int32_t sequence = int32_t(entry.m_uiSequence);
        // True means the message is to be skipped; reading goes on with the next one in the
        // packet.
        if (g_MessageReceiveFilter.Insert(inst.m_iObjectID, &inst.m_iDueFrameNumber, inst.m_eType, inst.m_iDataSize,
                                          sequence, frame))
            continue;
        // Messages earlier in the same packet have already been delivered and are not undone by
        // the kick.
        if (!IsValidWireMessage(inst.m_iObjectID, inst.m_iDueFrameNumber, inst.m_eType, inst.m_iDataSize)) {
            m_Reader.Close();
            GamePeerServices.KickPeer(*this, GamePeer_c_iDisconnectBadData);
            return 0;
        }
        // The rules are the host's to give: anybody else's copy is neither
        // applied nor relayed.
        if (inst.m_eType == CMessage::eType_SetGameRules && !GamePeerServices.IsHostConnection(*this)) {
            ProcessLogPrintf("[CRemotePeer] SetGameRules of player %d dropped: not from the host", m_iPlayerID);
            continue;
        }
        // Stays -1 for other message types and is passed that way to OnPeerMessage.
        int32_t controller = -1;
        // The relaying host hears each participant directly, so a controller
        // other than the sender's own would hand a slot to somebody else.
        if (inst.m_eType == CMessage::eType_SetAsHumanControlled &&
            (!m_Reader.ReadControllerID(controller) || (relayingHost && controller != m_iPlayerID))) {
            m_Reader.Close();
            GamePeerServices.KickPeer(*this, GamePeer_c_iDisconnectBadData);
            return 0;
        }

        if (relayingHost) {
            // The first copy gets an adjusted due frame, which is stored under object and
            // sequence. A later copy takes the stored one: if the first was moved to 1006, the
            // repeat is also 1006, not 1007, so the copies agree.
            const bool seen = g_HostDueFrameBuffer.Insert(inst.m_iObjectID, &inst.m_iDueFrameNumber, inst.m_eType,
                                                          inst.m_iDataSize, sequence, frame);
            if (!seen) {
                inst.m_iDueFrameNumber = AdjustDueFrame(inst.m_iDueFrameNumber);
                g_HostDueFrameBuffer.SetEntry(inst.m_iObjectID, sequence, inst.m_iDueFrameNumber);
            } else if (inst.m_iObjectID > 0) {
                inst.m_iDueFrameNumber = g_HostDueFrameBuffer.GetEntry(inst.m_iObjectID, sequence);
            }
        } else if (CheckLateMessage(inst.m_iDueFrameNumber)) {
            // CheckLateMessage has already disconnected; only the reader is left to close.
            m_Reader.Close();
            return 0;
        }

        if (inst.m_eType == CMessage::eType_BlockTransfer)
            GamePeerServices.ReceiveBlock(*this, inst.m_aData, inst.m_iDataSize);
        else
            Message.Receive(inst.m_iObjectID, inst.m_iDueFrameNumber, inst.m_eType, inst.m_iDataSize, inst.m_aData);
        GamePeerServices.OnPeerMessage(*this, controller, inst);

        // Blocks are addressed to one joiner by its host; a participant's
        // would reach every joiner's transfer.
        const bool relayed = relayingHost && inst.m_eType != CMessage::eType_BlockTransfer;
        // Relayed with the adjusted due frame, so the others run it on the frame used here, and
        // with its original sequence number. If the window refuses it, the relay would have a gap,
        // so the host leaves instead of going on.
        if (relayed && !MessageWindow.Insert(inst.m_iObjectID, inst.m_iDueFrameNumber, inst.m_eType,
                                             inst.m_iDataSize, inst.m_aData, entry.m_uiSequence)) {
            m_Reader.Close();
            GamePeerServices.Disconnect(GamePeer_c_iDisconnectWindowOverflow);
            return 0;
        }
    }
    return m_Reader.Close();
}
