#pragma once
// What network start-up, the per-frame update and the shut-down ask of the
// online services' chat client, chat room and instant-message client. The
// full clients take these places when they come; until then the stand-ins
// of ChatStandIns.h answer.
#include <memory>

#include "Platform/Transport/Transport.h"

class CSession;

class IChatRoom {
public:
    virtual ~IChatRoom() = default;
    virtual void Update() = 0;
    virtual void ReleaseAssets() = 0;
};

class IChatClient {
public:
    virtual ~IChatClient() = default;
    // Takes over the transport instance, kept for its link to the chat
    // server; false stops the network start-up.
    virtual bool Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoom& room, CSession& session) = 0;
    virtual void Update() = 0;
    virtual void Shutdown() = 0;
    virtual bool IsConnected() const = 0;
};

class IInstantMessenger {
public:
    virtual ~IInstantMessenger() = default;
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void Shutdown() = 0;
};

// The objects in place; null puts the stand-in back.
IChatClient& GetChatClient();
void SetChatClient(IChatClient* client);
IChatRoom& GetChatRoom();
void SetChatRoom(IChatRoom* room);
IInstantMessenger& GetInstantMessenger();
void SetInstantMessenger(IInstantMessenger* messenger);
