#pragma once
// STAND-IN: the least instant-message client, enough for network start-up,
// update and shut-down to call it in order. It talks to no server. Each call
// is named to an observer, so tests can see the order among the real
// modules' steps.
#include "Network/Chat/ChatServices.h"

// Each stand-in call by name ("IM.Initialize", ...); null: nobody listens.
using ChatStandInObserver = void (*)(const char* call);
void SetChatStandInObserver(ChatStandInObserver observer);

class CInstantMessengerStandIn final : public IInstantMessenger {
public:
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
};

extern CInstantMessengerStandIn InstantMessengerStandIn;
