// The operations of the buddy list, the ignore list, buddy chat invitations,
// unread messages and the moderators' ban.
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/InstantMessages/InstantMessages.h"

using CSO = CServerOperation;
using EEnd = CSO::EEnd;

namespace OperationRows {
namespace {

// Returns a reference into the queue's current record, so it is good only while that operation is
// the current one.
const auto& Player(const CSO& queue) { return queue.CurrentParams().Player; }

// Opening a buddy's chat marks his unread messages read, newest first, one
// operation each. A marking answered 2 leaves the id in the list, so the
// step stops on the id just marked instead of marking it for ever.
void MarkNextUnreadMessage(bool afterMarking, int32_t marked) {
    // The selected buddy is looked up afresh at each step, and the chain ends quietly when nobody
    // is selected or nothing is unread.
    const int32_t buddy = ServerOperationScreens.SelectedBuddy();
    if (buddy < 0) return;
    const int32_t count = BuddyList.GetBuddyUnreadMessageCount(buddy);
    if (count <= 0) return;
    // Messages are taken from the end of the list: with three unread, index 2 goes first, then
    // index 1 once the list has shrunk, then index 0. Only one operation is queued here;
    // ProcessMarkingMessageAsRead calls back for the next.
    const int32_t id = BuddyList.GetBuddyUnreadMessage(buddy, count - 1);
    // The flag says whether marked holds a real id. Without it, an unread message with id 0 would
    // match the 0 of the first call and stop the chain before it began.
    if (afterMarking && id == marked) return;
    ServerOperation.QueueMarkingMessageAsRead(id);
}

// ---------------------------------------------------------------- starts

void StartRequestingAddBuddy(CSO& q) {
    // A false return means the request could not be started, so the failure is raised here and not
    // left for the process handler to find. FailBegin is given the message itself, FailBeginKey
    // further down a text key.
    if (!BuddyList.RequestAddBuddy(Player(q).szName))
        FailBegin(q, "failed begin rqst add buddy", u"Could not begin|requesting add buddy!");
}
void StartAnsweringBuddyRequest(CSO& q) {
    // aiValues[0] is the asking player's id and bFlag the accept answer, as
    // QueueAnsweringBuddyRequest packs them. The name in the same record takes no part in the
    // call.
    if (!BuddyList.AnswerBuddyRequest(Player(q).aiValues[0], Player(q).bFlag != 0))
        FailBegin(q, "failed begin answer buddy rqst", u"Could not begin|answering buddy request!");
}
void StartAddingBuddy(CSO& q) {
    // Adding goes by player id while removing goes by name, so the id in the record must be right
    // even when the name is.
    if (!BuddyList.AddBuddy(Player(q).aiValues[0]))
        FailBegin(q, "failed begin add buddy", u"Could not begin|adding buddy!");
}
void StartRemovingBuddy(CSO& q) {
    if (!BuddyList.RemoveBuddy(Player(q).szName)) FailBeginKey(q, "failed begin remove buddy", "SOABBRB");
}
void StartAddingIgnore(CSO& q) {
    if (!IgnoreList.AddIgnore(Player(q).szName))
        FailBegin(q, "failed begin add ignore", u"Could not begin|adding ignore!");
}
void StartRemovingIgnore(CSO& q) {
    if (!IgnoreList.RemoveIgnore(Player(q).szName)) FailBeginKey(q, "failed begin remove ignore", "SOABBRI");
}
void StartAcknowledgingRejection(CSO& q) {
    if (!BuddyList.AcknowledgeRejection(Player(q).aiValues[0]))
        FailBeginKey(q, "failed begin acknowledging rejection", "SOABBAR");
}
void StartSendingChatNotification(CSO& q) {
    // The record holds the player: the list may have been re-sorted since.
    const int32_t buddy = BuddyList.FindBuddyByPlayerID(q.CurrentParams().Integers.aiValues[0]);
    // The index is negative when the player is no longer in the list. That test comes first so
    // that such an index never reaches the send call; both cases end in the same failure, without
    // a report text.
    if (buddy < 0 || !IM.BeginSendIMChatNotification(buddy)) FailBeginKey(q, nullptr, "SOABBCN");
}
void StartMarkingMessageAsRead(CSO& q) {
    // The cast undoes the one made on queueing, so an id above 0x7FFFFFFF, negative in the record,
    // comes back unchanged.
    if (!IM.MarkMessageAsRead(uint32_t(q.CurrentParams().Integers.aiValues[1])))
        FailBeginKey(q, "failed begin marking msg as read", "SOABBMM");
}
void StartFindingBuddy(CSO& q) {
    if (!BuddyList.FindBuddy(Player(q).szName)) FailBeginKey(q, "failed begin find buddy", "SOABBFB");
}
void StartBanningPlayer(CSO& q) {
    // Here aiValues[0] is the length of the ban in minutes, not a player id as in the handlers
    // above; the player is found by name.
    if (!SystemBan.BanPlayer(Player(q).szName, Player(q).aiValues[0], Player(q).szReason))
        FailBeginKey(q, "failed begin banning player", "SOABBBP");
}

// ---------------------------------------------------------------- results

constexpr CSO::SFailure c_aRequestAdd[] = {{2, "ALREADY REQUESTED", "SOABUAQ", EEnd::Warning},
                                           {3, "IGNORED", "SOABUYI", EEnd::Warning},
                                           {4, "INVALID PLAYER", "SOABRUI", EEnd::Error},
                                           {5, "TOO MANY BUDDIES", "~SOABBLF", EEnd::Warning},
                                           {6, "UNKNOWN", "SOABUNE", EEnd::Error},
                                           {7, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessRequestingAddBuddy(CSO& q) {
    // The numbers after the result are its pending value 8, its success value 1 and its
    // not-logged-in value 0; the table covers 2 to 7. While the result is 8 the outcome is not
    // Success, so nothing below runs yet.
    if (Apply(q, BuddyList.GetRequestAddResult(), 8, 1, 0, c_aRequestAdd) != CSO::EOutcome::Success) return;
    ServerOperationScreens.QueueBuddyRequestSentNotice(Player(q).szName);
    // Closed only after a success. On a failure this handler leaves the overlay open, so the
    // player can try another name.
    ScreenManager.CloseFindBuddyOverlay();
}

// A row gives the result code, the report text, the text key and the way the operation ends. The
// pending value passed beside a table must be a code without a row: here the rows run from 2 to 5
// and 6 is pending.
constexpr CSO::SFailure c_aAnswer[] = {{2, "REQUEST DOES NOT EXIST", "SOABRNE", EEnd::Error},
                                       {3, "PLAYER DOES NOT EXIST", "SOABUNX", EEnd::Warning},
                                       {4, "UNKNOWN", "SOABUNE", EEnd::Error},
                                       {5, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessAnsweringBuddyRequest(CSO& q) { Apply(q, BuddyList.GetAnswerResult(), 6, 1, 0, c_aAnswer); }

// There is no row for 2, because ProcessAddingBuddy turns it into a success before the table is
// consulted.
constexpr CSO::SFailure c_aAdd[] = {{3, "PLAYER DOES NOT EXIST", "SOABUNX", EEnd::Warning},
                                    {4, "REQUEST NOT ACCEPTED", "SOABUNA", EEnd::Warning},
                                    {5, "TOO MANY BUDDIES", "~SOABBLF", EEnd::Warning},
                                    {6, "UNKNOWN", "SOABUNE", EEnd::Error},
                                    {7, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessAddingBuddy(CSO& q) {
    const int32_t result = BuddyList.GetAddResult();
    // Both 1 and 2 mean success: 2 becomes 1 and ends well, while 3 passes unchanged and ends with
    // its warning.
    Apply(q, result == 2 ? 1 : result, 8, 1, 0, c_aAdd);
}

constexpr CSO::SFailure c_aRemove[] = {{2, "DOES NOT EXIST", "SOABUNX", EEnd::Warning},
                                       {3, "UNKNOWN", "SOABUNE", EEnd::Error},
                                       {4, "TIMEOUT", "SOABTO", EEnd::Error}};
// The pending value differs from operation to operation: 5 here, 6 for answering, 8 for adding.
// With a neighbour's number a waiting result would be taken for something else, so it has to
// change together with the codes.
void ProcessRemovingBuddy(CSO& q) { Apply(q, BuddyList.GetRemoveResult(), 5, 1, 0, c_aRemove); }

// The codes belong to this operation alone: 4 is a full ignore list here but an invalid player
// when requesting a buddy, so the tables cannot be shared.
constexpr CSO::SFailure c_aAddIgnore[] = {{2, "ALREADY IGNORED", "SOABUAI", EEnd::Warning},
                                          {3, "INVALID PLAYER", "SOABRUI", EEnd::Error},
                                          {4, "TOO MANY IGNORES", "~SOABILF", EEnd::Warning},
                                          {5, "UNKNOWN", "SOABUNE", EEnd::Error},
                                          {6, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessAddingIgnore(CSO& q) { Apply(q, IgnoreList.GetAddResult(), 7, 1, 0, c_aAddIgnore); }

// The codes are numbered as for removing a buddy, but 2 ends as an error here and as a warning
// there.
constexpr CSO::SFailure c_aRemoveIgnore[] = {{2, "INVALID PLAYER", "SOABRUI", EEnd::Error},
                                             {3, "UNKNOWN", "SOABUNE", EEnd::Error},
                                             {4, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessRemovingIgnore(CSO& q) { Apply(q, IgnoreList.GetRemoveResult(), 5, 1, 0, c_aRemoveIgnore); }

constexpr CSO::SFailure c_aAcknowledge[] = {{2, "REQUEST DOES NOT EXIST", "SOABRNE", EEnd::Error},
                                            {3, "UNKNOWN", "SOABUNE", EEnd::Error},
                                            {4, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessAcknowledgingRejection(CSO& q) { Apply(q, BuddyList.GetAcknowledgeResult(), 5, 1, 0, c_aAcknowledge); }

// The rows begin at 4, since the process handler takes 2 and 3 itself. Codes 6 and 7 are two
// different timeouts with the same text key; only the report text tells them apart.
constexpr CSO::SFailure c_aChatNotification[] = {
    {4, "IGNORED", "SOABUYI", EEnd::Warning},
    {5, "UNKNOWN", "SOABUNE", EEnd::Error},
    {6, "TIMEOUT - NO RESPONSE FROM SEND IM", "SOABTO", EEnd::Error},
    {7, "TIMED OUT WAITING FOR CHAT NOTIFICATION RESULT", "SOABTO", EEnd::Error}};
void ProcessSendingChatNotification(CSO& q) {
    int32_t result = IM.GetChatNotificationResult();
    // This result never reaches Apply: it is reported and the operation cleared on the spot, so
    // the chat overlay does not open and no table row brings up a dialog.
    if (result == 2) {
        q.ReportCurrent(": NO SUCH BUDDY");
        q.ClearCurrentOperation();
        return;
    }
    // A 3 opens the chat just as a 1 does. It must be folded in before Apply, whose table has no
    // row for it.
    if (result == 3) result = 1;
    if (Apply(q, result, 8, 1, 0, c_aChatNotification) != CSO::EOutcome::Success) return;
    ScreenManager.ShowBuddyChatOverlay();
    // Starts the chain of markings; false says that no message has been marked yet, so the 0 is
    // not compared with anything.
    MarkNextUnreadMessage(false, 0);
}

constexpr CSO::SFailure c_aMark[] = {{3, "TIMEOUT", "SOABTO", EEnd::Error}};
void ProcessMarkingMessageAsRead(CSO& q) {
    const int32_t result = IM.GetMarkResult();
    // A 2 is taken as success, so it ends without a dialog. A timeout returns here, which breaks
    // the chain and leaves the remaining messages unread.
    if (Apply(q, result == 2 ? 1 : result, 4, 1, 0, c_aMark) != CSO::EOutcome::Success) return;
    // The id just handled goes along for the comparison that ends the chain. Markings queued
    // through the hooks below pass here too, so they also lead on to the selected buddy's unread
    // messages.
    MarkNextUnreadMessage(true, q.CurrentParams().Integers.aiValues[1]);
}

// Codes 2 and 3 carry no report text, only the key of their warning.
constexpr CSO::SFailure c_aFind[] = {
    {2, nullptr, "SOABNMF", EEnd::Warning},         {3, nullptr, "SOABTMM", EEnd::Warning},
    {4, "INVALID KEYWORD", "SOABIFK", EEnd::Error}, {5, "UNKNOWN", "SOABUNE", EEnd::Error},
    {6, "TIMEOUT", "SOABTO", EEnd::Error},          {7, "INVALID RESPONSE", "SOABIR", EEnd::Error}};
void ProcessFindingBuddy(CSO& q) { Apply(q, BuddyList.GetFindResult(), 8, 1, 0, c_aFind); }

// The ban's success, 1, has a row of its own, so that it ends with an information message.
constexpr CSO::SFailure c_aBan[] = {{1, nullptr, "SOABPHB", EEnd::Information},
                                    {2, "PERMISSION DENIED", "SOABPD", EEnd::Error},
                                    {3, "CANT BAN YOURSELF", "SOABCBY", EEnd::Error},
                                    {4, "CANT BAN ADMIN", "SOABCBA", EEnd::Error},
                                    {5, "NO SUCH PLAYER", "SOABNSP", EEnd::Error},
                                    {6, "UNKNOWN", "SOABUNE", EEnd::Error},
                                    {7, "TIMEOUT", "SOABTO", EEnd::Error}};
// c_iNever stands where the success value goes, so a 1 is looked up in the table. With 1 in that
// place the first row would never be reached and the moderator would get no confirmation.
void ProcessBanningPlayer(CSO& q) { Apply(q, SystemBan.GetResult(), 8, c_iNever, 0, c_aBan); }

// Builds the record for operations on a named player. The value is whatever the operation needs, a
// player id for answering and minutes for a ban, and stays 0 where the name is enough.
SServerOperationParams Named(const char16_t* name, int32_t value = 0, uint8_t flag = 0) {
    SServerOperationParams p;
    // The text is copied with room for 16 units, so the caller's string need only last for the
    // call.
    CopyText(p.Player.szName, name, 16);
    p.Player.aiValues[0] = value;
    p.Player.bFlag = flag;
    return p;
}

} // namespace

// Enters each pair of handlers under its operation type, which has to happen before one of these
// types is queued. It also gives the chat room, the instant messages, the general dialog and the
// text commands their way into the queue.
void InstallBuddyOperations() {
    constexpr const char* c = "BuddyChat";
    CSO::Rows[CSO::eType_RequestingAddBuddy] = {&StartRequestingAddBuddy, &ProcessRequestingAddBuddy, nullptr, c};
    CSO::Rows[CSO::eType_AnsweringBuddyRequest] = {&StartAnsweringBuddyRequest, &ProcessAnsweringBuddyRequest, nullptr,
                                                   c};
    CSO::Rows[CSO::eType_AddingBuddy] = {&StartAddingBuddy, &ProcessAddingBuddy, nullptr, c};
    CSO::Rows[CSO::eType_RemovingBuddy] = {&StartRemovingBuddy, &ProcessRemovingBuddy, nullptr, c};
    CSO::Rows[CSO::eType_AddingIgnore] = {&StartAddingIgnore, &ProcessAddingIgnore, nullptr, c};
    CSO::Rows[CSO::eType_RemovingIgnore] = {&StartRemovingIgnore, &ProcessRemovingIgnore, nullptr, c};
    CSO::Rows[CSO::eType_AcknowledgingRejection] = {&StartAcknowledgingRejection, &ProcessAcknowledgingRejection,
                                                    nullptr, c};
    CSO::Rows[CSO::eType_SendingChatNotification] = {&StartSendingChatNotification, &ProcessSendingChatNotification,
                                                     nullptr, c};
    CSO::Rows[CSO::eType_MarkingMessageAsRead] = {&StartMarkingMessageAsRead, &ProcessMarkingMessageAsRead, nullptr, c};
    CSO::Rows[CSO::eType_FindingBuddy] = {&StartFindingBuddy, &ProcessFindingBuddy, nullptr, c};
    // The one row here filed under another category than the rest.
    CSO::Rows[CSO::eType_BanningPlayer] = {&StartBanningPlayer, &ProcessBanningPlayer, nullptr, "Login"};

    ChatRoomNeighbours.QueueSendingChatNotification = [](int32_t buddy) {
        // The chat room passes a list index, which may point at somebody else by the time the
        // operation starts, so it is turned into a player id at once. An index without a record
        // queues nothing.
        if (const SBuddy* b = BuddyList.GetBuddyRecord(buddy))
            ServerOperation.QueueSendingChatNotification(b->iPlayerID);
    };
    IMNeighbours.QueueMarkingMessageAsRead = [](uint32_t id) {
        ServerOperation.QueueMarkingMessageAsRead(int32_t(id));
    };
    GeneralDialogNeighbours.QueueMarkingMessageAsRead = [](uint32_t id) {
        ServerOperation.QueueMarkingMessageAsRead(int32_t(id));
    };
    TextCommandNeighbours.QueueBanningPlayer = [](const char16_t* name, int32_t minutes, const char16_t* reason) {
        ServerOperation.QueueBanningPlayer(name, minutes, reason);
    };
}

} // namespace OperationRows

using namespace OperationRows;

void CServerOperation::QueueRequestingAddBuddy(const char16_t* name) {
    SServerOperationParams p = Named(name);
    QueueIfConnected(eType_RequestingAddBuddy, p);
}
void CServerOperation::QueueAnsweringBuddyRequest(const char16_t* name, int32_t playerId, bool accept) {
    SServerOperationParams p = Named(name, playerId, accept ? 1 : 0);
    QueueIfConnected(eType_AnsweringBuddyRequest, p);
}
void CServerOperation::QueueAddingBuddy(const char16_t* name, int32_t playerId) {
    SServerOperationParams p = Named(name, playerId);
    QueueIfConnected(eType_AddingBuddy, p);
}
void CServerOperation::QueueRemovingBuddy(const char16_t* name) {
    SServerOperationParams p = Named(name);
    QueueIfConnected(eType_RemovingBuddy, p);
}
void CServerOperation::QueueAddingIgnore(const char16_t* name) {
    SServerOperationParams p = Named(name);
    QueueIfConnected(eType_AddingIgnore, p);
}
void CServerOperation::QueueRemovingIgnore(const char16_t* name) {
    SServerOperationParams p = Named(name);
    QueueIfConnected(eType_RemovingIgnore, p);
}
void CServerOperation::QueueAcknowledgingRejection(const char16_t* name, int32_t playerId) {
    SServerOperationParams p = Named(name, playerId);
    QueueIfConnected(eType_AcknowledgingRejection, p);
}
void CServerOperation::QueueSendingChatNotification(int32_t playerId) {
    SServerOperationParams p;
    p.Integers.aiValues[0] = playerId;
    QueueIfConnected(eType_SendingChatNotification, p);
}
void CServerOperation::QueueMarkingMessageAsRead(int32_t messageId) {
    SServerOperationParams p;
    // Slot 1, not slot 0 as for the chat notification: the start and process handlers of the
    // marking both read the id from there.
    p.Integers.aiValues[1] = messageId;
    QueueIfConnected(eType_MarkingMessageAsRead, p);
}
void CServerOperation::QueueFindingBuddy(const char16_t* text) {
    // The search text travels in the name field, so it is held to the same 16 units as a player's
    // name.
    SServerOperationParams p = Named(text);
    QueueIfConnected(eType_FindingBuddy, p);
}
void CServerOperation::QueueBanningPlayer(const char16_t* name, int32_t minutes, const char16_t* reason) {
    SServerOperationParams p = Named(name, minutes);
    // The reason has a field of its own with room for 32 units; the minutes are already in
    // aiValues[0] through Named.
    CopyText(p.Player.szReason, reason, 32);
    QueueIfConnected(eType_BanningPlayer, p);
}
