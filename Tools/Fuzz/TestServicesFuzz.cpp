// The test services' master and chat requests, straight into their handlers
// (no sockets): ann is logged in on link A and bob on link B, both registered
// at the chat server; then the input is a run of packets, each a flag byte
// (bit 0: chat, bit 1: link B, bit 2: the link's session written over the
// request's session field) and a u16 length. Afterwards every room member
// must be a registered chat user, every session's account must exist and
// the room list's current window must be kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestServices/Core.h"

namespace {

using namespace TestServices;

constexpr const char* c_szWorld = R"(
account name=ann password=pw id=11 moderator=128
account name=bob password=pw id=12
team id=20 owner=ann name=Reds sponsored=RD value103=500
buddy account=ann buddy=bob
buddy account=bob buddy=ann
item account=ann id=1 type=2
forsale for=player id=1 type=2 price=10
forsale for=team id=2 type=1 price=10
offline to=bob from=ann id=7 text=hi
room id=1 name=Lobby
room id=2 name=Back password=key
badword word=darn
)";

const SystemAddress c_aLinks[2] = {{0x7F000001u, 5001}, {0x7F000001u, 5002}};

std::vector<uint8_t> LogIn(const char16_t* name) {
    CWriter w(134);
    w.U8(1).WideField(name, 16).NarrowField(PasswordDigest("pw"), 33).Zero(6).I32(-1).U16(360);
    w.Zero(792 - w.Size());
    return w.Take();
}

void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SFixture world;
    std::string error;
    if (!ParseFixture(c_szWorld, "world", world, error)) std::abort();
    CServicesCore core(std::move(world));
    for (int i = 0; i < 2; ++i) {
        const std::vector<uint8_t> login = LogIn(i == 0 ? u"ann" : u"bob");
        core.OnMaster(c_aLinks[i], login.data(), uint32_t(login.size()));
        const SSession* s = core.SessionOnLink(c_aLinks[i]);
        if (!s) std::abort();
        CWriter reg(230);
        reg.Zero(3).I32(11).I32(s->iID).Zero(64);
        core.OnChat(c_aLinks[i], reg.Data().data(), uint32_t(reg.Size()));
    }
    for (size_t at = 0; at + 3 <= size;) {
        const uint8_t flags = data[at];
        const size_t length = std::min<size_t>(size_t(data[at + 1] | data[at + 2] << 8), size - at - 3);
        std::vector<uint8_t> packet(data + at + 3, data + at + 3 + length);
        at += 3 + length;
        if (packet.empty()) continue;
        const SystemAddress& link = c_aLinks[(flags >> 1) & 1];
        const bool chat = flags & 1;
        if (flags & 4) {
            const SSession* s = core.SessionOnLink(link);
            const int32_t session = s ? s->iID : -1;
            if (!chat) Put32(packet, 2, session);
            else Put32(packet, packet[0] == 230 ? 8 : 4, session);
        }
        if (chat) core.OnChat(link, packet.data(), uint32_t(packet.size()));
        else core.OnMaster(link, packet.data(), uint32_t(packet.size()));
    }
    for (const auto& [id, room] : core.m_Rooms)
        for (int32_t member : room.members)
            if (!core.m_ChatUsers.contains(member)) std::abort();
    for (const auto& [id, session] : core.m_Sessions)
        if (!core.AccountByID(session.iPlayerID)) std::abort();
    if (!core.m_Windows.contains(core.m_iWindow)) std::abort();
    return 0;
}
