/*
 * Lays out the master server's request blocks byte by byte and unpacks two of its pushes. Four
 * base constructors start a block and write its leading 32-bit values, and the operations built on
 * them add the remaining fields at fixed offsets. The leaderboard operations instead build their
 * block in SendRequest, from their members. Offsets count from the start of the block, header
 * included, so a change to one field moves those after it and the length.
 */
#include "Network/NetworkOperations/NetOps.h"

#include <utility>

#include "Shared/Utilities/LittleEndian.h"

// The values follow a three-byte header, at 3, 7, 11 and so on. The length covers the whole block,
// including what a derived constructor adds: two values with length 12 leave byte 11 to be filled.
CPlainExOperation::CPlainExOperation(uint8_t command, std::initializer_list<int32_t> ints, uint32_t length)
    : CNetworkOperationEx(command) {
    BeginRequestEx(length);
    uint32_t at = 3;
    // The exchange yields the current offset for the write and moves on by four for the next
    // value.
    for (int32_t v : ints) PutI32(std::exchange(at, at + 4), v);
}

CCallBackExOperation::CCallBackExOperation(uint8_t command, std::initializer_list<int32_t> ints, uint32_t length,
                                           NetOpCallBack cb)
    : CNetworkOperationWithCallBackEx(command, std::move(cb)) {
    BeginRequestEx(length);
    uint32_t at = 3;
    for (int32_t v : ints) PutI32(std::exchange(at, at + 4), v);
}

// The header here is two bytes, one less than in the Ex form, so the values sit at 2, 6, 10 and so
// on.
CPlainOperation::CPlainOperation(uint8_t id, std::initializer_list<int32_t> ints, uint32_t length)
    : CNetworkOperation(id) {
    BeginRequest(length);
    uint32_t at = 2;
    for (int32_t v : ints) PutI32(std::exchange(at, at + 4), v);
}

CCallBackOperation::CCallBackOperation(uint8_t id, std::initializer_list<int32_t> ints, uint32_t length,
                                       NetOpCallBack cb)
    : CNetworkOperationWithCallBack(id, std::move(cb)) {
    BeginRequest(length);
    uint32_t at = 2;
    for (int32_t v : ints) PutI32(std::exchange(at, at + 4), v);
}

NetOp_NotifyMasterServerOfDSConnectionStatus::NetOp_NotifyMasterServerOfDSConnectionStatus(int32_t a, int32_t b,
                                                                                           uint8_t c)
    : CPlainExOperation(3, {a, b}, 12) {
    PutU8(11, c);
    // Sent and forgotten: the server never answers it.
    m_bKeep = false;
}

NetOp_ListCompletedTournamentsWithCallBack::NetOp_ListCompletedTournamentsWithCallBack(int32_t a, int32_t b, uint8_t c,
                                                                                       NetOpCallBack cb)
    : CCallBackExOperation(11, {a, b}, 12, std::move(cb)) {
    PutU8(11, c);
}

NetOp_SetPermissionsForPlayer::NetOp_SetPermissionsForPlayer(int32_t a, const uint8_t (&record)[c_uRecordBytes])
    : CPlainExOperation(14, {a}, 51) {
    // The record starts right after the first value (3 + 4 = 7), which leaves it 44 of the 51
    // bytes.
    PutBytes(7, record, c_uRecordBytes);
}

// Six values fill the block exactly: 3 + 6 * 4 = 27.
NetOp_SetPlayerAbilities::NetOp_SetPlayerAbilities(int32_t a, const int32_t (&abilities)[5])
    : CPlainExOperation(20, {a, abilities[0], abilities[1], abilities[2], abilities[3], abilities[4]}, 27) {}

NetOp_ValidateIsSubscribingPlayerWithCallBack::NetOp_ValidateIsSubscribingPlayerWithCallBack(int32_t sessionId,
                                                                                             uint8_t isPremium,
                                                                                             int32_t value,
                                                                                             NetOpCallBack cb)
    : CCallBackOperation(139, {sessionId}, 11, std::move(cb)) {
    PutU8(6, isPremium);
    PutI32(7, value);
}

NetOp_AdjustPremiumPlayerConstraint::NetOp_AdjustPremiumPlayerConstraint(int32_t sessionId, uint8_t b, int32_t value)
    : CPlainOperation(140, {sessionId}, 11) {
    PutU8(6, b);
    PutI32(7, value);
}

NetOp_RegisterEarningsCallBack::NetOp_RegisterEarningsCallBack(const uint8_t (&record)[c_uRecordBytes],
                                                               NetOpCallBack cb)
    : CCallBackOperation(187, {}, 81, std::move(cb)) {
    // Offsets in the record equal offsets in the block: its byte 2 lands at byte 2. Its first two
    // bytes, where the block has its header, are not sent.
    PutBytes(2, record + 2, c_uRecordBytes - 2);
}

NetOp_CreateTeamWithCallBack::NetOp_CreateTeamWithCallBack(int32_t a, const char16_t* teamName, NetOpCallBack cb)
    : CCallBackOperation(192, {a}, 54, std::move(cb)) {
    // The count is in 16-bit characters, so 24 of them take 48 bytes and end the block at 54.
    PutWide(6, teamName, 24);
}

NetOp_InvitePlayer::NetOp_InvitePlayer(int32_t a, int32_t b, const char16_t* text) : CPlainOperation(196, {a, b}, 522) {
    PutWide(10, text, 256);
}

NetOp_RespondToTeamInvite::NetOp_RespondToTeamInvite(int32_t a, int32_t b, int32_t c, const char16_t* text, uint8_t d,
                                                     NetOpCallBack cb)
    : CCallBackOperation(198, {a, b, c}, 527, std::move(cb)) {
    // Three values end at 14 and the text takes 512 bytes, which puts the last byte at 526.
    PutWide(14, text, 256);
    PutU8(526, d);
}

NetOp_EvictPlayer::NetOp_EvictPlayer(int32_t a, int32_t b, const char16_t* name, const char16_t* text)
    : CPlainOperation(201, {a, b}, 554) {
    // The 16 characters take bytes 10 to 41, so the second text begins at 42.
    PutWide(10, name, 16);
    PutWide(42, text, 256);
}

NetOp_SetTeamKitWithCallBack::NetOp_SetTeamKitWithCallBack(int32_t a, const uint8_t (&kit)[c_uKitBytes],
                                                           NetOpCallBack cb)
    : CCallBackOperation(205, {a}, 30, std::move(cb)) {
    PutBytes(6, kit, c_uKitBytes);
}

void NetOp_ListenForSetTeamKitNotification::OnComplete(const uint8_t* data, uint32_t length) {
    // Guards the read below: the kit occupies bytes 6 to 29, as in request 205. A longer push is
    // accepted and its tail ignored.
    if (length < 30) {
        NetworkOperationNeighbours.ReportEvent("MasterClient", "team kit push too short: dropped", int32_t(length));
        return;
    }
    NetworkOperationNeighbours.SetTeamKit(data + 6);
}

// Builds the block at sending time, so it carries the members' values of that moment, and a
// repeated call builds it afresh.
bool NetOp_GetNumLeaderboardElementsWithCallBack::SendRequest(IMasterClient& client) {
    BeginRequest(7);
    PutU8(2, m_uBoard);
    PutI32(3, m_iRegion);
    return SendBlock(client);
}

bool NetOp_GetLeaderBoardRangeWithCallBack::SendRequest(IMasterClient& client) {
    BeginRequest(15);
    PutI32(2, m_iFirst);
    PutI32(6, m_iNumber);
    PutU8(10, m_uBoard);
    PutI32(11, m_iRegion);
    return SendBlock(client);
}

bool NetOp_GetLeaderBoardRangeNearPlayerNameWithCallBack::SendRequest(IMasterClient& client) {
    BeginRequest(39);
    // The name fills bytes 2 to 33. Unlike the other two range requests, this one sends no number
    // of entries.
    PutWide(2, m_szName, 16);
    PutU8(34, m_uBoard);
    PutI32(35, m_iRegion);
    return SendBlock(client);
}

bool NetOp_GetLeaderBoardRangeNearPlayerIDWithCallBack::SendRequest(IMasterClient& client) {
    BeginRequest(15);
    // The layout is that of the plain range request, with the player ID in place of the first
    // position.
    PutI32(2, m_iPlayerID);
    PutI32(6, m_iNumber);
    PutU8(10, m_uBoard);
    PutI32(11, m_iRegion);
    return SendBlock(client);
}

NetOp_AddPlayerBoardPost::NetOp_AddPlayerBoardPost(int32_t a, const uint8_t (&post)[c_uPostBytes])
    : CPlainOperation(231, {a}, 519) {
    PutBytes(6, post, c_uPostBytes);
}

NetOp_GetPlayerBoardRange::NetOp_GetPlayerBoardRange(int32_t a, int32_t b, int32_t c)
    : CPlainOperation(233, {a, b, c}, 19) {
    // Both trailing fields are fixed, so callers can't choose them; they complete the 19 bytes
    // after three values.
    PutU8(14, 3);
    PutI32(15, -1);
}

bool NetOp_GetNumTeamLeaderboardElementsWithCallBack::SendRequest(IMasterClient& client) {
    BeginRequest(8);
    PutU8(2, m_uBoard);
    // This fixed byte has no counterpart in the player board's request. It moves the region from 3
    // to 4 and makes the block 8 bytes long.
    PutU8(3, 3);
    PutI32(4, m_iRegion);
    return SendBlock(client);
}

bool NetOp_GetTeamLeaderBoardRangeWithCallBack::SendRequest(IMasterClient& client) {
    BeginRequest(16);
    PutI32(2, m_iFirst);
    PutI32(6, m_iNumber);
    PutU8(10, m_uBoard);
    PutU8(11, 3);
    PutI32(12, m_iRegion);
    return SendBlock(client);
}

// The second and third arguments change places in the block: 1, 2, 3 are sent as 1, 3, 2. Nine
// values end it at 2 + 9 * 4 = 38.
NetOp_UpdateChallengeStatusWithCallBack::NetOp_UpdateChallengeStatusWithCallBack(int32_t a1, int32_t a2, int32_t a3,
                                                                                 int32_t a4, int32_t a5, int32_t a6,
                                                                                 int32_t a7, int32_t a8, int32_t a9,
                                                                                 NetOpCallBack cb)
    : CCallBackOperation(241, {a1, a3, a2, a4, a5, a6, a7, a8, a9}, 38, std::move(cb)) {}

// The short form sends the same nine places with -1 in the four it has no argument for, at bytes
// 10, 18, 22 and 26. Its a2 goes where the long form puts a3, and its a4 and a5 where that puts a8
// and a9.
NetOp_UpdateChallengeStatusWithCallBack::NetOp_UpdateChallengeStatusWithCallBack(int32_t a1, int32_t a2, int32_t a3,
                                                                                 int32_t a4, int32_t a5,
                                                                                 NetOpCallBack cb)
    : CCallBackOperation(241, {a1, a2, -1, a3, -1, -1, -1, a4, a5}, 38, std::move(cb)) {}

// A zero takes the first place, so the first argument lands at byte 6 and the fields below start
// at 10.
NetOp_RequestStoreReplayFileOnServer::NetOp_RequestStoreReplayFileOnServer(int32_t a, uint16_t b, uint8_t c,
                                                                           int32_t logIns)
    : CPlainOperation(243, {0, a}, 17) {
    PutU16(10, b);
    PutU8(12, c);
    PutI32(13, logIns);
}

void NetOp_ListenForTeamItemPurchaseNotification::OnComplete(const uint8_t* data, uint32_t length) {
    // The last value read covers bytes 8 to 11, so 12 bytes are the least that can be unpacked.
    if (length < 12) {
        NetworkOperationNeighbours.ReportEvent("MasterClient", "team item push too short: dropped", int32_t(length));
        return;
    }
    // The values are handed on in a different order from the one they arrive in: bytes 8 to 11
    // first, then 3 to 6, then the single byte 7.
    NetworkOperationNeighbours.TeamItemPurchased(int32_t(GetLe32(data + 8)), int32_t(GetLe32(data + 3)), data[7]);
}
