#pragma once
// What the in-match messages ask of modules above the match or not built yet:
// the game peer that carries an online match's messages (and its ping,
// connection and disconnect), the reporter and the failure sound, the join
// watch, the chat and vote overlays, the game-creation choices, the language
// table, the front end's match view and the local user's settings. Start-up fills the
// entries as their modules come; tests fill them with captures.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SMessageServices {
    ZENTRO_SEAM_TABLE(MessageServices);

    // CGamePeer::SendMessage (no target peer): an online match's outgoing
    // message; on a host without a dedicated server it also comes back
    // through CMessage::Receive.
    ZENTRO_SEAM(void(int32_t objectId, int32_t dueFrame, int32_t type, int32_t size, const void* data), SendToGamePeer);
    // CMessageResendBuffer::ResendAll: a dedicated-server game's kept control
    // messages go out again at the start of the next step.
    ZENTRO_SEAM(void(), ResendControlMessages);
    // CHeldMessages::Release: the messages the game peer held go into the
    // message window at each live step.
    ZENTRO_SEAM(void(), ReleaseHeldMessages);

    // CErrorReporter::ReportEvent (category, text).
    ZENTRO_SEAM(void(const char* category, const char* text), ReportEvent);
    // CUICommon::PlayFailSound.
    ZENTRO_SEAM(void(), PlayFailSound);

    // The program's build-date text (null: none).
    ZENTRO_SEAM(const char*(), BuildDate);
    // The join watch of a sent PlayerJoined, and the note that every slot's
    // details have arrived.
    ZENTRO_SEAM(void(int32_t frame, int32_t team, int32_t player), WatchPlayerJoined);
    ZENTRO_SEAM(void(), NoteAllPlayerDetailsArrived);

    // The game-creation choices; only values inside their tables are given.
    ZENTRO_SEAM(void(int32_t stadium), SetStadium);
    ZENTRO_SEAM(void(int32_t weather), SetWeather);
    ZENTRO_SEAM(void(int32_t timeOfDay), SetTimeOfDay);

    // The current game is between two registered teams (the away team's id is
    // set), and the local user's own sponsored-team code (null: none).
    ZENTRO_SEAM(bool(), IsTeamGame);
    ZENTRO_SEAM(const char*(), LocalSponsoredTeamCode);

    // CChatText::AddChatText and the chat overlay's spectator lines; every
    // text is terminated.
    ZENTRO_SEAM(void(int32_t team, int32_t player, const char16_t* text, bool teamOnly), AddChatText);
    ZENTRO_SEAM(void(int32_t spectatorId, const char16_t* name), SetSpectatorName);
    ZENTRO_SEAM(void(int32_t spectatorId, const char16_t* text), SetSpectatorText);
    // The vote overlay's yes and no counts, each + 1.
    ZENTRO_SEAM(void(), AddYesVote);
    ZENTRO_SEAM(void(), AddNoVote);

    // CReplayIntegrity::Update, the integrity step of the loops between
    // periods.
    ZENTRO_SEAM(void(), UpdateReplayIntegrity);

    // --- session status and set-up
    // The main string table's text of a key (null: none).
    ZENTRO_SEAM(const char16_t*(const char16_t* key), FindText);
    // IsLocalUserInSelectedShirt: the local user holds the slot he chose.
    ZENTRO_SEAM(bool(), IsLocalUserInSelectedShirt);
    // CGamePeer::GetPingToHost, IsConnected and Disconnect (reason).
    ZENTRO_SEAM(int32_t(), PingToHost);
    ZENTRO_SEAM(bool(), IsGamePeerConnected);
    ZENTRO_SEAM(void(int32_t reason), DisconnectGame);
    // CGamePeer::IsSendingSnapshot: a joiner's state record still has blocks
    // to go.
    ZENTRO_SEAM(bool(), IsGamePeerSendingSnapshot);
    // A late joiner's state record: the peer list has come (the peer takes
    // messages), CGamePeer::SendSnapShotRequest, HasIncomingSnapshotStalled
    // and AbandonIncomingSnapshot.
    ZENTRO_SEAM(bool(), IsGamePeerInSession);
    ZENTRO_SEAM(void(), SendSnapShotRequest);
    ZENTRO_SEAM(bool(), HasIncomingSnapshotStalled);
    ZENTRO_SEAM(void(), AbandonIncomingSnapshot);
    // The game forgets that it announced its synced client state and
    // restarts its frame synchronisation (CFrameSync::Reset).
    ZENTRO_SEAM(void(), ResetFrameSyncFlags);
    // CFrameSync::Start (not synchronised) once the peer is in the session
    // (the peer list came) while its frame sync is not active.
    ZENTRO_SEAM(void(), StartFrameSyncInSession);
    // CMessageWindow::Open and Close (to every peer): an online frame's
    // messages leave as one batch. Network::Update, once every online step.
    ZENTRO_SEAM(void(), OpenMessageWindow);
    ZENTRO_SEAM(void(), CloseMessageWindow);
    ZENTRO_SEAM(void(), UpdateNetwork);
    // This peer's game-creation choices, which the host hands every peer.
    ZENTRO_SEAM(int32_t(), Stadium);
    ZENTRO_SEAM(int32_t(), Weather);
    ZENTRO_SEAM(int32_t(), TimeOfDay);
    // The front end on entering the first half: ScreenManager::EnterMatchView,
    // AcquireMouseExclusively and the local user's entered-match flag (which
    // IsLocalUserSpectating reads).
    ZENTRO_SEAM(void(), EnterMatchView);
    ZENTRO_SEAM(void(), AcquireMouseExclusively);
    ZENTRO_SEAM(void(), SetLocalUserEnteredMatch);
    // The user-interface setting "PlayerNamesIsEnabled", forced on by the
    // host's rules.
    ZENTRO_SEAM(void(), EnablePlayerNames);
    // The connection progress panel: told when the host's whole rules record
    // was taken, and its handshake cleared before the first match of a
    // session.
    ZENTRO_SEAM(void(), NoteGameRulesArrived);
    ZENTRO_SEAM(void(), ResetConnectionHandshake);

    // The player slots: the game peer's renaming of the remote peer that
    // bears a slot's name; the join watch's confirmation; the chat's joined
    // and left notices; the mouse (taken by the local slot through the entry
    // above) given back by the options; the vote overlay's vote on a player; the chat client's
    // team group while the user has a log-in session.
    ZENTRO_SEAM(void(const char16_t* oldName, const char16_t* newName), RenamePeer);
    ZENTRO_SEAM(void(int32_t team, int32_t player), ConfirmPlayerJoined);
    ZENTRO_SEAM(void(int32_t team, int32_t player, const char16_t* text), AddPlayerText);
    ZENTRO_SEAM(void(), ApplyMouseExclusivity);
    ZENTRO_SEAM(void(int32_t team, int32_t player), OpenKickVote);
    ZENTRO_SEAM(bool(), HasLogInSession);
    ZENTRO_SEAM(void(bool team1), SendJoinGroup);
};

extern SMessageServices MessageServices;
