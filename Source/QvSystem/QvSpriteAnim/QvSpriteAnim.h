#pragma once
// Flip-book animations of textured frames for 2D characters. A Type is a
// sequence of at least two frames (a texture, a hot spot and a root offset
// each) played at its own rate; the last frame equals the loop point. An
// Inst plays one Type at a time at a position, with a speed, rotation and
// scale, moves itself by the root offsets of the frames it passes, loops or
// hands over to the queued Type (m_pNextType), and draws the current frame
// through its own one-quad sprite. Each simulation frame its owner calls
// Update, then UpdateSprite, and draws m_pSprite.
//
// The auxiliary file adds timed sound events and keys, loaded and saved
// here; the owner fires them with IsFrameCrossed.
//
// Files "SpriteAnim/<name>.spa" (rate, frame count, frames), ".aux" (events
// and keys) and Inst files ".spai".
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSpriteAnimSystem;
extern QvSpriteAnimSystem QvSpriteAnim;

struct QvSpriteAnimInst;
struct QvSpriteType;
struct QvSoundType;
struct QvTextureType;

struct QvSpriteAnimFrame {
    QvTextureType* m_pTexture; // counted; none draws nothing
    int32_t m_iHotSpotX, m_iHotSpotY; // texels
    QvVec2 m_vRootOffset;
    float m_fHeight;
};

struct QvSpriteAnimSoundEvent {
    float m_fTime;
    QvSoundType* m_pSound; // counted, may be null
};

struct QvSpriteAnimKey {
    float m_fTime;
    QvVec2 m_vValue;
};

struct QvSpriteAnimType : QvTypeRecord<QvSpriteAnimType, QvSpriteAnimInst, QvSpriteAnimSystem, QvSpriteAnim> {
    float m_fRate = 0.0f; // frames per second
    float m_fStep = 0.0f; // frames per simulation frame
    int32_t m_iNumFrames = 0;
    QvSpriteAnimFrame* m_pFrames = nullptr;
    bool m_bMirror = false;
    bool m_bLoop = true;
    bool m_bHandOver = true; // switch to a queued Type at once
    int32_t m_iNumSoundEvents = 0;
    QvSpriteAnimSoundEvent* m_pSoundEvents = nullptr;
    int32_t m_iNumKeys = 0;
    QvSpriteAnimKey* m_pKeys = nullptr;

    QvSpriteAnimType() = default;
    QvSpriteAnimType(const QvSpriteAnimType&) = delete;
    QvSpriteAnimType& operator=(const QvSpriteAnimType&) = delete;
    ~QvSpriteAnimType();

    // A file of fewer than two frames is refused.
    bool Load();
    bool Save() const;
    bool LoadAuxiliary();
    bool SaveAuxiliary() const;

    // Null for an index outside the frames.
    const QvSpriteAnimFrame* GetFrame(int32_t index) const;
    // The root offset interpolated between the frames around p (held to
    // 0 .. last frame); at least two frames.
    QvVec2 Offset(float p) const;

private:
    void ReleaseFrames();
    void ReleaseEvents();
};

struct QvSpriteAnimInst : QvInstRecord<QvSpriteAnimInst, QvSpriteAnimType, QvSpriteAnimSystem, QvSpriteAnim> {
    QvSpriteType* m_pSprite = nullptr;             // one quad, owned
    QvSpriteAnimType* m_pNextType = nullptr;       // the Type to hand over to
    float m_fSpeed = 1.0f;
    float m_fPosition = 0.0f; // in frames
    float m_fX = 0.0f, m_fY = 0.0f;
    float m_fDX = 0.0f, m_fDY = 0.0f; // the last update's move
    float m_fRotation = 0.0f;         // radians
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;

    QvSpriteAnimInst() = default;
    QvSpriteAnimInst(const QvSpriteAnimInst&) = delete;
    QvSpriteAnimInst& operator=(const QvSpriteAnimInst&) = delete;
    ~QvSpriteAnimInst();

    bool Init();
    bool Load();
    bool Save() const;

    // One simulation frame: moves by the root offsets passed, loops or hands
    // over. A Type of fewer than two frames leaves the Inst alone.
    void Update();
    // The quad of the current frame at the position, uploaded; nothing is
    // drawn for a frame without a texture or a position outside the frames.
    void UpdateSprite();
    // y := the current frame's height (interpolated) times scale y.
    void ApplyFrameHeight();
    // True when the next update passes the frame value f.
    bool IsFrameCrossed(float f) const;

private:
    // The frame the position lies in, -1 outside the frames.
    int32_t FrameIndex() const;
};

struct QvSpriteAnimSystem : QvKindSystem<QvSpriteAnimSystem, QvSpriteAnimType, QvSpriteAnimInst> {
    static constexpr const char* c_szKind = "QvSpriteAnim";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SpriteAnimTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SpriteAnimTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::SpriteAnimInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::SpriteAnimInstExt;
};
