/*
 * Holds the constant clip, ball clip, contact, state and collision mesh tables, and four lookups
 * that read the clip tables. A clip's id is its row in c_aAnimTable. The same number indexes
 * c_aiBallAnimIndex, is stored in c_aContactFrames and in the clip columns of c_aStateTable, and
 * is written out in HasReleasePoint, so inserting or moving a clip means renumbering all of these
 * together. In the lookups and the index columns -1 means "none", because 0 is a real clip, a real
 * ball clip and a real frame. Nothing here changes at run time, so the lookups can be called in
 * any order.
 */
#include "Player/PlayerAnimTable.h"

namespace PlayerAnimTable {

namespace {
// Facing offsets are in radians, positive in the left-hand states and negative in their right-hand
// twins. SideJogLeft, StrafeLeft and SideStepLeft add +90 degrees to the bearing of the target and
// the Right versions add -90, so the body stands square to its path while it still travels to the
// target. A flipped sign would pair a left clip with the facing meant for the right one.
constexpr float c_fHalfPi = 1.5707964f;
// Half a turn, for the two straight backwards states: with the target at a bearing of 0 the player
// faces pi, away from it, and the backwards clip carries him there. Left and right do not matter
// here, so a single sign serves both rows.
constexpr float c_fPi = 3.1415927f;
// Used with + for the ForwardLeft states and - for the ForwardRight ones, at walk, run and sprint
// alike. A target at bearing 0 gives a facing of +37.5 degrees for ForwardLeft and -37.5 for
// ForwardRight. The angle is less than half of a side step's 90, so the body stays turned mostly
// towards the target.
constexpr float c_fForwardDiagonal = 0.6544985f;  // 37.5 degrees
// This is 180 - 37.5 degrees, so each backward diagonal is the reverse of the forward one on the
// other side: BackwardRight at -142.5 lies half a turn from ForwardLeft at +37.5. Change one
// diagonal and the other has to follow to keep that symmetry.
constexpr float c_fBackwardDiagonal = 2.4870944f; // 142.5 degrees
} // namespace

// Name, loops, yields, auxiliary file.
const SAnimRow c_aAnimTable[c_iNumAnims] = {
    {"Player/NoBall/Stand/StandCycle", true, true, false}, // 0
    {"Player/NoBall/Walk/WalkCycle", true, true, false}, // 1
    {"Player/NoBall/Jog/JogCycle", true, true, false}, // 2
    {"Player/NoBall/Run/RunCycle", true, true, false}, // 3
    {"Player/NoBall/Sprint/SprintCycle", true, true, false}, // 4
    {"Player/NoBall/Walk/WalkCycleBackwards", true, true, false}, // 5
    {"Player/NoBall/Jog/JogCycleBackwards", true, true, false}, // 6
    {"Player/NoBall/Jog/SideJogCycleLeft", true, true, false}, // 7
    {"Player/NoBall/Jog/SideJogCycleRight", true, true, false}, // 8
    {"Player/NoBall/Side/FastStrafeLeft", true, true, false}, // 9
    {"Player/NoBall/Side/FastStrafeRight", true, true, false}, // 10
    {"Player/NoBall/Walk/SideStepCycleLeft", true, true, false}, // 11
    {"Player/NoBall/Walk/SideStepCycleRight", true, true, false}, // 12
    {"Player/NoBall/Walk/WalkCycle_ForwardLeft", true, true, false}, // 13
    {"Player/NoBall/Walk/WalkCycle_ForwardRight", true, true, false}, // 14
    {"Player/NoBall/Walk/WalkCycle_BackwardLeft", true, true, false}, // 15
    {"Player/NoBall/Walk/WalkCycle_BackwardRight", true, true, false}, // 16
    {"Player/NoBall/Run/RunCycle_ForwardLeft", true, true, false}, // 17
    {"Player/NoBall/Run/RunCycle_ForwardRight", true, true, false}, // 18
    {"Player/NoBall/Jog/JogCycle_BackwardLeft", true, true, false}, // 19
    {"Player/NoBall/Jog/JogCycle_BackwardRight", true, true, false}, // 20
    {"Player/NoBall/Sprint/SprintCycle_ForwardLeft", true, true, false}, // 21
    {"Player/NoBall/Sprint/SprintCycle_ForwardRight", true, true, false}, // 22
    {"Player/WithBall/Stand/StandCycle", true, true, false}, // 23
    {"Player/WithBall/Run/RunCycle", true, true, true}, // 24
    {"Player/WithBall/Sprint/SprintCycle", true, true, true}, // 25
    {"Player/WithBall/Run/RunCycle_ForwardLeft", true, true, false}, // 26
    {"Player/WithBall/Run/RunCycle_ForwardRight", true, true, false}, // 27
    {"Player/WithBall/Sprint/SprintCycle_ForwardLeft", true, true, false}, // 28
    {"Player/WithBall/Sprint/SprintCycle_ForwardRight", true, true, false}, // 29
    {"Player/HoldingBall/Stand/StandCycle", true, true, false}, // 30
    {"Player/HoldingBall/Walk/WalkCycle", true, true, false}, // 31
    {"Player/HoldingBall/Walk/WalkCycleBackwards", true, true, false}, // 32
    {"Player/HoldingBall/Jog/JogCycle", true, true, false}, // 33
    {"Player/HoldingBall/Jog/JogCycleBackwards", true, true, false}, // 34
    {"Player/HoldingBall/Jog/SideJogCycleLeft", true, true, false}, // 35
    {"Player/HoldingBall/Jog/SideJogCycleRight", true, true, false}, // 36
    {"Player/HoldingBall/Jog/JogCycle_ForwardLeft", true, true, false}, // 37
    {"Player/HoldingBall/Jog/JogCycle_ForwardRight", true, true, false}, // 38
    {"Player/HoldingBall/Jog/JogCycle_BackwardLeft", true, true, false}, // 39
    {"Player/HoldingBall/Jog/JogCycle_BackwardRight", true, true, false}, // 40
    {"Player/HoldingBall/ThrowIn/StandToThrowIn", false, false, true}, // 41
    {"Player/NoBall/Turn/RunToTurn180_Short", false, false, false}, // 42
    {"Player/WithBall/Turn/RunToTurn180_Short", false, false, false}, // 43
    {"Player/WithBall/KickOff/KickOffPass", false, false, true}, // 44
    {"Player/WithBall/KickOff/KickOffReceive", false, false, true}, // 45
    {"Player/WithBall/Corner/CornerKick", false, false, true}, // 46
    {"Player/WithBall/FreeKick/FreeKick", false, false, true}, // 47
    {"Player/WithBall/Pass/StandToFloorPassForward", false, false, true}, // 48
    {"Player/WithBall/Pass/RunToFloorPassForward", false, false, true}, // 49
    {"Player/WithBall/Pass/StandToChipPassForward", false, false, true}, // 50
    {"Player/WithBall/Pass/RunToChipPassForward", false, false, true}, // 51
    {"Player/WithBall/Pass/StandToLongPassForward", false, false, true}, // 52
    {"Player/WithBall/Pass/RunToLongPassForward", false, false, true}, // 53
    {"Player/WithBall/Pass/StandingLongPassForward", false, false, true}, // 54
    {"Player/WithBall/Pass/RunningLongPassForward", false, false, true}, // 55
    {"Player/WithBall/Shoot/RunWithBallToShoot", false, false, true}, // 56
    {"Player/WithBall/Header/LowHeader", false, false, true}, // 57
    {"Player/WithBall/Header/LowJumpHeader", false, false, true}, // 58
    {"Player/WithBall/Header/MediumJumpHeader", false, false, true}, // 59
    {"Player/WithBall/Header/HighJumpHeader", false, false, true}, // 60
    {"Player/WithBall/Header/VeryHighJumpHeader", false, false, true}, // 61
    {"Player/WithBall/Header/StandToDummyHeader", false, false, false}, // 62
    {"Player/WithBall/Volley/LeftSideVolleyShot", false, false, true}, // 63
    {"Player/WithBall/Volley/RightSideVolleyShot", false, false, true}, // 64
    {"Player/WithBall/Volley/BicycleKickShot", false, false, true}, // 65
    {"Player/WithBall/Receive/ChestBall", false, false, true}, // 66
    {"Player/WithBall/Receive/HeadReceive", false, false, true}, // 67
    {"Player/WithBall/Tackle/RunToFootInTackle", false, false, true}, // 68
    {"Player/NoBall/Tackle/RunToToeTackle", false, false, true}, // 69
    {"Player/NoBall/Tackle/RunToSlideTackleLeft_Short", false, false, true}, // 70
    {"Player/NoBall/Tackle/RunToSlideTackleRight_Short", false, false, true}, // 71
    {"Player/NoBall/Tackle/StumbleFromTackle", false, false, false}, // 72
    {"Player/NoBall/Tackle/TripFromTackle_Short", false, false, false}, // 73
    {"Player/NoBall/Tackle/TripFromTackle_Medium", false, false, false}, // 74
    {"Player/NoBall/General/HandsOnHips", false, true, false}, // 75
    {"Player/NoBall/General/StandWavingArms", true, true, false}, // 76
    {"Keeper/NoBall/Stand/ReadyStandCycle", true, true, false}, // 77
    {"Keeper/NoBall/Jog/ReadyJogCycle", true, true, false}, // 78
    {"Keeper/NoBall/Jog/ReadyJogCycleBackwards", true, true, false}, // 79
    {"Keeper/NoBall/Jog/ReadySideJogCycleLeft", true, true, false}, // 80
    {"Keeper/NoBall/Jog/ReadySideJogCycleRight", true, true, false}, // 81
    {"Keeper/NoBall/Jog/ReadyJogCycle_ForwardLeft", true, true, false}, // 82
    {"Keeper/NoBall/Jog/ReadyJogCycle_ForwardRight", true, true, false}, // 83
    {"Keeper/NoBall/Jog/ReadyJogCycle_BackwardLeft", true, true, false}, // 84
    {"Keeper/NoBall/Jog/ReadyJogCycle_BackwardRight", true, true, false}, // 85
    {"Keeper/NoBall/Parry/FootParryLeft", false, false, true}, // 86
    {"Keeper/NoBall/Parry/FootParryRight", false, false, true}, // 87
    {"Keeper/NoBall/Parry/HandParryLeft", false, false, true}, // 88
    {"Keeper/NoBall/Parry/HandParryRight", false, false, true}, // 89
    {"Keeper/NoBall/Parry/HighHandParryLeft", false, false, true}, // 90
    {"Keeper/NoBall/Parry/HighHandParryRight", false, false, true}, // 91
    {"Keeper/NoBall/Parry/HighParryLeft45", false, false, true}, // 92
    {"Keeper/NoBall/Parry/HighParryRight45", false, false, true}, // 93
    {"Keeper/NoBall/Parry/HighParryForward", false, false, true}, // 94
    {"Keeper/NoBall/Parry/VeryHighParryForward", false, false, true}, // 95
    {"Keeper/HoldingBall/Catch/LowCatchForward", false, false, true}, // 96
    {"Keeper/HoldingBall/Catch/MediumCatchForward", false, false, true}, // 97
    {"Keeper/HoldingBall/Catch/HighCatchForward", false, false, true}, // 98
    {"Keeper/HoldingBall/Catch/VeryHighCatchForward", false, false, true}, // 99
    {"Keeper/HoldingBall/Catch/HighCatchLeft", false, false, true}, // 100
    {"Keeper/HoldingBall/Catch/HighCatchRight", false, false, true}, // 101
    {"Keeper/HoldingBall/Dive/ForwardDiveCatch", false, false, true}, // 102
    {"Keeper/HoldingBall/Dive/ForwardDiveCatchLeft45", false, false, true}, // 103
    {"Keeper/HoldingBall/Dive/ForwardDiveCatchRight45", false, false, true}, // 104
    {"Keeper/HoldingBall/Dive/LowDiveCatchLeft45", false, false, true}, // 105
    {"Keeper/HoldingBall/Dive/LowDiveCatchRight45", false, false, true}, // 106
    {"Keeper/HoldingBall/Dive/HighDiveCatchLeft45", false, false, true}, // 107
    {"Keeper/HoldingBall/Dive/HighDiveCatchRight45", false, false, true}, // 108
    {"Keeper/HoldingBall/Dive/LowDiveCatchLeft", false, false, true}, // 109
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchLeft", false, false, true}, // 110
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchLeft45", false, false, true}, // 111
    {"Keeper/HoldingBall/Dive/MediumDiveCatchLeft", false, false, true}, // 112
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchLeft", false, false, true}, // 113
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchLeft45", false, false, true}, // 114
    {"Keeper/HoldingBall/Dive/HighDiveCatchLeft", false, false, true}, // 115
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchLeft", false, false, true}, // 116
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchLeft45", false, false, true}, // 117
    {"Keeper/HoldingBall/Dive/LowDiveCatchRight", false, false, true}, // 118
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchRight", false, false, true}, // 119
    {"Keeper/HoldingBall/Dive/LongLowDiveCatchRight45", false, false, true}, // 120
    {"Keeper/HoldingBall/Dive/MediumDiveCatchRight", false, false, true}, // 121
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchRight", false, false, true}, // 122
    {"Keeper/HoldingBall/Dive/LongMediumDiveCatchRight45", false, false, true}, // 123
    {"Keeper/HoldingBall/Dive/HighDiveCatchRight", false, false, true}, // 124
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchRight", false, false, true}, // 125
    {"Keeper/HoldingBall/Dive/LongHighDiveCatchRight45", false, false, true}, // 126
    {"Keeper/NoBall/GetUp/GetUpFaceDownForward", false, false, false}, // 127
    {"Keeper/NoBall/GetUp/GetUpFaceDownLeft45", false, false, false}, // 128
    {"Keeper/NoBall/GetUp/GetUpFaceDownRight45", false, false, false}, // 129
    {"Keeper/NoBall/GetUp/GetUpFaceDownLeft90", false, false, false}, // 130
    {"Keeper/NoBall/GetUp/GetUpFaceDownRight90", false, false, false}, // 131
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownForward", false, false, false}, // 132
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownLeft45", false, false, false}, // 133
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownRight45", false, false, false}, // 134
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownLeft90", false, false, false}, // 135
    {"Keeper/HoldingBall/GetUp/GetUpFaceDownRight90", false, false, false}, // 136
    {"Keeper/HoldingBall/PickUp/PickUpFront", false, false, true}, // 137
    {"Keeper/HoldingBall/Roll/RollOutForward", false, false, true}, // 138
    {"Keeper/HoldingBall/Throw/OverarmThrowOutForward", false, false, true}, // 139
    {"Keeper/HoldingBall/Throw/LongOverarmThrowOutForward", false, false, true}, // 140
    {"Keeper/HoldingBall/Kick/DropKickForward", false, false, true}, // 141
};

// The trailing number on each line is the clip id of its first entry, so clip 56 is the seventh
// entry of the line marked 50 and carries ball clip 19. Ball clip 0 is shared by clips 23, 48, 50
// and 52, while the other ball clips appear once each. Write -1 explicitly for a clip without a
// ball: an entry left off the end would be filled with 0, which names a real ball clip.
// c_aStateTable picks its ball clips separately, as in the jog state, which pairs clip 2 with ball
// clip 1 although the entry here is -1.
const int32_t c_aiBallAnimIndex[c_iNumAnims] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 0
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 10
    -1, -1, -1, 0, 1, 2, -1, -1, -1, -1, // 20
    3, 4, 5, 6, 7, 8, 9, 10, 11, 12, // 30
    13, 14, -1, 15, -1, -1, -1, -1, 0, 16, // 40
    0, 17, 0, 18, -1, -1, 19, -1, -1, -1, // 50
    -1, -1, -1, -1, -1, -1, 20, 21, 22, -1, // 60
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 70
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 80
    -1, -1, -1, -1, -1, -1, 23, 24, 25, 26, // 90
    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, // 100
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, // 110
    47, 48, 49, 50, 51, 52, 53, -1, -1, -1, // 120
    -1, -1, 54, 55, 56, 57, 58, 59, 60, 61, // 130
    62, 63, // 140
};

// Pairs of clip id and frame, for clips 66 to 68, 96 to 126 and 137. Each of them has a ball clip
// in c_aiBallAnimIndex, which the rewritten point needs because it is measured from the ball's
// root, and each has its auxiliary flag set in c_aAnimTable. Keep both true for any clip added
// here, and raise c_iNumContactFrames with it. If the count were larger than the list, the spare
// rows would be {0, 0}, which ContactFrame would take as clip 0 meeting the ball at frame 0.
const SContactFrame c_aContactFrames[c_iNumContactFrames] = {
    {66, 7},  {67, 6},  {68, 0},  {96, 4},  {97, 3},  {98, 3},  {99, 4},  {100, 4}, {101, 4},
    {102, 9}, {103, 9}, {104, 9}, {105, 4}, {106, 4}, {107, 8}, {108, 8}, {109, 6}, {110, 8},
    {111, 9}, {112, 6}, {113, 9}, {114, 8}, {115, 6}, {116, 8}, {117, 7}, {118, 6}, {119, 7},
    {120, 8}, {121, 6}, {122, 9}, {123, 8}, {124, 8}, {125, 8}, {126, 8}, {137, 8},
};

// Name, facing offset, no ball (and in live play), keeper ready, with ball
// (ball clip), holding ball (ball clip).
const SStateRow c_aStateTable[c_iNumStates] = {
    {"TargetPosReached", false, 0.0f, 0, 23, 77, 23, 0, 30, 3},
    {"WalkToTargetPos", true, 0.0f, 1, 1, 1, 1, 0, 31, 4},
    {"JogToTargetPos", true, 0.0f, 2, 2, 78, 2, 1, 33, 6},
    {"RunToTargetPos", true, 0.0f, 3, 3, 78, 24, 1, 33, 6},
    {"SprintToTargetPos", true, 0.0f, 4, 4, 4, 25, 2, 25, 4},
    {"WalkBackwardsToTargetPos", true, c_fPi, 5, 5, 5, 5, 0, 32, 5},
    {"JogBackwardsToTargetPos", true, c_fPi, 6, 6, 79, 6, 1, 34, 5},
    {"SideJogLeftToTargetPos", true, c_fHalfPi, 7, 7, 80, 7, 1, 35, 8},
    {"SideJogRightToTargetPos", true, -c_fHalfPi, 8, 8, 81, 8, 1, 36, 9},
    {"StrafeLeftToTargetPos", true, c_fHalfPi, 9, 9, 9, 9, 1, 9, 4},
    {"StrafeRightToTargetPos", true, -c_fHalfPi, 10, 10, 10, 10, 1, 10, 4},
    {"SideStepLeftToTargetPos", true, c_fHalfPi, 11, 11, 11, 11, 0, 11, 0},
    {"SideStepRightToTargetPos", true, -c_fHalfPi, 12, 12, 12, 12, 0, 12, 0},
    {"WalkForwardLeftToTargetPos", true, c_fForwardDiagonal, 13, 13, 13, 13, 0, 13, 0},
    {"WalkForwardRightToTargetPos", true, -c_fForwardDiagonal, 14, 14, 14, 14, 0, 14, 0},
    {"WalkBackwardLeftToTargetPos", true, c_fBackwardDiagonal, 15, 15, 15, 15, 0, 15, 0},
    {"WalkBackwardRightToTargetPos", true, -c_fBackwardDiagonal, 16, 16, 16, 16, 0, 16, 0},
    {"RunForwardLeftToTargetPos", true, c_fForwardDiagonal, 17, 17, 82, 26, 1, 37, 6},
    {"RunForwardRightToTargetPos", true, -c_fForwardDiagonal, 18, 18, 83, 27, 1, 38, 6},
    {"JogBackwardLeftToTargetPos", true, c_fBackwardDiagonal, 19, 19, 84, 19, 1, 39, 12},
    {"JogBackwardRightToTargetPos", true, -c_fBackwardDiagonal, 20, 20, 85, 20, 1, 40, 13},
    {"SprintForwardLeftToTargetPos", true, c_fForwardDiagonal, 21, 21, 21, 28, 2, 28, 2},
    {"SprintForwardRightToTargetPos", true, -c_fForwardDiagonal, 22, 22, 22, 29, 2, 29, 2},
    {"TeleportToTargetPos", false, 0.0f, -1, -1, -1, -1, -1, -1, -1},
    {"DoingAction", false, 0.0f, -1, -1, -1, -1, -1, -1, -1},
};

// The bone numbers are positions in the skeleton and have gaps, so they can't be worked out from
// the row: row 3, LUpperArm, follows bone 8, while 7, 11 and 18 are among the bones with no mesh.
// A skeleton with its bones in another order needs new numbers here, or the meshes would follow
// the wrong limbs. The left limb comes before the right one in both the arm and the leg rows.
const SCollMeshRow c_aCollMeshTable[c_iNumCollMeshes] = {
    {"Spine", 2},      {"Spine2", 4},    {"Head", 6},    {"LUpperArm", 8}, {"LForearm", 9},
    {"LHand", 10},     {"RUpperArm", 12}, {"RForearm", 13}, {"RHand", 14},  {"LThigh", 15},
    {"LCalf", 16},     {"LFoot", 17},    {"RThigh", 19}, {"RCalf", 20},    {"RFoot", 21},
};

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed. The path is relative to "Game/", which the caller has to put in front. Test for null
// before formatting it, since -1 is a common value in the clip columns.
const char* AnimName(int32_t anim) {
    // Both bounds are tested before the row is read: 141 gives the drop kick, while 142 and -1
    // give null without touching the table.
    return (anim >= 0 && anim < c_iNumAnims) ? c_aAnimTable[anim].m_szName : nullptr;
}

// Compare the result with -1 and not with zero: clip 68 meets the ball on frame 0, so
// ContactFrame(68) returns 0 and is a valid answer. Clip 102 gives 9, and clip 141 gives -1
// because its ball is released and not received.
int32_t ContactFrame(int32_t anim) {
    // A plain scan, which works whatever the order of the rows and needs no range check, as the id
    // is only compared and never used as an index. If a clip were listed twice, the first row
    // would win.
    for (const SContactFrame& c : c_aContactFrames)
        if (c.m_iAnim == anim) return c.m_iFrame;
    // Covers clips that have no contact row as well as ids outside the clip table; the caller
    // can't tell the two apart.
    return -1;
}

// The ids are literals, so this test must be edited whenever the rows of c_aAnimTable move. Each
// clip accepted here has its auxiliary flag set, which is what gets the file with point 1 loaded.
// None of them is in c_aContactFrames, so a clip has either a contact frame or a release point, or
// neither, but not both.
bool HasReleasePoint(int32_t anim) {
    // The gaps are deliberate boundaries: 62 is the dummy header, which has no auxiliary file, 63
    // and 64 are the side volleys, and 137 is the pick-up, which has a contact frame instead. Ids
    // out of range, -1 included, simply give false.
    return (anim >= 57 && anim <= 61) || anim == 65 || (anim >= 138 && anim <= 141);
}

// Reverses c_aiBallAnimIndex by searching it from clip 0 upwards. The direction matters for ball
// clip 0, which four clips share: the search stops at 23, the with-ball stand cycle, and not at
// the passes 48, 50 and 52. Ball clip 16 has one owner and gives 49.
int32_t PlayerAnimOfBallAnim(int32_t ballAnim) {
    // The lower bound does more than reject bad input. Without it, a ballAnim of -1 would equal
    // the "no ball clip" entry of clip 0, and the function would return 0 as if the standing clip
    // owned it.
    if (ballAnim < 0 || ballAnim >= c_iNumBallAnims) return -1;
    for (int32_t a = 0; a < c_iNumAnims; ++a)
        if (c_aiBallAnimIndex[a] == ballAnim) return a;
    // Each ball clip from 0 to 63 has to keep at least one entry in c_aiBallAnimIndex, or a valid
    // number ends here and looks like a bad one.
    return -1;
}

} // namespace PlayerAnimTable
