// Message batches as they arrive from peers: the packet is read entry by
// entry as a receiving peer reads it and each entry is checked like a
// received one. The decoder must never read past the packet (libFuzzer's
// input is an allocation of exactly its size). What decodes and passes the
// check is sent again through a window and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "MatchCore/MatchState/GameAssert.h"
#include "Message/MessageTypes.h"
#include "Network/Message/MessageBatch.h"
#include "Network/Message/MessageWindow.h"

namespace {

std::vector<uint8_t> g_Sent;

struct SRead {
    std::vector<SMessageWindowEntry> entries;
    std::vector<int32_t> controllers;
};

SRead ReadBatch(const uint8_t* packet, size_t size, CMessageDecompressor& d) {
    SRead out;
    CMessageBatchReader reader;
    if (!reader.Open(packet, size, d)) return out;
    while (reader.Remaining() > 0) {
        SMessageWindowEntry e;
        if (!reader.Next(e)) break;
        const CMessage::SInst& i = e.m_Inst;
        if (!IsValidWireMessage(i.m_iObjectID, i.m_iDueFrameNumber, i.m_eType, i.m_iDataSize)) break;
        int32_t controller = -1;
        if (i.m_eType == CMessage::eType_SetAsHumanControlled && !reader.ReadControllerID(controller)) break;
        out.entries.push_back(e);
        out.controllers.push_back(controller);
    }
    reader.Close();
    return out;
}

int32_t g_iController = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetGameAssertSink([](const char*, void*) {}, nullptr);
    MessageWindowServices.AcceptsMessages = [] { return true; };
    MessageWindowServices.SendReliable = [](const uint8_t* data, int32_t length, SGamePeerAddress) {
        g_Sent.assign(data, data + length);
        return true;
    };
    MessageWindowServices.GetPlayerIDForObjectID = [](int32_t) { return g_iController; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Twice through one decompressor: the second pass starts from the state
    // the first left, as a stream's next batch does.
    CMessageDecompressor d;
    ReadBatch(data, size, d);
    const SRead read = ReadBatch(data, size, d);
    if (read.entries.empty()) return 0;

    static CMessageWindow window;
    CMessageCompressor c;
    g_Sent.clear();
    window.Open();
    for (const SMessageWindowEntry& e : read.entries) {
        const CMessage::SInst& i = e.m_Inst;
        if (!window.Insert(i.m_iObjectID, i.m_iDueFrameNumber, i.m_eType, i.m_iDataSize, i.m_aData, e.m_uiSequence))
            __builtin_trap();
    }
    // Every controller of the batch is the first one's, as the window asks
    // the game peer for it.
    size_t first28 = 0;
    while (first28 < read.entries.size() && read.entries[first28].m_Inst.m_eType != CMessage::eType_SetAsHumanControlled)
        ++first28;
    g_iController = first28 < read.entries.size() ? read.controllers[first28] : -1;
    window.Close(GamePeer_c_UnassignedAddress, &c, 0xFFFFFFFFu);
    if (g_Sent.empty()) return 0; // over the size limit

    CMessageDecompressor again;
    const SRead back = ReadBatch(g_Sent.data(), g_Sent.size(), again);
    if (back.entries.size() != read.entries.size()) __builtin_trap();
    for (size_t k = 0; k < back.entries.size(); ++k) {
        const CMessage::SInst& a = read.entries[k].m_Inst;
        const CMessage::SInst& b = back.entries[k].m_Inst;
        if (a.m_iObjectID != b.m_iObjectID || a.m_iDueFrameNumber != b.m_iDueFrameNumber || a.m_eType != b.m_eType ||
            a.m_iDataSize != b.m_iDataSize || std::memcmp(a.m_aData, b.m_aData, size_t(a.m_iDataSize)) != 0 ||
            (read.entries[k].m_uiSequence & 0xFFFFFu) != back.entries[k].m_uiSequence ||
            (a.m_eType == CMessage::eType_SetAsHumanControlled && back.controllers[k] != g_iController))
            __builtin_trap();
    }
    return 0;
}
