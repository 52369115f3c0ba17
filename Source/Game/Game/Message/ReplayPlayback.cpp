// Playing a replay back, and re-simulating frames from the recording.
#include "Game/Game/Message/Replay.h"

#include <algorithm>

#include "Ball/Ball/BallTrail.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerRender.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "Team/Team.h"

namespace {

constexpr int32_t c_iSeekRedrawInterval = 250;
constexpr uint32_t c_uEscapeKey = 27;

bool IsReplayPlayback() { return GameMode == eGameMode_ReplayPlayback; }

} // namespace

bool CReplay::StartPlayback() {
    CPlayerRender::ConstructAllAvatars();
    // The file is another program's: its start state is checked whole, and a
    // refused one leaves the match as it is, with nothing of the recording
    // to play on it.
    if (!RestoreSnapShotFromOutside(StartState())) {
        QvDebug.Message("[Replay] (StartPlayback) The replay's start state was refused\n");
        m_bIsResimulating = 0;
        m_iPlaybackIndex = (int32_t)m_Insts.size();
        m_iControlState = eControl_Paused;
        return false;
    }
    Team.UpdateKitColours();
    Pitch.SetUpEnds();
    // The joined flags are part of the start state and come back with it:
    // set again from the slots' kinds they would part from the recorded
    // match wherever its keepers were not joined (every local match).
    m_bIsResimulating = 0;
    FrameNumber = StartFrameNumber;
    m_iPlaybackIndex = 0;
    m_iControlState = eControl_Playing;
    return true;
}

void CReplay::PlayMessages() {
    const bool playback = IsReplayPlayback();
    const int32_t count = (int32_t)m_Insts.size();
    while (m_iPlaybackIndex < count) {
        const CMessage::SInst& inst = m_Insts[(size_t)m_iPlaybackIndex];
        const int32_t due = inst.m_iDueFrameNumber;
        if (due != 0 && due != FrameNumber) return;
        // A live match applied its immediate instances when they came.
        if (playback || due != 0) inst.Process();
        ++m_iPlaybackIndex;
    }
}

void CReplay::Resimulate(int32_t fromFrame, int32_t toFrame) {
    m_iPlaybackIndex = 0;
    for (int32_t i = (int32_t)m_Insts.size(); i > 0; --i) {
        const int32_t due = m_Insts[(size_t)i - 1].m_iDueFrameNumber;
        if (due != 0 && due < fromFrame) {
            m_iPlaybackIndex = i;
            break;
        }
    }
    const SGameServices& services = Game.Services();
    for (int32_t f = fromFrame; f < toFrame; ++f) {
        FrameNumber = f;
        Game.UpdateSimulation();
        // A long seek keeps the window alive; a headless match has nothing
        // to draw.
        if (!m_bSeekRedraw || f % c_iSeekRedrawInterval != 0 || !services.Drawing) continue;
        ReplayServices.RenderSeekableRange();
        Game.Render();
        const uint32_t key = services.PumpInput(services.Context);
        Game.SetLastKey(key == c_uEscapeKey ? 0 : key);
    }
}

void CReplay::ResetEffectsForSeek() {
    ReplayServices.ResetChatText();
    ReplayServices.ResetFoulCardOverlay();
    GamePlayNeighbours.ResetGoalNets();
    BallTrail.m_iCount = 0;
    if (GamePlayState.State() == eGamePlay_InPlay) ReplayServices.ResetSkidMarks();
    if (GameRules.IPU) {
        PowerUps.RefreshModels();
        BlobParticles.Reset();
        DustParticles.Reset();
        FireParticles.Reset();
    }
}

void CReplay::UpdateControls() {
    // A move back: the seek record at or before the target, simulated on to
    // it; without one the state simulates on from where it is.
    auto stepBackTo = [this](int32_t target) {
        const int32_t f = SnapShotHistory.SeekToFrame(target);
        if (f >= 0) {
            ResetEffectsForSeek();
            m_bIsResimulating = 1;
            Resimulate(f, target);
            m_bIsResimulating = 0;
        }
        FrameNumber = target;
    };
    switch (m_iControlState) {
    case eControl_Paused: Game.SetPaused(true); break;
    case eControl_Rewinding: {
        Game.SetPaused(false);
        const int32_t target = std::max(FrameNumber - 6, StartFrameNumber);
        stepBackTo(target);
        if (target == StartFrameNumber) m_iControlState = eControl_Paused;
        break;
    }
    case eControl_StepBack:
        Game.SetPaused(false);
        stepBackTo(std::max(FrameNumber - 2, StartFrameNumber));
        m_iControlState = eControl_Paused;
        break;
    case eControl_Playing: Game.SetPaused(false); break;
    case eControl_StepForward:
        Game.SetPaused(false);
        m_iControlState = eControl_Paused;
        break;
    case eControl_FastForward:
        Game.SetPaused(false);
        Game.CatchUpToFrame(std::min(FrameNumber + 4, EndFrameNumber - 1));
        break;
    case eControl_Seeking: {
        Game.SetPaused(false);
        m_bIsResimulating = 1;
        const int32_t f = SnapShotHistory.SeekToFrame(m_iTargetFrame);
        if (f < 0) {
            SnapShotHistory.RestoreNewestSeekRecord();
            m_bSeekRedraw = true;
            Resimulate(FrameNumber, m_iTargetFrame);
            m_bSeekRedraw = false;
        } else {
            Resimulate(f, m_iTargetFrame);
        }
        m_bIsResimulating = 0;
        FrameNumber = m_iTargetFrame;
        m_iControlState = eControl_Paused;
        break;
    }
    default: break;
    }
    if (FrameNumber >= EndFrameNumber - 1) m_iControlState = eControl_Paused;
}

bool CReplay::IsFrameCheckOK() const {
    const int64_t i = (int64_t)FrameNumber - StartFrameNumber - (Game.IsPaused() ? 1 : 0);
    if (i < 0 || i >= c_iMaxCheckBytes || i >= (int64_t)m_CheckBytes.size()) return false;
    return m_CheckBytes[(size_t)i] == ComputeFrameCheck();
}
