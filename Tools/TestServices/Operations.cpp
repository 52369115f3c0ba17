// The master server's network operations: requests of their ids (and, for
// 249, their commands) taken at their lengths and recorded, answered by a
// scripted reply per id and command, else by the built answers of 139 and
// 140; the others wait for a script. Replies repeat the instance id at
// byte 1; the multiplexed family carries its command at byte 3.
#include "Core.h"

namespace TestServices {

namespace {

constexpr uint8_t c_uMultiplexed = 249;

} // namespace

size_t OperationLength(uint8_t id, uint8_t command) {
    if (id == c_uMultiplexed) {
        switch (command) {
        case 0:
        case 1:
        case 10:
        case 12:
        case 13:
        case 16:
        case 19:
        case 21: return 7;
        case 3:
        case 11: return 12;
        case 7:
        case 8:
        case 9:
        case 15: return 11;
        case 14: return 51;
        case 20: return 27;
        default: return 0;
        }
    }
    switch (id) {
    case 139:
    case 140: return 11;
    case 187: return 81;
    case 192: return 54;
    case 193:
    case 194:
    case 200:
    case 203:
    case 204:
    case 232:
    case 240: return 6;
    case 196: return 522;
    case 198: return 527;
    case 201: return 554;
    case 205: return 30;
    case 226: return 7;
    case 228:
    case 230: return 15;
    case 229: return 39;
    case 231: return 519;
    case 233: return 19;
    case 236: return 8;
    case 238:
    case 239: return 16;
    case 241: return 38;
    case 243: return 17;
    default: return 0;
    }
}

std::vector<uint8_t> OperationReply(uint8_t id, uint8_t command, uint8_t instance, uint8_t result,
                                    const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out = {id, instance, result};
    if (id == c_uMultiplexed) out.push_back(command);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::vector<uint8_t> CServicesCore::OperationAnswer(const SystemAddress& from, const CReader& r) {
    const uint8_t id = r.U8(0);
    const uint8_t command = id == c_uMultiplexed ? r.U8(2) : 0;
    const auto scripted = m_OperationReplies.find({id, command});
    if (scripted != m_OperationReplies.end())
        return OperationReply(id, command, r.U8(1), scripted->second.first, scripted->second.second);
    SSession* session = SessionOnLink(from);
    SAccount* me = session ? AccountByID(session->iPlayerID) : nullptr;
    const bool loggedIn = me != nullptr && r.I32(2) == session->iID;
    switch (id) {
    case 139: {
        // The subscription check: constraint 0 holds the premium days left.
        if (!loggedIn) return OperationReply(id, 0, r.U8(1), 27, {});
        CWriter w;
        w.I32(0).I32(me->bPermanent ? -1 : me->iPremiumDays);
        return OperationReply(id, 0, r.U8(1), 28, w.Take());
    }
    case 140: return OperationReply(id, 0, r.U8(1), loggedIn ? 28 : 27, {});
    default: return {};
    }
}

} // namespace TestServices
