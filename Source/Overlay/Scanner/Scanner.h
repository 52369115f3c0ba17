#pragma once
// The radar at the bottom centre: every player a blob in his kit's two
// colours (the pattern ring behind the smaller main blob), the ball's blob
// inverting and the local user's own blinking, and the power-ups lying on the
// pitch. The mode is the user's setting ScannerOverlayMode (0 none, 1 flat
// map, 2 a small 3D view). Shown only in the halves and never over the
// statistics banner.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvSpriteType;
struct QvParticle2DType;
struct QvDynMeshType;
struct QvLineType;
struct QvParticleType;

class CScanner2D {
public:
    static constexpr float c_fLeft = 384.0f, c_fTop = 564.0f, c_fWidth = 256.0f, c_fHeight = 172.0f;
    static constexpr float c_fCentreX = 512.0f, c_fCentreY = 650.0f, c_fLength = 240.0f, c_fBreadth = 160.0f;
    static constexpr uint32_t c_uPictureColour = 0x80FFFFFFu;

    bool Init();
    void Release();
    void Update();
    // Nothing with the overhead camera current.
    void Render();
    // Reset: the picture's buffer written again.
    void Reset();

    // A pitch point on the map.
    static QvVec2 MapPosition(const QvVec3& pitch);

    const QvSpriteType* Picture() const { return m_pPicture; }
    const QvParticle2DType* Main() const { return m_pMain; }
    const QvParticle2DType* Pattern() const { return m_pPattern; }
    const QvParticle2DType* PowerUps() const { return m_pPowerUps; }

private:
    QvSpriteType* m_pPicture = nullptr;
    QvParticle2DType* m_pMain = nullptr;
    QvParticle2DType* m_pPattern = nullptr;
    QvParticle2DType* m_pPowerUps = nullptr;
};

// The small 3D view: the pitch seen from the main camera's direction at a
// fixed distance, in its own viewport below the play.
class CScanner3D {
public:
    static constexpr float c_fViewportX = 320.0f, c_fViewportY = 568.0f;
    static constexpr float c_fViewportWidth = 384.0f, c_fViewportHeight = 192.0f;
    static constexpr float c_fScaleX = 256.0f / 240.0f, c_fScaleY = 172.0f / 160.0f;
    static constexpr float c_fViewDistance = 15000.0f;
    static constexpr float c_fFieldOfView = 0.43633232f, c_fAspect = 2.0f, c_fNear = 6000.0f, c_fFar = 24000.0f;
    static constexpr float c_fPlayerRaise = 80.0f, c_fBallRaise = 160.0f;
    static constexpr float c_fPitchLevel = 0.375f;
    static constexpr int32_t c_iLines = 7, c_iBallLine = 6;

    bool Init();
    void Release();
    // The pitch and the goal frames fitted to the pitch now played on: a
    // match in another stadium may have a bigger one. False before Init.
    bool Reset();
    void Update();
    // Only with the main game camera current.
    void Render();

    // The main camera's view with its translation at the fixed distance.
    static QvMat4 View(const QvMat4& cameraView);

    const QvDynMeshType* Pitch() const { return m_pPitch; }
    const QvLineType* Lines() const { return m_pLines; }
    const QvParticleType* Main() const { return m_pMain; }
    const QvParticleType* Pattern() const { return m_pPattern; }
    const QvParticleType* PowerUps() const { return m_pPowerUps; }

private:
    QvDynMeshType* m_pPitch = nullptr;
    QvLineType* m_pLines = nullptr;
    QvParticleType* m_pMain = nullptr;
    QvParticleType* m_pPattern = nullptr;
    QvParticleType* m_pPowerUps = nullptr;
};

class CScanner {
public:
    enum EMode : int32_t { eMode_None = 0, eMode_2D = 1, eMode_3D = 2 };
    static constexpr int32_t c_iBlinkPeriod = 30, c_iDarkFrames = 15;
    static constexpr uint32_t c_uBallDark = 0xFF202020u, c_uBallLight = 0xFFFFFFFFu;
    static constexpr uint32_t c_uPowerUpColour = 0xFF40FFFFu;

    bool Init();
    void Release();
    void Localise();
    void Reset();
    void SetMode3D();
    int32_t Mode() const;
    void SetMode(int32_t mode);
    void Update();
    void Render();

    // Whether the overlay draws this frame: the halves only, not over the
    // statistics banner.
    bool IsShown() const;
    // The dark half of the blink.
    bool IsDarkPhase() const;

    const char16_t* ModeName(int32_t mode) const { return mode >= 0 && mode < 3 ? m_apszModeNames[mode] : nullptr; }

    // The statistics banner showing (unfilled: not).
    bool (*IsStatsBannerShowing)() = nullptr;
    // The match's blink phase, 0 to 29 (unfilled: the scanner's own frame count).
    int32_t (*BlinkCounter)() = nullptr;

private:
    const char16_t* m_apszModeNames[3] = {};
    int32_t m_iOwnBlink = 0;
};

extern CScanner Scanner;
extern CScanner2D Scanner2D;
extern CScanner3D Scanner3D;
