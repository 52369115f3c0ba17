// The room list's stream as the chat server may send it: byte 0 the result,
// bytes 1 to 4 the window, 5 to 8 the count, then the stream in an
// allocation of exactly its size, applied to a room list that already holds
// a full list. Nothing is read past the stream; the list stays sorted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/Chat/ChatRoom.h"

namespace {

int32_t I32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9 || size > 8192) return 0;
    static CChatRoom room;
    const int32_t result = data[0];
    const std::vector<uint8_t> stream(data + 9, data + size);
    // The stream first as a full list, then as the answer it claims to be.
    room.HandleListRoomsResponse(0, 1, I32(data + 5), stream.data(), uint32_t(stream.size()));
    room.HandleListRoomsResponse(result, I32(data + 1), I32(data + 5), stream.data(), uint32_t(stream.size()));
    for (int32_t i = 1; i < room.GetNumRooms(); ++i)
        if (ChatNameSortKey(room.GetRoomName(i - 1)) > ChatNameSortKey(room.GetRoomName(i))) std::abort();
    return 0;
}
