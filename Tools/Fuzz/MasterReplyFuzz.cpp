// Master-server replies as the server (or anyone on its link) may send
// them, each in an allocation of exactly its size: the acceptance rule
// reads nothing past the reply, and nothing it takes is shorter than the
// id, sequence and result or longer than the reply buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/MasterClient/MasterReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MasterReplies_c_uReplyBufferBytes + 1) return 0;
    const std::vector<uint8_t> reply(data, data + size);
    if (IsAcceptedMasterReply(reply.data(), uint32_t(reply.size())) &&
        (size < 3 || size > MasterReplies_c_uReplyBufferBytes))
        std::abort();
    return 0;
}
