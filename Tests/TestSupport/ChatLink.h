#pragma once
// A chat client linked as the log-in's hand-over leaves it: connected to the
// redirector, redirected, connected to the chat server. The transport is a
// recording one that the caller reads and feeds.
#include <memory>

#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "TestSupport/RecordingTransportPeer.h"

namespace TestSupport {

inline const Platform::SystemAddress c_ChatRedirector{0x0100007F, 4000};
inline const Platform::SystemAddress c_ChatServer{0x0100007F, 4001};

inline CRecordingTransportPeer* LinkChatClient(CChatClient& client, CChatRoom& room, ISessionInterface& session) {
    auto owned = std::make_unique<CRecordingTransportPeer>();
    CRecordingTransportPeer* peer = owned.get();
    client.Initialize(std::move(owned), &room, &session, "127.0.0.1", c_ChatRedirector.uPort);
    room.Attach(&client, &session);
    peer->QueueNotification(Platform::ID_CONNECTION_REQUEST_ACCEPTED, c_ChatRedirector);
    client.Update();
    peer->QueueReceive(c_ChatRedirector, {ChatClient_c_uRedirectId, 0, 0, 0, 0, 0, 0, 0, 0xA1, 0x0F});
    client.Update();
    peer->QueueNotification(Platform::ID_CONNECTION_REQUEST_ACCEPTED, c_ChatServer);
    client.Update();
    return peer;
}

} // namespace TestSupport
