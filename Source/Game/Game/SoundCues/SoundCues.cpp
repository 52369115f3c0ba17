/*
 * Turns match events into sounds through one table of loaded sound types, indexed by slot. Init
 * fills the table; a cue then passes its slot down through the checks it needs (local control,
 * player range, re-simulation) to a positional or plain play, or drives the type's own buffer. An
 * unloaded slot is null and stays silent, so a cue called before Init or after Release does
 * nothing.
 */
#include "Game/Game/SoundCues/SoundCues.h"

#include <cstdio>

#include "Ball/Ball/BallNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSound/QvSound.h"

CSoundCues SoundCues;

// The order must match ESlot, because Init loads name i into slot i: entry 6 becomes
// eSlot_Heartbeat.
const char* const CSoundCues::c_aszSoundNames[c_iNumFixedSlots] = {
    "Game/Player/fail",
    "Game/Control/InterceptCountdown",
    "Game/Control/PlaceMoveTo",
    "UI/BootcampTextFlip",
    "Game/Crowd/BootcampGoalCheer",
    "Game/Player/Fluff",
    "Game/Player/Heartbeat",
    "Game/PowerUp/CannonballFlame",
    "Game/PowerUp/PowerupVanish",
    "Game/Player/Hog",
    "Game/Player/SlideTackle",
    "UI/EarningsItem",
    "UI/EarningsSubTotal",
    "UI/EarningsTotal",
};

// Entry i goes to slot 14 + i, and PlaySpokenCall picks by the same offset.
const char* const CSoundCues::c_aszSpokenCallNames[c_iNumSpokenCalls] = {"YourBall", "ToYou", "TakeTheBall"};

namespace {

bool IsPlayerIndex(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

int32_t InGameVolume() { return BallNeighbours.InGameVolume(0); }

} // namespace

bool CSoundCues::IsResimulating() { return Replay.IsResimulating(); }

bool CSoundCues::Init() {
    // Lets Init run again, also after a failure, which leaves the slots loaded so far in place.
    Release();
    for (int32_t i = 0; i < c_iNumFixedSlots; ++i)
        if (!QvSound.LoadType(m_apTypes[i], c_aszSoundNames[i])) return false;
    return LoadSpokenCalls();
}

bool CSoundCues::LoadSpokenCalls() {
    ReleaseSpokenCalls();
    for (int32_t i = 0; i < c_iNumSpokenCalls; ++i) {
        char name[128];
        // For i = 1 the path ends in "/ToYou" and fills slot 15. A path over 127 characters is
        // cut, not overrun.
        std::snprintf(name, sizeof name, "Game/Player/%s/%s", QvConfig.LocalLanguage, c_aszSpokenCallNames[i]);
        if (!QvSound.LoadType(m_apTypes[eSlot_YourBall + i], name)) return false;
    }
    return true;
}

void CSoundCues::ReleaseSpokenCalls() {
    for (int32_t i = eSlot_YourBall; i < eSlot_NumberOf; ++i) {
        if (m_apTypes[i]) m_apTypes[i]->Release();
        // Null makes a second release skip the slot and keeps cues off the released type.
        m_apTypes[i] = nullptr;
    }
}

void CSoundCues::Release() {
    // Buffers are stopped first because they are reached through their types. Unlike Reset, this
    // also runs while re-simulating.
    for (int32_t i = 0; i < eSlot_NumberOf; ++i) StopOwnBuffer(i);
    for (int32_t i = 0; i < eSlot_NumberOf; ++i) {
        if (m_apTypes[i]) m_apTypes[i]->Release();
        m_apTypes[i] = nullptr;
    }
}

void CSoundCues::Reset() {
    if (IsResimulating()) return;
    for (int32_t i = 0; i < eSlot_NumberOf; ++i) StopOwnBuffer(i);
}

QvSoundType* CSoundCues::Type(int32_t slot) const {
    // Only this accessor checks the slot's range; the private helpers index directly, so their
    // callers must pass a valid one.
    return slot >= 0 && slot < eSlot_NumberOf ? m_apTypes[slot] : nullptr;
}

void CSoundCues::PlayPositional(int32_t slot, const QvVec3& pos) {
    if (IsResimulating()) return;
    if (QvSoundType* s = m_apTypes[slot]) s->Play3D(pos, InGameVolume(), 0, false);
}

void CSoundCues::PlayAtPlayer(int32_t slot, int32_t team, int32_t player) {
    if (!IsPlayerIndex(team, player)) return;
    PlayPositional(slot, PlayerAnim.Pos(team, player));
}

void CSoundCues::PlayLocalAtPlayer(int32_t slot, int32_t team, int32_t player) {
    // The answer differs between machines, so nothing is returned that the simulation could depend
    // on.
    if (!LocalHumanControl.IsControlled(team, player)) return;
    PlayAtPlayer(slot, team, player);
}

void CSoundCues::PlayNonPositional(int32_t slot) {
    if (IsResimulating()) return;
    if (QvSoundType* s = m_apTypes[slot]) s->Play(InGameVolume(), 0, false);
}

void CSoundCues::StartOwnBuffer(int32_t slot, bool loop) {
    QvSoundType* s = m_apTypes[slot];
    if (!s) return;
    // The buffer keeps its own volume, so the current one is set before each start. Re-simulation
    // isn't checked here: PlayHeartbeat does that itself, and the earnings cues must get through.
    if (s->m_pBuffer) s->m_pBuffer->SetVolume(InGameVolume());
    s->PlayFromStart(0, loop);
}

void CSoundCues::StopOwnBuffer(int32_t slot) {
    if (QvSoundType* s = m_apTypes[slot]; s && s->m_pBuffer) s->m_pBuffer->Stop();
}

void CSoundCues::PlayFail(int32_t team, int32_t player) { PlayLocalAtPlayer(eSlot_Fail, team, player); }

void CSoundCues::PlayInterceptCountdown(int32_t team, int32_t player) {
    PlayLocalAtPlayer(eSlot_InterceptCountdown, team, player);
}

void CSoundCues::PlayPlaceMoveTo(int32_t team, int32_t player) { PlayLocalAtPlayer(eSlot_PlaceMoveTo, team, player); }

void CSoundCues::PlayFluff(int32_t team, int32_t player) { PlayLocalAtPlayer(eSlot_Fluff, team, player); }

void CSoundCues::PlayTextFlip() { PlayNonPositional(eSlot_TextFlip); }

void CSoundCues::PlayGoalCheer() { PlayNonPositional(eSlot_GoalCheer); }

void CSoundCues::PlayHeartbeat(int32_t team, int32_t player) {
    if (IsResimulating() || !LocalHumanControl.IsControlled(team, player)) return;
    // Without this, a repeated call would restart the beat from its beginning.
    if (m_apTypes[eSlot_Heartbeat] && m_apTypes[eSlot_Heartbeat]->IsPlaying()) return;
    StartOwnBuffer(eSlot_Heartbeat, true);
}

void CSoundCues::StopHeartbeat() {
    if (IsResimulating()) return;
    StopOwnBuffer(eSlot_Heartbeat);
}

void CSoundCues::UpdateCannonballFlame(const QvVec3& ballPos) {
    QvSoundType* s = m_apTypes[eSlot_CannonballFlame];
    if (IsResimulating() || !s) return;
    // The flame isn't looped: while it sounds, only its position and volume are refreshed, and
    // once it has run out the next call starts it again at the ball.
    if (s->IsPlaying())
        s->SetPosition3D(ballPos, InGameVolume());
    else
        s->PlayFromStart3D(ballPos, InGameVolume(), 0, false);
}

void CSoundCues::StopCannonballFlame() {
    if (IsResimulating()) return;
    StopOwnBuffer(eSlot_CannonballFlame);
}

void CSoundCues::PlayHog(int32_t team, int32_t player) { PlayAtPlayer(eSlot_Hog, team, player); }

void CSoundCues::PlaySlideTackle(int32_t team, int32_t player) { PlayAtPlayer(eSlot_SlideTackle, team, player); }

void CSoundCues::PlayPowerupVanish(const QvVec3& pos) { PlayPositional(eSlot_PowerupVanish, pos); }

void CSoundCues::PlaySpokenCall(int32_t kickingTeam, int32_t kickingPlayer) {
    // The frame number is never negative in a match; a negative one would
    // otherwise pick a slot outside the three.
    int32_t k = FrameNumber % c_iNumSpokenCalls;
    // The remainder keeps the sign of the frame number: -1 gives -1, raised to 2 (slot 16), while
    // frame 7 gives 1 (slot 15).
    if (k < 0) k += c_iNumSpokenCalls;
    // Whether the receiver is the local user's footballer isn't tested here; the caller must
    // decide that.
    PlayAtPlayer(eSlot_YourBall + k, kickingTeam, kickingPlayer);
}

void CSoundCues::PlayEarningsItem() { StartOwnBuffer(eSlot_EarningsItem, false); }

void CSoundCues::PlayEarningsSubTotal() { StartOwnBuffer(eSlot_EarningsSubTotal, false); }

void CSoundCues::PlayEarningsTotal() { StartOwnBuffer(eSlot_EarningsTotal, false); }
