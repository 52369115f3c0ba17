/*
 * Keeps the client's copy of the server's game list and runs the refresh, create, delete and join
 * operations. For the first three a Begin method sends a request through the master client, a
 * static callback hands the answer to the matching On method, and the caller polls the result
 * getter. The first m_iNumGames records are the list, sorted by connection ranking; the record
 * just past them is where a game created here waits for its join. Joining copies the chosen record
 * into m_CurrentGame, so later list changes do not touch the current game.
 */
#include "Network/NetworkGame/NetworkGame.h"

#include <cstdio>
#include <cstring>

#include "Application/Utilities/TextChecks.h"
#include "Network/DebugLog/DebugLog.h"
#include "Player/PlayerLevel.h"

SNetworkGameNeighbours NetworkGameNeighbours;
CNetworkGame NetworkGame;

namespace {

// Calls the hook without testing it, so it must be filled before anything is reported. The text
// pointer is valid for the length of that call.
void Report(const char* category, const std::string& text, int32_t value = 0) {
    NetworkGameNeighbours.ReportEvent(category, text.c_str(), value);
}

// Game names: every unit in 32-511, 1536-1791 or 12288-40959, the terminator
// within the maximum.
bool IsValidTextString(const char16_t* text, int maxUnits) {
    // Reads no further than maxUnits, so a text without a zero in that range is refused, while an
    // empty text passes. Surrogates start at 55296, above the last range, so characters that need
    // two units are refused too.
    for (int i = 0; i < maxUnits; ++i) {
        const char16_t c = text[i];
        if (c == 0) return true;
        if (!((c >= 32 && c <= 511) || (c >= 1536 && c <= 1791) || (c >= 12288 && c <= 40959))) return false;
    }
    return false;
}

// Reads a game-list answer front to back; every read checks the end first.
class CListReader {
public:
    CListReader(const uint8_t* data, uint32_t length, uint32_t at) : m_pData(data), m_uLength(length), m_uAt(at) {}
    // The reads below do not test the end themselves; callers ask here for a whole block first.
    // The subtraction cannot wrap as long as the position starts within the data, which both users
    // ensure by testing the length before they build a reader.
    bool Has(uint32_t n) const { return m_uLength - m_uAt >= n; }
    uint8_t U8() { return m_pData[m_uAt++]; }
    uint16_t U16() {
        // Low byte first: the bytes 0x34 0x12 give 0x1234. Assembling by shifts makes the result
        // independent of alignment and of the machine's byte order.
        const uint16_t v = static_cast<uint16_t>(m_pData[m_uAt] | m_pData[m_uAt + 1] << 8);
        m_uAt += 2;
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        // The cast to 32 bits comes before the shift, so a top byte of 0x80 or more does not shift
        // into the sign of an int.
        for (int i = 0; i < 4; ++i) v |= uint32_t(m_pData[m_uAt + i]) << (8 * i);
        m_uAt += 4;
        return v;
    }
    void Units(char16_t* out, int count) {
        for (int i = 0; i < count; ++i) out[i] = U16();
    }

private:
    const uint8_t* m_pData;
    uint32_t m_uLength;
    uint32_t m_uAt;
};

// The owner name's 16 units, valid only with their terminator inside them.
bool ReadOwnerName(CListReader& in, char16_t (&name)[16]) {
    // One unit more than the field, all zero at first. The check below therefore meets a
    // terminator even when all 16 units read are nonzero.
    char16_t units[17] = {};
    in.Units(units, 16);
    if (!IsValidPlayerName(units)) return false;
    // Copies 16 units, the size of the field, and leaves the extra zero behind. The caller's name
    // stays untouched when the check has failed.
    std::memcpy(name, units, sizeof name);
    return true;
}

// One full entry; false when it runs past the end or a name is not valid.
bool ReadFullEntry(CListReader& in, SNetworkGameRecord& g) {
    // The caller reuses one record for many entries; the reset keeps values of the previous entry
    // out of this one.
    g = SNetworkGameRecord();
    // The fixed part up to the game name: 29 bytes of numbers and 32 bytes for the 16 units of the
    // owner name, 61 in all.
    if (!in.Has(61)) return false;
    g.iGameID = static_cast<int32_t>(in.U32());
    g.iChallengeID = static_cast<int32_t>(in.U32());
    g.iRegion = static_cast<int32_t>(in.U32());
    g.bReadyOnDedicatedServer = in.U8();
    const uint8_t players = in.U8();
    // One byte carries two values: 0x85 gives 5 players and a flag of 1.
    g.iNumPlayers = players & 0x7F;
    g.uPlayersFlag = players >> 7;
    // Goes through a signed 16-bit type, so 0xFFFF becomes -1 and not 65535.
    g.iPing = static_cast<int16_t>(in.U16());
    g.uFlags = in.U32();
    g.iTimeLeft = in.U8();
    g.iOwnerPlayerID = static_cast<int32_t>(in.U32());
    g.uOwnerLifetimeEarnings = in.U32();
    if (!ReadOwnerName(in, g.szOwnerName)) return false;
    int units = 0;
    for (;;) {
        // The game name has variable length, so the end is tested for each unit. The terminator
        // must be among the first 32 units; a 33rd is never read, which keeps the write inside the
        // field.
        if (units == 32 || !in.Has(2)) return false;
        const char16_t c = in.U16();
        g.szGameName[units++] = c;
        if (c == 0) break;
    }
    if (!IsValidTextString(g.szGameName, 32)) return false;
    // The fixed tail after the name, again tested as one block: the fields from the server address
    // to the team selector add up to 32 bytes.
    if (!in.Has(32)) return false;
    g.uServerIP = in.U32();
    g.uServerPort = in.U16();
    g.iOwnTeamID = static_cast<int32_t>(in.U32());
    g.iOpponentTeamID = static_cast<int32_t>(in.U32());
    const uint8_t max = in.U8();
    // Packed like the player count: 0x8A means at most 10 players and a private game.
    g.iMaxPlayers = max & 0x7F;
    g.bIsPrivate = max >> 7;
    g.uLanIP = in.U32();
    g.uLanPort = in.U16();
    // The entry carries two characters without a terminator. What follows them in the field is as
    // the reset at the top left it.
    g.szCountry[0] = static_cast<char>(in.U8());
    g.szCountry[1] = static_cast<char>(in.U8());
    g.szSponsoredTeamCode[0] = static_cast<char>(in.U8());
    g.szSponsoredTeamCode[1] = static_cast<char>(in.U8());
    g.uNATType = in.U8();
    g.uCarried1 = in.U32();
    g.uCarried2 = in.U8();
    g.uTeamDetailsSelector = in.U8();
    return true;
}

void CopyUnits(char16_t* out, size_t units, const char16_t* text) {
    size_t i = 0;
    // Stops one unit early to leave room for a terminator, and the second loop zeroes the rest. A
    // null text thus gives an empty one, and no units of an earlier, longer text remain.
    for (; text != nullptr && i + 1 < units && text[i] != 0; ++i) out[i] = text[i];
    for (; i < units; ++i) out[i] = 0;
}

const char* LocalCountry() {
    const char* code = NetworkGameNeighbours.LocalCountryCode();
    // An empty string in place of null lets callers read the first character without a test.
    return code != nullptr ? code : "";
}

void ListAnswer(const uint8_t* answer, uint32_t length, void* context) {
    // The context is the object that sent the request, so that object must still exist when the
    // answer comes. The create and delete callbacks work the same way.
    static_cast<CNetworkGame*>(context)->OnListAnswer(answer, length);
}
void CreateAnswer(const uint8_t* answer, uint32_t length, void* context) {
    static_cast<CNetworkGame*>(context)->OnCreateAnswer(answer, length);
}
void DeleteAnswer(const uint8_t* answer, uint32_t length, void* context) {
    static_cast<CNetworkGame*>(context)->OnDeleteAnswer(answer, length);
}

} // namespace

// One record more than the list may hold, so the place just past the list exists even when the
// list is full. GetCreateResult writes there and BeginJoinGame reads it.
CNetworkGame::CNetworkGame() : m_pGames(new SNetworkGameRecord[c_iMaxGames + 1]) {}

CNetworkGame::~CNetworkGame() {
    // Undoes the registration made in PreInit, so the session does not keep a pointer to a
    // destroyed object.
    Session.RemoveObserver(this);
    // If either guard word has changed, both values are written to stderr, which needs none of the
    // reporting hooks.
    if (m_uGuard1 != 0xFDFDFDFD || m_uGuard2 != 0xFDFDFDFD) {
        char text[80];
        std::snprintf(text, sizeof text, "CNetworkGame m_uiGuard1=%x m_uiGuard2=%x", m_uGuard1, m_uGuard2);
        std::fprintf(stderr, "%s\n", text);
    }
}

bool CNetworkGame::PreInit() {
    // Version -1 stands for having no list; it is what the next refresh sends to the server.
    m_iListVersion = -1;
    m_pDebugLog = std::make_unique<CDebugLog>(
        NetworkGameLogFileName(NetworkGameNeighbours.LocalPlayerName()).c_str());
    return Session.AddObserver(this);
}

// Closes the log only. The list stays, and the session observer stays registered until the
// destructor runs.
void CNetworkGame::Shutdown() { m_pDebugLog.reset(); }

bool CNetworkGame::IsSessionValid() const { return Session.SessionID() != -1; }

bool CNetworkGame::BeginRefreshGameList() {
    IMasterClientRequests* master = GetMasterClient();
    if (!IsSessionValid() || master == nullptr) return false;
    m_bListAnswerReceived = 0;
    // Stands if the answer turns out to be missing or shorter than its header. It is set before
    // the request goes out, so the answer's own result replaces it.
    m_iListResult = 5;
    master->SendGetGameList(m_iListVersion, &ListAnswer, this);
    return true;
}

// 8 means that the answer is still awaited; other values come from the answer or from the checks
// on it.
int32_t CNetworkGame::GetRefreshResult() const { return m_bListAnswerReceived ? m_iListResult : 8; }

void CNetworkGame::OnSessionEvent(int32_t event) {
    if (event != Session_c_iEnded) return;
    // The list belongs to the ended session. With the version back at -1 the next refresh starts
    // from nothing.
    m_iNumGames = 0;
    m_iListVersion = -1;
}

void CNetworkGame::ClearGameList() {
    m_iNumGames = 0;
    // Runs up to and including c_iMaxGames, so the extra record past a full list is cleared as
    // well.
    for (int32_t i = 0; i <= c_iMaxGames; ++i) m_pGames[i] = SNetworkGameRecord();
}

void CNetworkGame::ForgetCurrentGame() { m_CurrentGame = SNetworkGameRecord(); }

uint32_t CNetworkGame::RankingOf(const SNetworkGameRecord& game) const {
    return NetworkGameNeighbours.ConnectionRanking(LocalCountry(), game.szCountry);
}

bool CNetworkGame::AddGame(const SNetworkGameRecord& game) {
    if (m_iNumGames >= c_iMaxGames) return false;
    // Stable: a game moves only before those whose ranking is greater.
    const uint32_t ranking = RankingOf(game);
    int32_t at = m_iNumGames;
    while (at > 0 && RankingOf(m_pGames[at - 1]) > ranking) {
        m_pGames[at] = m_pGames[at - 1];
        --at;
    }
    m_pGames[at] = game;
    ++m_iNumGames;
    return true;
}

void CNetworkGame::RemoveAt(int32_t i) {
    // Closes the gap by moving later games down one place, which keeps the order. Indices above i
    // held by a caller then name a different game.
    for (int32_t j = i; j + 1 < m_iNumGames; ++j) m_pGames[j] = m_pGames[j + 1];
    --m_iNumGames;
}

int32_t CNetworkGame::FindGame(int32_t gameId) const {
    for (int32_t i = 0; i < m_iNumGames; ++i)
        if (m_pGames[i].iGameID == gameId) return i;
    return -1;
}

bool CNetworkGame::ParseListAnswer(const uint8_t* answer, uint32_t length, int32_t& removed) {
    const uint8_t result = answer[2];
    const uint32_t total = uint32_t(answer[7]) | uint32_t(answer[8]) << 8;
    // Entries begin after an 11-byte header, of which byte 2 is the result, bytes 3 to 6 the
    // version and bytes 7 and 8 the total. The caller has already checked that the header is
    // complete.
    CListReader in(answer, length, 11);
    SNetworkGameRecord game;
    // Result 1 is a complete list: the old one is dropped and exactly total entries follow,
    // without tags. The other result let through by the caller, 2, is a list of changes to the
    // games already held.
    if (result == 1) {
        m_iNumGames = 0;
        if (total > uint32_t(c_iMaxGames)) return false;
        for (uint32_t n = 0; n < total; ++n) {
            if (!ReadFullEntry(in, game)) return false;
            AddGame(game);
        }
        return true;
    }
    for (;;) {
        if (!in.Has(1)) return false; // no end entry
        const uint8_t tag = in.U8();
        // The low two bits choose the kind of entry: 0 adds, 1 updates, 2 removes, 3 ends the
        // list. In an update the high bits tell which fields follow: 0xA1 brings the player count
        // and the owner, but neither ping nor time left.
        switch (tag & 3) {
        case 0:
            if (!ReadFullEntry(in, game)) return false;
            AddGame(game); // a full list drops it; the count check then fails
            break;
        case 1: {
            if (!in.Has(4)) return false;
            const int32_t at = FindGame(static_cast<int32_t>(in.U32()));
            // An update for an unknown game is still read in full into a scratch record, because
            // the next tag starts only after its fields. The result is stored only if the game was
            // found and the whole update could be read.
            SNetworkGameRecord update = at >= 0 ? m_pGames[at] : SNetworkGameRecord();
            if (tag & 0x80) {
                if (!in.Has(1)) return false;
                update.iNumPlayers = in.U8() & 0x7F;
            }
            if (tag & 0x40) {
                if (!in.Has(2)) return false;
                update.iPing = static_cast<int16_t>(in.U16());
            }
            if (tag & 0x20) {
                // 40 bytes: the owner's ID and earnings take 8, the 16 units of the name 32.
                if (!in.Has(40)) return false;
                update.iOwnerPlayerID = static_cast<int32_t>(in.U32());
                update.uOwnerLifetimeEarnings = in.U32();
                if (!ReadOwnerName(in, update.szOwnerName)) return false;
            }
            if (tag & 0x10) {
                if (!in.Has(1)) return false;
                update.iTimeLeft = in.U8();
            }
            if (at >= 0) m_pGames[at] = update;
            break;
        }
        case 2: {
            if (!in.Has(4)) return false;
            const int32_t id = static_cast<int32_t>(in.U32());
            const int32_t at = FindGame(id);
            if (at >= 0) {
                RemoveAt(at);
                // Counted for the caller's check, where the header's total still includes the
                // removed games.
                ++removed;
            } else if (id == m_iCurrentGameID) {
                ++removed; // the server still counted our own game
            }
            break;
        }
        default:
            return true;
        }
    }
}

void CNetworkGame::OnListAnswer(const uint8_t* answer, uint32_t length) {
    m_bListAnswerReceived = 1;
    // The answer counts as received even when it is too short; the result set by
    // BeginRefreshGameList then stands.
    if (answer == nullptr || length < 11) return;
    const uint8_t result = answer[2];
    // Any result other than 1 or 2 brings no entries and is passed on as it is, with the list and
    // its version unchanged.
    if (result != 1 && result != 2) {
        m_iListResult = result;
        return;
    }
    int32_t removed = 0;
    if (!ParseListAnswer(answer, length, removed)) {
        // A broken answer may already have changed part of the list, so all of it is dropped
        // rather than shown half updated. Result 6 marks this case.
        m_iNumGames = 0;
        m_iListResult = 6;
        return;
    }
    const int32_t total = int32_t(answer[7]) | int32_t(answer[8]) << 8;
    // Guards against a list that has drifted from the server's. With 10 games held, a total of 10
    // and one removal, 9 must remain; any other count empties the list and gives result 7.
    if (m_iNumGames != total - removed) {
        m_iNumGames = 0;
        m_iListResult = 7;
        return;
    }
    // The version is taken over only after both checks, so it names a list that was read
    // completely.
    m_iListVersion = static_cast<int32_t>(uint32_t(answer[3]) | uint32_t(answer[4]) << 8 |
                                          uint32_t(answer[5]) << 16 | uint32_t(answer[6]) << 24);
    m_iListResult = result;
}

bool CNetworkGame::BeginCreateGame(const char16_t* name, const char16_t* password, int32_t opponentTeamId,
                                   int32_t maxPlayers, float byteValue, uint32_t flags, int32_t challengeId,
                                   uint8_t selector) {
    IMasterClientRequests* master = GetMasterClient();
    // A full list refuses as well, since the record for the new game goes just past the listed
    // ones.
    if (!IsSessionValid() || master == nullptr || m_iNumGames >= c_iMaxGames) return false;
    const bool dedicated = (flags & NetworkGame_c_uDedicatedServerFlag) != 0;
    // Asks for one place more than maxPlayers. Nothing has been sent or stored yet, so a failure
    // here leaves no request behind.
    if (!NetworkGameNeighbours.GamePeerPreInit(maxPlayers + 1, true, dedicated)) return false;
    int32_t ownTeamId = -1;
    // An opponent of -1 means no team game, and both team IDs become -1. Otherwise selector
    // decides which of the player's own team IDs is used.
    if (opponentTeamId != -1) {
        ownTeamId = NetworkGameNeighbours.TeamID(selector != 0);
        m_iOwnTeamID = ownTeamId;
        m_iOpponentTeamID = opponentTeamId;
    } else {
        m_iOwnTeamID = m_iOpponentTeamID = -1;
    }
    if (!dedicated) Report("DedicatedServer", "player selected not to use DS");
    uint8_t guid[16] = {};
    NetworkGameNeighbours.GamePeerGuid(guid);
    // The server is told where the game is hosted: the dedicated server's address and port, or
    // this machine's local address and game port.
    const uint32_t hostAddress = dedicated ? NetworkGameNeighbours.GameServerAddress() : master->GetLocalAddress();
    const uint16_t hostPort = dedicated ? NetworkGameNeighbours.GameServerPort() : NetworkGameNeighbours.NetworkGamePort();
    const char* country = LocalCountry();
    // The second character is read only if the first is not the terminator, so an empty country
    // code is not read past its end.
    char countryCode[3] = {country[0], country[0] != 0 ? country[1] : char(0), 0};
    master->SendCreateGame(name, -1, m_iOwnTeamID, m_iOpponentTeamID, password, static_cast<uint8_t>(maxPlayers),
                           countryCode,
                           NetworkGameNeighbours.LocalNATType.IsFilled() ? NetworkGameNeighbours.LocalNATType() : 255,
                           static_cast<uint8_t>(flags), static_cast<uint8_t>(byteValue), guid, challengeId, selector,
                           hostAddress, hostPort,
                           static_cast<uint32_t>(NetworkGameNeighbours.LocalLifetimeEarnings()), &CreateAnswer, this);
    // The answer brings little more than an ID, so the request is kept for GetCreateResult to
    // build the game's record from. Long names and passwords are cut to their fields.
    CopyUnits(m_CreateRequest.szName, 32, name);
    CopyUnits(m_CreateRequest.szPassword, 16, password);
    m_CreateRequest.iOwnTeamID = m_iOwnTeamID;
    m_CreateRequest.iOpponentTeamID = m_iOpponentTeamID;
    m_CreateRequest.iMaxPlayers = maxPlayers;
    m_CreateRequest.uFlags = flags;
    m_CreateRequest.uSelector = selector;
    m_CreateRequest.iChallengeID = challengeId;
    m_bCreateAnswerReceived = 0;
    // Held until an answer supplies a result byte. GetCreateResult returns 14 as long as no answer
    // has come.
    m_iCreateResult = 11;
    return true;
}

void CNetworkGame::OnCreateAnswer(const uint8_t* answer, uint32_t length) {
    m_bCreateAnswerReceived = 1;
    if (answer == nullptr || length < 3) return;
    // Three 32-bit values follow the result byte, so 3 + 12 = 15 bytes are needed before they are
    // read.
    if (answer[2] == 1 && length >= 15) {
        CListReader in(answer, length, 3);
        m_iCurrentGameID = static_cast<int32_t>(in.U32());
        m_auCreationValues[0] = in.U32();
        m_auCreationValues[1] = in.U32();
    }
    m_iCreateResult = answer[2];
}

int32_t CNetworkGame::GetCreateResult() {
    if (!m_bCreateAnswerReceived) return 14;
    if (m_iCreateResult == 1) {
        // The record goes just past the list without raising m_iNumGames, so the accessors that
        // check against the count do not see it. A list that grows later overwrites it.
        SNetworkGameRecord& g = m_pGames[m_iNumGames];
        g = SNetworkGameRecord();
        CopyUnits(g.szGameName, 32, m_CreateRequest.szName);
        g.bIsPrivate = m_CreateRequest.szPassword[0] != 0;
        g.iOwnTeamID = m_CreateRequest.iOwnTeamID;
        g.iOpponentTeamID = m_CreateRequest.iOpponentTeamID;
        g.uTeamDetailsSelector = m_CreateRequest.uSelector;
        g.uFlags = m_CreateRequest.uFlags;
        g.iMaxPlayers = m_CreateRequest.iMaxPlayers;
        g.iChallengeID = m_CreateRequest.iChallengeID;
        g.iGameID = m_iCurrentGameID;
        g.iOwnerPlayerID = static_cast<int32_t>(NetworkGameNeighbours.LocalPlayerID());
        g.uOwnerLifetimeEarnings = static_cast<uint32_t>(NetworkGameNeighbours.LocalLifetimeEarnings());
        if (g.uFlags & NetworkGame_c_uDedicatedServerFlag) {
            g.uServerIP = NetworkGameNeighbours.GameServerAddress();
            g.uServerPort = NetworkGameNeighbours.GameServerPort();
            // Where a listed game has it: its join takes the server from there.
            g.uLanIP = g.uServerIP;
            g.uLanPort = g.uServerPort;
        } else {
            // A game hosted by a player has no server address of its own; all ones is stored in
            // its place.
            g.uServerIP = 0xFFFFFFFFu;
            g.uServerPort = NetworkGameNeighbours.NetworkGamePort();
        }
        // Passes the index just past the list. BeginJoinGame accepts that index because the owner
        // stored above is the local player.
        NetworkGameNeighbours.QueueJoiningGame(m_iNumGames, m_CreateRequest.szPassword);
    }
    return m_iCreateResult;
}

bool CNetworkGame::BeginDeleteGame() {
    IMasterClientRequests* master = GetMasterClient();
    if (!IsSessionValid() || master == nullptr) return false;
    // A player who is not the host has nothing to delete on the server, so result 1 is ready at
    // once and no request is sent.
    if (!NetworkGameNeighbours.IsHost()) {
        m_bDeleteAnswerReceived = 1;
        m_iDeleteResult = 1;
        return true;
    }
    Report("Play", "Begin delete gameID " + std::to_string(m_iCurrentGameID));
    m_bDeleteAnswerReceived = 0;
    m_iDeleteResult = 5;
    master->SendDeleteGame(static_cast<uint32_t>(m_iCurrentGameID), &DeleteAnswer, this);
    return true;
}

void CNetworkGame::OnDeleteAnswer(const uint8_t* answer, uint32_t length) {
    m_bDeleteAnswerReceived = 1;
    // An answer without a result byte leaves the 5 set by BeginDeleteGame. GetDeleteResult gives 6
    // until some answer arrives.
    if (answer != nullptr && length >= 3) m_iDeleteResult = answer[2];
}

int32_t CNetworkGame::GetDeleteResult() const { return m_bDeleteAnswerReceived ? m_iDeleteResult : 6; }

void CNetworkGame::SetCurrentGame(const SNetworkGameRecord& game) {
    // Copies the whole record before any field is adjusted, so the entry in the list itself is not
    // changed.
    m_CurrentGame = game;
    // The list puts a dedicated server's session address into the LAN field.
    if (game.uFlags & NetworkGame_c_uDedicatedServerFlag) m_CurrentGame.uServerIP = game.uLanIP;
    m_iCurrentGameID = game.iGameID;
    m_iCurrentOwnerID = game.iOwnerPlayerID;
    m_iCurrentValue = static_cast<int32_t>(game.uCarried1);
    m_iOwnTeamID = game.iOwnTeamID;
    m_iOpponentTeamID = game.iOpponentTeamID;
}

bool CNetworkGame::BeginJoinGame(int32_t index, const char16_t* password, bool spectate) {
    const uint32_t local = NetworkGameNeighbours.LocalPlayerID();
    bool valid = index >= 0 && index < m_iNumGames;
    // The place just past the list is valid only for a game of the local player or one whose owner
    // is -1. With 5 games listed, index 5 can be the game just created, while 6 is refused.
    if (index == m_iNumGames) {
        const int32_t owner = m_pGames[index].iOwnerPlayerID;
        valid = owner == static_cast<int32_t>(local) || owner == -1;
    }
    if (!valid) {
        Report("BeginOp", "BeginJoinGame invalid index " + std::to_string(index) + ", iNumGames = " +
                              std::to_string(m_iNumGames));
        return false;
    }
    const SNetworkGameRecord& game = m_pGames[index];
    // The owner's game peer was already set up in BeginCreateGame, with room for all players.
    // Everyone else prepares one here with a count of 2 and not as host.
    if (game.iOwnerPlayerID != static_cast<int32_t>(local) &&
        !NetworkGameNeighbours.GamePeerPreInit(2, false, (game.uFlags & NetworkGame_c_uDedicatedServerFlag) != 0)) {
        Report("BeginOp", "BeginJoinGame: GamePeer.PreInit failed");
        return false;
    }
    SetCurrentGame(game);
    CopyUnits(m_szJoinPassword, 16, password);
    m_bSpectating = spectate;
    // Hands over the stored copies, not the list's record or the caller's password, so both
    // outlast this call.
    NetworkGameNeighbours.BeginJoin(m_CurrentGame, m_szJoinPassword, spectate);
    return true;
}

int32_t CNetworkGame::GetJoinResult() const {
    // Gives 8 as well while no join result hook is installed.
    return NetworkGameNeighbours.JoinResult.IsFilled() ? NetworkGameNeighbours.JoinResult() : 8;
}

bool CNetworkGame::CheckIndex(int32_t i, EAccessor accessor, const char* text, bool withCount) {
    if (i >= 0 && i < m_iNumGames) return true;
    // Each accessor reports its first bad index only, so a screen that asks every frame does not
    // flood the log. The flag is not cleared here.
    if (!m_abReported[accessor]) {
        m_abReported[accessor] = true;
        std::string line = text + std::to_string(i);
        if (withCount) line += ", num games = " + std::to_string(m_iNumGames);
        Report("NetworkGame", line);
    }
    return false;
}

SNetworkGameRecord CNetworkGame::GetGame(int32_t i) {
    // Returns a copy, which stays valid when the list is sorted or refreshed; a bad index gives a
    // default record.
    return CheckIndex(i, eGetGame, "GetGame invalid index ", false) ? m_pGames[i] : SNetworkGameRecord();
}

std::u16string CNetworkGame::GetGameName(int32_t i) const {
    // Does not go through CheckIndex, so a bad index gives an empty name without a report.
    if (i < 0 || i >= m_iNumGames) return u"";
    const char16_t* name = m_pGames[i].szGameName;
    size_t n = 0;
    while (n < 32 && name[n] != 0) ++n;
    return std::u16string(name, n);
}

// Builds one checked accessor. The name also selects the report flag and the text: GetGameID uses
// eGetGameID and "GetGameID invalid index ". Bad is what a wrong index returns, so it must be a
// value that callers can tell apart or tolerate.
#define NETWORKGAME_ACCESSOR(Type, Name, Expr, Bad, WithCount)                                                        \
    Type CNetworkGame::Name(int32_t i) {                                                                               \
        if (!CheckIndex(i, e##Name, #Name " invalid index ", WithCount)) return Bad;                                  \
        const SNetworkGameRecord& g = m_pGames[i];                                                                     \
        return Expr;                                                                                                   \
    }
NETWORKGAME_ACCESSOR(int32_t, GetGameID, g.iGameID, 0, true)
NETWORKGAME_ACCESSOR(int32_t, GetChallengeID, g.iChallengeID, 0, true)
NETWORKGAME_ACCESSOR(uint32_t, GetFlags, g.uFlags, 0, false)
NETWORKGAME_ACCESSOR(bool, IsDedicatedServerGame, (g.uFlags & NetworkGame_c_uDedicatedServerFlag) != 0, false, false)
NETWORKGAME_ACCESSOR(uint8_t, GetIsPrivate, g.bIsPrivate, 0, true)
NETWORKGAME_ACCESSOR(int32_t, GetMaxPlayers, g.iMaxPlayers, 0, true)
NETWORKGAME_ACCESSOR(int32_t, GetNumPlayers, g.iNumPlayers, 0, true)
NETWORKGAME_ACCESSOR(uint8_t, GetNATType, g.uNATType, 0, true)
NETWORKGAME_ACCESSOR(int32_t, GetOpponentTeamID, g.iOpponentTeamID, 0, true)
NETWORKGAME_ACCESSOR(uint32_t, GetOwnersLifetimeEarnings, g.uOwnerLifetimeEarnings, 0, true)
NETWORKGAME_ACCESSOR(int32_t, GetRegion, g.iRegion, -1, true)
NETWORKGAME_ACCESSOR(std::string, GetCountry, std::string(g.szCountry), std::string(), true)
NETWORKGAME_ACCESSOR(std::string, GetSponsoredTeamCode, std::string(g.szSponsoredTeamCode), std::string(), true)
NETWORKGAME_ACCESSOR(int32_t, GetTimeLeft, g.iTimeLeft, 0, true)
NETWORKGAME_ACCESSOR(int32_t, GetConnectionRanking, static_cast<int32_t>(RankingOf(g)), -1, true)
#undef NETWORKGAME_ACCESSOR

// These two report only indices outside the records themselves (0 to 8192);
// a record past the list reads as it stands.
bool CNetworkGame::IsBeginnerGame(int32_t i) {
    if (i < 0 || i > c_iMaxGames) {
        // The count never exceeds c_iMaxGames, so this check is bound to fail; it is called for
        // its one-time report. The answer is then that for earnings of 0.
        CheckIndex(i, eIsBeginnerGame, "IsBeginnerGame invalid index ", false);
        return CPlayerLevel::IsBeginner(0);
    }
    return CPlayerLevel::IsBeginner(m_pGames[i].uOwnerLifetimeEarnings);
}

bool CNetworkGame::HasBothTeams(int32_t i) {
    if (i < 0 || i > c_iMaxGames) {
        CheckIndex(i, eHasBothTeams, "HasBothTeams invalid index ", false);
        return false;
    }
    // An ID of -1 marks a missing team, so both must be 0 or more.
    return m_pGames[i].iOwnTeamID >= 0 && m_pGames[i].iOpponentTeamID >= 0;
}

// Takes the first match in ranking order, or -1. The created game waiting past the list is not
// searched.
int32_t CNetworkGame::FindGameByChallengeID(int32_t challengeId) const {
    for (int32_t i = 0; i < m_iNumGames; ++i)
        if (m_pGames[i].iChallengeID == challengeId) return i;
    return -1;
}

// This and the tests below read the copy made at the join, so they keep their answers when the
// list is refreshed or emptied, until ForgetCurrentGame resets it.
bool CNetworkGame::IsCurrentGameOnDedicatedServer() const {
    return (m_CurrentGame.uFlags & NetworkGame_c_uDedicatedServerFlag) != 0;
}
bool CNetworkGame::IsCurrentGameNoJoinCheck() const {
    return (m_CurrentGame.uFlags & NetworkGame_c_uNoJoinCheckFlag) != 0;
}
bool CNetworkGame::IsCurrentGameTeamGame() const {
    return m_CurrentGame.iOwnTeamID > 0 && m_CurrentGame.iOpponentTeamID > 0;
}
bool CNetworkGame::IsCurrentGameBeginnerGame() const {
    return CPlayerLevel::IsBeginner(m_CurrentGame.uOwnerLifetimeEarnings);
}
