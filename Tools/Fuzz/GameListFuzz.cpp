// Game-list answers as the master server sends them: the input is two
// answers, the first led by its u16 length, so that a change list finds the
// games a complete list put there. Each answer is copied into an allocation
// of exactly its size. After each one the list must hold at most its limit,
// be empty after a refused list, and every listed game must carry names
// terminated inside their fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"

namespace {

template <size_t N>
bool IsTerminated(const char16_t (&text)[N]) {
    return std::find(text, text + N, u'\0') != text + N;
}

void Answer(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> answer(data, data + size);
    NetworkGame.OnListAnswer(answer.data(), uint32_t(answer.size()));
    const int32_t count = NetworkGame.GetNumGames();
    if (count < 0 || count > CNetworkGame::c_iMaxGames) std::abort();
    // A list or change list the reader refused leaves nothing listed (a
    // server's own error code of 6 or 7 leaves the list as it was).
    const bool list = size >= 11 && (data[2] == 1 || data[2] == 2);
    const int32_t result = NetworkGame.GetRefreshResult();
    if (list && (result == 6 || result == 7) && count != 0) std::abort();
    for (int32_t i = 0; i < count; ++i) {
        const SNetworkGameRecord game = NetworkGame.GetGame(i);
        if (!IsTerminated(game.szGameName) || !IsTerminated(game.szOwnerName)) std::abort();
        if (game.iNumPlayers > 0x7F || game.iMaxPlayers > 0x7F) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Games sort by their country's first letter, so that insertion moves them.
    NetworkGameNeighbours.ConnectionRanking = [](const char*, const char* country) {
        return uint32_t(uint8_t(country[0]));
    };
    NetworkGameNeighbours.ReportEvent = [](const char*, const char*, int32_t) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Empty, as after the end of the master session.
    NetworkGame.OnSessionEvent(Session_c_iEnded);
    const size_t first = std::min<size_t>(size_t(data[0] | data[1] << 8), size - 2);
    Answer(data + 2, first);
    Answer(data + 2 + first, size - 2 - first);
    return 0;
}
