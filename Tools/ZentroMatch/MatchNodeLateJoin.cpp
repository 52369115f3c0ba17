/*
 * Watches a node's late join and prints its progress, and can damage one outgoing snapshot block
 * to exercise the transfer's recovery. Install puts this code's functions in front of the hooks of
 * the game peer, the block transfer and the messages; each prints or alters something, then calls
 * the hook it replaced, and Uninstall puts those back. The options are parsed into the same shared
 * state before Install and outlive Uninstall. OnLateJoinStep records how far the join has come,
 * and FirstComparableFrame turns that into the frame from which state records can be compared.
 */
#include "MatchNodeLateJoin.h"

#include <cstdarg>
#include <cstring>
#include <vector>

#include "Application/LockFreeLogger/LockFreeLogger.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/MessageServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchNode.h"
#include "MatchRunner.h"
#include "Network/BlockTransfer/BlockTransfer.h"
#include "Network/GamePeer/GamePeer.h"
#include "Shared/Utilities/LittleEndian.h"

namespace MatchNodeLateJoin {

namespace {

using FReport = void (*)(const char*, const char*, int32_t);
using FSendMessage = bool (*)(int32_t, int32_t, int32_t, int32_t, const void*, CRemotePeer*);
using FReceiveSnapShot = void (*)(const uint8_t*, uint32_t);

// Every line of the block-transfer log, with the frame it was written at.
class CFrameLog final : public ILoggerInterface {
public:
    void Write(const char* format, va_list args) override {
        if (!pOut) return;
        // vsnprintf cuts a longer line to 511 characters and still ends it with a zero.
        char line[512];
        std::vsnprintf(line, sizeof line, format, args);
        std::fprintf(pOut, "block transfer at frame %d: %s\n", FrameNumber, line);
    }
    std::FILE* pOut = nullptr;
};

// Holds the parsed options next to the state of one installation, which is why Uninstall resets it
// selectively.
struct SState {
    int32_t iLateJoiners = 0;
    bool bCorruptSnapshot = false;
    std::FILE* pOut = nullptr;
    int32_t iNode = 0;
    bool bInstalled = false;
    bool bHost = false, bLate = false, bJoined = false;
    bool bCorrupted = false;
    FReport pfnPreviousReport = nullptr, pfnPreviousTransferReport = nullptr;
    void (*pfnPreviousMessageReport)(const char*, const char*) = nullptr;
    FSendMessage pfnPreviousSendMessage = nullptr;
    FReceiveSnapShot pfnPreviousReceiveSnapShot = nullptr;
};

SState s;
CFrameLog s_Log;

// Shared by the three report hooks below. They stay separate functions because each has its own
// predecessor to call, and the messages' hook carries no value.
void PrintReport(const char* category, const char* text) {
    if (s.pOut) std::fprintf(s.pOut, "report %s: %s\n", category ? category : "", text ? text : "");
}

void ReportFromGamePeer(const char* category, const char* text, int32_t value) {
    PrintReport(category, text);
    if (s.pfnPreviousReport) s.pfnPreviousReport(category, text, value);
}

void ReportFromTransfer(const char* category, const char* text, int32_t value) {
    PrintReport(category, text);
    if (s.pfnPreviousTransferReport) s.pfnPreviousTransferReport(category, text, value);
}

void ReportFromMessages(const char* category, const char* text) {
    PrintReport(category, text);
    if (s.pfnPreviousMessageReport) s.pfnPreviousMessageReport(category, text);
}

// For tests: the first answer's block 1 (block 0 when it is the only one)
// leaves with one data byte flipped, after the packet's CRC was computed.
bool SendMessageCorrupting(int32_t objectId, int32_t dueFrame, int32_t type, int32_t size, const void* data,
                           CRemotePeer* peer) {
    // Only a full-size block is considered; other messages, and all traffic after the one
    // corruption, go out unchanged.
    if (!s.bCorrupted && type == CMessage::eType_BlockTransfer && size == CBlockTransfer::c_iBlockSize && data) {
        // The flip is made in a copy, so the sender's own data stays intact and the same block
        // sent again leaves undamaged.
        uint8_t block[CBlockTransfer::c_iBlockSize];
        std::memcpy(block, data, sizeof block);
        const uint16_t head = GetLe16(block);
        // In a first block the low 15 bits of the head are compared as the block count; in a later
        // block the head is its index. A flagged head with count 1 is therefore a whole answer in
        // one block, and a plain head of 1 is block 1.
        const bool only = (head & CBlockTransfer::c_uiFirstBlockFlag) && (head & 0x7FFF) == 1;
        if (head == 1 || only) {
            s.bCorrupted = true;
            // The data starts 4 bytes into a first block and 2 bytes into a later one, so the
            // flipped byte is at offset 24 or 22, the 21st data byte either way.
            block[only ? 4 + 20 : 2 + 20] ^= 0x5A;
            return s.pfnPreviousSendMessage && s.pfnPreviousSendMessage(objectId, dueFrame, type, size, block, peer);
        }
    }
    return s.pfnPreviousSendMessage && s.pfnPreviousSendMessage(objectId, dueFrame, type, size, data, peer);
}

// The reassembled answer: its block count and its own length (9 + L).
void ReceiveSnapShotCounted(const uint8_t* data, uint32_t size) {
    // Nine bytes is the shortest answer, and it also covers the four length bytes read at offset
    // 1.
    if (s.pOut && data && size >= 9) {
        // The first block carries a different payload size from the rest. A size of one first
        // payload plus two later ones gives 2 + 1 = 3 blocks; the first payload alone gives 1.
        const int32_t blocks =
            (int32_t(size) - CBlockTransfer::c_iFirstPayload) / CBlockTransfer::c_iPayload + 1;
        std::fprintf(s.pOut, "node snapshot: %d blocks of %u bytes\n", blocks, 9u + GetLe32(data + 1));
    }
    if (s.pfnPreviousReceiveSnapShot) s.pfnPreviousReceiveSnapShot(data, size);
}

} // namespace

// On success i is left on the last argument used, so the caller's own loop step moves past it.
int32_t TakeOption(int argc, char** argv, int& i, std::string& error) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--corrupt-snapshot") == 0) {
        s.bCorruptSnapshot = true;
        return 1;
    }
    if (std::strcmp(arg, "--late-joiners") != 0) return 0;
    int64_t n = 0;
    // The bound on i is tested first, so a missing value is refused without reading past the
    // arguments. One node is the host, hence at most 7 late joiners out of 8 nodes.
    if (i + 1 >= argc || !ParseOptionInt(argv[i + 1], 1, MatchNode::MatchNode_c_iMaxNodes - 1, n)) {
        error = "--late-joiners needs a number from 1 to 7";
        return -1;
    }
    s.iLateJoiners = (int32_t)n;
    ++i;
    return 1;
}

bool CheckOptions(bool host, int32_t nodes, std::string& error) {
    if ((s.iLateJoiners > 0 || s.bCorruptSnapshot) && !host) {
        error = "--late-joiners and --corrupt-snapshot are the host's";
        return false;
    }
    // The host is one of the nodes and cannot be late itself: with 3 nodes, 2 late joiners pass
    // and 3 are refused.
    if (s.iLateJoiners >= nodes) {
        error = "--late-joiners must be below --nodes";
        return false;
    }
    return true;
}

const char* Usage() {
    return "  --late-joiners M     the host starts the first half without the last M clients, which\n"
           "                       join the match in play (from the state record)\n"
           "  --corrupt-snapshot   for tests: the host's first state record sent has a byte flipped\n";
}

int32_t LateJoiners() { return s.iLateJoiners; }

// Needs an Uninstall before it is called again: a second call would save these hooks as their own
// predecessors, and each report would then recurse.
void Install(bool host, int32_t node, std::FILE* out) {
    s.pOut = out;
    s.iNode = node;
    s.bHost = host;
    s.bInstalled = true;
    s_Log.pOut = out;
    CBlockTransfer::SetLog(&s_Log);
    s.pfnPreviousReport = GamePeerNeighbours.ReportEvent.Get();
    GamePeerNeighbours.ReportEvent = ReportFromGamePeer;
    s.pfnPreviousTransferReport = BlockTransferServices.ReportEvent.Get();
    BlockTransferServices.ReportEvent = ReportFromTransfer;
    s.pfnPreviousMessageReport = MessageServices.ReportEvent.Get();
    MessageServices.ReportEvent = ReportFromMessages;
    s.pfnPreviousReceiveSnapShot = BlockTransferServices.ReceiveSnapShot.Get();
    BlockTransferServices.ReceiveSnapShot = ReceiveSnapShotCounted;
    // The send hook is replaced only for the corruption test; otherwise its saved pointer stays
    // null, which Uninstall relies on.
    if (host && s.bCorruptSnapshot) {
        s.pfnPreviousSendMessage = BlockTransferServices.SendMessage.Get();
        BlockTransferServices.SendMessage = SendMessageCorrupting;
    }
}

void Uninstall() {
    // Without an installation the saved pointers are all null, and restoring them would wipe hooks
    // that others had set.
    if (!s.bInstalled) return;
    CBlockTransfer::SetLog(nullptr);
    GamePeerNeighbours.ReportEvent = s.pfnPreviousReport;
    BlockTransferServices.ReportEvent = s.pfnPreviousTransferReport;
    MessageServices.ReportEvent = s.pfnPreviousMessageReport;
    BlockTransferServices.ReceiveSnapShot = s.pfnPreviousReceiveSnapShot;
    if (s.pfnPreviousSendMessage) BlockTransferServices.SendMessage = s.pfnPreviousSendMessage;
    s_Log.pOut = nullptr;
    // The options came from the command line before Install, so they are carried over the reset;
    // the one-time corruption flag is not, and a later installation can corrupt again.
    const int32_t lateJoiners = s.iLateJoiners;
    const bool corrupt = s.bCorruptSnapshot;
    s = SState();
    s.iLateJoiners = lateJoiners;
    s.bCorruptSnapshot = corrupt;
}

void OnLateJoinStep(int32_t step) {
    if (!s.bInstalled) return;
    switch (step) {
    case CGame::eLateJoin_Began:
        // From here until the catch-up is reported, FirstComparableFrame answers -1.
        s.bLate = true;
        std::fprintf(s.pOut, "node late join at frame %d: host status %s\n", FrameNumber,
                     GetHostStatusName(g_iHostStatus));
        break;
    case CGame::eLateJoin_SnapshotRequested:
        std::fprintf(s.pOut, "node requested snapshot at frame %d\n", FrameNumber);
        break;
    // A stall is only printed: the join stays under way, so no frame becomes comparable.
    case CGame::eLateJoin_SnapshotStalled:
        std::fprintf(s.pOut, "node snapshot stalled at frame %d, still in %s\n", FrameNumber,
                     GetGameStateName(GameState.State));
        break;
    case CGame::eLateJoin_CaughtUp:
        // The record's frame is the one it was applied at: the catch-up may
        // first run frames later.
        s.bJoined = true;
        std::fprintf(s.pOut, "node restored frame %d, caught up to frame %d\n", Game.EntryFrame(), FrameNumber);
        break;
    default: break;
    }
}

// Also gates the shirt request in MatchNodeSlots, which waits while this is negative.
int32_t FirstComparableFrame() {
    // A client knows only once the match driver has looked at the host's status.
    if (!s.bHost && !Game.IsLateJoinDecided()) return -1;
    if (!s.bLate) return 0;
    // Frames before the restored record were not simulated here. With an entry frame of 1200 and
    // the catch-up reported at 1203, comparison starts at 1200.
    return s.bJoined ? Game.EntryFrame() : -1;
}

} // namespace MatchNodeLateJoin
