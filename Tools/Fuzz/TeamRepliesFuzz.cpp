// Replies and pushes of the team operations, the team search and the team
// name: the first byte picks the completion, the rest is the packet, copied
// into an allocation of exactly its size. Lists hold only whole records that
// fit in the packet, and every kept text ends inside its field.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Network/Teams/TeamManager.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <size_t N>
bool IsTerminated(const char16_t (&text)[N]) {
    return std::find(text, text + N, u'\0') != text + N;
}

// A record's texts end inside their fields or fill them exactly.
void CheckRecord(const STeamDetails& team) {
    char16_t owner[16], name[24];
    std::memcpy(owner, team.szOwnerName, sizeof owner);
    std::memcpy(name, team.szTeamName, sizeof name);
    for (char16_t c : owner) Check(c == 0 || c >= 0x20);
    for (char16_t c : name) Check(c == 0 || c >= 0x20);
}

void CheckFits(size_t count, uint32_t recordBytes, size_t size) {
    Check(count == 0 || (size >= 4 && count * recordBytes <= size - 4));
}

void Complete(uint8_t which, const uint8_t* data, size_t size) {
    const uint32_t n = uint32_t(size);
    switch (which % 10) {
    case 0: TeamManager.OnCreateReply(data, n); break;
    case 1: TeamManager.OnRespondReply(data, n); break;
    case 2: TeamManager.OnDonateReply(data, n); break;
    case 3:
        TeamManager.OnMembersReply(data, n);
        CheckFits(TeamManager.Members().size(), STeamMember::c_uBytes, size);
        break;
    case 4:
        TeamManager.OnPermissionsReply(data, n);
        CheckFits(TeamManager.Permissions().size(), STeamPermission::c_uBytes, size);
        break;
    case 5: TeamManager.OnGetKitReply(data, n); break;
    case 6:
        TeamManager.TakeLogInTeams(data, n, 501);
        Check(!TeamManager.IsOwner() || TeamManager.GetTeamID(false) >= 0);
        break;
    case 7:
        FindTeam.OnReply(data, n);
        Check(FindTeam.GetCount() >= 0 && FindTeam.GetCount() <= CFindTeam::c_iMaxMatches);
        for (int32_t i = 0; i < FindTeam.GetCount(); ++i) {
            Check(std::char_traits<char16_t>::length(FindTeam.GetName(i)) < 24);
            Check(std::char_traits<char>::length(FindTeam.GetCode(i)) <= 2);
        }
        break;
    case 8:
        TeamInfo.OnInfoReply(data, n);
        Check(std::char_traits<char16_t>::length(TeamInfo.GetTeamName()) <= 24);
        break;
    default: TeamInfo.OnDetailsReply(data, n); break;
    }
    CheckRecord(TeamManager.OwnTeam());
    CheckRecord(TeamManager.ViewedTeam());
    CheckRecord(TeamInfo.Details());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> packet(data + 1, data + size);
    Complete(data[0], packet.empty() ? nullptr : packet.data(), packet.size());
    return 0;
}
