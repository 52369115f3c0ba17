// Sequenced UDP frames as they arrive from a socket peer: the input is a run
// of frames, each led by a u16 length, fed to one receiving sequencer whose
// own side has sent 300 messages (so resend requests find a history). The
// sequencer must never read past a frame (each is copied into an allocation
// of exactly its size), deliver a message longer than a peer may send, or
// answer with a frame larger than a datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Network/NetPeer/PeerSequencing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CSendHistory* history = [] {
        auto* h = new CSendHistory;
        h->Reset(0x01020304u);
        std::vector<uint8_t> frame;
        for (uint32_t i = 0; i < 300; ++i) {
            std::vector<uint8_t> m(1 + (i * 37) % 64, (uint8_t)i);
            h->AddMessage(m.data(), (int)m.size(), frame);
        }
        return h;
    }();
    CReceiveSequencer sequencer;
    sequencer.Reset(true);
    size_t at = 0;
    uint32_t now = 0;
    while (size - at >= 2) {
        const size_t length = GetLe16(data + at);
        at += 2;
        if (length > size - at) break;
        std::vector<uint8_t> frame(data + at, data + at + length);
        at += length;
        CReceiveSequencer::SOutput out;
        sequencer.ProcessIncomingPacket(frame.data(), (int)frame.size(), now, *history, out);
        for (const auto& m : out.aDelivered)
            if (m.size() > (size_t)NetPeer_c_iMaxMessageBytes) std::abort();
        for (const auto& f : out.aFramesToSend)
            if (f.size() + 2 > (size_t)NetPeer_c_iMaxFrameBytes) std::abort();
        if (sequencer.GetBuffer().GetCount() > NetPeer_c_iBufferedFrames ||
            sequencer.GetMissingRangeCount() > NetPeer_c_iMissingRanges)
            std::abort();
        std::vector<SResendRange> due;
        sequencer.CollectDueRequests(now += 25, 20, due);
        for (const SResendRange& r : due)
            if (r.iCount < 1 || r.iCount > 255 || r.iFirst < 0 || r.iFirst >= NetPeer_c_iSequenceModulo) std::abort();
    }
    return 0;
}
