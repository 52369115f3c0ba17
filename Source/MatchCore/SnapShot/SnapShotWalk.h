#pragma once
// The three walks a module's members take through the snapshot store, so
// that Write, Read and Compare share one list of members (a module's
// template Walk(Op&) calls op.Int, op.Index, op.Bool, op.Float, op.Vec3 in
// its fixed order). Index is an int that code indexes with: reading refuses
// a value outside lowest to highest.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "QvSystem/QvMaths/QvMaths.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

struct SSnapShotWriter {
    static constexpr bool c_bPrintsLabels = false;
    CRobustSnapshot& s;
    void Int(int32_t& v, const char*, const char* = nullptr) { s.WriteInt(v); }
    void Index(int32_t& v, int32_t, int32_t, const char*) { s.WriteInt(v); }
    void Bool(bool& v, const char*) { s.WriteBool(v); }
    void Float(float& v, const char*) { s.WriteFloat(v); }
    void Vec3(QvVec3& v, const char*) { s.WriteVec3(v.x, v.y, v.z); }
};

struct SSnapShotReader {
    static constexpr bool c_bPrintsLabels = false;
    CRobustSnapshot& s;
    void Int(int32_t& v, const char*, const char* = nullptr) { s.ReadInt(v); }
    void Index(int32_t& v, int32_t lowest, int32_t highest, const char*) { s.ReadInt(v, lowest, highest); }
    void Bool(bool& v, const char*) { s.ReadBool(v); }
    void Float(float& v, const char*) { s.ReadFloat(v); }
    void Vec3(QvVec3& v, const char*) { s.ReadVec3(v); }
};

// One line per differing value; a vector's components each under its label.
struct SSnapShotComparer {
    static constexpr bool c_bPrintsLabels = true;
    CRobustSnapshot& s;
    const char* prefix;
    bool same = true;
    void Int(int32_t& v, const char* label, const char* suffix = nullptr) {
        same = CompareSnapShotInt(s, v, prefix, label, suffix) && same;
    }
    void Index(int32_t& v, int32_t, int32_t, const char* label) { Int(v, label); }
    void Bool(bool& v, const char* label) { same = CompareSnapShotBool(s, v, prefix, label) && same; }
    void Float(float& v, const char* label) { same = CompareSnapShotFloat(s, v, prefix, label) && same; }
    void Vec3(QvVec3& v, const char* label) {
        Float(v.x, label);
        Float(v.y, label);
        Float(v.z, label);
    }
};

// A label built from numbers, formatted only in the walk that prints labels:
// writing and reading a record pass an empty one.
template <class Op, size_t N, class... A>
const char* WalkLabel(const Op&, char (&buffer)[N], const char* format, A... args) {
    if constexpr (Op::c_bPrintsLabels) {
        std::snprintf(buffer, N, format, args...);
        return buffer;
    } else {
        return "";
    }
}

// A module whose Walk lists its members writes, reads and compares by it.
template <class T> void WalkWrite(T& module, CRobustSnapshot& s) {
    SSnapShotWriter w{s};
    module.Walk(w);
}
template <class T> void WalkRead(T& module, CRobustSnapshot& s) {
    SSnapShotReader r{s};
    module.Walk(r);
}
template <class T> bool WalkCompare(T& module, CRobustSnapshot& s, const char* prefix) {
    SSnapShotComparer c{s, prefix};
    module.Walk(c);
    return c.same;
}
