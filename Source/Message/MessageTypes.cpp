#include "Message/MessageTypes.h"

const char c_aszMessageTypeNames[MessageType_c_iNumberOf][MessageType_c_iTypeNameSize] = {
    "Null", "BuildDate", "SetPing", "SetHostStatus", "RequestHostStatus", "SetClientStatus",
    "RequestClientStatus", "SetMatchID", "ResetFrameSync", "EnterFirstHalf", "EnterSecondHalf", "EnterPenalties",
    "RequestGameRules", "SetGameRules", "SetEnvironment", "RequestTeamDetails", "SetHomeTeamName",
    "SetAwayTeamName", "SetHomeSponsoredTeamCode", "SetAwaySponsoredTeamCode", "SetPlayerAsNone",
    "SetPlayerAsKeeper", "SetPlayerAsBot", "SetPlayerAsDummy", "RequestAllPlayerDetails", "PlayerJoined",
    "PlayerParted", "AdjustGameTracking", "SetAsHumanControlled", "RequestSelectPlayer", "SelectPlayerSuccessful",
    "SelectPlayerFailed", "SetPlayerName", "SetPlayerAvatarData", "SetPlayerKitData", "SetPlayerAbilities",
    "ControlsInactive", "ControllerPosition", "MouseMovement", "MouseWheelNotches", "Action1Pressed",
    "Action1Released", "Action2Pressed", "Action2Released", "Action3Pressed", "Action3Released", "MoveToPressed",
    "MoveToReleased", "SprintPressed", "SprintReleased", "RequestPassPressed", "RequestPassReleased",
    "NetworkIntegrityData", "ChatText", "TeamChatText", "SpectatorChatText_SpectatorName",
    "SpectatorChatText_SpectatorText", "RequestVoteToKickPlayer", "SendYesVoteToKickPlayer",
    "SendNoVoteToKickPlayer", "AcknowledgeAllPlayerDetails", "BlockTransfer",
};

namespace {
constexpr int32_t V = MessageType_c_iVariableSize;
} // namespace

const SMessageTypeInfo c_aMessageTypeInfo[MessageType_c_iNumberOf] = {
    {0, 0},  // Null
    {V, 0},  // BuildDate
    {2, 1},  // SetPing
    {1, 0},  // SetHostStatus
    {0, 0},  // RequestHostStatus
    {8, 0},  // SetClientStatus
    {0, 0},  // RequestClientStatus
    {2, 0},  // SetMatchID
    {0, 0},  // ResetFrameSync
    {4, 0},  // EnterFirstHalf
    {4, 0},  // EnterSecondHalf
    {4, 0},  // EnterPenalties
    {0, 0},  // RequestGameRules
    {36, 0}, // SetGameRules
    {3, 0},  // SetEnvironment
    {0, 0},  // RequestTeamDetails
    {V, 0},  // SetHomeTeamName
    {V, 0},  // SetAwayTeamName
    {V, 0},  // SetHomeSponsoredTeamCode
    {V, 0},  // SetAwaySponsoredTeamCode
    {0, 1},  // SetPlayerAsNone
    {0, 1},  // SetPlayerAsKeeper
    {0, 1},  // SetPlayerAsBot
    {0, 1},  // SetPlayerAsDummy
    {4, 0},  // RequestAllPlayerDetails
    {0, 1},  // PlayerJoined
    {0, 1},  // PlayerParted
    {4, 1},  // AdjustGameTracking
    {0, 1},  // SetAsHumanControlled
    {4, 1},  // RequestSelectPlayer
    {8, 1},  // SelectPlayerSuccessful
    {4, 0},  // SelectPlayerFailed
    {48, 1}, // SetPlayerName
    {62, 1}, // SetPlayerAvatarData
    {10, 1}, // SetPlayerKitData
    {52, 1}, // SetPlayerAbilities
    {0, 0},  // ControlsInactive
    {2, 1},  // ControllerPosition
    {4, 1},  // MouseMovement
    {1, 1},  // MouseWheelNotches
    {0, 1},  // Action1Pressed
    {0, 1},  // Action1Released
    {0, 1},  // Action2Pressed
    {0, 1},  // Action2Released
    {0, 1},  // Action3Pressed
    {0, 1},  // Action3Released
    {0, 1},  // MoveToPressed
    {0, 1},  // MoveToReleased
    {0, 1},  // SprintPressed
    {0, 1},  // SprintReleased
    {0, 1},  // RequestPassPressed
    {0, 1},  // RequestPassReleased
    {4, 0},  // NetworkIntegrityData
    {V, 1},  // ChatText
    {V, 1},  // TeamChatText
    {V, 0},  // SpectatorChatText_SpectatorName
    {V, 0},  // SpectatorChatText_SpectatorText
    {1, 1},  // RequestVoteToKickPlayer
    {0, 1},  // SendYesVoteToKickPlayer
    {0, 1},  // SendNoVoteToKickPlayer
    {4, 0},  // AcknowledgeAllPlayerDetails
    {80, 0}, // BlockTransfer
};

bool IsValidWireMessage(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize) {
    // Type 0 (Null) is never sent: a message in use has a type of 1 to 61.
    if (type <= 0 || type >= MessageType_c_iNumberOf) return false;
    if (!IsSlotObjectID(objectId)) return false;
    if (dueFrame < 0 || dueFrame > MessageType_c_iMaxWireDueFrame) return false;
    const int32_t size = c_aMessageTypeInfo[type].m_iSize;
    if (size == MessageType_c_iVariableSize) return dataSize >= 0 && dataSize <= MessageType_c_iMaxDataSize;
    return dataSize == size;
}
