#pragma once
// The markers of the local user's match on the pitch and over the figures:
// the targeter under his aim, the arrows to the ball and along the attack,
// the disc under his team's kick target, the ring under his player, the
// yellow marks under the computer's players, and the glows over the ball
// carrier and a pass's receiver. They only read the match: none of them is
// in the state record, and the match updates them only on frames it plays
// for the first time. Their models and boards exist only in a drawn match;
// a headless one keeps the same poses without them.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvModelType;
struct QvModelInst;
struct QvBillBoardType;

// What a marker puts on its model each step: shown, the transform (scale or
// turn, then the place at height 5), the first mesh's emissive colour.
struct SMarkerPose {
    bool m_bShown = false;
    QvMat4 m_Matrix = {};
    float m_fRed = 1.0f, m_fGreen = 1.0f, m_fBlue = 1.0f;
};

// One model marker: loaded by name, one Inst, switched by its enabled flag.
class CModelMarker {
public:
    static constexpr float c_fHeight = 5.0f;

    CModelMarker(const char* model, const char* inst) : m_szModel(model), m_szInst(inst) {}
    bool Init(bool drawing);
    void Release();
    // The Inst's matrices and draw, only while shown.
    void Render();

    const SMarkerPose& Pose() const { return m_Pose; }
    QvModelInst* Inst() const { return m_pInst; }

    // True at program start; the boot camp's lessons switch it.
    bool m_bEnabled = true;

protected:
    void Hide();
    // Shown at (x, y, 5) under the given rotation about z or uniform scale.
    void ShowTurned(float x, float y, float angle);
    void ShowScaled(float x, float y, float scale);
    void SetColour(float red, float green, float blue);
    void SetColour(uint32_t argb);
    // The pose onto the Inst, when there is one.
    void Apply();

    SMarkerPose m_Pose;
    QvModelType* m_pType = nullptr;
    QvModelInst* m_pInst = nullptr;
    const char* m_szModel;
    const char* m_szInst;
};

class CAimWidgetGfx : public CModelMarker {
public:
    static constexpr float c_fPhaseStep = 0.3f;
    CAimWidgetGfx() : CModelMarker("Game/Widget_Targeter", "AimWidgetGfx") {}
    void Reset() { m_fPhase = 0.0f; }
    void Update();
    float m_fScale = 1.0f;
    float m_fPhase = 0.0f;
    // The effect's data values 0 (the phase) and 3 (the pulse's size).
    float m_afDataValues[4] = {};
};

class CBallDirectionPointer : public CModelMarker {
public:
    CBallDirectionPointer() : CModelMarker("Game/Widget_PointerOnly", "BallDirectionPointer") {}
    void Update(int32_t blink);
};

class CGoalDirectionPointer : public CModelMarker {
public:
    CGoalDirectionPointer() : CModelMarker("Game/Widget_PointerOnly", "GoalDirectionPointer") {}
    void Update();
};

class CKickTargetGfx : public CModelMarker {
public:
    CKickTargetGfx() : CModelMarker("Game/Widget_KickTarget", "KickTargetGfx") {}
    void Update();
};

class CStatusRingGfx : public CModelMarker {
public:
    static constexpr int32_t c_iFlashPeriod = 6; // the counter runs 0 to 6
    static constexpr int32_t c_iFlashDark = 3; // hidden below this
    CStatusRingGfx() : CModelMarker("Game/Widget_RingOnly", "StatusRingGfx") {}
    void Update(int32_t blink);
    // Only for the local user's player.
    void StartFlash(int32_t team, int32_t player);
    void StopFlash(int32_t team, int32_t player);
    bool m_bFlash = false;
    int32_t m_iFlashCounter = 0; // never reset
};

// The yellow mark under every present player no human controls.
class CPlayerTypeGfx {
public:
    static constexpr int32_t c_iNumInsts = 10;
    bool Init(bool drawing);
    void Release();
    void Update();
    void Render();
    const SMarkerPose& Pose(int32_t team, int32_t player) const { return m_aPoses[team * 5 + player]; }
    float m_fScale = 1.0f;

private:
    QvModelType* m_pType = nullptr;
    QvModelInst* m_apInsts[c_iNumInsts] = {};
    SMarkerPose m_aPoses[c_iNumInsts];
};

// The glow over the figure the player switch picks (the ball carrier).
class CPlayerGlow {
public:
    bool Init(bool drawing);
    void Release();
    void Reset();
    void Update();
    // Without the depth test, so it shows through the figures in front.
    void Render();
    void SetColour(uint32_t argb);
    QvBillBoardType* Boards() const { return m_pBoards; }
    int32_t m_iTeam = 0;
    int32_t m_iPlayer = -1;
    int32_t m_iAlpha = 0;
    uint32_t m_uColour = 0;

private:
    QvBillBoardType* m_pBoards = nullptr;
};

// The orange glow over the receiver of a pass in flight.
class CReceiverGlow {
public:
    static constexpr uint32_t c_uOrange = 0xFF7F00u;
    static CReceiverGlow& Instance();
    bool Init(bool drawing);
    void Release();
    void Update();
    void Render();
    void SetColour(uint32_t argb);
    void PlaceOnPlayer(int32_t team, int32_t player);
    QvBillBoardType* Boards() const { return m_pBoards; }
    int32_t m_iAlpha = 200;
    bool m_bShown = false;
    uint32_t m_uColour = 0;
    int32_t m_iTeam = -1, m_iPlayer = -1; // where it was placed last

private:
    QvBillBoardType* m_pBoards = nullptr;
};

extern CAimWidgetGfx AimWidgetGfx;
extern CBallDirectionPointer BallDirectionPointer;
extern CGoalDirectionPointer GoalDirectionPointer;
extern CKickTargetGfx KickTargetGfx;
extern CStatusRingGfx StatusRingGfx;
extern CPlayerTypeGfx PlayerTypeGfx;
extern CPlayerGlow PlayerGlow;

// The match driver's calls, in its orders: made in the goal pointer, ball
// pointer, aim graphic, ring, kick target, player glow, receiver glow,
// player type order (false at the first failure); the step's markers after
// the control modules (blink: the match's 30-frame counter); the glows
// after the camera, paused steps too.
bool InitMatchMarkers(bool drawing);
void ReleaseMatchMarkers();
void ResetMatchMarkers();
void UpdateMatchMarkers(int32_t blink);
void UpdateMatchGlows();
