/*
 * Compares current values with those in a snapshot store and turns each difference into one text
 * line for a replaceable sink. The typed functions read the stored value first, so the store's
 * position advances whether or not the values match, and then post through PostLine and
 * PrintSnapShotCompareLine. Header lines wait in a small stack that is sent ahead of the next
 * printed line or cut back to an earlier depth. The sink and that stack are static state shared by
 * all callers.
 */
#include "MatchCore/SnapShot/SnapShotCompare.h"

#include <bit>
#include <cstdio>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "QvSystem/QvMaths/QvMaths.h"

namespace {

void DefaultSink(const char* line, void*) { std::fprintf(stderr, "%s\n", line); }

// Never null, since SetSnapShotCompareSink puts DefaultSink in place of a null sink;
// PrintSnapShotCompareLine therefore calls it without a test.
SnapShotCompareSink s_pfnSink = DefaultSink;
void* s_pSinkContext = nullptr;

const char* Text(const char* text) { return text ? text : ""; }

constexpr int32_t c_iMaxHeldLines = 8;
// A held line keeps at most 159 characters and its terminator; the rest is cut.
char s_aszHeld[c_iMaxHeldLines][160];
int32_t s_iNumHeld = 0;

void PostLine(const char* prefix, const char* label, const char* current, const char* stored, const char* suffix) {
    char line[512];
    std::snprintf(line, sizeof(line), "%s%s%s != %s%s", Text(prefix), Text(label), current, stored, Text(suffix));
    PrintSnapShotCompareLine(line);
}

// With withZ false, z still appears in the printed line but has no say in the result.
bool CompareVectors(const QvVec3& current, const QvVec3& stored, bool withZ, const char* prefix, const char* label,
                    const char* suffix) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (bits(stored.x) == bits(current.x) && bits(stored.y) == bits(current.y) &&
        (!withZ || bits(stored.z) == bits(current.z)))
        return true;
    char a[160], b[160]; // up to three 39-digit floats
    std::snprintf(a, sizeof(a), "(%.2f, %.2f, %.2f)", current.x, current.y, current.z);
    std::snprintf(b, sizeof(b), "(%.2f, %.2f, %.2f)", stored.x, stored.y, stored.z);
    // The test is on bits but the text has two decimals, so 1.001 against 1.002 is a difference
    // that prints as 1.00 on both sides.
    PostLine(prefix, label, a, b, suffix);
    return false;
}

} // namespace

void SetSnapShotCompareSink(SnapShotCompareSink sink, void* context) {
    s_pfnSink = sink ? sink : DefaultSink;
    s_pSinkContext = sink ? context : nullptr;
}

void PrintSnapShotCompareLine(const char* line) {
    const int32_t held = s_iNumHeld;
    // Cleared before the sink runs, so that a sink which prints a line itself does not send the
    // held ones again. The loop works from the saved count.
    s_iNumHeld = 0;
    for (int32_t i = 0; i < held; ++i) s_pfnSink(s_aszHeld[i], s_pSinkContext);
    s_pfnSink(line, s_pSinkContext);
}

int32_t HoldSnapShotCompareLine(const char* line) {
    // The depth before this line is what its release must pass. With all 8 slots taken the line is
    // dropped and the answer is 8, so that release changes nothing.
    const int32_t depth = s_iNumHeld;
    if (s_iNumHeld < c_iMaxHeldLines) {
        std::snprintf(s_aszHeld[s_iNumHeld], sizeof s_aszHeld[0], "%s", Text(line));
        ++s_iNumHeld;
    }
    return depth;
}

void ReleaseHeldSnapShotCompareLines(int32_t depth) {
    // Only ever shrinks the stack. Two nested headers get depths 0 and 1: without a difference,
    // releasing 1 and then 0 empties it; after a printed line the count is already 0 and both
    // releases do nothing.
    if (depth >= 0 && depth < s_iNumHeld) s_iNumHeld = depth;
}

bool CompareSnapShotInt(CRobustSnapshot& snapshot, int32_t current, const char* prefix, const char* label,
                        const char* suffix) {
    int32_t stored = 0;
    snapshot.ReadInt(stored);
    if (stored == current) return true;
    // The longest value, -2147483648, takes 11 characters and a terminator.
    char a[16], b[16];
    std::snprintf(a, sizeof(a), "%d", current);
    std::snprintf(b, sizeof(b), "%d", stored);
    PostLine(prefix, label, a, b, suffix);
    return false;
}

bool CompareSnapShotFloat(CRobustSnapshot& snapshot, float current, const char* prefix, const char* label,
                          const char* suffix) {
    float stored = 0.0f;
    snapshot.ReadFloat(stored);
    // Bit patterns, as the record's checksum sees them: -0 differs from 0, and
    // a NaN equals itself.
    if (std::bit_cast<uint32_t>(stored) == std::bit_cast<uint32_t>(current)) return true;
    char a[64], b[64]; // the largest float takes 39 digits before the point
    std::snprintf(a, sizeof(a), "%.3f", current);
    std::snprintf(b, sizeof(b), "%.3f", stored);
    PostLine(prefix, label, a, b, suffix);
    return false;
}

bool CompareSnapShotBool(CRobustSnapshot& snapshot, bool current, const char* prefix, const char* label,
                         const char* suffix) {
    bool stored = false;
    snapshot.ReadBool(stored);
    if (stored == current) return true;
    PostLine(prefix, label, current ? "true" : "false", stored ? "true" : "false", suffix);
    return false;
}

bool CompareSnapShotVec3(CRobustSnapshot& snapshot, const QvVec3& current, const char* prefix, const char* label,
                         const char* suffix) {
    QvVec3 stored{0.0f, 0.0f, 0.0f};
    snapshot.ReadFloat(stored.x);
    snapshot.ReadFloat(stored.y);
    snapshot.ReadFloat(stored.z);
    return CompareVectors(current, stored, true, prefix, label, suffix);
}

bool CompareSnapShotVec2(CRobustSnapshot& snapshot, const QvVec3& current, const char* prefix, const char* label,
                         const char* suffix) {
    QvVec3 stored{0.0f, 0.0f, 0.0f};
    // ReadVec2 consumes two floats and sets z to 0, so the line shows 0.00 as the stored z beside
    // whatever z current has.
    snapshot.ReadVec2(stored);
    return CompareVectors(current, stored, false, prefix, label, suffix);
}
