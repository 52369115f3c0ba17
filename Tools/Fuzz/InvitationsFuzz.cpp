// The team invitation overlays' two queues as the team manager's listeners
// feed them: the first byte picks the invitation (even) or the decision
// (odd) queue, the rest is the record, copied into an allocation of exactly
// its size. Only records of their exact size are taken, and every kept text
// ends inside its field.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <size_t N>
void CheckText(const char16_t (&text)[N]) {
    Check(std::char_traits<char16_t>::length(text) < N);
}

void CheckCode(const char (&code)[3]) { Check(std::char_traits<char>::length(code) <= 2); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<uint8_t> record(data + 1, data + size);
    const uint8_t* bytes = record.empty() ? nullptr : record.data();
    const uint32_t length = uint32_t(record.size());
    CPlayerInvitationToJoinTeamOverlay& inv = PlayerInvitationToJoinTeamOverlay;
    CPlayerDecisionToJoinTeamOverlay& dec = PlayerDecisionToJoinTeamOverlay;
    // A full queue refuses whatever comes (with a dialog); then it starts again.
    if (inv.m_Queue.iCount == TRecordQueue<SInvitation>::c_iSize) {
        Check(!inv.Enqueue(bytes, length) && inv.m_Queue.iCount == TRecordQueue<SInvitation>::c_iSize);
        inv.m_Queue.iCount = 0;
    }
    if (dec.m_Queue.iCount == TRecordQueue<SInviteDecision>::c_iSize) {
        Check(!dec.Enqueue(bytes, length) && dec.m_Queue.iCount == TRecordQueue<SInviteDecision>::c_iSize);
        dec.m_Queue.iCount = 0;
    }
    if (data[0] % 2 == 0) {
        const int32_t before = inv.m_Queue.iCount;
        const bool taken = inv.Enqueue(bytes, length);
        Check(taken == (length == SInvitation::c_uBytes));
        Check(inv.m_Queue.iCount == before + (taken ? 1 : 0));
        if (taken) {
            const SInvitation& r = inv.m_Queue.aRecords[inv.m_Queue.iCount - 1];
            CheckText(r.szPlayer);
            CheckText(r.szTeam);
            CheckText(r.szMessage);
            CheckCode(r.acSponsoredCode);
            CheckCode(r.acCountry);
        }
    } else {
        const int32_t before = dec.m_Queue.iCount;
        const bool taken = dec.Enqueue(bytes, length);
        Check(taken == (length == SInviteDecision::c_uBytes));
        Check(dec.m_Queue.iCount == before + (taken ? 1 : 0));
        if (taken) {
            const SInviteDecision& r = dec.m_Queue.aRecords[dec.m_Queue.iCount - 1];
            CheckText(r.szPlayer);
            CheckText(r.szMessage);
        }
    }
    return 0;
}
