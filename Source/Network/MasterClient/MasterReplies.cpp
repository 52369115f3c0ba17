#include "Network/MasterClient/MasterReplies.h"

#include "Shared/Utilities/LittleEndian.h"

namespace {

// The log-in reply's fields reach to byte 1448 (the player-data record from
// 1433) for a new or resumed session and to 1428 for result 8, whose player
// record is still taken; other results carry nothing past the code.
uint32_t ShortestLogInReply(uint8_t result) {
    if (result == 0 || result == 18) return 1449;
    if (result == 8) return 1429;
    return 3;
}

} // namespace

bool IsAcceptedMasterReply(const uint8_t* data, uint32_t n) {
    if (data == nullptr || n < 3) return false;
    constexpr uint32_t c_uBuffer = MasterReplies_c_uReplyBufferBytes;
    // n = the u16 at `at` + `extra`, the field inside the reply.
    auto lengthField = [&](uint32_t at, uint32_t extra, uint32_t below) {
        return n >= at + 2 && n == uint32_t(GetLe16(data + at)) + extra && n < below;
    };
    switch (data[0]) {
    case 134: return n <= c_uBuffer && n >= ShortestLogInReply(data[2]);
    case 136: case 137: case 141: case 143: case 145: case 146: case 148: case 150: case 151: case 152: case 154:
    case 157: case 160: case 162: case 166: case 176: case 177: case 180: case 182: case 183: case 184: case 185:
    case 186:
        return n == 3;
    case 138: return n == 4;
    case 142: case 156: case 161: return n == 7;
    case 144: return n == 11;
    case 174: case 247: return n == 12;
    case 175: return n == 23;
    case 178: case 179: return n == 36;
    case 190: return n == 51;
    case 153: return n == 98;
    case 191: return n == 126;
    case 225: return n == 181;
    case 149: case 155: case 172: case 173: case 245: case 246: return n < c_uBuffer;
    case 167: return n < 1024;
    case 170: case 188: case 189: return lengthField(5, 7, c_uBuffer);
    case 181: return lengthField(9, 0, c_uBuffer);
    case 207: return lengthField(3, 5, 65536);
    case 222: return n == 16;
    case 158: case 159: return n < MasterReplies_c_uMaxPushBytes;
    default: return false;
    }
}

bool IsMasterReplyId(uint8_t id) {
    static constexpr uint8_t c_aIds[] = {134, 136, 137, 138, 141, 142, 143, 144, 145, 146, 148, 149, 150, 151, 152,
                                         153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 166, 167, 170, 172, 173,
                                         174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 188, 189,
                                         190, 191, 207, 222, 225, 245, 246, 247};
    for (uint8_t known : c_aIds)
        if (known == id) return true;
    return false;
}
