/*
 * Reports the local user's ping for his slot at intervals and turns stored pings into text and
 * colour for the player list. Update sends through CGameMessage, SetPing fills the table, and
 * GetInfoStringAndColForPlayer reads it. The texts it needs must have been fetched by LoadTextIDs;
 * until then the host's text is empty and a ping shows as a bare number.
 */
#include "Game/Game/Message/Ping/Ping.h"

#include <string>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameAssert.h"

CPing Ping;

namespace {

constexpr const char* c_szFile = "Source\\Message\\Ping";

} // namespace

void CPing::LoadTextIDs() {
    const char16_t* host = MessageServices.FindText(u"PMTHST");
    const char16_t* format = MessageServices.FindText(u"PMTPNG");
    // A key that is not found gives an empty string, never a null one to build from.
    m_strHostText = host ? host : u"";
    m_strPingFormat = format ? format : u"";
}

void CPing::Update() {
    if (!MessageServices.IsLocalUserInSelectedShirt()) return;
    // The count starts at 0, so the first call with the shirt held reports at once; the next 99
    // return here and the 100th reports again. Calls without the shirt leave the count where it
    // is.
    if (--m_iCountdown > 0) return;
    m_iCountdown = c_iCallsPerReport;
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    const int32_t toHost = MessageServices.PingToHost();
    // A dedicated server's host plays no slot: every peer reports its own.
    const bool host = ParticipantServices.IsHost() && !ParticipantServices.IsDedicatedServerGame();
    const uint16_t ping = host ? (uint16_t)c_iHostPing : (uint16_t)toHost;
    CGameMessage::SetPing(team, player, ping);
}

void CPing::GetInfoStringAndColForPlayer(std::u16string& text, uint32_t& colour, int32_t team, int32_t player,
                                         bool withFormat) const {
    text.clear();
    colour = c_uUnknownColour;
    // Both indices are checked before returning, so a call with two bad ones reports both. The
    // caller then has an empty text and the unknown colour.
    bool ok = true;
    if (team < 0 || team >= c_iNumTeams) {
        GameAssertFailed(c_szFile, __LINE__, "iTeam >= 0 && iTeam < Team_c_iMaxTeams",
                         "[CPing::GetInfoStringAndColForPlayer] iTeam = %d out of range!", team);
        ok = false;
    }
    if (player < 0 || player >= c_iNumPlayers) {
        GameAssertFailed(c_szFile, __LINE__, "iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers",
                         "[CPing::GetInfoStringAndColForPlayer] iPlayer = %d out of range!", player);
        ok = false;
    }
    if (!ok) return;
    const int32_t p = m_aiPings[team][player];
    if (p == c_iHostPing && !ParticipantServices.IsDedicatedServerGame()) {
        colour = c_uHostColour;
        text = m_strHostText.substr(0, c_iMaxTextChars);
        return;
    }
    // A negative ping matches no branch and keeps the unknown colour, though its number is still
    // shown.
    if (p >= 125)
        colour = c_uSlowColour;
    else if (p >= 75)
        colour = c_uMediumColour;
    else if (p >= 0)
        colour = c_uFastColour;
    // The format comes from a file: the number is put in its place here, the
    // text never reaches a formatting function.
    const std::string digits = std::to_string(p);
    // The digits and a possible minus sign are plain ASCII, so widening them one by one is exact.
    const std::u16string number(digits.begin(), digits.end());
    const size_t at = withFormat ? m_strPingFormat.find(u"%d") : std::u16string::npos;
    // Resuming two units after the match drops the "%d" itself: the format "(%d ms)" with a ping
    // of 80 gives "(80 ms)".
    text =
        at == std::u16string::npos ? number : m_strPingFormat.substr(0, at) + number + m_strPingFormat.substr(at + 2);
    if ((int32_t)text.size() > c_iMaxTextChars) text.resize(c_iMaxTextChars);
}

void CPing::SetPing(int32_t team, int32_t player, int16_t ping) {
    if (team < 0 || team >= c_iNumTeams || player < 0 || player >= c_iNumPlayers) return;
    m_aiPings[team][player] = ping;
}
