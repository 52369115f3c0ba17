#pragma once
// The footballers' animation table: the 142 player clips below "Game/" with
// their flags, the ball clip each one carries the ball with, the frames at
// which the catches and receptions meet the ball, and the anim states with
// their facing offsets and the clips each state plays, and the body's
// collision meshes. Plain data, shared by the footballers and the asset
// generator.
#include <cstdint>

namespace PlayerAnimTable {

inline constexpr int32_t c_iNumAnims = 142;
inline constexpr int32_t c_iNumBallAnims = 64;
inline constexpr int32_t c_iNumContactFrames = 35;
inline constexpr int32_t c_iNumStates = 25;
inline constexpr int32_t c_iNameSize = 64;
inline constexpr int32_t c_iStateNameSize = 32;
// Every key of a player clip's root bone is raised by this much at load.
inline constexpr float c_fRootKeyRaise = 10.0f;

struct SAnimRow {
    char m_szName[c_iNameSize]; // below "Game/"
    bool m_bLoops;              // the clip wraps at its end
    bool m_bYields;             // a clip queued behind this one replaces it at once
    bool m_bAuxiliary;          // the clip's auxiliary file is loaded with it
};
extern const SAnimRow c_aAnimTable[c_iNumAnims];

// Per player clip, the row of the ball clip (below "Game/Football/") that
// carries the ball with it, or -1.
extern const int32_t c_aiBallAnimIndex[c_iNumAnims];

struct SContactFrame {
    int32_t m_iAnim;
    int32_t m_iFrame;
};
// The clips whose auxiliary point 0 is rewritten at load with (contact frame,
// ball root - player root at that frame).
extern const SContactFrame c_aContactFrames[c_iNumContactFrames];

struct SStateRow {
    char m_szName[c_iStateNameSize];
    bool m_bHasFacingOffset; // locomotion states only
    float m_fFacingOffset;   // added to the bearing of the target
    // The clip played, -1 where the state plays none of its own; the ball
    // clips queued with the with-ball and holding-ball clips.
    int32_t m_iNoBall;
    int32_t m_iNoBallLivePlay; // standing without the ball while the ball is in play
    int32_t m_iKeeperReady;
    int32_t m_iWithBall, m_iWithBallBallAnim;
    int32_t m_iHoldingBall, m_iHoldingBallBallAnim;
};
// Indexed by CPlayerAnim::EState.
extern const SStateRow c_aStateTable[c_iNumStates];

// The footballer's collision meshes ("Game/Player/%s") and the skeleton bone
// each one follows.
inline constexpr int32_t c_iNumCollMeshes = 15;
struct SCollMeshRow {
    const char* m_szName;
    int32_t m_iBone;
};
extern const SCollMeshRow c_aCollMeshTable[c_iNumCollMeshes];

// The row's name, or null outside 0..141.
const char* AnimName(int32_t anim);
// The contact frame of a clip, -1 for one that has none in the table.
int32_t ContactFrame(int32_t anim);
// The headers, the bicycle kick and the keeper's releases: their auxiliary
// point 1 is where the ball leaves them.
bool HasReleasePoint(int32_t anim);
// The first player clip whose ball clip is that row: the ball clips carry the
// names of their player clips. -1 outside 0..63.
int32_t PlayerAnimOfBallAnim(int32_t ballAnim);

} // namespace PlayerAnimTable
