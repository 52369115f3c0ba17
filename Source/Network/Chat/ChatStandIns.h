#pragma once
// STAND-IN: the least chat client, chat room and instant-message client,
// enough for network start-up, update and shut-down to call them in order.
// They talk to no server: the chat client keeps the transport instance it is
// given, unstarted, and is never connected. Each call is named to an
// observer, so tests can see the order among the real modules' steps.
#include <memory>

#include "Network/Chat/ChatServices.h"

// Each stand-in call by name ("ChatClient.Initialize", "ChatRoom.Update",
// "IM.Initialize", ...); null: nobody listens.
using ChatStandInObserver = void (*)(const char* call);
void SetChatStandInObserver(ChatStandInObserver observer);

class CChatClientStandIn final : public IChatClient {
public:
    bool Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoom& room, CSession& session) override;
    void Update() override;
    void Shutdown() override;
    bool IsConnected() const override { return false; }

    // Tests: the next Initialize fails (and drops the instance it was given).
    void SetInitializeFails(bool fails) { m_bInitializeFails = fails; }
    bool HasPeer() const { return m_pPeer != nullptr; }

private:
    std::unique_ptr<Platform::ITransportPeer> m_pPeer;
    IChatRoom* m_pRoom = nullptr;
    CSession* m_pSession = nullptr;
    bool m_bInitializeFails = false;
};

class CChatRoomStandIn final : public IChatRoom {
public:
    void Update() override;
    void ReleaseAssets() override;
};

class CInstantMessengerStandIn final : public IInstantMessenger {
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};

extern CChatClientStandIn ChatClientStandIn;
extern CChatRoomStandIn ChatRoomStandIn;
extern CInstantMessengerStandIn InstantMessengerStandIn;
