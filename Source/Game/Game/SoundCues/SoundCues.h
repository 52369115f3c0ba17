#pragma once
// The match's fixed list of short sound cues, one small operation per cue.
//
// Unless a cue says otherwise it plays nothing while past frames are being
// re-simulated (a rollback or a replay seek: those frames were heard when
// they were first played) and plays at the in-game volume. "At a player" is
// a positional play at his position; "local only" cues play only for the
// footballer this machine's user controls.
//
// The heartbeat, the cannon-ball flame and the earnings tally play on their
// Type's own buffer (one voice, restarted, looped, moved, stopped); the other
// cues on the sound kind's play slots.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvSoundType;

class CSoundCues {
public:
    enum ESlot : int32_t {
        eSlot_Fail = 0,
        eSlot_InterceptCountdown = 1,
        eSlot_PlaceMoveTo = 2,
        eSlot_TextFlip = 3,
        eSlot_GoalCheer = 4,
        eSlot_Fluff = 5,
        eSlot_Heartbeat = 6,
        eSlot_CannonballFlame = 7,
        eSlot_PowerupVanish = 8,
        eSlot_Hog = 9,
        eSlot_SlideTackle = 10,
        eSlot_EarningsItem = 11,
        eSlot_EarningsSubTotal = 12,
        eSlot_EarningsTotal = 13,
        eSlot_YourBall = 14,
        eSlot_ToYou = 15,
        eSlot_TakeTheBall = 16,
        eSlot_NumberOf = 17,
    };
    static constexpr int32_t c_iNumFixedSlots = 14;
    static constexpr int32_t c_iNumSpokenCalls = 3;
    static const char* const c_aszSoundNames[c_iNumFixedSlots];
    static const char* const c_aszSpokenCallNames[c_iNumSpokenCalls];

    // Slots 0 to 13, then the spoken calls; false at the first that fails.
    bool Init();
    // Slots 14 to 16 from "Game/Player/<LocalLanguage>/" (after a language
    // change: release the old ones first).
    bool LoadSpokenCalls();
    void ReleaseSpokenCalls();
    void Release();
    // Every cue's own buffer stopped (not while re-simulating: a phase entered
    // again there was heard the first time).
    void Reset();

    // Local only, at the player.
    void PlayFail(int32_t team, int32_t player);
    void PlayInterceptCountdown(int32_t team, int32_t player);
    void PlayPlaceMoveTo(int32_t team, int32_t player);
    void PlayFluff(int32_t team, int32_t player);
    // Non-positional, not looping.
    void PlayTextFlip();
    void PlayGoalCheer();
    // Local only; once started it loops until stopped (a second start while
    // it plays does nothing).
    void PlayHeartbeat(int32_t team, int32_t player);
    void StopHeartbeat();
    // Each simulation frame the ball is a cannon ball: the flame follows it.
    void UpdateCannonballFlame(const QvVec3& ballPos);
    void StopCannonballFlame();
    // At the player, whoever controls him.
    void PlayHog(int32_t team, int32_t player);
    void PlaySlideTackle(int32_t team, int32_t player);
    void PlayPowerupVanish(const QvVec3& pos);
    // A kick to the local user's footballer: "YourBall", "ToYou" and
    // "TakeTheBall" in turn by frame number, at the kicker.
    void PlaySpokenCall(int32_t kickingTeam, int32_t kickingPlayer);
    // The earnings tally: played even while re-simulating.
    void PlayEarningsItem();
    void PlayEarningsSubTotal();
    void PlayEarningsTotal();

    QvSoundType* Type(int32_t slot) const;

private:
    static bool IsResimulating();
    void PlayAtPlayer(int32_t slot, int32_t team, int32_t player);
    void PlayLocalAtPlayer(int32_t slot, int32_t team, int32_t player);
    void PlayPositional(int32_t slot, const QvVec3& pos);
    void PlayNonPositional(int32_t slot);
    void StartOwnBuffer(int32_t slot, bool loop);
    void StopOwnBuffer(int32_t slot);

    QvSoundType* m_apTypes[eSlot_NumberOf] = {};
};

extern CSoundCues SoundCues;
