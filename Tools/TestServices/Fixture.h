#pragma once
// The world the test services start from, read from a fixture file: UTF-8,
// one record a line, a kind and then key=value pairs (a value with blanks in
// double quotes, \" and \\ inside them), '#' to the end of a line a comment.
//
//     account name=ann password=ann-pass id=1001 display=Ann country=GB
//     buddy account=ann buddy=bob
//
// An unknown kind or key, a value out of its range or a reference to nothing
// stops loading with "FILE:LINE: key 'KEY': reason".
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameList.h"

namespace TestServices {

struct SItem {
    int32_t iID = 0;
    int32_t iType = 0;
};

struct SForSale {
    int32_t iID = 0;
    uint8_t uType = 0;
    int32_t iPrice = 0;
};

// A message waiting for its recipient's next log-in (sender 0: the system).
struct SOfflineMessage {
    int32_t iMessageID = 0;
    int32_t iSenderID = 0;
    uint8_t uFlags = 0;
    std::string date;
    std::u16string text;
};

struct SAccount {
    std::u16string name; // the log-in name
    std::string passwordDigest; // 32 lower-case hex digits of the MD5 of the UTF-8 password
    int32_t iPlayerID = 0;
    std::u16string displayName;
    // Until a display name is chosen the log-in reply names nobody, so the
    // client asks for one (tests; no fixture key).
    bool bUnnamed = false;
    std::string country;
    std::string sponsored;
    uint8_t uModerator = 0; // bit 7: the moderator right
    int32_t iPremiumDays = 0;
    bool bPermanent = false;
    int32_t iRegion = 0;
    uint8_t uTraining = 0; // 0 to 127
    bool bCertificate = false;
    int32_t iLogIns = 0;
    uint8_t uUpload = 0;
    int32_t iBalance = 0;
    int32_t iLifetime = 0;
    std::string platformUser;
    std::string platformKey;
    int32_t iTeamID = -1;
    uint8_t uForcedResult = 0; // 0: none
    bool bBanned = false;
    std::vector<int32_t> buddies; // player ids
    std::vector<int32_t> ignored;
    std::vector<SItem> items;
    std::vector<SOfflineMessage> offline;

    // The name others see: the display name, or the log-in name while there is none.
    const std::u16string& VisibleName() const { return displayName.empty() ? name : displayName; }
    bool IsModerator() const { return (uModerator & 0x80) != 0; }
};

inline constexpr std::array<uint16_t, 10> Fixture_c_aDefaultKit = {1900, 1902, 1903, 1904, 1905,
                                                                   1901, 1902, 1903, 1904, 1905};

// A team's 107-byte record fields, its kit, inventory and members.
struct STeam {
    int32_t iID = -1;
    int32_t iOwnerID = -1;
    std::string country;
    std::u16string name;
    std::string sponsored;
    uint8_t uByte94 = 0;
    uint8_t uByte95 = 0;
    uint16_t uValue96 = 0;
    uint8_t uByte98 = 0;
    int32_t iValue99 = 0; // the team inventory's further total
    int32_t iValue103 = 0; // the value a donation updates: the team's balance
    std::array<uint16_t, 10> kit = Fixture_c_aDefaultKit;
    // The details' block: goals for, goals against, won, lost, played, rank.
    std::array<uint16_t, 8> figures = {};
    std::vector<int32_t> members; // player ids
    std::vector<SItem> items;
    // Members' seven permission flags (none listed: all clear) and who is online.
    std::map<int32_t, std::array<uint8_t, 7>> permissions;
    std::vector<int32_t> online;
};

struct SRoom {
    int32_t iID = 0;
    std::u16string name;
    std::u16string topic;
    std::u16string password;
};

struct SNews {
    uint8_t uResult = 2; // 2: nothing new
    std::u16string text;
};

// A tournament: its record's id, name and state (5: finished), the teams
// taking part (its participants, in entry order), and its matches (the
// details' games). The record's other fields as the screens read them; the
// teams entered are the teams' count unless `count` is given.
struct STournamentMatch {
    int32_t iTeamA = -1;
    int32_t iTeamB = -1;
    int32_t iWinner = -1;
    int32_t iRound = 1;
    int32_t iState = 0;
    int32_t iScoreA = 0, iScoreB = 0;
};
struct STournament {
    int32_t iID = 0;
    int32_t iState = 0;
    std::u16string name;
    std::vector<int32_t> teams;
    std::vector<STournamentMatch> matches;
    int32_t iPeriod = 0;
    int32_t iStart = 0;
    int32_t iRounds = 0;
    int32_t iInterval = 0;
    int32_t iDuration = 0;
    int32_t iRequirement1 = 0, iRequirement2 = 0;
    int32_t iFee = 0;
    int32_t iCount = -1;
    std::u16string winner;
};

// A ranked entry of a player or team leaderboard: a player's name, team and
// winnings, or a team's name, manager and ELO rating; the country and the
// counts of both.
struct SBoardEntry {
    bool bTeam = false;
    uint8_t uBoard = 0;
    int32_t iID = 0;
    int32_t iRank = 0;
    std::u16string name;
    std::string country;
    int32_t iTeamID = -1;
    std::u16string other; // the player's team name, the team's manager
    int32_t iValue = 0;   // winnings or ELO
    int32_t iPlayed = 0, iWon = 0, iLost = 0, iGoals = 0, iAgainst = 0;
};

// A challenge of a team against another.
struct SChallenge {
    int32_t iID = 0;
    int32_t iTeam = -1;
    int32_t iOpponent = -1;
    int32_t iStatus = 0;
    std::u16string opponentName;
    std::string opponentCode = "xx";
    float fMinutes = 10.0f;
    uint32_t uKickOff = 0; // seconds since 1970
    int32_t iWinner = -1;
    uint32_t uFirstScore = 0, uSecondScore = 0;
};

struct SFixture {
    std::vector<SAccount> accounts;
    std::vector<STournament> tournaments;
    std::vector<SBoardEntry> board;
    std::vector<SChallenge> challenges;
    std::vector<STeam> teams;
    std::vector<SRoom> rooms;
    std::vector<SForSale> playerForSale;
    std::vector<SForSale> teamForSale;
    std::vector<STestGame> games;
    std::vector<std::u16string> badWords; // lower case
    SNews news;
};

// The 32 lower-case hex digits of the MD5 of the bytes.
std::string PasswordDigest(const std::string& utf8);

// A line's kind and pairs; false with the reason (and the key it concerns)
// for an unclosed quote or a word without '='.
struct SRecordLine {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> pairs;
};
bool SplitRecordLine(const std::string& line, SRecordLine& out, std::string& key, std::string& reason);
// Words separated by blanks, quoted ones kept whole (for the command lines).
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& reason);

bool ParseFixture(const std::string& text, const std::string& fileName, SFixture& out, std::string& error);
bool LoadFixture(const std::string& path, SFixture& out, std::string& error);

// UTF-8 to UTF-16 and back; false for malformed input.
bool Utf8ToWide(const std::string& utf8, std::u16string& out);
std::string WideToUtf8(const std::u16string& text);
// A-Z lowered, the rest as it is: names compare without regard to case.
std::u16string Lower(std::u16string s);
// The characters a room list may carry (32-511, 1536-1791, 12288-40959).
bool IsRoomListText(const std::u16string& text);

} // namespace TestServices
