// Which master-server replies are taken: each row a reply of one id and
// length, with its length field or result code where the rule reads one.
#include <gtest/gtest.h>

#include <vector>

#include "Network/MasterClient/MasterReplies.h"

namespace {

struct SRow {
    uint8_t id;
    uint32_t length;
    bool accepted;
    // A u16 length field (at `fieldAt`, 0: none) or the result byte.
    uint32_t fieldAt = 0;
    uint16_t field = 0;
    uint8_t result = 0;
};

std::vector<uint8_t> Reply(const SRow& r) {
    std::vector<uint8_t> bytes(r.length, 0);
    if (r.length > 0) bytes[0] = r.id;
    if (r.length > 2) bytes[2] = r.result;
    if (r.fieldAt != 0 && r.length >= r.fieldAt + 2) {
        bytes[r.fieldAt] = uint8_t(r.field);
        bytes[r.fieldAt + 1] = uint8_t(r.field >> 8);
    }
    return bytes;
}

constexpr uint32_t c_uMiB = 1048576;

} // namespace

TEST(MasterReplyAcceptanceTest, RepliesAreTakenByIdAndLength) {
    const SRow rows[] = {
        // fixed lengths
        {136, 3, true}, {136, 4, false}, {136, 2, false}, {186, 3, true},
        {138, 4, true}, {138, 3, false},
        {175, 22, false}, {175, 23, true}, {175, 24, false},
        {178, 36, true}, {179, 35, false},
        {153, 98, true}, {191, 126, true}, {225, 181, true}, {225, 180, false},
        {174, 12, true}, {247, 11, false},
        // open lengths below the reply buffer
        {149, 3, true}, {149, c_uMiB - 1, true}, {149, c_uMiB, false}, {149, 2, false},
        {246, 5000, true}, {167, 1023, true}, {167, 1024, false},
        // length fields: read only when the reply reaches past them
        {207, 105, true, 3, 100}, {207, 104, false, 3, 100}, {207, 106, false, 3, 100},
        {207, 4, false, 3, 0}, {207, 65540, false, 3, 65535},
        {170, 7, true, 5, 0}, {170, 12, true, 5, 5}, {170, 13, false, 5, 5}, {170, 6, false, 5, 0},
        {189, 40, true, 5, 33}, {188, 4, false, 5, 0},
        {181, 11, true, 9, 11}, {181, 10, false, 9, 10}, {181, 300, true, 9, 300}, {181, 301, false, 9, 300},
        // the log-in reply: as long as the fields its result makes the client read
        {134, 1449, true, 0, 0, 0}, {134, 1448, false, 0, 0, 0}, {134, 1449, true, 0, 0, 18},
        {134, 1448, false, 0, 0, 18}, {134, 1429, true, 0, 0, 8}, {134, 1428, false, 0, 0, 8},
        {134, 3, true, 0, 0, 7}, {134, 2, false}, {134, c_uMiB, true, 0, 0, 0}, {134, c_uMiB + 1, false, 0, 0, 0},
        // pushes
        {222, 16, true}, {222, 15, false}, {158, 32767, true}, {158, 32768, false}, {159, 3, true},
        // not replies
        {135, 10, false}, {250, 10, false}, {16, 3, false}, {248, 3, false},
    };
    for (const SRow& r : rows) {
        const std::vector<uint8_t> bytes = Reply(r);
        EXPECT_EQ(IsAcceptedMasterReply(bytes.data(), uint32_t(bytes.size())), r.accepted)
            << "id " << int(r.id) << ", " << r.length << " bytes, field " << r.field << ", result " << int(r.result);
    }
    EXPECT_FALSE(IsAcceptedMasterReply(nullptr, 3));
}
