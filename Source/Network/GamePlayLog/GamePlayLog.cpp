/*
 * Keeps a match record in one flat byte buffer, a fixed header followed by fixed-size events.
 * Start opens the record, AddEvent appends while it is active, TruncateAtFrame cuts the tail from
 * a given frame on, and Stop fills in the header and passes the buffer to the send seam. Play time
 * is kept apart from the events, as the sum of the spans between resume and pause.
 * InstallGamePlayLog connects the match's seam table to the one global log.
 */
#include "Network/GamePlayLog/GamePlayLog.h"

#include "Application/Logging/ProcessLog.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Game/Game/Game.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/Replay.h"
#include "Platform/Clock/Clock.h"
#include "Player/Player.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "Shared/Utilities/LittleEndian.h"

CGamePlayLog GamePlayLog;
SGamePlayLogNeighbours GamePlayLogNeighbours;

namespace {

// Gives -1 when there is no local user; AddEvent tests for an id of 0 or more first, so that -1
// matches no player.
int32_t LocalUserId() {
    const SLocalUser* user = ParticipantServices.LocalUser();
    return user ? user->iUserId : -1;
}

} // namespace

CGamePlayLog::CGamePlayLog() = default;

CGamePlayLog::~CGamePlayLog() { Guard(); }

bool CGamePlayLog::IsLogging() {
    return !ParticipantServices.IsSpectating() && GameMode != eGameMode_BootCamp &&
           GameMode != eGameMode_ReplayPlayback;
}

void CGamePlayLog::Start() {
    if (!IsLogging()) return;
    // A rewind across the first half's start starts the record again; the
    // time played goes on.
    if (!(m_bActive && Replay.IsResimulating())) {
        m_uPlayTime = 0;
        m_uResumeTime = Platform::TimeMilliseconds();
        m_bPaused = false;
    }
    m_bActive = true;
    m_uMatchID = Game.MatchID();
    // Resetting the count is enough: old event bytes stay in the buffer, but BodyLength stops
    // before them.
    m_iNumEvents = 0;
    // Comes after m_bActive is set, because AddEvent drops events of an inactive record.
    AddSlotEvents(eGamePlayLog_Team0PlayerPresent, eGamePlayLog_Team1PlayerPresent);
}

void CGamePlayLog::AddSlotEvents(int32_t team0Type, int32_t team1Type) {
    // The offset packs the slot into the frame number: team 1, player 3 gives 1 << 4 | 3 = 19, so
    // the event is stored at FrameNumber + 19.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (IsPlayerActive(t, p)) AddEvent(t == 0 ? team0Type : team1Type, t, p, t << 4 | p);
}

void CGamePlayLog::AddEvent(int32_t type, int32_t team, int32_t player, int32_t frameOffset) {
    if (!IsLogging() || !m_bActive) return;
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    // A goal is stored even when the slot has no user id; -1 then stands in the body as
    // 0xFFFFFFFF. Other event types without an id are skipped.
    const int32_t userId = PlayerAttribs.PlayerId(team, player);
    const bool goal = type == eGamePlayLog_Goal || type == eGamePlayLog_OwnGoal;
    // The record holds 225 events; later ones are not written.
    if ((userId >= 0 || goal) && m_iNumEvents < c_iMaxEvents) {
        // Event 2 starts at 18 + 2 * 9 = 36, with its type at 36, frame at 37 and user id at 41.
        // The 225th event ends at 18 + 225 * 9 = 2043, inside the 2048-byte body.
        uint8_t* at = m_aBody + c_iHeaderSize + m_iNumEvents * c_iEventSize;
        at[0] = (uint8_t)type;
        PutLe32(at + 1, (uint32_t)(FrameNumber + frameOffset));
        PutLe32(at + 5, (uint32_t)userId);
        ++m_iNumEvents;
    }
    // A re-simulated goal was counted when it was first played.
    if (userId >= 0 && userId == LocalUserId() && !Replay.IsResimulating()) {
        if (type == eGamePlayLog_Goal) GamePlayLogNeighbours.AddGoal(1);
        if (type == eGamePlayLog_OwnGoal) GamePlayLogNeighbours.AddOwnGoal(1);
    }
}

void CGamePlayLog::PauseClock() {
    if (!IsLogging() || !m_bActive || m_bPaused) return;
    // Unsigned subtraction gives the right span across a clock wrap: from 0xFFFFFF00 to 0x00000100
    // is 512 ms.
    m_uPlayTime += Platform::TimeMilliseconds() - m_uResumeTime;
    m_bPaused = true;
}

void CGamePlayLog::ResumeClock() {
    if (!IsLogging() || !m_bActive || !m_bPaused) return;
    m_uResumeTime = Platform::TimeMilliseconds();
    m_bPaused = false;
}

void CGamePlayLog::Stop() {
    if (!IsLogging() || !m_bActive) return;
    // The leave events go in before m_bActive is cleared, otherwise AddEvent would reject them.
    AddSlotEvents(eGamePlayLog_Team0PlayerLeaves, eGamePlayLog_Team1PlayerLeaves);
    m_bActive = false;
    // A paused clock has counted its time already.
    if (!m_bPaused) m_uPlayTime += Platform::TimeMilliseconds() - m_uResumeTime;
    // These two seams may be left unbound; -1 is then written, the same value as for no session or
    // team.
    const int32_t session = GamePlayLogNeighbours.SessionId ? GamePlayLogNeighbours.SessionId() : -1;
    const int32_t home = GamePlayLogNeighbours.TeamId ? GamePlayLogNeighbours.TeamId(false) : -1;
    const int32_t away = GamePlayLogNeighbours.TeamId ? GamePlayLogNeighbours.TeamId(true) : -1;
    PutLe32(m_aBody + 0, (uint32_t)session);
    PutLe32(m_aBody + 4, (uint32_t)home);
    PutLe32(m_aBody + 8, (uint32_t)away);
    PutLe16(m_aBody + 12, (uint32_t)m_iNumEvents);
    // One byte is kept of the match id, so 257 is sent as 1.
    m_aBody[14] = (uint8_t)m_uMatchID;
    uint8_t flags = 0;
    if (ParticipantServices.IsHost()) {
        flags |= eFlag_IsHost;
        ProcessLogPrintf("CGamePlayLog::Stop : eFlag_IsHost");
    }
    // Full time with a shootout still to come does not set the flag; the post-game state sets it
    // in either case.
    if ((GameState.State == eGameState_FullTime && !MatchScore.IsPenaltyShootoutNeeded()) ||
        GameState.State == eGameState_PostGame) {
        flags |= eFlag_GameReachedFulltime;
        ProcessLogPrintf("CGamePlayLog::Stop : eFlag_GameReachedFulltime");
    }
    m_aBody[15] = flags;
    m_aBody[16] = (uint8_t)MatchScore.m_Teams[0].m_iGoals;
    m_aBody[17] = (uint8_t)MatchScore.m_Teams[1].m_iGoals;
    GamePlayLogNeighbours.SendGamePlayLog(m_uPlayTime, m_aBody, BodyLength());
}

void CGamePlayLog::TruncateAtFrame(int32_t frame) {
    // Cuts at the first event whose stored frame, offset included, reaches the limit. Stored
    // frames 100, 250 and 300 cut at 250 leave one event.
    for (int32_t i = 0; i < m_iNumEvents; ++i)
        if ((int64_t)EventFrame(i) >= frame) {
            m_iNumEvents = i;
            return;
        }
}

// The guards are the first and last members, so a write running over either end of the fields in
// between shows up as a changed value.
void CGamePlayLog::Guard() const {
    if (m_uiGuard1 == c_uGuard && m_uiGuard2 == c_uGuard) return;
    QvDebug.SetAssertLocation(__FILE__, __LINE__, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD");
    QvDebug.Assert("CGamePlayLog::Guard");
}

uint8_t CGamePlayLog::EventType(int32_t i) const { return m_aBody[c_iHeaderSize + i * c_iEventSize]; }

uint32_t CGamePlayLog::EventFrame(int32_t i) const { return GetLe32(m_aBody + c_iHeaderSize + i * c_iEventSize + 1); }

uint32_t CGamePlayLog::EventUserId(int32_t i) const {
    return GetLe32(m_aBody + c_iHeaderSize + i * c_iEventSize + 5);
}

void InstallGamePlayLog() {
    GamePlayLogServices.Start = [] {
        // Start alone needs this test: without an active record the add, pause, resume and stop
        // calls return at once.
        if (UserInterfaceSettings.m_bUserInterfaceIsEnabled) GamePlayLog.Start();
    };
    GamePlayLogServices.AddEvent = [](int32_t type, int32_t team, int32_t player, int32_t offset) {
        GamePlayLog.AddEvent(type, team, player, offset);
    };
    GamePlayLogServices.PauseClock = [] { GamePlayLog.PauseClock(); };
    GamePlayLogServices.ResumeClock = [] { GamePlayLog.ResumeClock(); };
    GamePlayLogServices.Stop = [] { GamePlayLog.Stop(); };
    GamePlayLogServices.Cancel = [] { GamePlayLog.Cancel(); };
    GamePlayLogServices.TruncateAtFrame = [](int32_t frame) { GamePlayLog.TruncateAtFrame(frame); };
}
