/*
 * Gives requests and listeners their message id or command, their block length and their way of
 * taking a reply, on top of base classes that do the matching and sending. An operation whose
 * values come through its constructor is sent from a stored block, while the leaderboard lookups
 * read their public fields only in SendRequest. COperationTable::Add calls SendRequest at once and
 * keeps the operation if that succeeds; Dispatch later hands a matching packet to OnComplete.
 * Listeners put nothing on the wire and wait in the same table for pushes.
 */
#pragma once
// Every network operation kind with its request layout: fields are
// little-endian and taken from the constructor's arguments in order.
#include "Network/NetworkOperations/NetworkOperation.h"

// A multiplexed operation whose request is its command and `ints` i32 fields.
class CPlainExOperation : public CNetworkOperationEx {
public:
    // Sends m_Request as it stands, so the block has to be complete by now. The client's answer
    // goes back to COperationTable::Add, which does not keep the operation on false.
    bool SendRequest(IMasterClient& client) override { return SendBlock(client); }

protected:
    // `length` is the whole block, not the payload: id, instance and command take 3 bytes and an
    // int takes 4, so one int gives 7 and two give 11.
    CPlainExOperation(uint8_t command, std::initializer_list<int32_t> ints, uint32_t length);
};

// Adds a stored callback to a multiplexed request. It runs when Dispatch matches the reply's id,
// command and instance; on a time-out the operation is dropped and the callback does not run.
class CCallBackExOperation : public CNetworkOperationWithCallBackEx {
public:
    bool SendRequest(IMasterClient& client) override { return SendBlock(client); }

protected:
    CCallBackExOperation(uint8_t command, std::initializer_list<int32_t> ints, uint32_t length, NetOpCallBack cb);
};

// Has no callback and no OnComplete of its own, so a reply matched to it leaves just a result
// code, readable through GetResult by whoever still holds the shared pointer.
class CPlainOperation : public CNetworkOperation {
public:
    bool SendRequest(IMasterClient& client) override { return SendBlock(client); }

protected:
    // There is no command byte here, so the header is id and instance only: one int makes 2 + 4 =
    // 6 bytes, against 7 in the multiplexed family.
    CPlainOperation(uint8_t id, std::initializer_list<int32_t> ints, uint32_t length);
};

class CCallBackOperation : public CNetworkOperationWithCallBack {
public:
    bool SendRequest(IMasterClient& client) override { return SendBlock(client); }

protected:
    // An empty `cb` is allowed, as OnComplete tests it before the call. The callback gets the
    // whole packet, header included, so its offsets count from the id byte.
    CCallBackOperation(uint8_t id, std::initializer_list<int32_t> ints, uint32_t length, NetOpCallBack cb);
};

// A persistent listener of the multiplexed family: sends nothing.
class CListenerEx : public CNetworkOperationWithCallBackEx {
public:
    // The true matters: Add keeps an operation only after a successful send, so false would leave
    // the listener out of the table.
    bool SendRequest(IMasterClient&) override { return true; }

protected:
    CListenerEx(uint8_t command, NetOpCallBack cb) : CNetworkOperationWithCallBackEx(command, std::move(cb)) {
        // Persistence makes Dispatch accept a push whatever its instance byte, keeps the listener
        // listed after a completion and exempts it from Update. Without it, pushes with another
        // instance byte would be passed over and the listener would time out after 15 seconds.
        m_bPersistent = true;
    }
};

// The plain counterpart, matched by message id alone. Dispatch stops at the first taker, so of two
// listeners on one id only the one added first gets the pushes.
class CListener : public CNetworkOperationWithCallBack {
public:
    bool SendRequest(IMasterClient&) override { return true; }

protected:
    CListener(uint8_t id, NetOpCallBack cb) : CNetworkOperationWithCallBack(id, std::move(cb)) { m_bPersistent = true; }
};

// Multiplexed family (249).
class NetOp_AddPlayerToQuickGameQueue : public CPlainExOperation {
public:
    // With a = 5 the block is 249, the instance id, command 0, then 5, 0, 0, 0: seven bytes.
    explicit NetOp_AddPlayerToQuickGameQueue(int32_t a) : CPlainExOperation(0, {a}, 7) {}
};
class NetOp_RemovePlayerFromQuickGameQueue : public CPlainExOperation {
public:
    explicit NetOp_RemovePlayerFromQuickGameQueue(int32_t sessionId) : CPlainExOperation(1, {sessionId}, 7) {}
};
class NetOp_ListenForQuickGameGameCreatedNotification : public CListenerEx {
public:
    explicit NetOp_ListenForQuickGameGameCreatedNotification(NetOpCallBack cb) : CListenerEx(2, std::move(cb)) {}
};
class NetOp_NotifyMasterServerOfDSConnectionStatus : public CPlainExOperation {
public:
    // The byte `c` has no place in a list of 4-byte ints, so this block needs a write beyond what
    // `ints` can describe.
    NetOp_NotifyMasterServerOfDSConnectionStatus(int32_t a, int32_t b, uint8_t c);
};
class NetOp_ListenForQuickGameGameReadyToJoinNotification : public CListenerEx {
public:
    explicit NetOp_ListenForQuickGameGameReadyToJoinNotification(NetOpCallBack cb) : CListenerEx(4, std::move(cb)) {}
};
class NetOp_ListenForQueueStatusNotification : public CListenerEx {
public:
    explicit NetOp_ListenForQueueStatusNotification(NetOpCallBack cb) : CListenerEx(6, std::move(cb)) {}
};
class NetOp_JoinTournament : public CPlainExOperation {
public:
    // Both arguments are int32_t, so swapping them at a call still compiles but changes the
    // request: `a` fills bytes 3-6 and `b` bytes 7-10.
    NetOp_JoinTournament(int32_t a, int32_t b) : CPlainExOperation(7, {a, b}, 11) {}
};
class NetOp_LeaveTournament : public CPlainExOperation {
public:
    NetOp_LeaveTournament(int32_t a, int32_t b) : CPlainExOperation(8, {a, b}, 11) {}
};
class NetOp_ListUpcomingAndCurrentTournamentsWithCallBack : public CCallBackExOperation {
public:
    NetOp_ListUpcomingAndCurrentTournamentsWithCallBack(int32_t a, int32_t b, NetOpCallBack cb)
        : CCallBackExOperation(9, {a, b}, 11, std::move(cb)) {}
};
class NetOp_GetTournamentDetailsWithCallBack : public CCallBackExOperation {
public:
    NetOp_GetTournamentDetailsWithCallBack(int32_t a, NetOpCallBack cb)
        : CCallBackExOperation(10, {a}, 7, std::move(cb)) {}
};
class NetOp_ListCompletedTournamentsWithCallBack : public CCallBackExOperation {
public:
    NetOp_ListCompletedTournamentsWithCallBack(int32_t a, int32_t b, uint8_t c, NetOpCallBack cb);
};
class NetOp_GetTournamentParticipantsWithCallBack : public CCallBackExOperation {
public:
    NetOp_GetTournamentParticipantsWithCallBack(int32_t a, NetOpCallBack cb)
        : CCallBackExOperation(12, {a}, 7, std::move(cb)) {}
};
class NetOp_GetPermissionsForPlayersTeam : public CCallBackExOperation {
public:
    NetOp_GetPermissionsForPlayersTeam(int32_t a, NetOpCallBack cb) : CCallBackExOperation(13, {a}, 7, std::move(cb)) {}
};
class NetOp_SetPermissionsForPlayer : public CPlainExOperation {
public:
    static constexpr uint32_t c_uRecordBytes = 44;
    // The constructor takes a reference to an array of exactly this size, so a bare pointer or an
    // array of another length does not compile.
    NetOp_SetPermissionsForPlayer(int32_t a, const uint8_t (&record)[c_uRecordBytes]);
};
class NetOp_DonateToTeam : public CCallBackExOperation {
public:
    NetOp_DonateToTeam(int32_t a, int32_t b, NetOpCallBack cb) : CCallBackExOperation(15, {a, b}, 11, std::move(cb)) {}
};
class NetOp_AddPlayerToRandomMatch : public CCallBackExOperation {
public:
    NetOp_AddPlayerToRandomMatch(int32_t sessionId, NetOpCallBack cb)
        : CCallBackExOperation(16, {sessionId}, 7, std::move(cb)) {}
};
class NetOp_ListenForNotifications : public CListenerEx {
public:
    explicit NetOp_ListenForNotifications(NetOpCallBack cb) : CListenerEx(18, std::move(cb)) {}
};
class NetOp_RequestExitGame : public CPlainExOperation {
public:
    explicit NetOp_RequestExitGame(int32_t sessionId) : CPlainExOperation(19, {sessionId}, 7) {}
};
class NetOp_SetPlayerAbilities : public CPlainExOperation {
public:
    // The array reference fixes the count at five values, 20 bytes in all; a caller with fewer
    // abilities still has to supply all five.
    NetOp_SetPlayerAbilities(int32_t a, const int32_t (&abilities)[5]);
};
class NetOp_GetPlayerAbilitiesWithCallback : public CCallBackExOperation {
public:
    NetOp_GetPlayerAbilitiesWithCallback(int32_t a, NetOpCallBack cb)
        : CCallBackExOperation(21, {a}, 7, std::move(cb)) {}
};

// Plain family: the id is both request and reply id.
class NetOp_ValidateIsSubscribingPlayerWithCallBack : public CCallBackOperation {
public:
    NetOp_ValidateIsSubscribingPlayerWithCallBack(int32_t sessionId, uint8_t isPremium, int32_t value,
                                                  NetOpCallBack cb);
};
class NetOp_AdjustPremiumPlayerConstraint : public CPlainOperation {
public:
    NetOp_AdjustPremiumPlayerConstraint(int32_t sessionId, uint8_t b, int32_t value);
};
class NetOp_RegisterEarningsCallBack : public CCallBackOperation {
public:
    // Counts the whole record. Its first two bytes fall where a request keeps its id and instance,
    // which leaves 81 - 2 = 79 bytes of the caller's data.
    static constexpr uint32_t c_uRecordBytes = 81;
    // Bytes 2-80 of the caller's record go out as they stand.
    NetOp_RegisterEarningsCallBack(const uint8_t (&record)[c_uRecordBytes], NetOpCallBack cb);
};
class NetOp_CreateTeamWithCallBack : public CCallBackOperation {
public:
    NetOp_CreateTeamWithCallBack(int32_t a, const char16_t* teamName, NetOpCallBack cb);
};
class NetOp_CloseTeamWithCallBack : public CCallBackOperation {
public:
    // 193 goes into byte 0 of the request and is also what IsResponse expects in byte 0 of the
    // reply, so it cannot be changed for one direction alone.
    NetOp_CloseTeamWithCallBack(int32_t a, NetOpCallBack cb) : CCallBackOperation(193, {a}, 6, std::move(cb)) {}
};
class NetOp_LeaveTeamWithCallBack : public CCallBackOperation {
public:
    NetOp_LeaveTeamWithCallBack(int32_t a, NetOpCallBack cb) : CCallBackOperation(194, {a}, 6, std::move(cb)) {}
};
class NetOp_InvitePlayer : public CPlainOperation {
public:
    NetOp_InvitePlayer(int32_t a, int32_t b, const char16_t* text);
};
class NetOp_ListenForTeamInvites : public CListener {
public:
    explicit NetOp_ListenForTeamInvites(NetOpCallBack cb) : CListener(197, std::move(cb)) {}
};
class NetOp_RespondToTeamInvite : public CCallBackOperation {
public:
    NetOp_RespondToTeamInvite(int32_t a, int32_t b, int32_t c, const char16_t* text, uint8_t d, NetOpCallBack cb);
};
class NetOp_ListenForTeamInviteResponse : public CListener {
public:
    explicit NetOp_ListenForTeamInviteResponse(NetOpCallBack cb) : CListener(199, std::move(cb)) {}
};
class NetOp_GetTeamMemberListWithCallBack : public CCallBackOperation {
public:
    NetOp_GetTeamMemberListWithCallBack(int32_t a, NetOpCallBack cb) : CCallBackOperation(200, {a}, 6, std::move(cb)) {}
};
class NetOp_EvictPlayer : public CPlainOperation {
public:
    NetOp_EvictPlayer(int32_t a, int32_t b, const char16_t* name, const char16_t* text);
};
class NetOp_GetTeamDetailsWithCallBack : public CCallBackOperation {
public:
    NetOp_GetTeamDetailsWithCallBack(int32_t a, NetOpCallBack cb) : CCallBackOperation(203, {a}, 6, std::move(cb)) {}
};
class NetOp_GetTeamKitWithCallBack : public CCallBackOperation {
public:
    NetOp_GetTeamKitWithCallBack(int32_t a, NetOpCallBack cb) : CCallBackOperation(204, {a}, 6, std::move(cb)) {}
};
class NetOp_SetTeamKitWithCallBack : public CCallBackOperation {
public:
    // The same size as the kit record that a 206 push hands to SetTeamKit.
    static constexpr uint32_t c_uKitBytes = 24;
    NetOp_SetTeamKitWithCallBack(int32_t a, const uint8_t (&kit)[c_uKitBytes], NetOpCallBack cb);
};
// Takes no callback, because its completion is fixed in the class and serves the SetTeamKit seam.
// It therefore derives from the bare operation and sets persistence itself, as CListener does for
// the others.
class NetOp_ListenForSetTeamKitNotification : public CNetworkOperation {
public:
    NetOp_ListenForSetTeamKitNotification() : CNetworkOperation(206) { m_bPersistent = true; }
    bool SendRequest(IMasterClient&) override { return true; }
    // IsResponse vouches for 3 bytes only, so the length has to be checked before a 24-byte kit is
    // read from `data`.
    void OnComplete(const uint8_t* data, uint32_t length) override;
};

// The leaderboard operations build their requests from these fields when sent.
class NetOp_GetNumLeaderboardElementsWithCallBack : public CNetworkOperationWithCallBack {
public:
    // Fixes just the id and the callback; the request stays empty until SendRequest. Set the
    // fields before COperationTable::Add, which sends at once, as a later change no longer reaches
    // the request.
    explicit NetOp_GetNumLeaderboardElementsWithCallBack(NetOpCallBack cb)
        : CNetworkOperationWithCallBack(226, std::move(cb)) {}
    bool SendRequest(IMasterClient& client) override;
    uint8_t m_uBoard = 0;
    // Starts at -1 and not 0, so a region left unset stays distinct from region 0.
    int32_t m_iRegion = -1;
};
class NetOp_GetLeaderBoardRangeWithCallBack : public CNetworkOperationWithCallBack {
public:
    explicit NetOp_GetLeaderBoardRangeWithCallBack(NetOpCallBack cb)
        : CNetworkOperationWithCallBack(228, std::move(cb)) {}
    bool SendRequest(IMasterClient& client) override;
    int32_t m_iFirst = 0;
    int32_t m_iNumber = 0;
    uint8_t m_uBoard = 0;
    int32_t m_iRegion = -1;
};
class NetOp_GetLeaderBoardRangeNearPlayerNameWithCallBack : public CNetworkOperationWithCallBack {
public:
    explicit NetOp_GetLeaderBoardRangeNearPlayerNameWithCallBack(NetOpCallBack cb)
        : CNetworkOperationWithCallBack(229, std::move(cb)) {}
    bool SendRequest(IMasterClient& client) override;
    // Zero-filled, so a name of at most 15 units copied in stays terminated; a sixteenth would
    // take the terminator's place.
    char16_t m_szName[16] = {};
    uint8_t m_uBoard = 0;
    int32_t m_iRegion = -1;
};
class NetOp_GetLeaderBoardRangeNearPlayerIDWithCallBack : public CNetworkOperationWithCallBack {
public:
    explicit NetOp_GetLeaderBoardRangeNearPlayerIDWithCallBack(NetOpCallBack cb)
        : CNetworkOperationWithCallBack(230, std::move(cb)) {}
    bool SendRequest(IMasterClient& client) override;
    int32_t m_iPlayerID = -1;
    int32_t m_iNumber = 0;
    uint8_t m_uBoard = 0;
    int32_t m_iRegion = -1;
};
class NetOp_AddPlayerBoardPost : public CPlainOperation {
public:
    static constexpr uint32_t c_uPostBytes = 513;
    NetOp_AddPlayerBoardPost(int32_t a, const uint8_t (&post)[c_uPostBytes]);
};
class NetOp_RemovePlayerBoardPost : public CPlainOperation {
public:
    explicit NetOp_RemovePlayerBoardPost(int32_t a) : CPlainOperation(232, {a}, 6) {}
};
class NetOp_GetPlayerBoardRange : public CPlainOperation {
public:
    NetOp_GetPlayerBoardRange(int32_t a, int32_t b, int32_t c);
};
class NetOp_GetNumTeamLeaderboardElementsWithCallBack : public CNetworkOperationWithCallBack {
public:
    explicit NetOp_GetNumTeamLeaderboardElementsWithCallBack(NetOpCallBack cb)
        : CNetworkOperationWithCallBack(236, std::move(cb)) {}
    bool SendRequest(IMasterClient& client) override;
    uint8_t m_uBoard = 0;
    int32_t m_iRegion = -1;
};
class NetOp_GetTeamLeaderBoardRangeWithCallBack : public CNetworkOperationWithCallBack {
public:
    // `id` lets a derived lookup reuse this class's fields and SendRequest under another message
    // id. It sets the expected reply id as well as the request's.
    explicit NetOp_GetTeamLeaderBoardRangeWithCallBack(NetOpCallBack cb, uint8_t id = 238)
        : CNetworkOperationWithCallBack(id, std::move(cb)) {}
    bool SendRequest(IMasterClient& client) override;
    int32_t m_iFirst = 0; // the team id for 239
    int32_t m_iNumber = 0;
    uint8_t m_uBoard = 0;
    int32_t m_iRegion = -1;
};
// Differs from its base only in the id, 239, and in what m_iFirst means: the caller puts the team
// id there, not the start of a range.
class NetOp_GetLeaderBoardRangeNearTeamIDWithCallBack : public NetOp_GetTeamLeaderBoardRangeWithCallBack {
public:
    explicit NetOp_GetLeaderBoardRangeNearTeamIDWithCallBack(NetOpCallBack cb)
        : NetOp_GetTeamLeaderBoardRangeWithCallBack(std::move(cb), 239) {}
};
class NetOp_GetChallengesForTeamWithCallBack : public CCallBackOperation {
public:
    NetOp_GetChallengesForTeamWithCallBack(int32_t a, NetOpCallBack cb)
        : CCallBackOperation(240, {a}, 6, std::move(cb)) {}
};
// Both constructors take the callback last, so the number of ints before it, nine or five, picks
// the form.
class NetOp_UpdateChallengeStatusWithCallBack : public CCallBackOperation {
public:
    NetOp_UpdateChallengeStatusWithCallBack(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                                            int32_t a7, int32_t a8, int32_t a9, NetOpCallBack cb);
    // The first five; the rest 0, and bytes 10-13, 18-21, 22-25, 26-29 -1.
    NetOp_UpdateChallengeStatusWithCallBack(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                                            NetOpCallBack cb);
};
class NetOp_RequestStoreReplayFileOnServer : public CPlainOperation {
public:
    // `b` and `c` are narrow: a larger value is cut down by conversion at the call, before the
    // request is built, so 65536 passed as `b` arrives as 0.
    NetOp_RequestStoreReplayFileOnServer(int32_t a, uint16_t b, uint8_t c, int32_t logIns);
};
class NetOp_ListenForTeamItemPurchaseNotification : public CNetworkOperation {
public:
    NetOp_ListenForTeamItemPurchaseNotification() : CNetworkOperation(248) { m_bPersistent = true; }
    bool SendRequest(IMasterClient&) override { return true; }
    // The seam's fields are an int at 3, a byte at 7 and an int at 8, so a full push needs 8 + 4 =
    // 12 bytes, while IsResponse has checked for only 3.
    void OnComplete(const uint8_t* data, uint32_t length) override;
};
