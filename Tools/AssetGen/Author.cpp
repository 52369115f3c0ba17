/*
 * Builds an asset set in memory from the parsed source tables: skeletons, player clips, ball clips
 * and collision meshes. Author checks the inventory and then works in a fixed order, because ball
 * clips are placed from finished player root keys and contact points are taken from both. For each
 * frame, CyclePose or ActionPose fills an SPose with angles in degrees and a root position, which
 * AuthorPlayerClip turns into quantised keys. The first failing step ends the run with a message
 * in err, and the output may then be partly built.
 */
#include "AssetGen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Player/PlayerAnimTable.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace AssetGen {

// Goes through text, so the result is the float that comes back from a value printed with four
// decimals: 0.12345678 prints as "0.1235" and is returned as 0.1235f.
float Quantise(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
    const float r = std::strtof(buf, nullptr);
    // A small negative value such as -0.00001 prints as "-0.0000" and reads back as minus zero.
    // That compares equal to zero, so a plain 0.0f is returned and the sign is lost on purpose.
    return r == 0.0f ? 0.0f : r;
}

namespace {

using namespace PlayerAnimTable;

// The values are bone indices: AuthorPlayerClip writes the angles of entry b to bone b of the
// skeleton. The source skeleton must list its bones in this order, and only their number is tested
// here.
enum EBone {
    eRoot, ePelvis, eSpine, eSpine1, eSpine2, eNeck, eHead,
    eLClavicle, eLUpperArm, eLForearm, eLHand, eRClavicle, eRUpperArm, eRForearm, eRHand,
    eLThigh, eLCalf, eLFoot, eLToe, eRThigh, eRCalf, eRFoot, eRToe, eNumPlayerBones
};

constexpr float c_fDeg = 0.017453292f;

// Has zero slope at both ends, so motions start and stop softly: 0.25 gives 0.15625 and 0.5 gives
// 0.5. The clamp lets callers pass a ratio beyond 1, which stays at 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Angles in degrees about x, y and z, composed as EulerQuat does. With the
// bind pose a T-pose: a thigh's +x swings the leg forward, a calf's -x bends
// the knee, the spine's -x leans forward, the root's +y tilts the body to the
// left (-x).
struct SPose {
    // All zero is the bind pose, so a style sets only the bones it moves.
    float a[eNumPlayerBones][3] = {};
    // The root height starts at 90 and the styles move it from there. This position goes into the
    // root key in place of the skeleton's own root position.
    QvVec3 vRoot = {0.0f, 0.0f, 90.0f};
    // Adds to what is there, so several effects can stack on one bone; SetArms, by contrast,
    // overwrites.
    void Add(int bone, float x, float y, float z) {
        a[bone][0] += x;
        a[bone][1] += y;
        a[bone][2] += z;
    }
};

// Rotations do not commute, so the x, y, z order is part of the meaning of every angle triple
// here. Changing it would alter each pose that mixes axes, such as the upper arm of c_ArmHold.
QvQuat EulerQuat(const float* deg) {
    QvQuat qx, qy, qz, t, out;
    QvQuatRotationAxis(qx, {1.0f, 0.0f, 0.0f}, deg[0] * c_fDeg);
    QvQuatRotationAxis(qy, {0.0f, 1.0f, 0.0f}, deg[1] * c_fDeg);
    QvQuatRotationAxis(qz, {0.0f, 0.0f, 1.0f}, deg[2] * c_fDeg);
    QvQuatMultiply(t, qx, qy);
    QvQuatMultiply(out, t, qz);
    return out;
}

// A left arm: upper arm and forearm angles; the right arm is its mirror image.
struct SArm {
    float u[3], f[3];
};
constexpr SArm c_ArmDown = {{0, 70, 0}, {0, 10, 0}};
constexpr SArm c_ArmHold = {{-60, 70, -90}, {0, 0, -60}}; // hands together before the chest
constexpr SArm c_ArmUp = {{0, -90, 0}, {0, 0, 0}};
constexpr SArm c_ArmForward = {{-90, -90, 0}, {0, 0, 0}};
constexpr SArm c_ArmOut = {{0, 0, 0}, {0, 0, 0}};
constexpr SArm c_ArmHips = {{0, 45, 0}, {0, 100, 0}};

// Blends each angle on its own and does not clamp t. Half way from c_ArmDown to c_ArmHold gives an
// upper arm of (-30, 70, -45) and a forearm of (0, 5, -30).
SArm Blend(const SArm& a, const SArm& b, float t) {
    SArm r;
    for (int i = 0; i < 3; ++i) {
        r.u[i] = a.u[i] + (b.u[i] - a.u[i]) * t;
        r.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
    }
    return r;
}

// Sets both arms; swing > 0 brings the left hand forward and the right back.
void SetArms(SPose& p, const SArm& arm, float swing = 0.0f) {
    for (int i = 0; i < 3; ++i) {
        // Mirroring left to right keeps a turn about x and reverses turns about y and z: 70 about
        // y on the left arm becomes -70 on the right.
        const float mirror = i == 0 ? 1.0f : -1.0f;
        // Plain assignment drops any earlier angles of these four bones. A style can therefore
        // call SetArms again to replace a default, but extra arm angles must be added after the
        // last call.
        p.a[eLUpperArm][i] = arm.u[i];
        p.a[eLForearm][i] = arm.f[i];
        p.a[eRUpperArm][i] = arm.u[i] * mirror;
        p.a[eRForearm][i] = arm.f[i] * mirror;
    }
    p.a[eLUpperArm][0] += swing;
    p.a[eRUpperArm][0] -= swing;
}

// Everything is added, so the leg swing of CyclePose stacks on the crouch. For "readyjog" at t =
// 0.25 the left thigh stands at 30 + 30 = 60 degrees and the left calf at -50 - 15 = -65.
void CrouchPose(SPose& p) {
    p.vRoot.z -= 10.0f;
    p.Add(eLThigh, 30.0f, 0.0f, 0.0f);
    p.Add(eRThigh, 30.0f, 0.0f, 0.0f);
    p.Add(eLCalf, -50.0f, 0.0f, 0.0f);
    p.Add(eRCalf, -50.0f, 0.0f, 0.0f);
    p.Add(eSpine, -15.0f, 0.0f, 0.0f);
}

struct SGaitShape {
    const char* szStyle;
    // Swings are in degrees to either side of the rest pose and fKnee is the deepest bend; fBob is
    // in position units. fArm also sets how far the spine twists.
    float fThigh, fKnee, fArm, fBob;
    // For the arms CyclePose tests bWave, then bHold, then bCrouch, and the first one set wins.
    // fArm swings the arms only when none is set.
    bool bSideways, bHold, bCrouch, bWave;
};
// A style listed here is authored as a cycle, since AuthorPlayerClip searches this table before
// the action styles.
constexpr SGaitShape c_GaitShapes[] = {
    {"stand", 0, 0, 0, 0.3f, false, false, false, false},
    {"walk", 25, 20, 20, 1.5f, false, false, false, false},
    {"jog", 35, 40, 30, 2.5f, false, false, false, false},
    {"run", 45, 60, 40, 3.0f, false, false, false, false},
    {"sprint", 55, 75, 50, 3.5f, false, false, false, false},
    {"side", 15, 20, 10, 1.0f, true, false, false, false},
    {"holdstand", 0, 0, 0, 0.3f, false, true, false, false},
    {"holdwalk", 25, 20, 0, 1.5f, false, true, false, false},
    {"holdjog", 35, 40, 0, 2.5f, false, true, false, false},
    {"holdside", 15, 20, 0, 1.0f, true, true, false, false},
    {"ready", 0, 0, 0, 0.5f, false, false, true, false},
    {"readyjog", 30, 30, 0, 2.0f, false, false, true, false},
    {"readyside", 15, 20, 0, 1.0f, true, false, true, false},
    {"wave", 0, 0, 0, 0.3f, false, false, false, true},
};

// Null is a normal answer: the caller then tries the style as an action.
const SGaitShape* FindGait(const std::string& style) {
    for (const SGaitShape& g : c_GaitShapes)
        if (style == g.szStyle) return &g;
    return nullptr;
}

// A cycle at phase t in [0, 1]: the pose at t = 1 is the pose at t = 0.
void CyclePose(const SGaitShape& g, float t, SPose& p) {
    // The pose uses only sines and cosines of whole multiples of phi, which is what closes the
    // loop. A term such as 1.5f * phi would leave the last frame on another pose and fail the loop
    // test in Check.cpp.
    const float phi = QvTwoPi * t;
    const float s = QvSin(phi), c = QvCos(phi);
    if (g.bWave)
        SetArms(p, c_ArmUp, 30.0f * s);
    else if (g.bHold)
        SetArms(p, c_ArmHold);
    else if (g.bCrouch)
        SetArms(p, Blend(c_ArmDown, c_ArmHold, 0.5f));
    else
        SetArms(p, c_ArmDown, -g.fArm * s);
    if (g.bCrouch) CrouchPose(p);
    // Sideways gaits swing the thighs about y, so the legs open and close instead of passing each
    // other.
    const int axis = g.bSideways ? 1 : 0;
    p.a[eLThigh][axis] += g.fThigh * s;
    p.a[eRThigh][axis] -= g.fThigh * s;
    // Each knee bends one way only, between 0 and fKnee, and the two take turns. For "walk" the
    // right calf is at -20 and the left at 0 when t = 0; at t = 0.5 they have changed places.
    p.a[eLCalf][0] -= g.fKnee * 0.5f * (1.0f - c);
    p.a[eRCalf][0] -= g.fKnee * 0.5f * (1.0f + c);
    p.a[eSpine][2] += 0.2f * g.fArm * s;
    p.a[eSpine1][0] += 1.5f * s; // breathing
    // Twice the phase gives two rises a cycle, one for each step.
    p.vRoot.z += g.fBob * QvCos(2.0f * phi);
}

// One-shot clips: e rises to 1 at the contact pose and falls back; settle
// runs from 0 at the contact to 1 at the end.
void ActionPose(const SClipParams& c, float t, float tc, SPose& p) {
    // The caller keeps tc between 0.05 and 0.95, so neither division meets a zero. With tc = 0.5,
    // e is 0.5 at t = 0.25, 1 at t = 0.5 and 0.5 again at t = 0.75.
    const float e = t < tc ? Smooth(t / tc) : Smooth((1.0f - t) / (1.0f - tc));
    const float settle = t < tc ? 0.0f : Smooth((t - tc) / (1.0f - tc));
    // Unlike e this stays at 1 after the contact, for motions that must not be undone, such as a
    // fall.
    const float toContact = Smooth(t / tc);
    // A half sine that is zero at the start and from the contact on, so the backswing leaves no
    // trace in the contact pose.
    const float windup = t < tc ? QvSin(QvPi * t / tc) : 0.0f;
    const std::string& s = c.strStyle;
    // Towards the left (-x) or the right of the body, from the clip's travel
    // or, standing, its ball.
    const float sideX = c.vMove.x != 0.0f ? c.vMove.x : c.vBall.x;
    // Multiplies the sideways angles below. With no x in either the travel or the ball it is 0,
    // and the sideways part of the style disappears.
    const float left = sideX < 0.0f ? 1.0f : (sideX > 0.0f ? -1.0f : 0.0f);
    // The default for styles that set no arms of their own, such as "tackle" and "turn".
    SetArms(p, c_ArmDown);
    // Marks styles that leave the body down. It changes the timing of the travel and switches on
    // the drop at the end of this function.
    bool lies = false;
    if (s == "kick" || s == "chip" || s == "dropkick") {
        // Half way to the contact e is 0.5 and windup is 1, so the thigh is at 35 - 40 = -5, just
        // behind the body; at the contact it reaches 70.
        p.Add(eRThigh, 70.0f * e - 40.0f * windup, 0.0f, 0.0f);
        p.Add(eRCalf, -60.0f * windup, 0.0f, 0.0f);
        p.Add(eSpine, 10.0f * e, 0.0f, -10.0f * e);
        // The dropkick opens its arms by toContact and leaves them open, while the other kicks use
        // e and bring them back down.
        SetArms(p, s == "dropkick" ? Blend(c_ArmHold, c_ArmOut, toContact) : Blend(c_ArmDown, c_ArmOut, 0.4f * e));
    } else if (s == "volley") {
        p.Add(eRThigh, 60.0f * e, 40.0f * e * left, 0.0f);
        p.Add(eRoot, 0.0f, -20.0f * e * left, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmOut, e));
    } else if (s == "header") {
        p.Add(eSpine, 15.0f * windup - 20.0f * e, 0.0f, 0.0f);
        p.Add(eHead, -20.0f * e, 0.0f, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmOut, 0.5f * e));
    } else if (s == "bicycle") {
        // The body tilt follows toContact and stays, while the leg follows e and returns. The
        // other lying styles split their motion in the same way.
        p.Add(eRoot, 130.0f * toContact, 0.0f, 0.0f);
        p.Add(eRThigh, 90.0f * e, 0.0f, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmOut, toContact));
        lies = true;
    } else if (s == "chest") {
        p.Add(eSpine, 20.0f * e, 0.0f, 0.0f);
        p.Add(eSpine2, 10.0f * e, 0.0f, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmOut, 0.5f * e));
    } else if (s == "tackle") {
        p.vRoot.z -= 15.0f * e;
        p.Add(eRThigh, 55.0f * e, 0.0f, 0.0f);
        p.Add(eLCalf, -40.0f * e, 0.0f, 0.0f);
    } else if (s == "slide") {
        p.Add(eRoot, 0.0f, 70.0f * toContact * left, 0.0f);
        p.Add(eRThigh, 70.0f * e, 0.0f, 0.0f);
        p.Add(eLCalf, -60.0f * e, 0.0f, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmOut, toContact));
        lies = true;
    } else if (s == "stumble") {
        p.Add(eSpine, -35.0f * e, 0.0f, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmForward, 0.5f * e));
    } else if (s == "trip") {
        p.Add(eRoot, -80.0f * toContact, 0.0f, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmForward, toContact));
        lies = true;
    } else if (s == "parry") {
        p.Add(eRoot, 0.0f, 35.0f * e * left, 0.0f);
        SetArms(p, Blend(c_ArmDown, c_ArmUp, e));
    } else if (s == "catch" || s == "pickup") {
        SetArms(p, Blend(c_ArmDown, c_ArmHold, toContact));
        p.Add(eSpine, (s == "pickup" ? -60.0f : -10.0f) * e, 0.0f, 0.0f);
        if (s == "pickup") p.vRoot.z -= 30.0f * e;
    } else if (s == "divefwd" || s == "diveleft" || s == "diveright") {
        // The side comes from the sign in left, not from "diveleft" or "diveright", so the clip's
        // travel or ball offset must point the right way. A forward dive with some x travel gets
        // both tilts.
        p.Add(eRoot, s == "divefwd" ? -80.0f * toContact : 0.0f, 80.0f * toContact * left, 0.0f);
        // Settle is 0 until the contact, so the arms first rise from down to up and only then draw
        // in to the hold.
        SetArms(p, Blend(Blend(c_ArmDown, c_ArmUp, toContact), c_ArmHold, settle));
        lies = true;
    } else if (s == "getup") {
        // Runs from 1 to 0 over the whole clip, apart from the contact. The first frame has the
        // -80 tilt on which "trip" and a straight "divefwd" end, with the root at 90 - 65 = 25.
        const float down = 1.0f - Smooth(t);
        p.Add(eRoot, -80.0f * down, 0.0f, 0.0f);
        p.Add(eLThigh, 60.0f * e, 0.0f, 0.0f);
        p.Add(eLCalf, -90.0f * e, 0.0f, 0.0f);
        p.vRoot.z -= 65.0f * down;
        // A ball offset with any height keeps the arms in the hold throughout.
        SetArms(p, c.vBall.z != 0.0f ? c_ArmHold : Blend(c_ArmDown, c_ArmUp, down));
    } else if (s == "roll" || s == "throw" || s == "throwin") {
        SetArms(p, Blend(s == "throwin" ? c_ArmDown : c_ArmHold, s == "roll" ? c_ArmForward : c_ArmUp, e));
        p.Add(eSpine, (s == "roll" ? -40.0f : 15.0f * windup - 15.0f * e), 0.0f, 0.0f);
    } else if (s == "turn") {
        p.Add(eRoot, 0.0f, 0.0f, 180.0f * Smooth(t));
        p.Add(eSpine, -10.0f * e, 0.0f, 0.0f);
    } else if (s == "hips") {
        SetArms(p, c_ArmHips);
        p.Add(eSpine1, 2.0f * QvSin(QvTwoPi * t), 0.0f, 0.0f);
    }
    // Whole-body travel: the lying clips arrive by their contact pose.
    const float travel = lies ? toContact : Smooth(t);
    // x and y are set outright, but z below is added to, because some styles have already lowered
    // the root.
    p.vRoot.x = c.vMove.x * travel;
    p.vRoot.y = c.vMove.y * travel;
    // The lift peaks at the contact and is gone by the end; the drop begins only after it. A dive
    // with a lift of 40 and a drop of 70 has its root at 130 at the contact and at 20 on the last
    // frame.
    p.vRoot.z += c.fLift * e - c.fDrop * (lies ? settle : 0.0f);
}

// Must list the same names as the branches of ActionPose. A name without a branch would give a
// body with its arms down, and a branch without a name is refused by AuthorPlayerClip.
bool IsKnownActionStyle(const std::string& s) {
    static const char* const c_Styles[] = {"kick", "chip", "dropkick", "volley", "header", "bicycle", "chest",
                                           "tackle", "slide", "stumble", "trip", "parry", "catch", "pickup",
                                           "divefwd", "diveleft", "diveright", "getup", "roll", "throw",
                                           "throwin", "turn", "hips"};
    for (const char* k : c_Styles)
        if (s == k) return true;
    return false;
}

QvVec3 Q(const QvVec3& v) { return {Quantise(v.x), Quantise(v.y), Quantise(v.z)}; }
// The components are rounded one by one and not normalised again, so the length can be off one by
// the rounding.
QvQuat Q(const QvQuat& q) { return {Quantise(q.x), Quantise(q.y), Quantise(q.z), Quantise(q.w)}; }

bool AuthorSkeleton(const SSourceSkeleton& src, SSkelType& out) {
    out.strName = src.strName;
    out.Bones.clear();
    // Bones get no rotation of their own, so the bind pose is made of offsets alone.
    for (const SSourceBone& b : src.Bones) out.Bones.push_back({b.strName, b.iParent, Q(b.vPos), {0.0f, 0.0f, 0.0f, 1.0f}});
    return !out.Bones.empty();
}

// The frame whose pose the action builds up to.
int32_t ContactPoseFrame(const SClipParams& c) {
    // The table wins over the clip's own contact, and without either the middle is taken: frame 15
    // of 31.
    const int32_t table = ContactFrame(c.iRow);
    if (table >= 0) return table;
    if (c.iContact >= 0) return c.iContact;
    return (c.iFrames - 1) / 2;
}

bool AuthorPlayerClip(const SClipParams& c, const std::string& folder, const SSkelType& skel, SAnimType& out,
                      std::string& err) {
    const int32_t F = c.iFrames;
    const int32_t numBones = static_cast<int32_t>(skel.Bones.size());
    out = SAnimType{};
    out.strName = folder + c.strName;
    out.fFrameRate = c_fKeyFrameRate;
    out.iNumBones = numBones;
    out.iNumFrames = F;
    out.Keys.resize(static_cast<size_t>(numBones) * F);
    // A clip may leave its contact out (negative) or repeat the table's frame. Any other number is
    // refused, since ContactPoseFrame would ignore it.
    if (ContactFrame(c.iRow) >= 0 && c.iContact >= 0 && c.iContact != ContactFrame(c.iRow)) {
        err = "clips.txt line " + std::to_string(c.iLine) + ": row " + std::to_string(c.iRow) +
              " meets the ball at frame " + std::to_string(ContactFrame(c.iRow)) + " by the table, not " +
              std::to_string(c.iContact);
        return false;
    }
    const SGaitShape* gait = FindGait(c.strStyle);
    if (!gait && !IsKnownActionStyle(c.strStyle)) {
        err = "clips.txt line " + std::to_string(c.iLine) + ": unknown style \"" + c.strStyle + "\"";
        return false;
    }
    // The loop below indexes the pose by bone, so the count must match before it runs.
    if (numBones != eNumPlayerBones) {
        err = "the player clips need a skeleton of " + std::to_string(eNumPlayerBones) + " bones";
        return false;
    }
    // F - 1 is the number of steps between frames, so F must be at least 2. Contact frame 12 of 31
    // gives 0.4; a contact on the first frame is moved to 0.05.
    const float tc = std::clamp(static_cast<float>(ContactPoseFrame(c)) / static_cast<float>(F - 1), 0.05f, 0.95f);
    // A cycle's travel follows from its speed: speed = |travel| x frame step / F.
    const float travel = c.fSpeed * static_cast<float>(F) / (c_fKeyFrameRate / c_fGameFramesPerSecond);
    const float heading = c.fHeading * c_fDeg;
    // Heading 0 points ahead, along -y, and heading 90 along +x.
    const QvVec2 dir = {QvSin(heading), -QvCos(heading)};
    for (int32_t k = 0; k < F; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(F - 1);
        SPose p;
        if (gait) {
            CyclePose(*gait, t, p);
            // Travel is linear in t, so the speed is even and does not jump where the loop
            // restarts. Only x and y are set, which keeps the bob from CyclePose. AverageSpeed in
            // Check.cpp inverts the travel formula, so the two must agree on dividing by F and not
            // F - 1.
            p.vRoot.x = dir.x * travel * t;
            p.vRoot.y = dir.y * travel * t;
        } else {
            ActionPose(c, t, tc, p);
        }
        for (int32_t b = 0; b < numBones; ++b) {
            SAnimBoneKey& key = out.Key(b, k);
            // Only the root moves; the other bones keep their skeleton offsets, so limb lengths
            // stay fixed.
            key.vPos = b == eRoot ? Q(p.vRoot) : skel.Bones[b].vPos;
            key.qRot = Q(EulerQuat(p.a[b]));
        }
    }
    out.bHasAuxiliary = c_aAnimTable[c.iRow].m_bAuxiliary;
    if (!out.bHasAuxiliary && !c.AuxFrames.empty()) {
        err = "clips.txt line " + std::to_string(c.iLine) + ": row " + std::to_string(c.iRow) +
              " has no auxiliary file, yet aux= keys";
        return false;
    }
    // AuxPoints must hold a point for each entry of AuxFrames.
    for (size_t i = 0; i < c.AuxFrames.size(); ++i) out.AuxKeys.push_back({Quantise(c.AuxFrames[i]), Q(c.AuxPoints[i])});
    return true;
}

// The ball rides at the row's offset from the root of its player clip.
void AuthorBallClip(const SClipParams& c, const std::string& folder, const SAnimType& player, SAnimType& out) {
    out = SAnimType{};
    out.strName = folder + c.strName;
    out.fFrameRate = c_fKeyFrameRate;
    out.iNumBones = 1;
    // The length comes from the one player clip passed in. Other rows that share this ball clip
    // must not be longer, which Check.cpp tests.
    out.iNumFrames = player.iNumFrames;
    out.Keys.resize(out.iNumFrames);
    for (int32_t k = 0; k < out.iNumFrames; ++k)
        out.Keys[k] = {Q(player.Key(eRoot, k).vPos + c.vBall), {0.0f, 0.0f, 0.0f, 1.0f}};
}

// Point 0 of the contact rows: where the ball clip has the ball at the contact
// frame, from the player's root, as the footballers recompute it at load.
void AddContactPoint(const SAnimType& ball, SAnimType& player, int32_t frame) {
    // The raise cancels out in the difference except for float rounding; it is there to repeat the
    // sum as it is done at load.
    const QvVec3 raise = {0.0f, 0.0f, c_fRootKeyRaise};
    const QvVec3 b = ball.Key(0, frame).vPos + raise;
    const QvVec3 p = player.Key(eRoot, frame).vPos + raise;
    const SAnimAuxKey key = {static_cast<float>(frame), Q(b - p)};
    // Only key 0 is replaced, so a second key from the source survives. The frame must lie inside
    // both clips, which Author tests before the call.
    if (player.AuxKeys.empty())
        player.AuxKeys.push_back(key);
    else
        player.AuxKeys[0] = key;
}

void AddFace(SCollMeshType& m, const QvVec3& centre, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // The front of a face is where ((p2 - p1) x (p1 - p0)) points: outwards.
    const QvVec3 &p0 = m.Verts[a], &p1 = m.Verts[b], &p2 = m.Verts[c];
    QvVec3 n;
    QvVec3Cross(n, p2 - p1, p1 - p0);
    // Swapping the second and fourth corners reverses the winding and keeps the ring intact. For a
    // box from -1 to 1 the corners 0, 2, 3, 1 give a normal along +z on the bottom face, so they
    // are stored as 0, 1, 3, 2. The centre must lie inside the box for the sign to mean outwards.
    if (QvVec3Dot(n, p0 - centre) < 0.0f) std::swap(b, d);
    m.Faces.push_back({4, {a, b, c, d}, 0});
}

SCollMeshType AuthorBox(const SCollisionBox& box, const std::string& folder) {
    SCollMeshType m;
    m.strName = folder + box.strName;
    m.iBone = box.iBone;
    QvMat4Identity(m.LocalMatrix);
    const QvVec3 lo = Q(box.vMin), hi = Q(box.vMax);
    // Bit 0 of the corner number picks x, bit 1 y and bit 2 z: corner 5 is high x, low y, high z.
    // The face lists below depend on this numbering.
    for (int i = 0; i < 8; ++i) m.Verts.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    const QvVec3 centre = (lo + hi) * 0.5f;
    AddFace(m, centre, 0, 2, 3, 1); // z min
    AddFace(m, centre, 4, 5, 7, 6); // z max
    AddFace(m, centre, 0, 1, 5, 4); // y min
    AddFace(m, centre, 2, 6, 7, 3); // y max
    AddFace(m, centre, 0, 4, 6, 2); // x min
    AddFace(m, centre, 1, 3, 7, 5); // x max
    return m;
}

// The pointer leads into s.Skeletons and lasts only while that list is unchanged.
const SSourceSkeleton* FindSkeleton(const SSources& s, const std::string& name) {
    for (const SSourceSkeleton& k : s.Skeletons)
        if (k.strName == name) return &k;
    return nullptr;
}

} // namespace

// Joins a run of boxes into one mesh that is tied to no bone and named after the first box. An
// empty run gives an empty mesh without a name.
SCollMeshType AuthorCollBoxes(const std::vector<const SCollBoxRecipe*>& run) {
    SCollMeshType m;
    m.strName = run.empty() ? std::string() : run.front()->strName;
    m.iBone = -1;
    QvMat4Identity(m.LocalMatrix);
    for (const SCollBoxRecipe* r : run) {
        const QvVec3 half = r->vSize * 0.5f;
        const SCollMeshType box = AuthorBox({"", -1, r->vAt - half, r->vAt + half}, "");
        // Taken before the corners are appended, so it is the number of the box's first corner:
        // corner 3 of the second box becomes 11. Indices have 16 bits, which limits a run to 65536
        // / 8 = 8192 boxes.
        const auto base = static_cast<uint16_t>(m.Verts.size());
        m.Verts.insert(m.Verts.end(), box.Verts.begin(), box.Verts.end());
        for (SCollMeshFace f : box.Faces) {
            for (uint16_t& v : f.aiVerts) v = static_cast<uint16_t>(v + base);
            f.iMaterial = r->iMaterial;
            m.Faces.push_back(f);
        }
    }
    return m;
}

bool Author(const SSources& src, SAssetSet& out, std::string& err) {
    out = SAssetSet{};
    const SInventoryEntry* clips = nullptr;
    const SInventoryEntry* ballClips = nullptr;
    const SInventoryEntry* boxes = nullptr;
    bool aux = false;
    for (const SInventoryEntry& e : src.Inventory) {
        const std::string at = "inventory.txt line " + std::to_string(e.iLine) + ": ";
        const std::string& skelName = e.eKind == EKind::Skeleton ? e.strName : e.strSkeleton;
        // Found here with the line number at hand; the skeleton lookups further down dereference
        // their result on the strength of this test.
        if ((e.eKind == EKind::Skeleton || e.eKind == EKind::Clips || e.eKind == EKind::BallClips) &&
            !FindSkeleton(src, skelName)) {
            err = at + "no skeleton \"" + skelName + "\" in skeletons.txt";
            return false;
        }
        // If a kind is listed twice, the later entry replaces the earlier one.
        switch (e.eKind) {
        case EKind::Skeleton: break;
        case EKind::Clips: clips = &e; break;
        case EKind::BallClips: ballClips = &e; break;
        case EKind::Auxiliary: aux = true; break;
        case EKind::CollisionMeshes: boxes = &e; break;
        }
    }
    if (!clips || !ballClips || !aux || !boxes) {
        err = "inventory.txt: the player clips, their auxiliary files, the ball clips and the collision meshes "
              "must all be listed";
        return false;
    }
    if (!AuthorSkeleton(*FindSkeleton(src, clips->strSkeleton), out.PlayerSkeleton) ||
        !AuthorSkeleton(*FindSkeleton(src, ballClips->strSkeleton), out.BallSkeleton)) {
        err = "skeletons.txt: a skeleton without bones";
        return false;
    }
    out.PlayerClips.resize(c_iNumAnims);
    // Clips are taken by row number, so src.Clips must hold an entry for each table row, in row
    // order.
    for (int32_t r = 0; r < c_iNumAnims; ++r)
        if (!AuthorPlayerClip(src.Clips[r], clips->strName, out.PlayerSkeleton, out.PlayerClips[r], err)) return false;
    out.BallClips.resize(c_iNumBallAnims);
    for (int32_t b = 0; b < c_iNumBallAnims; ++b) {
        const int32_t r = PlayerAnimOfBallAnim(b);
        AuthorBallClip(src.Clips[r], ballClips->strName, out.PlayerClips[r], out.BallClips[b]);
    }
    for (const SContactFrame& c : c_aContactFrames) {
        const SAnimType& ball = out.BallClips[c_aiBallAnimIndex[c.m_iAnim]];
        // A clip too short to hold the contact frame gets no new point here; SChecker::Actions
        // reports its length.
        if (c.m_iFrame < ball.iNumFrames && c.m_iFrame < out.PlayerClips[c.m_iAnim].iNumFrames)
            AddContactPoint(ball, out.PlayerClips[c.m_iAnim], c.m_iFrame);
    }
    // The source order is kept, and Check.cpp compares it with the collision table entry by entry.
    for (const SCollisionBox& b : src.Boxes) out.CollMeshes.push_back(AuthorBox(b, boxes->strName));
    return true;
}

} // namespace AssetGen
