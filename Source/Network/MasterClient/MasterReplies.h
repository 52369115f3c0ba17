#pragma once
// Which replies of the master server are taken, by id and length. A reply
// repeats the request's id (byte 0) and sequence (byte 1) and carries its
// result at byte 2, so nothing shorter than 3 bytes is ever taken. Length
// fields are read only when the reply reaches past them.
#include <cstdint>

inline constexpr uint32_t MasterReplies_c_uReplyBufferBytes = 1048576;
inline constexpr uint32_t MasterReplies_c_uMaxPushBytes = 32768; // 158 and 159

// True when the reply may complete its request (or, for 158, 159 and 222,
// go to its push handler); anything else is dropped.
bool IsAcceptedMasterReply(const uint8_t* data, uint32_t length);

// The ids of the replies above: the request ring's, 222 and the pushes 158
// and 159. Other ids belong to the network operations and the pushes.
bool IsMasterReplyId(uint8_t id);
