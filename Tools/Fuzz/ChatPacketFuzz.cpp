// Records as the chat server (or anyone on its link) may send them, each in
// an allocation of exactly its size, through the chat client's dispatch into
// a real chat room: nothing is read past the record and the room's tables
// stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"

namespace {

class CFuzzSession final : public ISessionInterface {
public:
    void Reset() override {}
    bool AddObserver(ISessionObserver*) override { return true; }
    void NotifyObservers(int32_t) override {}
    bool Start(int32_t, const char16_t*, const uint8_t*) override { return true; }
    bool End(bool) override { return true; }
    int32_t SessionID() const override { return 5; }
    const char16_t* GetPlayerName() const override { return u"Me"; }
    int32_t GetLastSessionID() const override { return 5; }
};

CFuzzSession g_Session;
CChatClient g_Client;
CChatRoom g_Room;

void Setup() {
    g_Room.Attach(&g_Client, &g_Session);
    if (!g_Client.Initialize(nullptr, &g_Room, &g_Session, "127.0.0.1", 1)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    if (size == 0 || size > 4096) return 0;
    std::vector<uint8_t> packet(data, data + size);
    Platform::Packet p{{0x0100007F, 1}, uint32_t(size), packet.data(), 0};
    g_Client.HandlePacket(&p);
    for (int32_t s = 0; s < ChatRoom_c_iMaxSessions; ++s)
        if (g_Room.GetNumUsersInSession(s) > 100000 || g_Room.GetNumMessagesInSession(s) > ChatRoom_c_iMaxLines)
            std::abort();
    g_Room.Update();
    return 0;
}
