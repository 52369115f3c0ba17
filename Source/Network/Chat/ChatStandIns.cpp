// STAND-IN: see ChatStandIns.h.
#include "Network/Chat/ChatStandIns.h"

CChatClientStandIn ChatClientStandIn;
CChatRoomStandIn ChatRoomStandIn;
CInstantMessengerStandIn InstantMessengerStandIn;

namespace {

ChatStandInObserver g_pfnObserver = nullptr;
IChatClient* g_pChatClient = nullptr;
IChatRoom* g_pChatRoom = nullptr;
IInstantMessenger* g_pInstantMessenger = nullptr;

void Tell(const char* call) {
    if (g_pfnObserver != nullptr) g_pfnObserver(call);
}

} // namespace

void SetChatStandInObserver(ChatStandInObserver observer) { g_pfnObserver = observer; }

IChatClient& GetChatClient() { return g_pChatClient != nullptr ? *g_pChatClient : ChatClientStandIn; }
void SetChatClient(IChatClient* client) { g_pChatClient = client; }
IChatRoom& GetChatRoom() { return g_pChatRoom != nullptr ? *g_pChatRoom : ChatRoomStandIn; }
void SetChatRoom(IChatRoom* room) { g_pChatRoom = room; }
IInstantMessenger& GetInstantMessenger() {
    return g_pInstantMessenger != nullptr ? *g_pInstantMessenger : InstantMessengerStandIn;
}
void SetInstantMessenger(IInstantMessenger* messenger) { g_pInstantMessenger = messenger; }

bool CChatClientStandIn::Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoom& room,
                                    CSession& session) {
    Tell("ChatClient.Initialize");
    if (m_bInitializeFails) return false;
    m_pPeer = std::move(peer);
    m_pRoom = &room;
    m_pSession = &session;
    return true;
}

void CChatClientStandIn::Update() { Tell("ChatClient.Update"); }

void CChatClientStandIn::Shutdown() {
    Tell("ChatClient.Shutdown");
    m_pPeer.reset();
    m_pRoom = nullptr;
    m_pSession = nullptr;
}

void CChatRoomStandIn::Update() { Tell("ChatRoom.Update"); }
void CChatRoomStandIn::ReleaseAssets() { Tell("ChatRoom.ReleaseAssets"); }

void CInstantMessengerStandIn::Initialize() { Tell("IM.Initialize"); }
void CInstantMessengerStandIn::Update() { Tell("IM.Update"); }
void CInstantMessengerStandIn::Shutdown() { Tell("IM.Shutdown"); }
