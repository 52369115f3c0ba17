// Replies and pushes of the quick-game, tournament, leaderboard and
// challenge operations, and the earnings record's JSON text: the first byte
// picks the completion, the rest is the packet, copied into an allocation
// of exactly its size. Every list must hold only whole records that fit in
// the packet, and every kept text must end inside its field.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/Leaderboards/Leaderboards.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/QuickGame/QuickGame.h"
#include "Network/Tournaments/Tournaments.h"

namespace {

// N comes from the array itself, so the search stops at the end of the field; a field filled to
// its last unit without a zero gives false.
template <size_t N>
bool IsTerminated(const char16_t (&text)[N]) {
    return std::find(text, text + N, u'\0') != text + N;
}

// Aborts by itself instead of using assert, so the checks also hold in builds that define NDEBUG.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Whole records after the 4-byte head, within the packet.
void CheckFits(int32_t count, uint32_t recordBytes, size_t size) {
    // The sign is tested first because the cast to size_t below would turn -1 into a huge count.
    Check(count >= 0);
    // Size is compared with 4 before 4 is taken off, as the unsigned difference would wrap for
    // shorter packets. A count of zero passes at any size. With 10-byte records a 24-byte packet
    // may hold 2, since 20 fits in 20, but not 3.
    Check(count == 0 || (size >= 4 && size_t(count) * recordBytes <= size - 4));
}

void Complete(uint8_t which, const uint8_t* data, size_t size) {
    const uint32_t n = uint32_t(size);
    // Every first byte picks a completion: 13 gives case 2, for example.
    switch (which % 11) {
    case 0:
        TournamentClient.OnListReply(data, n);
        CheckFits(TournamentClient.NumTournaments(), STournamentRecord::c_uBytes, size);
        break;
    case 1:
        TournamentClient.OnDetailsReply(data, n);
        // The matches follow 240 bytes of details and a 4-byte head, which CheckFits takes off
        // itself, so records are counted from byte 244. At 240 bytes or fewer the size passed is 0
        // and only an empty list is accepted.
        CheckFits(TournamentClient.NumMatches(), STournamentMatch::c_uBytes, size > 240 ? size - 240 : 0);
        Check(TournamentClient.WinnerName()[23] == 0);
        break;
    case 2:
        TournamentClient.OnParticipantsReply(data, n);
        CheckFits(TournamentClient.NumParticipants(), STournamentParticipant::c_uBytes, size);
        break;
    case 3:
        LeaderboardClient.OnEntriesReply(data, n);
        CheckFits(LeaderboardClient.NumEntries(), SPlayerLeaderboardEntry::c_uBytes, size);
        break;
    case 4:
        TeamLeaderboardClient.OnEntriesReply(data, n);
        CheckFits(TeamLeaderboardClient.NumEntries(), STeamLeaderboardEntry::c_uBytes, size);
        break;
    case 5:
        LeaderboardClient.OnCountReply(data, n);
        // Under 8 bytes the count must read -1, even if an earlier input left a real one; from 8
        // bytes on, whatever count results is accepted.
        Check(size >= 8 || LeaderboardClient.ElementCount() == -1);
        break;
    case 6:
        Challenges.OnListReply(data, n);
        CheckFits(Challenges.Count(), SChallengeRecord::c_uBytes, size);
        break;
    case 7: {
        // The game list is kept from one input to the next, so the check compares the count before
        // and after instead of expecting a fixed one.
        const int32_t before = NetworkGame.GetNumGames();
        QuickGameClient.OnRandomMatchReply(data, n);
        Check(NetworkGame.GetNumGames() == before || size >= CQuickGameClient::c_uRandomMatchBytes);
        for (int32_t i = 0; i < NetworkGame.GetNumGames(); ++i) {
            const SNetworkGameRecord game = NetworkGame.GetGame(i);
            Check(IsTerminated(game.szGameName) && IsTerminated(game.szOwnerName));
        }
        // Without this the list could grow over a long run, and the loop above, which walks every
        // game, would slow down with it.
        if (NetworkGame.GetNumGames() > 100) NetworkGame.ClearGameList();
        break;
    }
    case 8: {
        const uint8_t* ready = QuickGameClient.GetReadyToJoin();
        // A copy is needed because the push may write into the record this pointer refers to, and
        // comparing that with itself would prove nothing.
        const std::vector<uint8_t> before(ready, ready + CQuickGameClient::c_uReadyBytes);
        QuickGameClient.OnReadyToJoinPush(data, n);
        // A push that is too short must leave the previous record unchanged byte for byte.
        Check(size >= CQuickGameClient::c_uReadyBytes ||
              std::equal(before.begin(), before.end(), QuickGameClient.GetReadyToJoin()));
        break;
    }
    case 9: QuickGameClient.OnNotification(data, n); break;
    case 10: {
        // UTF-16 units; from 256 on no terminator, since only 256 are read.
        std::vector<char16_t> text(size / 2 + (size / 2 < CEarningsRecord::c_uMaxTextUnits ? 1 : 0), 0);
        // Two bytes make one unit, low byte first, and an odd last byte is dropped: 5 bytes give 2
        // units, and the third element stays zero as the terminator.
        for (size_t i = 0; i + 1 < size; i += 2) text[i / 2] = char16_t(data[i] | data[i + 1] << 8);
        const CEarningsRecord record = CEarningsRecord::FromJson(text.data());
        // Three bytes per unit is the most that UTF-8 needs for UTF-16, as a surrogate pair takes
        // 4 bytes for its two units.
        Check(record.strText.size() <= CEarningsRecord::c_uMaxTextUnits * 3);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NetworkGame.PreInit();
    NetworkGameNeighbours.ReportEvent = [](const char*, const char*, int32_t) {};
    NetworkGameNeighbours.GamePeerPreInit = [](int32_t, bool, bool) { return true; };
    QuickGameNeighbours.ReportEvent = [](const char*, const char*, int32_t) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // An input of one byte gives an empty packet, so each completion is also tried with length 0.
    const std::vector<uint8_t> packet(data + 1, data + size);
    Complete(data[0], packet.data(), packet.size());
    return 0;
}
