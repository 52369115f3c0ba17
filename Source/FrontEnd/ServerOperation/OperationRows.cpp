/*
 * Shared steps of the operation rows: a request is queued while the master client is connected, a
 * refused start ends in an error dialog, and a polled result goes to the queue's ApplyResult.
 */
#include "FrontEnd/ServerOperation/OperationRows.h"

#include "FrontEnd/Dialogs/GeneralDialog.h"

namespace OperationRows {

void QueueIfConnected(int32_t type, const SServerOperationParams& params) {
    if (!ServerOperationNeighbours.IsMasterConnected()) return;
    ServerOperation.Enqueue(type, &params);
}

void FailBegin(CServerOperation& queue, const char* report, const char16_t* text) {
    // Taken before the clear, which sets the current type to 0, a type without a title.
    const int32_t type = queue.CurrentType();
    if (report) ServerOperationNeighbours.ReportEvent("BeginOp", report, 0);
    queue.ClearCurrentOperation();
    GeneralDialog.QueueError(queue.TitleText(type), text);
}

void FailBeginKey(CServerOperation& queue, const char* report, const char* key) {
    FailBegin(queue, report, queue.DialogText(key));
}

// The rest of the field is zero-filled: with 4 units "abcdef" becomes a, b, c, 0, and a null
// source clears it all.
void CopyText(char16_t* out, const char16_t* in, int32_t units) {
    int32_t i = 0;
    if (in)
        for (; i < units - 1 && in[i]; ++i) out[i] = in[i];
    for (; i < units; ++i) out[i] = 0;
}

CServerOperation::EOutcome Apply(CServerOperation& queue, int32_t result, int32_t pending, int32_t success,
                                 int32_t notLoggedIn, const CServerOperation::SFailure* failures, int32_t count) {
    const CServerOperation::SResultRule rule = {{pending, pending}, success, notLoggedIn, failures, count};
    return queue.ApplyResult(result, rule);
}

} // namespace OperationRows
