#pragma once
// The free ball of the match: velocity, spin and curve, the flight step with
// gravity, bounce and friction, the collisions with players, goal frames,
// boards and goal shields, the ball sounds, and the predicted path 100 frames
// ahead that the AI, the aids and the actions read.
//
// The ball position is not kept here: it is the position of the ball
// animation Inst (CBallAnim), which moves the ball itself while a player's
// animation carries it (IsAnimated). Every constant and every order of
// operations below is part of the lock-step simulation.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvCollVolInst;
struct QvLineType;
struct QvModelInst;
struct QvModelType;
struct QvSoundType;

constexpr int32_t Ball_c_iFutureFrames = 100;
constexpr float Ball_c_fRadius = 24.0f; // the ball rests at z = 24
constexpr float Ball_c_fMaxControlHeight = 137.16f; // 1.5 yards
constexpr float Ball_c_fCannonBallSpeed = 77.0f; // the shot's maximum 57 + 20
constexpr uint32_t Ball_c_uFuturePathColour = 0xFFFFFF00;

// Gravity per frame, 1569.064 / (F x F) for F frames per second; set when the
// match is created and read by kicking and power-up code too.
extern float g_fBallGravity;
void SetBallGravity(int32_t framesPerSecond);

class CBall {
public:
    enum ESound : int32_t {
        eSound_Bounce1,
        eSound_Bounce2,
        eSound_Kick1,
        eSound_Kick2,
        eSound_Kick3,
        eSound_HardKick1,
        eSound_HardKick2,
        eSound_HardKick3,
        eSound_Header1,
        eSound_Header2,
        eSound_Receive1,
        eSound_Receive2,
        eSound_Strike1,
        eSound_Strike2,
        eSound_NumberOf
    };
    static const char* const c_aszSoundNames[eSound_NumberOf];
    static constexpr int32_t c_iSoundCoolDownFrames = 5;

    CBall();

    // The sounds and, when drawing, the model Type with its "Ball" Inst and
    // the future-path lines; false at the first that fails.
    bool LoadAssets(bool drawing);
    void Release();
    void Reset();

    // The per-frame step.
    void Update();
    void UpdatePhysics();
    void UpdateFuturePath();
    void PredictFlight(QvVec3 pos, QvVec3 vel, float curve);
    // One step of the prediction's flight.
    void FlightStep(QvVec3& pos, QvVec3& vel, float curve) const;
    void UpdateRollAxis(const QvVec3& up);
    void RenderFuturePath();

    bool IsAnimated() const { return m_bIsAnimated; }
    void SetAnimated(bool animated) { m_bIsAnimated = animated; }
    // Whether the ball's model is drawn; the training course hides it. Not
    // simulation state: nothing of the match reads it.
    bool IsShown() const { return m_bIsShown; }
    void SetShown(bool shown);
    bool IsCurving() const;
    bool IsMovingTowards(const QvVec3& pos) const;
    bool IsFreeForKick() const;
    float GetMaxControlHeight() const { return Ball_c_fMaxControlHeight; }
    float GetSpeedAtFuturePos(int32_t futureFrame) const;
    bool IsTravellingDownwardsAtFutureFrame(int32_t futureFrame) const;
    bool IsTravellingUpwardsAtFutureFrame(int32_t futureFrame) const;
    const QvVec3& GetFuturePos(int32_t futureFrame) const; // clamped to 0..99

    // The ball position (the ball animation Inst's).
    const QvVec3& GetPos() const;
    void SetPos(const QvVec3& pos);

    void PlayBounceSound();
    void PlayKickSound();
    void PlayHardKickSound();
    void PlayHeaderSound();
    void PlayReceiveSound();
    void PlayStrikeSound();

    // Collision steps of the sweep; each answers whether the ball hit.
    bool CollideWithPlayers();
    bool CollideWithGoalFramesAndBoards();
    bool CollideWithGoalShields();
    bool CollideWithVolume(QvCollVolInst* volume);

    // Asset handles (cleared at program start and by Release).
    QvModelType* m_pModelType = nullptr;
    QvModelInst* m_pModelInst = nullptr;
    QvSoundType* m_apSoundTypes[eSound_NumberOf] = {};
    QvLineType* m_pFuturePathLines = nullptr;

    // The state record keeps IsAnimated to Curve.
    bool m_bIsAnimated;
    QvVec3 m_vPrevPos; // the position at the start of the frame
    QvVec3 m_vVel; // units per frame
    QvVec3 m_vRotAxis;
    QvQuat m_qBaseRot; // orientation at the last change of rolling axis
    QvQuat m_qRot;
    float m_fRotAngle; // rolled about the axis since BaseRot
    float m_fRotSpeed;
    float m_fSpeed; // |Vel| after the last flight step
    float m_fCurve; // radians per airborne frame

    float m_fRestitution;
    float m_fGroundFriction;
    float m_fAirDrag;
    int32_t m_iSoundCoolDown;
    QvVec3 m_FuturePath[Ball_c_iFutureFrames]; // entry i: i frames after the start of this frame
    bool m_bHasCollided;
    bool m_bSoundsEnabled = true;
    bool m_bIgnoreGoalFrames = false;
    bool m_bIsShown = true;
    // An animated ball without owner is reported once per run of the
    // program: no match reset clears it.
    bool m_bReportedUnownedAnimatedBall = false;

private:
    // Push out, reflect and damp after a contact at the ball position.
    void RespondToContact(float distance, const QvVec3& normal);
    void PlaySample(int32_t first, int32_t count, int32_t attenuation);
    void SetFuturePathLine(int32_t i, const QvVec3& from, const QvVec3& to);
    void UpdateModelMatrix(const QvVec3& pos);
};

extern CBall Ball;

// More than a ball radius beyond an edge of the play area.
bool IsBallOffPitch();
bool IsBallOnPitch();
