#pragma once
// What the chat client and the chat rooms share: the team record of the
// wire, the name sort key and the interface through which every record
// from the chat server reaches the chat rooms.
#include <cstddef>
#include <cstdint>

// A team as the chat server carries it: 52 bytes, id -1 for none.
struct TeamNameAndID {
    int32_t iTeamID = -1;
    char16_t szTeamName[24] = {};
};
static_assert(sizeof(TeamNameAndID) == 52);
static_assert(offsetof(TeamNameAndID, szTeamName) == 4);

// The first four characters, lower-cased (A to Z only), at 24, 16, 8 and 0
// bits, summed unsigned: a character above 255 carries into the next byte.
uint32_t ChatNameSortKey(const char16_t* name);

enum eRoomListResult : int32_t {
    eRoomListResult_FullList = 0,
    eRoomListResult_Update = 1,
    eRoomListResult_Unchanged = 2,
    eRoomListResult_NumberOf = 3,
};

enum eChatError : int32_t {
    eChatError_WrongPassword = 0,
    eChatError_RoomNameExists = 1,
    eChatError_Banned = 2,
    eChatError_NumberOf = 3,
};

// Texts are terminated; codes are at most 2 characters and terminated.
class IChatRoomInterface {
public:
    virtual ~IChatRoomInterface() = default;
    virtual void HandleCreateRoomResponse(int32_t roomId) = 0;
    virtual int32_t HandleJoinRoomResponse(int32_t roomId, const char16_t* name, int32_t playerId, const char* country,
                                           const char* sponsored, const TeamNameAndID& team, bool own) = 0;
    virtual int32_t HandlePartRoomResponse(int32_t roomId, const char16_t* name, bool own) = 0;
    // The stream is the bytes of the record from its room entries on.
    virtual void HandleListRoomsResponse(int32_t result, int32_t windowId, int32_t numRooms, const uint8_t* stream,
                                         uint32_t length) = 0;
    virtual void HandleIncomingMessage(int32_t roomId, const char16_t* text, int32_t group) = 0;
    virtual void HandleError(int32_t code, int32_t roomId) = 0;
    virtual void HandleKick(int32_t roomId, const char16_t* name, const char16_t* reason) = 0;
    virtual void HandleBan(int32_t roomId, const char16_t* name, const char16_t* reason) = 0;
    virtual void AddText(int32_t sessionIndex, const char16_t* text, int32_t group, bool incoming, bool localOnly) = 0;
    virtual void ClearAllSessionUsers() = 0;
    virtual void RejoinAllRooms() = 0;
    virtual void HandleNickChange(const char16_t* oldName, const char16_t* newName) = 0;
    virtual void HandleCountryCodeChange(const char16_t* name, const char* code) = 0;
    virtual void HandleSponsoredTeamCodeChange(const char16_t* name, const char* code) = 0;
    virtual void HandleTeamNameAndIDChange(const char16_t* name, const TeamNameAndID& team) = 0;
    virtual int32_t GetSessionIndexFromRoomID(int32_t roomId) = 0;
};
