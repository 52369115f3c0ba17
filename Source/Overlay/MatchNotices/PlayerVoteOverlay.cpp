/*
 * Runs one vote at a time to kick a player and shows it to that player's team mates. StartVote
 * opens it, Update counts it down, reads the local key and closes it, and Compose and Render show
 * its state. The two sides differ by m_bInitiator: the initiator's side gathers the votes and
 * decides, while a voter's side only sends one answer. That flag has to be set before StartVote,
 * which takes the duration and the first yes from it. Votes and the kick leave through
 * PlayerVoteNeighbours.
 */
#include "Overlay/MatchNotices/PlayerVoteOverlay.h"

#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerVoteMessage/PlayerVoteMessage.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Network/GamePeer/GamePeer.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "Team/Team.h"

SPlayerVoteNeighbours PlayerVoteNeighbours;
CPlayerVoteOverlay PlayerVoteOverlay;

namespace {

enum EText : int32_t { eText_KickPlayer, eText_Yes, eText_No, eText_VoteToKick, eText_SecondsRemaining };
// In EText order; the length 5 is repeated in Localise.
constexpr const char16_t* c_apszKeys[5] = {u"PVOTKP", u"PVOTYES", u"PVOTNO", u"PVOTVTKP", u"PVOTSREM"};
constexpr int32_t c_iFramesPerSecond = 50;

} // namespace

// Releases any earlier panel first, so it can be called again.
bool CPlayerVoteOverlay::Init() {
    Release();
    return UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fX, c_fY, c_fWidth, c_fHeight, m_pPanel);
}

void CPlayerVoteOverlay::Release() {
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CPlayerVoteOverlay::Localise() {
    for (int32_t i = 0; i < 5; ++i) m_apszTexts[i] = MainFastFindString(c_apszKeys[i]);
}

// Drops an open vote without sending an answer, unlike a countdown that runs out.
void CPlayerVoteOverlay::Reset() {
    m_iVotedTeam = m_iVotedPlayer = m_iYesVotes = m_iNoVotes = m_iFramesLeft = 0;
    m_bInitiator = m_bActive = false;
}

// Replaces a vote still running, counts included. The initiator's own yes is counted here, so that
// side starts at 1 to 0.
void CPlayerVoteOverlay::StartVote(int32_t team, int32_t player) {
    m_iYesVotes = m_iNoVotes = 0;
    m_iVotedTeam = team;
    m_iVotedPlayer = player;
    if (m_bInitiator) {
        m_iFramesLeft = c_iInitiatorFrames;
        m_iYesVotes = 1;
    } else {
        m_iFramesLeft = c_iVoterFrames;
    }
    m_bActive = true;
}

// True for team mates of the voted player but not for that player. For a vote on team 0, player 3,
// it holds for player 5 of team 0 and fails for player 3 of team 0 and for all of team 1.
bool CPlayerVoteOverlay::IsSeenHere() const {
    return m_iVotedTeam == LocalHumanControl.LocalTeam() && m_iVotedPlayer != LocalHumanControl.LocalPlayer();
}

// Clearing the initiator flag makes the next vote start on the voter's side unless the flag is set
// again. The counts and the voted player stay until StartVote or Reset.
void CPlayerVoteOverlay::End() { m_bActive = m_bInitiator = false; }

void CPlayerVoteOverlay::Update(uint32_t key) {
    // Spectating pauses the countdown, since the return comes before the decrement.
    if (!m_bActive || IsLocalUserSpectating()) return;
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    // Time is checked before the key and the tallies. With 1 frame left this call ends the vote,
    // so a yes pressed now is sent as a no, and an initiator's vote ends without a kick.
    if (--m_iFramesLeft < 1) {
        // Silence is a no; the voted player has no say.
        if (!m_bInitiator && IsSeenHere()) PlayerVoteNeighbours.SendNoVote(team, player);
        End();
        return;
    }
    if (IsSeenHere()) {
        if (!m_bInitiator) {
            if (key == c_uKeyNo || key == c_uKeyYes) {
                if (key == c_uKeyNo)
                    PlayerVoteNeighbours.SendNoVote(team, player);
                else
                    PlayerVoteNeighbours.SendYesVote(team, player);
                // Closing the vote here is what limits a voter to one answer.
                End();
                return;
            }
        } else if (m_iYesVotes >= c_iVotesToDecide) {
            // Yes is tested before no, so it wins if both tallies have reached the limit by the
            // same update.
            const std::u16string name = PlayerAttribs.PlayerName(m_iVotedTeam, m_iVotedPlayer);
            PlayerVoteNeighbours.KickPlayerByName(name.c_str());
            End();
            return;
        } else if (m_iNoVotes >= c_iVotesToDecide) {
            End();
            return;
        }
    }
    // With fewer humans in the local team than the votes needed, no decision can be reached, so
    // the vote is closed early. The range test keeps a local team other than 0 or 1 away from the
    // count.
    if (team >= 0 && team < 2 && CountHumanControlledPlayers(team) < c_iVotesToDecide) End();
}

// An empty list means there is nothing to show, and Render relies on that to leave the panel out
// as well.
COverlayLines CPlayerVoteOverlay::Compose(float xOffset) const {
    COverlayLines lines;
    if (!m_bActive || IsLocalUserSpectating() || !IsSeenHere()) return lines;
    const float x = c_fX + xOffset;
    auto add = [&](std::u16string text, float cx, float y, float size, uint32_t colour, float fit) {
        SOverlayLine l;
        l.sText = std::move(text);
        l.fX = cx;
        l.fY = y;
        l.fSize = size;
        l.uColour = colour;
        l.fFitWidth = fit;
        lines.push_back(l);
    };
    auto text = [this](int32_t t) { return OverlayText(m_apszTexts[t]); };
    // A peer's name: drawn as text, never as a format.
    const std::u16string name = PlayerAttribs.PlayerName(m_iVotedTeam, m_iVotedPlayer);
    if (!m_bInitiator) {
        add(text(eText_KickPlayer), x + 176.0f, 17.0f, 20.0f, c_uCyan, c_fTextWidth);
        // Blinks by showing the last 30 of each 50 frames counted by remainder. At 149 left the
        // remainder is 49 and the text reads 3; from 119 to 100 it is hidden; at 99 it returns as
        // 2.
        if (m_iFramesLeft % 50 > 19)
            add(OverlayNumber(m_iFramesLeft / c_iFramesPerSecond + 1) + u" " + text(eText_SecondsRemaining), x + 246.4f,
                61.0f, 20.0f, c_uCyan, 0.6f * c_fTextWidth);
        // Shares its line with the seconds, taking 0.4 of the text width to their 0.6. The digits
        // are literals, so a change of c_uKeyYes or c_uKeyNo needs a change here.
        add(u"5 = " + std::u16string(text(eText_Yes)) + u" 0 = " + text(eText_No), x + 70.4f, 61.0f, 20.0f, c_uYellow,
            0.4f * c_fTextWidth);
        add(name, x + 176.0f, 37.0f, 24.0f, c_uWhite, c_fTextWidth);
    } else {
        add(std::u16string(text(eText_VoteToKick)) + u" " + name, x + 176.0f, 17.0f, 20.0f, c_uWhite, c_fTextWidth);
        add(text(eText_Yes), x + 88.0f, 37.0f, 20.0f, c_uCyan, 0.0f);
        add(text(eText_No), x + 264.0f, 37.0f, 20.0f, c_uCyan, 0.0f);
        add(OverlayNumber(m_iYesVotes), x + 88.0f, 57.0f, 24.0f, c_uWhite, 0.0f);
        add(OverlayNumber(m_iNoVotes), x + 264.0f, 57.0f, 24.0f, c_uWhite, 0.0f);
    }
    return lines;
}

void CPlayerVoteOverlay::Render() {
    const float xOffset = QvConfig.VirtualScreenOffsetX;
    const COverlayLines lines = Compose(xOffset);
    if (lines.empty()) return;
    if (m_pPanel) {
        // The panel takes the same offset as the lines, so both stay aligned when the virtual
        // screen shifts.
        m_pPanel->m_Position = {c_fX + xOffset, c_fY};
        m_pPanel->Update();
        m_pPanel->Render();
    }
    DrawOverlayLines(lines);
}

void InstallPlayerVoteOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_PlayerVote);
    row.Init = [] { return PlayerVoteOverlay.Init(); };
    row.Release = [] { PlayerVoteOverlay.Release(); };
    row.Reset = [] { PlayerVoteOverlay.Reset(); };
    row.Localise = [] { PlayerVoteOverlay.Localise(); };
    row.Render = [] { PlayerVoteOverlay.Render(); };
    // The countdown hangs on the match's update entry, not on Render, so drawing the overlay does
    // not advance it.
    MatchPresentationServices.UpdatePlayerVote = [] { PlayerVoteOverlay.Update(Game.LastKey()); };
    MessageServices.OpenKickVote = [](int32_t team, int32_t player) { PlayerVoteOverlay.StartVote(team, player); };
    MessageServices.AddYesVote = [] { PlayerVoteOverlay.AddYesVote(); };
    MessageServices.AddNoVote = [] { PlayerVoteOverlay.AddNoVote(); };
    PlayerVoteNeighbours.SendYesVote = &CPlayerVoteMessage::SendYesVoteToKickPlayer;
    PlayerVoteNeighbours.SendNoVote = &CPlayerVoteMessage::SendNoVoteToKickPlayer;
    PlayerVoteNeighbours.KickPlayerByName = [](const char16_t* name) { GamePeer.KickPlayerByName(name); };
}
