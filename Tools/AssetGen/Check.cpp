/*
 * Tests an authored asset set against the animation, state and collision tables, and condenses its
 * player clips into a checksum that can be written out as a header. Check runs the skeleton test
 * first and makes sure of the clip counts before the tests that index clips by row. The tests
 * share one SChecker, which reads the set and gathers failures in a list, so one run can report
 * many faults. Neither the tests nor the checksum change the set.
 */
#include "AssetGen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Player/AnimDataChecksum.h"
#include "Player/PlayerAnimTable.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace AssetGen {

// Straight distance between the first and last root keys, per game frame. With keys at half the
// game's rate, 126 units over 21 frames give 126 * 0.5 / 21 = 3. A clip with fewer than two frames
// has no travel and counts as standing still.
float AverageSpeed(const SAnimType& clip) {
    if (clip.iNumFrames < 2) return 0.0f;
    const QvVec3 d = clip.Key(0, clip.iNumFrames - 1).vPos - clip.Key(0, 0).vPos;
    return QvVec3Length(d) * (clip.fFrameRate / c_fGameFramesPerSecond) / static_cast<float>(clip.iNumFrames);
}

std::string Describe(const SFailure& f) { return f.strWhere + ": " + f.strRule + ": " + f.strText; }

namespace {

using namespace PlayerAnimTable;

// Below this a gait would hardly carry the player to his target.
constexpr float c_fMinGaitSpeed = 0.5f;
// A gait's travel may stray this far from where its facing offset points.
constexpr float c_fMaxGaitStrayDeg = 5.0f;
// Ten times the 0.0001 step to which Quantise rounds, so rounding alone does not fail a loop.
constexpr float c_fPoseTolerance = 0.001f;
// CDive::IsLongDive: a dive whose catch lies at least this far is a long one.
constexpr float c_fLongDiveDistance = 150.0f;
// The failure text in Actions spells this number out, so change both together.
constexpr int32_t c_iContactMargin = 4;

// Together the two lists hold rows 103 to 126, each once, and Dives tests no other row.
constexpr int32_t c_aiShortDives[] = {105, 106, 107, 108, 109, 112, 115, 118, 121, 124};
constexpr int32_t c_aiLongDives[] = {103, 104, 110, 111, 113, 114, 116, 117, 119, 120, 122, 123, 125, 126};

struct SChecker {
    // A reference, so the set must outlive the checker.
    const SAssetSet& set;
    std::vector<SFailure> failures;

    // Only records the failure; the calling test goes on unless it returns or breaks itself.
    void Fail(const std::string& where, const char* rule, const std::string& text) {
        failures.push_back({where, rule, text});
    }
    static std::string Row(int32_t r) { return "row " + std::to_string(r) + " " + AnimName(r); }
    // Does no range check: Check has already compared the number of clips with the table.
    const SAnimType& Clip(int32_t r) const { return set.PlayerClips[r]; }

    // A NaN compares false and so counts as a difference.
    static bool Near(float a, float b) { return std::fabs(a - b) <= c_fPoseTolerance; }
    static bool Near(const QvVec3& a, const QvVec3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
    // Compares component by component, so q and -q count as different although they are the same
    // rotation. A bone that makes a full turn in a loop would fail for this reason.
    static bool Near(const QvQuat& a, const QvQuat& b) {
        return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w);
    }

    void Gaits() {
        // A row used by several states, or twice in one, is tested each time, because the facing
        // offset belongs to the state. The same clip can therefore be reported more than once.
        for (int32_t s = 1; s <= 22; ++s) {
            const SStateRow& st = c_aStateTable[s];
            const int32_t clips[] = {st.m_iNoBall, st.m_iKeeperReady, st.m_iWithBall, st.m_iHoldingBall};
            for (int32_t r : clips) {
                const SAnimType& c = Clip(r);
                const float speed = AverageSpeed(c);
                if (speed < c_fMinGaitSpeed) {
                    Fail(Row(r), "gaits move the root",
                         "state " + std::string(st.m_szName) + " plays it, yet it covers " + std::to_string(speed) +
                             " units a frame");
                    // A clip that hardly moves has no useful direction, so the facing test is
                    // skipped.
                    continue;
                }
                // Facing bearing + offset, the travel must point at the target:
                // the travel turned by the offset points ahead (-y).
                const QvVec3 d = c.Key(0, c.iNumFrames - 1).vPos - c.Key(0, 0).vPos;
                // The offset is in radians. A clip that travels along +x by 100 with an offset of
                // minus a quarter turn becomes x = 0, y = -100, which is straight ahead.
                const float sn = QvSin(st.m_fFacingOffset), cs = QvCos(st.m_fFacingOffset);
                const float x = d.x * cs - d.y * sn, y = d.x * sn + d.y * cs;
                const float len = QvSqrt(x * x + y * y);
                // -y / len is the cosine of the angle by which the travel misses, so a smaller
                // value means a wider miss; the limit is about 0.996. For the message the ratio is
                // held within -1 and 1, since rounding could push it out of the range of the arc
                // cosine.
                if (-y / len < QvCos(c_fMaxGaitStrayDeg * 0.017453292f))
                    Fail(Row(r), "facing offset leads to the target",
                         "in state " + std::string(st.m_szName) + " its travel misses the target by " +
                             std::to_string(QvAcos(std::fmax(-1.0f, std::fmin(1.0f, -y / len))) * 57.29578f) +
                             " degrees");
            }
        }
        // Two chains that share the walk and jog rows but have their own run and sprint. If the
        // jog is not faster than the walk, both chains report it. Equal speeds fail too.
        const int32_t orders[2][4] = {{1, 2, 3, 4}, {1, 2, 24, 25}};
        const char* names[4] = {"walk", "jog", "run", "sprint"};
        for (const auto& o : orders)
            for (int i = 0; i < 3; ++i)
                if (!(AverageSpeed(Clip(o[i])) < AverageSpeed(Clip(o[i + 1]))))
                    Fail(Row(o[i + 1]), "walk < jog < run < sprint",
                         std::string(names[i + 1]) + " " + std::to_string(AverageSpeed(Clip(o[i + 1]))) +
                             " is not faster than " + names[i] + " (row " + std::to_string(o[i]) + ") " +
                             std::to_string(AverageSpeed(Clip(o[i]))));
    }

    void Loops() {
        for (int32_t r = 0; r < c_iNumAnims; ++r) {
            if (!c_aAnimTable[r].m_bLoops) continue;
            const SAnimType& c = Clip(r);
            const int32_t last = c.iNumFrames - 1;
            for (int32_t b = 0; b < c.iNumBones; ++b) {
                const SAnimBoneKey &k0 = c.Key(b, 0), &k1 = c.Key(b, last);
                // The root of a loop travels, so only its height has to come back; x and y are
                // left out. The other bones must return in full.
                const bool samePos = b == 0 ? Near(k0.vPos.z, k1.vPos.z) : Near(k0.vPos, k1.vPos);
                if (!samePos || !Near(k0.qRot, k1.qRot)) {
                    // A clip may have more bones than the skeleton, in which case the name stays
                    // empty.
                    const std::string name =
                        b < static_cast<int32_t>(set.PlayerSkeleton.Bones.size()) ? set.PlayerSkeleton.Bones[b].strName : "";
                    Fail(Row(r), "looping clips end on their first pose",
                         "bone " + std::to_string(b) + " " + name + " differs between frames 0 and " +
                             std::to_string(last));
                    // One failure is enough for a clip, even when many bones differ.
                    break;
                }
            }
        }
    }

    void Actions() {
        for (int32_t r = 0; r < c_iNumAnims; ++r) {
            const SAnimType& c = Clip(r);
            int32_t contact = ContactFrame(r);
            // Without a contact in the table, a one-shot clip is measured by its first auxiliary
            // key, cut to a whole frame. Loops without a table contact are left out.
            if (contact < 0 && !c_aAnimTable[r].m_bLoops && !c.AuxKeys.empty())
                contact = static_cast<int32_t>(c.AuxKeys[0].fFrame);
            // A contact at frame 12 needs at least 16 frames.
            if (contact >= 0 && c.iNumFrames < contact + c_iContactMargin)
                Fail(Row(r), "action clips have F >= contact frame + 4",
                     "F = " + std::to_string(c.iNumFrames) + ", contact frame " + std::to_string(contact));
        }
        for (int32_t r : {70, 71})
            if (!(Clip(r).iNumFrames > 16))
                Fail(Row(r), "slide tackles have F > 16", "F = " + std::to_string(Clip(r).iNumFrames));
        // The ghost keepers are posed at frame 4 of these.
        for (int32_t r : {115, 124})
            if (!(Clip(r).iNumFrames > 5))
                Fail(Row(r), "clips 115 and 124 have F > 5", "F = " + std::to_string(Clip(r).iNumFrames));
    }

    void Auxiliary() {
        for (int32_t r = 0; r < c_iNumAnims; ++r) {
            const SAnimType& c = Clip(r);
            if (!c_aAnimTable[r].m_bAuxiliary) continue;
            // This is a minimum, so more keys are allowed.
            const size_t want = HasReleasePoint(r) ? 2 : 1;
            if (c.AuxKeys.size() < want)
                Fail(Row(r), HasReleasePoint(r) ? "release rows have two auxiliary keys" : "auxiliary rows have a key",
                     std::to_string(c.AuxKeys.size()) + " keys");
            // The last frame itself is excluded: with 20 frames a key must lie below 19, so a
            // later frame follows it. The negated test also catches a NaN.
            for (const SAnimAuxKey& k : c.AuxKeys)
                if (!(k.fFrame >= 0.0f && k.fFrame < static_cast<float>(c.iNumFrames - 1)))
                    Fail(Row(r), "auxiliary keys lie within the clip",
                         "frame " + std::to_string(k.fFrame) + " of F = " + std::to_string(c.iNumFrames));
        }
    }

    void BallClips() {
        for (int32_t r = 0; r < c_iNumAnims; ++r) {
            const int32_t b = c_aiBallAnimIndex[r];
            // A negative index means the row has no ball clip.
            if (b < 0) continue;
            const SAnimType& ball = set.BallClips[b];
            // Several rows can share one ball clip, whose length Author takes from just one of
            // them; a longer sharer is caught here.
            if (ball.iNumFrames < Clip(r).iNumFrames)
                Fail(Row(r), "a ball clip is at least as long as its player clips",
                     "F = " + std::to_string(Clip(r).iNumFrames) + ", ball clip " + std::to_string(b) + " " +
                         ball.strName + " F = " + std::to_string(ball.iNumFrames));
        }
    }

    // Horizontal distance from where the keeper starts to where he catches.
    float DiveReach(const SAnimType& c) const {
        // Without a key the reach is 0, which passes as a short dive and fails as a long one.
        if (c.AuxKeys.empty()) return 0.0f;
        const int32_t k = std::min(static_cast<int32_t>(c.AuxKeys[0].fFrame), c.iNumFrames - 1);
        // The key's point is relative to the root at the catch, so the root's travel up to then is
        // added. A point 60 to the left after the root has moved 100 to the left gives a reach of
        // 160. Height is ignored.
        const QvVec3 at = c.AuxKeys[0].vPoint + (c.Key(0, k).vPos - c.Key(0, 0).vPos);
        return QvSqrt(at.x * at.x + at.y * at.y);
    }

    void Dives() {
        // A reach of exactly 150 fails here and passes as a long dive below.
        for (int32_t r : c_aiShortDives)
            if (!(DiveReach(Clip(r)) < c_fLongDiveDistance))
                Fail(Row(r), "short dives catch within 150",
                     "the catch lies " + std::to_string(DiveReach(Clip(r))) + " away");
        for (int32_t r : c_aiLongDives)
            if (!(DiveReach(Clip(r)) >= c_fLongDiveDistance))
                Fail(Row(r), "long dives catch beyond 150",
                     "the catch lies " + std::to_string(DiveReach(Clip(r))) + " away");
    }

    void Skeleton() {
        const SSkelType& s = set.PlayerSkeleton;
        const std::string where = "skeleton " + s.strName;
        // The tests below use fixed bone numbers up to 22, so they cannot run on another count.
        // Returning here also skips the ball skeleton and the collision meshes.
        if (s.Bones.size() != 23) {
            Fail(where, "the skeleton's bone roles", std::to_string(s.Bones.size()) + " bones, not 23");
            return;
        }
        // Bind positions in model space (parents first).
        std::vector<QvVec3> world(s.Bones.size());
        std::vector<QvMat4> bind(s.Bones.size());
        for (size_t i = 0; i < s.Bones.size(); ++i) {
            QvMat4 rot;
            QvMat4RotationQuat(rot, s.Bones[i].qRot);
            // The translation sits in row 3 and a child is multiplied on the left of its parent,
            // so the rotation is transposed to fit that layout. The translation is written after
            // this, because the transpose fills the whole matrix.
            QvMat4Transpose(bind[i], rot);
            bind[i].m[3][0] = s.Bones[i].vPos.x;
            bind[i].m[3][1] = s.Bones[i].vPos.y;
            bind[i].m[3][2] = s.Bones[i].vPos.z;
            // Reads the parent's finished matrix, so a parent must have a lower index than its
            // children. Without rotations the result is simply the sum of the offsets up to the
            // root.
            if (s.Bones[i].iParent >= 0) QvMat4Multiply(bind[i], bind[i], bind[s.Bones[i].iParent]);
            world[i] = {bind[i].m[3][0], bind[i].m[3][1], bind[i].m[3][2]};
        }
        auto role = [&](bool ok, const std::string& text) {
            if (!ok) Fail(where, "the skeleton's bone roles", text);
        };
        // Only these three bones are tested by name; the others are judged by parent and position.
        const std::pair<int32_t, const char*> named[] = {{2, "Spine"}, {4, "Spine2"}, {6, "Head"}};
        for (const auto& [bone, name] : named)
            role(s.Bones[bone].strName == name, "bone " + std::to_string(bone) + " is not " + name);
        // Walks up the parents until a negative index. A bone does not count as its own ancestor.
        auto descends = [&](int32_t bone, int32_t ancestor) {
            for (int32_t b = s.Bones[bone].iParent; b >= 0; b = s.Bones[b].iParent)
                if (b == ancestor) return true;
            return false;
        };
        role(descends(6, 4) && descends(4, 2), "the head does not hang from Spine2 and Spine");
        // First and last bone of each limb, both included. The legs stop at the foot, so the toes
        // 18 and 22 are not tested.
        const int32_t limbs[4][2] = {{7, 10}, {11, 14}, {15, 17}, {19, 21}};
        const char* limbNames[4] = {"left arm", "right arm", "left leg", "right leg"};
        for (int i = 0; i < 4; ++i) {
            const int32_t first = limbs[i][0], last = limbs[i][1];
            bool chain = true, side = true;
            for (int32_t b = first; b <= last; ++b) {
                // The first bone is exempt, since its parent lies outside the limb; where it hangs
                // is tested below.
                if (b > first && s.Bones[b].iParent != b - 1) chain = false;
                // Even entries are the left limbs. A bone at exactly x = 0 fails on either side.
                if ((i % 2 == 0) ? !(world[b].x < 0.0f) : !(world[b].x > 0.0f)) side = false;
            }
            role(chain, std::string("the ") + limbNames[i] + " (bones " + std::to_string(first) + " to " +
                            std::to_string(last) + ") is not one chain");
            role(side, std::string("the ") + limbNames[i] + " is not on its side (left is -x)");
        }
        role(descends(7, 2) && descends(11, 2), "the arms do not hang from the spine");
        role(!descends(15, 2) && !descends(19, 2), "the legs hang from the spine");
        for (int32_t b : {16, 17, 20, 21})
            role(world[b].z < world[s.Bones[b].iParent].z, "bone " + std::to_string(b) + " is not below its parent");
        // Player clips start from a root height of 90 and ignore the skeleton's own, so a skeleton
        // far from it would not stand on the ground in them.
        role(world[0].z >= 80.0f && world[0].z <= 100.0f, "the root is not about 90 high");
        role(world[17].z < 15.0f && world[21].z < 15.0f, "the feet are not on the ground");
        role(world[6].z > 150.0f, "the head is below 150");
        if (set.BallSkeleton.Bones.size() != 1)
            Fail("skeleton " + set.BallSkeleton.strName, "the skeleton's bone roles", "the ball has one bone");
        // The footballer's collision meshes follow the bones of their table.
        bool tableOk = set.CollMeshes.size() == static_cast<size_t>(c_iNumCollMeshes);
        // The count is compared first, which keeps the table index in range, and the loop stops at
        // the first mismatch. Names must carry the "Game/Player/" folder, so the inventory has to
        // use it too.
        for (size_t i = 0; tableOk && i < set.CollMeshes.size(); ++i)
            tableOk = set.CollMeshes[i].strName == std::string("Game/Player/") + c_aCollMeshTable[i].m_szName &&
                      set.CollMeshes[i].iBone == c_aCollMeshTable[i].m_iBone;
        if (!tableOk)
            Fail("collision meshes", "the skeleton's bone roles", "not the 15 meshes of the collision table in order");
    }
};

} // namespace

// An empty result means that the set passed.
std::vector<SFailure> Check(const SAssetSet& set) {
    SChecker c{set, {}};
    c.Skeleton();
    // Later tests index clips by fixed row numbers and by the tables, so a wrong count ends the
    // run here, with the skeleton failures kept.
    if (set.PlayerClips.size() != static_cast<size_t>(c_iNumAnims) ||
        set.BallClips.size() != static_cast<size_t>(c_iNumBallAnims)) {
        c.Fail("clips", "the table", "not 142 player and 64 ball clips");
        return c.failures;
    }
    c.Gaits();
    c.Loops();
    c.Actions();
    c.Auxiliary();
    c.BallClips();
    c.Dives();
    return c.failures;
}

uint32_t AnimDataChecksum(const SAssetSet& set) {
    CAnimDataChecksum sum;
    std::vector<SAnimBoneKey> keys;
    for (int32_t r = 0; r < static_cast<int32_t>(set.PlayerClips.size()); ++r) {
        const SAnimType& c = set.PlayerClips[r];
        // A copy, because the raise below must not reach the set that is being written.
        keys = c.Keys;
        // Keys lie bone after bone, so the first iNumFrames keys are the root's. With 31 frames,
        // keys 0 to 30 are raised and key 31 already belongs to bone 1.
        for (int32_t k = 0; k < c.iNumFrames; ++k) keys[k].vPos.z += c_fRootKeyRaise;
        sum.AddAnim(r, c.iNumFrames, keys.data(), keys.size());
    }
    return sum.Value();
}

std::string ChecksumHeader(uint32_t checksum) {
    char hex[16];
    // Eight digits padded with zeros, so 0x1A2B is written as 0x00001A2Bu. That is 11 characters
    // and the closing zero, which fit the buffer.
    std::snprintf(hex, sizeof hex, "0x%08Xu", checksum);
    return std::string("#pragma once\n"
                       "// Made by zentro-assetgen: the anim-data checksum of the player clips it\n"
                       "// wrote, which the match start compares with the loaded clips.\n"
                       "#include <cstdint>\n\n"
                       "inline constexpr uint32_t c_uExpectedAnimDataChecksum = ") +
           hex + ";\n";
}

} // namespace AssetGen
