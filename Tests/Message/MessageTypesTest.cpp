#include "Game/Game/Message/Message.h"
#include "Message/MessageTypes.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t V = MessageType_c_iVariableSize;

struct SRow {
    int32_t iType;
    const char* szName;
    int32_t iSize;
    int32_t iObject;
};

// The catalogue as it is published: number, name, payload size (V for a
// size given per instance) and whether the object id travels.
const SRow c_aCatalogue[] = {
    {CMessage::eType_Null, "Null", 0, 0},
    {CMessage::eType_BuildDate, "BuildDate", V, 0},
    {CMessage::eType_SetPing, "SetPing", 2, 1},
    {CMessage::eType_SetHostStatus, "SetHostStatus", 1, 0},
    {CMessage::eType_RequestHostStatus, "RequestHostStatus", 0, 0},
    {CMessage::eType_SetClientStatus, "SetClientStatus", 8, 0},
    {CMessage::eType_RequestClientStatus, "RequestClientStatus", 0, 0},
    {CMessage::eType_SetMatchID, "SetMatchID", 2, 0},
    {CMessage::eType_ResetFrameSync, "ResetFrameSync", 0, 0},
    {CMessage::eType_EnterFirstHalf, "EnterFirstHalf", 4, 0},
    {CMessage::eType_EnterSecondHalf, "EnterSecondHalf", 4, 0},
    {CMessage::eType_EnterPenalties, "EnterPenalties", 4, 0},
    {CMessage::eType_RequestGameRules, "RequestGameRules", 0, 0},
    {CMessage::eType_SetGameRules, "SetGameRules", 36, 0},
    {CMessage::eType_SetEnvironment, "SetEnvironment", 3, 0},
    {CMessage::eType_RequestTeamDetails, "RequestTeamDetails", 0, 0},
    {CMessage::eType_SetHomeTeamName, "SetHomeTeamName", V, 0},
    {CMessage::eType_SetAwayTeamName, "SetAwayTeamName", V, 0},
    {CMessage::eType_SetHomeSponsoredTeamCode, "SetHomeSponsoredTeamCode", V, 0},
    {CMessage::eType_SetAwaySponsoredTeamCode, "SetAwaySponsoredTeamCode", V, 0},
    {CMessage::eType_SetPlayerAsNone, "SetPlayerAsNone", 0, 1},
    {CMessage::eType_SetPlayerAsKeeper, "SetPlayerAsKeeper", 0, 1},
    {CMessage::eType_SetPlayerAsBot, "SetPlayerAsBot", 0, 1},
    {CMessage::eType_SetPlayerAsDummy, "SetPlayerAsDummy", 0, 1},
    {CMessage::eType_RequestAllPlayerDetails, "RequestAllPlayerDetails", 4, 0},
    {CMessage::eType_PlayerJoined, "PlayerJoined", 0, 1},
    {CMessage::eType_PlayerParted, "PlayerParted", 0, 1},
    {CMessage::eType_AdjustGameTracking, "AdjustGameTracking", 4, 1},
    {CMessage::eType_SetAsHumanControlled, "SetAsHumanControlled", 0, 1},
    {CMessage::eType_RequestSelectPlayer, "RequestSelectPlayer", 4, 1},
    {CMessage::eType_SelectPlayerSuccessful, "SelectPlayerSuccessful", 8, 1},
    {CMessage::eType_SelectPlayerFailed, "SelectPlayerFailed", 4, 0},
    {CMessage::eType_SetPlayerName, "SetPlayerName", 48, 1},
    {CMessage::eType_SetPlayerAvatarData, "SetPlayerAvatarData", 62, 1},
    {CMessage::eType_SetPlayerKitData, "SetPlayerKitData", 10, 1},
    {CMessage::eType_SetPlayerAbilities, "SetPlayerAbilities", 52, 1},
    {CMessage::eType_ControlsInactive, "ControlsInactive", 0, 0},
    {CMessage::eType_ControllerPosition, "ControllerPosition", 2, 1},
    {CMessage::eType_MouseMovement, "MouseMovement", 4, 1},
    {CMessage::eType_MouseWheelNotches, "MouseWheelNotches", 1, 1},
    {CMessage::eType_Action1Pressed, "Action1Pressed", 0, 1},
    {CMessage::eType_Action1Released, "Action1Released", 0, 1},
    {CMessage::eType_Action2Pressed, "Action2Pressed", 0, 1},
    {CMessage::eType_Action2Released, "Action2Released", 0, 1},
    {CMessage::eType_Action3Pressed, "Action3Pressed", 0, 1},
    {CMessage::eType_Action3Released, "Action3Released", 0, 1},
    {CMessage::eType_MoveToPressed, "MoveToPressed", 0, 1},
    {CMessage::eType_MoveToReleased, "MoveToReleased", 0, 1},
    {CMessage::eType_SprintPressed, "SprintPressed", 0, 1},
    {CMessage::eType_SprintReleased, "SprintReleased", 0, 1},
    {CMessage::eType_RequestPassPressed, "RequestPassPressed", 0, 1},
    {CMessage::eType_RequestPassReleased, "RequestPassReleased", 0, 1},
    {CMessage::eType_NetworkIntegrityData, "NetworkIntegrityData", 4, 0},
    {CMessage::eType_ChatText, "ChatText", V, 1},
    {CMessage::eType_TeamChatText, "TeamChatText", V, 1},
    {CMessage::eType_SpectatorChatText_SpectatorName, "SpectatorChatText_SpectatorName", V, 0},
    {CMessage::eType_SpectatorChatText_SpectatorText, "SpectatorChatText_SpectatorText", V, 0},
    {CMessage::eType_RequestVoteToKickPlayer, "RequestVoteToKickPlayer", 1, 1},
    {CMessage::eType_SendYesVoteToKickPlayer, "SendYesVoteToKickPlayer", 0, 1},
    {CMessage::eType_SendNoVoteToKickPlayer, "SendNoVoteToKickPlayer", 0, 1},
    {CMessage::eType_AcknowledgeAllPlayerDetails, "AcknowledgeAllPlayerDetails", 4, 0},
    {CMessage::eType_BlockTransfer, "BlockTransfer", 80, 0},
};

TEST(MessageTypesTest, EveryTypeHasItsNumberNameSizeAndObjectFlag) {
    static_assert(sizeof(c_aCatalogue) / sizeof(c_aCatalogue[0]) == CMessage::eType_NumberOf);
    for (size_t i = 0; i < sizeof(c_aCatalogue) / sizeof(c_aCatalogue[0]); ++i) {
        const SRow& row = c_aCatalogue[i];
        SCOPED_TRACE(row.szName);
        EXPECT_EQ(row.iType, int32_t(i));
        EXPECT_STREQ(c_aszMessageTypeNames[row.iType], row.szName);
        EXPECT_EQ(c_aMessageTypeInfo[row.iType].m_iSize, row.iSize);
        EXPECT_EQ(c_aMessageTypeInfo[row.iType].m_iObject, row.iObject);
    }
}

TEST(MessageTypesTest, TheWireCheckTakesSlotsDueFramesTypesAndSizesOfTheTable) {
    struct SCase {
        int32_t iObjectID, iDue, iType, iSize;
        bool bValid;
    };
    const SCase cases[] = {
        {MakeObjectID(1, 4), 239999, CMessage::eType_SetPing, 2, true},
        {MakeObjectID(0, 0), 0, CMessage::eType_BlockTransfer, 80, true},
        {MakeObjectID(1, 1), 5, CMessage::eType_SetPlayerKitData, 10, true}, // team 1, kit type 1
        {MakeObjectID(0, 5), 5, CMessage::eType_SetPing, 2, false},          // player 5
        {MakeObjectID(2, 0), 5, CMessage::eType_SetPing, 2, false},          // team 2
        {-1, 5, CMessage::eType_SetPing, 2, false},
        {MakeObjectID(0, 15), 5, CMessage::eType_RequestHostStatus, 0, false},
        {0, 240000, CMessage::eType_SetPing, 2, false},
        {0, -1, CMessage::eType_SetPing, 2, false},
        {0, 5, CMessage::eType_Null, 0, false}, // no message in use has type 0
        {0, 5, CMessage::eType_NumberOf, 0, false},
        {0, 5, -1, 0, false},
        {0, 5, CMessage::eType_SetPing, 1, false},      // fixed sizes exactly
        {0, 5, CMessage::eType_SetGameRules, 80, false},
        {0, 5, CMessage::eType_ChatText, 80, true},     // variable: up to 80
        {0, 5, CMessage::eType_ChatText, 0, true},
        {0, 5, CMessage::eType_ChatText, 81, false},
        {0, 5, CMessage::eType_BuildDate, -1, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsValidWireMessage(c.iObjectID, c.iDue, c.iType, c.iSize), c.bValid)
            << c.iObjectID << " " << c.iDue << " " << c.iType << " " << c.iSize;
}

} // namespace
