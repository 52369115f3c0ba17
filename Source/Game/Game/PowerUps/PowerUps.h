#pragma once
// Power-ups: collectibles that drop from the sky at random places on the
// pitch, float there for a while and are collected by the first footballer
// who touches one and has that kind unlocked; held ones are spent through the
// controls or the AI (cannon ball, goal shield, shock wave, speed boots) or
// expire.
//
// All of it is lock-step simulation: it draws from the engine's random
// sequence in a fixed order and its instances go to the state record. Sounds
// and the model shown depend on the local user and never feed back, except
// the locked-sound armed flag (see SPowerUpInst).
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;
struct QvModelInst;
struct QvModelType;
struct QvSoundType;

enum EPowerUpKind : int32_t {
    ePowerUpKind_CannonBall = 0,
    ePowerUpKind_GoalShield = 1,
    ePowerUpKind_ShockWave = 2,
    ePowerUpKind_SpeedBoots = 3,
    ePowerUpKind_NumberOf = 4,
};

// The kind's name (the model's); "Unknown" outside the table.
const char* GetPowerUpKindName(int32_t kind);

enum EPowerUpState : int32_t {
    ePowerUpState_Free = 0,
    ePowerUpState_Falling = 1,
    ePowerUpState_OnPitch = 2,
    ePowerUpState_Held = 3,
};

// One power-up, 48 bytes compared as they stand by the state record. The
// armed flag alone depends on which footballer this machine's user controls,
// so the record always holds it as 0 (peers must not see it as divergence).
struct SPowerUpInst {
    int32_t iKind; // EPowerUpKind
    int32_t iState; // EPowerUpState
    QvVec3 vPos; // pitch units
    float fVerticalSpeed; // units per frame, up positive
    float fSpinAngle; // radians
    uint8_t uLockedSoundArmed;
    uint8_t auZero[3]; // always 0
    int32_t iTeam; // 0 when not held
    int32_t iPlayer; // -1 when not held
    int32_t iLifeTimer; // frames
    int32_t iUseBudget; // frames of sprinting (speed boots)
};
static_assert(sizeof(SPowerUpInst) == 48);
static_assert(std::is_standard_layout_v<SPowerUpInst> && std::is_trivially_copyable_v<SPowerUpInst>);
static_assert(offsetof(SPowerUpInst, iKind) == 0 && offsetof(SPowerUpInst, iState) == 4);
static_assert(offsetof(SPowerUpInst, vPos) == 8 && offsetof(SPowerUpInst, fVerticalSpeed) == 20);
static_assert(offsetof(SPowerUpInst, fSpinAngle) == 24 && offsetof(SPowerUpInst, uLockedSoundArmed) == 28);
static_assert(offsetof(SPowerUpInst, iTeam) == 32 && offsetof(SPowerUpInst, iPlayer) == 36);
static_assert(offsetof(SPowerUpInst, iLifeTimer) == 40 && offsetof(SPowerUpInst, iUseBudget) == 44);

// What happened to a power-up, for tools that trace a match. Reported only
// while frames are first played, never while they are re-simulated.
struct SPowerUpEvent {
    enum EType : int32_t { eDrop, eCollect, eUse, eExpire };
    int32_t iType;
    int32_t iFrame;
    int32_t iIndex; // the instance, -1 when the event is about an effect
    int32_t iKind;
    int32_t iTeam; // the footballer, -1 for none
    int32_t iPlayer;
    QvVec3 vPos;
    const char* pszWhat; // "shot", "vanished", ...; never null
};
using PowerUpEventSink = void (*)(const SPowerUpEvent& event, void* context);

class CPowerUps {
public:
    static constexpr int32_t c_iNumInsts = 5;
    static constexpr int32_t c_iLife = 1500; // frames on the pitch, and held
    static constexpr int32_t c_iSpeedBootsBudget = 250;
    static constexpr int32_t c_iMinDropFrames = 500;
    static constexpr int32_t c_iMaxDropFrames = 1000; // exclusive
    static constexpr float c_fDropMargin = 182.88f; // two yards inside the play area
    static constexpr float c_fDropHeight = 2500.0f;
    static constexpr float c_fLandingHeight = 80.0f;
    static constexpr float c_fFloatAmplitude = 20.0f;
    static constexpr float c_fCollectDistance = 125.0f;
    static constexpr float c_fSpinPerFrame = 0.034906585f; // two degrees
    static constexpr int32_t c_iVanishDust = 5;

    enum ESound : int32_t { eSound_Fall, eSound_Collect, eSound_Locked, eSound_NumberOf };
    static const char* const c_aszSoundNames[eSound_NumberOf];
    static constexpr const char* c_szPlaceholderModel = "Game/PowerUp/CustardPot";

    // The sounds and, when drawing, the placeholder and kind models and the
    // five model Insts; false at the first that fails.
    bool Init(bool withModels);
    void Release();
    // Every instance free; the drop countdown drawn afresh (500 to 999).
    void Reset();
    // Every instance all zero (Reset keeps a freed one's place, speed and
    // spin, which the record holds), no countdown: as at program start.
    void ResetToStartUp();
    // Once per simulation frame: countdown, drops, falls, collections, expiries.
    void Update();
    // After Update: the floating ones spin, bob and give off blobs.
    void AnimateFloating();
    void Render();
    // Each model Inst shows its instance's kind (after a snapshot is applied).
    void RefreshModels();

    // The first instance (any state) held by the footballer with that kind; -1.
    int32_t FindInst(int32_t team, int32_t player, int32_t kind) const;
    // Kind 0, state 0, team 0, player -1, life 0, budget 0; the rest stays.
    void RemoveInst(int32_t index);
    // Instance 0 becomes the footballer's, held (debug keys, boot camp).
    void GivePowerUp(int32_t team, int32_t player, int32_t kind);

    const SPowerUpInst& Inst(int32_t index) const;
    SPowerUpInst& Inst(int32_t index);
    int32_t DropCountdown() const { return m_iDropCountdown; }
    void SetDropCountdown(int32_t frames) { m_iDropCountdown = frames; }
    // The model an instance shows: its kind, or -1 for the placeholder.
    int32_t ShownModel(int32_t index) const;

    // The instances and the countdown for the state record (the armed flag
    // as 0); Read keeps this machine's armed flags.
    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) const;
    // The 48 bytes of an instance as the record holds them.
    static void RecordBytes(const SPowerUpInst& inst, uint8_t (&out)[sizeof(SPowerUpInst)]);

    // Null stops the reports.
    void SetEventSink(PowerUpEventSink sink, void* context);
    void ReportEvent(int32_t type, int32_t index, int32_t kind, int32_t team, int32_t player, const QvVec3& pos,
                     const char* what) const;

    QvSoundType* m_apSoundTypes[eSound_NumberOf] = {};
    QvModelType* m_pPlaceholderModelType = nullptr;
    QvModelType* m_apKindModelTypes[ePowerUpKind_NumberOf] = {};
    QvModelInst* m_apModelInsts[c_iNumInsts] = {};

private:
    void Drop(int32_t index);
    void UpdateOnPitch(int32_t index);
    void Collect(int32_t index, int32_t team, int32_t player);
    void ShowModel(int32_t index, int32_t model);
    void PlayAt(int32_t sound, const QvVec3& pos) const;

    SPowerUpInst m_aInsts[c_iNumInsts] = {};
    int32_t m_iDropCountdown = 0;
    int32_t m_aiShownModel[c_iNumInsts] = {};
    PowerUpEventSink m_pfnEventSink = nullptr;
    void* m_pEventContext = nullptr;
};

extern CPowerUps PowerUps;

class CCannonBall {
public:
    static constexpr float c_fShotValue = 10.0f;
    static constexpr int32_t c_iKickTypeKick = 3;
    static constexpr int32_t c_iKickTypeHeader = 13;

    bool Init();
    void Release();

    // Holds a cannon ball and is not in the middle of an action.
    bool CanUse(int32_t team, int32_t player) const;
    // A cannon-ball header towards the aim target (the power-up stays held).
    bool TryHeader(int32_t team, int32_t player);
    // Without the ball a long pass towards the aim target (the power-up stays
    // held; false when it cannot start); with the ball a shot where he faces,
    // which spends the power-up.
    bool TryKick(int32_t team, int32_t player);
    // The ball is faster than the normal maximum kick speed plus 20.
    static bool IsBallCannonBall();
    // At the acting player of the side in possession.
    void PlayKickSound();

    QvSoundType* m_pSoundType = nullptr;
};

extern CCannonBall CannonBall;

class CSpeedBoots {
public:
    bool Init();
    void Release();
    // The was-sprinting flags cleared.
    void Reset();
    bool CanUse(int32_t team, int32_t player) const;
    // Full stamina, and the next sprint starts with the boots' sound.
    void Start(int32_t team, int32_t player);
    // Sprinting with the boots uses up their budget (human-controlled
    // footballers, while the ball is in play).
    void Update();

    QvSoundType* m_pSoundType = nullptr;
    uint8_t m_abWasSprinting[2][5] = {};
};

extern CSpeedBoots SpeedBoots;
