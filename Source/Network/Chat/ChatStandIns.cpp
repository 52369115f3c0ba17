// STAND-IN: see ChatStandIns.h.
#include "Network/Chat/ChatStandIns.h"

CInstantMessengerStandIn InstantMessengerStandIn;

namespace {

ChatStandInObserver g_pfnObserver = nullptr;
IInstantMessenger* g_pInstantMessenger = nullptr;

void Tell(const char* call) {
    if (g_pfnObserver != nullptr) g_pfnObserver(call);
}

} // namespace

void SetChatStandInObserver(ChatStandInObserver observer) { g_pfnObserver = observer; }

IInstantMessenger& GetInstantMessenger() {
    return g_pInstantMessenger != nullptr ? *g_pInstantMessenger : InstantMessengerStandIn;
}
void SetInstantMessenger(IInstantMessenger* messenger) { g_pInstantMessenger = messenger; }

void CInstantMessengerStandIn::Initialize() { Tell("IM.Initialize"); }
void CInstantMessengerStandIn::Update() { Tell("IM.Update"); }
void CInstantMessengerStandIn::Shutdown() { Tell("IM.Shutdown"); }
