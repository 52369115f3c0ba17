#pragma once
// The camera behind and above the local user's player, turning with his aim.
// It keeps an eased facing angle for each of the ten players: the aim widget
// locks onto the ball along it, so every peer eases the ten angles in the
// step's camera update and they travel in the state record (store module 6).
// The rest (the view's height, distance and pitch, the displayed angle, the
// anchor) follows the local user and is presentation.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

struct QvCameraInst;

// The tuned views, kept in Player.set (the pitches are not stored).
struct SShoulderCameraSettings {
    float m_fOnBallViewDistance = 630.0f;
    float m_fOnBallViewHeight = 400.0f;
    float m_fOnBallViewPitch = 111.0f;
    float m_fOffBallViewDistance = 1100.0f;
    float m_fOffBallViewHeight = 525.0f;
    float m_fOffBallViewPitch = 112.0f;
};
extern SShoulderCameraSettings ShoulderCameraSettings;

class CShoulderCamera : public ISnapshotObject {
public:
    static constexpr float c_fMinHeight = 100.0f, c_fMinDistance = 300.0f;
    static constexpr float c_fMaxHeight = 2500.0f, c_fMaxDistance = 4500.0f;
    static constexpr float c_fAutomaticEaseRate = 0.03f, c_fWheelEaseRate = 0.08f;
    static constexpr float c_fFacingEaseFactor = 0.5f, c_fDisplayedEaseFactor = 0.4f;
    static constexpr float c_fAnchorHeight = 200.0f, c_fAnchorEaseFactor = 0.1f;
    static constexpr float c_fKeeperHeightFactor = 0.6f;
    static constexpr int32_t c_iWheelKickFrames = 100;
    // DirectInput scan codes of the tuning keys (with right Shift).
    static constexpr int32_t c_iKeyRightShift = 0x36, c_iKeyPad2 = 0x50, c_iKeyPad8 = 0x48, c_iKeyPad7 = 0x47,
                             c_iKeyPad1 = 0x4F, c_iKeyPad9 = 0x49, c_iKeyPad3 = 0x51, c_iKeyPad5 = 0x4C;

    struct SPlayerView {
        float m_fCurrentFacingAngle = 0.0f;
        float m_fDisplayedFacingAngle = 0.0f;
        QvVec3 m_vAnchor = {0.0f, 0.0f, 0.0f};
        float m_fFacingEaseFactor = c_fFacingEaseFactor;
        uint8_t m_ucBallFocus = 0;
        QvVec3 m_vBallFocus = {0.0f, 0.0f, 0.0f};
    };

    CShoulderCamera();
    ~CShoulderCamera() override;
    CShoulderCamera(const CShoulderCamera&) = delete;
    CShoulderCamera& operator=(const CShoulderCamera&) = delete;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    bool Init();
    void Release();
    void SetDefaultSettings();
    void ResetSettings();
    // The step's update: eases the ten angles, then the view.
    void Update();
    // The view alone, from the angles as they are (a camera selection).
    void UpdateView();

    // An index out of range is ignored (0 read).
    void SetFacingAngle(int32_t team, int32_t player, float angle);
    void SetDisplayedFacingAngle(int32_t team, int32_t player, float angle);
    void SetAnchor(int32_t team, int32_t player, const QvVec3& anchor);
    void SetBallFocus(int32_t team, int32_t player, uint8_t flag);
    float FacingAngle(int32_t team, int32_t player) const;
    const SPlayerView& View(int32_t team, int32_t player) const;

    QvCameraInst* Camera() const { return m_pCamera; }
    float CurrentHeight() const { return m_fCurrentHeight; }
    float CurrentDistance() const { return m_fCurrentDistance; }
    float CurrentPitch() const { return m_fCurrentPitch; }
    float EaseRate() const { return m_fEaseRate; }

    // The record's angles are finite and in [-pi, pi).
    static bool IsFacingAngleSound(float angle);

private:
    enum EActive : int32_t { eActive_Current, eActive_OnBall, eActive_OffBall };
    float& ActiveHeight();
    float& ActiveDistance();
    float& ActivePitch();
    void UpdateSettings(int32_t team, int32_t player);
    void ApplyKeyboardTuning();
    void ApplyLimits();
    void UpdateCameraMatrix(int32_t team, int32_t player);

    QvCameraInst* m_pCamera = nullptr;
    SPlayerView m_aViews[2][5];
    float m_fCurrentHeight = 0.0f;
    float m_fCurrentDistance = 0.0f;
    float m_fCurrentPitch = 0.0f;
    EActive m_eActive = eActive_Current;
    float m_fEaseRate = c_fAutomaticEaseRate;
};

// The simulation's shoulder camera; the match cameras hold it.
extern CShoulderCamera ShoulderCamera;
