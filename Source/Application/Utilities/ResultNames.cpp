/*
 * Turns numeric codes into fixed names, by a switch for result codes, whose numbers have gaps, and
 * by array position for disconnect reasons. Both answer an unknown number with a fixed text
 * instead of failing.
 */
#include "Application/Utilities/ResultNames.h"

const char* GetResultName(int code) {
    // Codes 25, 26 and 43 to 47 have no case and take the default, as does everything below 20 or
    // above 52. The results are string literals, so callers may keep the pointers and must not
    // free them.
    switch (code) {
    case 20: return "RESULT_WAITING_TO_BE_SENT_TO_MASTER_SERVER";
    case 21: return "RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER";
    case 22: return "RESULT_LOST_CONNECTION_TO_MASTER_SERVER";
    case 23: return "RESULT_TIMED_OUT_WAITING_FOR_RESPONSE";
    case 24: return "RESULT_UNKNOWN";
    case 27: return "RESULT_NOT_LOGGED_IN";
    case 28: return "RESULT_SUCCESS";
    case 29: return "RESULT_DATABASE_PROBLEM";
    case 30: return "RESULT_INVALID_RANGE";
    case 31: return "RESULT_PLAYER_NOT_FOUND";
    case 32: return "RESULT_INSUFFICIENT_FUNDS";
    case 33: return "RESULT_PLAYER_ON_IGNORE_LIST";
    case 34: return "RESULT_TRUE";
    case 35: return "RESULT_FALSE";
    case 36: return "RESULT_FAILED_INTEGRITY";
    case 37: return "RESULT_AWAITING_VALIDATION";
    case 38: return "RESULT_GAME_ID_INVALID";
    case 39: return "RESULT_LIMITED_USE";
    case 40: return "RESULT_ALREADY_PRESENT";
    case 41: return "RESULT_SERVER_IS_SHUTTING_DOWN";
    case 42: return "RESULT_DO_NOT_HAVE_PERMISSION";
    case 48: return "LEADERBOARD_RESULT_NAME_NOT_FOUND";
    case 49: return "LEADERBOARD_RESULT_TEAM_NOT_FOUND";
    case 50: return "NOTICEBOARD_RESULT_POST_NOT_FOUND";
    case 51: return "NOTICEBOARD_RESULT_POST_ALREADY_EXISTS";
    case 52: return "NOTICEBOARD_RESULT_OFFER_ALREADY_EXISTS";
    default: return "UNKNOWN_RESULT!";
    }
}

std::string GetDisconnectReasonName(int reason) {
    // The position is the value: 0 gives eDisconnectReason_None and 13 gives
    // eDisconnectReason_Kicked. A name inserted in the middle would shift the meaning of the ones
    // after it.
    static const char* const s_apNames[] = {
        "eDisconnectReason_None",           "eDisconnectReason_Disconnected",    "eDisconnectReason_BadData",
        "eDisconnectReason_TooBig",         "eDisconnectReason_TooLate",         "eDisconnectReason_SyncFailed",
        "eDisconnectReason_WindowOverflow", "eDisconnectReason_HostDisconnected", "eDisconnectReason_PacketOverflow",
        "eDisconnectReason_LostConnection", "eDisconnectReason_TimeOut",         "eDisconnectReason_OutOfSyncBots",
        "eDisconnectReason_OutOfSyncNoBots", "eDisconnectReason_Kicked",
    };
    // The bound follows the array's length, so a name added at the end is covered without a change
    // here.
    if (reason < 0 || reason >= (int)(sizeof s_apNames / sizeof s_apNames[0])) return "UNKNOWN!";
    return s_apNames[reason];
}
