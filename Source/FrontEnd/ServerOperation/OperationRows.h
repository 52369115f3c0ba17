#pragma once
// What the rows of the buddy, team, item-mall and ranking operations share:
// the queue-if-connected step, the refused start, the text copy, the result
// names and the installers that fill their rows and the seams they answer.
#include <climits>
#include <cstdint>
#include <string>

#include "FrontEnd/ServerOperation/ServerOperation.h"

namespace OperationRows {

// The master server's operation results these rows name.
enum : int32_t {
    c_iPendingSend = 20,
    c_iPendingReply = 21,
    c_iLostConnection = 22,
    c_iTimedOut = 23,
    c_iUnknown = 24,
    c_iNotLoggedIn = 27,
    c_iSuccess = 28,
    c_iDatabaseProblem = 29,
};
// The failures every master-server pattern names alike.
inline constexpr CServerOperation::SFailure c_LostConnection = {c_iLostConnection, "LOST CONNECTION TO MASTER SERVER",
                                                                "SOABLCMS", CServerOperation::EEnd::Error};
inline constexpr CServerOperation::SFailure c_TimedOut = {c_iTimedOut, "TIMED OUT", "SOABTO",
                                                          CServerOperation::EEnd::Error};
inline constexpr CServerOperation::SFailure c_Unknown = {c_iUnknown, "UNKNOWN", "SOABUNE",
                                                         CServerOperation::EEnd::Error};
inline constexpr CServerOperation::SFailure c_Database = {c_iDatabaseProblem, "DATABASE PROBLEM", "SOABDBPR",
                                                          CServerOperation::EEnd::Error};
// No value maps to this: the rows whose not-logged-in value is unhandled.
inline constexpr int32_t c_iNever = INT32_MIN;

// Appends the type and its record only while the master client is connected.
void QueueIfConnected(int32_t type, const SServerOperationParams& params);
// A record of one integer, the first value.
inline SServerOperationParams OneValue(int32_t value) {
    SServerOperationParams p;
    p.Integers.aiValues[0] = value;
    return p;
}
inline void QueueIfConnected(int32_t type) {
    SServerOperationParams none;
    QueueIfConnected(type, none);
}
// A start the module refused: "failed begin ..." under "BeginOp", the
// current type 0 and an error dialog of the type's title and this text.
void FailBegin(CServerOperation& queue, const char* report, const char16_t* text);
// The same with the dialog text of a key.
void FailBeginKey(CServerOperation& queue, const char* report, const char* key);
// Copies at most units - 1 characters and terminates within the field.
void CopyText(char16_t* out, const char16_t* in, int32_t units);
// The current type's result read with a rule built from the common pattern.
CServerOperation::EOutcome Apply(CServerOperation& queue, int32_t result, int32_t pending, int32_t success,
                                 int32_t notLoggedIn, const CServerOperation::SFailure* failures, int32_t count);
template <int32_t N>
CServerOperation::EOutcome Apply(CServerOperation& queue, int32_t result, int32_t pending, int32_t success,
                                 int32_t notLoggedIn, const CServerOperation::SFailure (&failures)[N]) {
    return Apply(queue, result, pending, success, notLoggedIn, failures, N);
}
// The master-server pattern: 20 and 21 pending, 28 success.
template <int32_t N>
CServerOperation::EOutcome ApplyNet(CServerOperation& queue, int32_t result, int32_t notLoggedIn,
                                    const CServerOperation::SFailure (&failures)[N]) {
    const CServerOperation::SResultRule rule = {
        {c_iPendingSend, c_iPendingReply}, c_iSuccess, notLoggedIn, failures, N};
    return queue.ApplyResult(result, rule);
}

void InstallBuddyOperations();
void InstallTeamOperations();
void InstallItemMallOperations();
void InstallRankingOperations();

} // namespace OperationRows
