#pragma once
// Compare lines of the state-record comparison, and the typed helpers the
// modules' Compare operations share.
//
// A line is "<prefix><label><current> != <stored><suffix>": ints print plain,
// floats in fixed notation with 3 decimals, bools as "true" or "false". Lines
// go to the state-compare display once it installs itself as the sink.
#include <cstdint>

class CRobustSnapshot;
struct QvVec3;

using SnapShotCompareSink = void (*)(const char* line, void* context);

// Null restores the default sink (standard error).
void SetSnapShotCompareSink(SnapShotCompareSink sink, void* context);
// Held lines go out first, in the order they were held.
void PrintSnapShotCompareLine(const char* line);

// A header line that is printed only if a line follows it: it is held until
// the next printed line, or dropped by ReleaseHeldSnapShotCompareLines with
// the depth it answered. So a comparison without a difference prints nothing.
int32_t HoldSnapShotCompareLine(const char* line);
void ReleaseHeldSnapShotCompareLines(int32_t depth);

// A held header for the life of a scope (a read that throws included).
class CHeldSnapShotCompareLine {
public:
    explicit CHeldSnapShotCompareLine(const char* line) : m_iDepth(HoldSnapShotCompareLine(line)) {}
    ~CHeldSnapShotCompareLine() { ReleaseHeldSnapShotCompareLines(m_iDepth); }
    CHeldSnapShotCompareLine(const CHeldSnapShotCompareLine&) = delete;
    CHeldSnapShotCompareLine& operator=(const CHeldSnapShotCompareLine&) = delete;

private:
    int32_t m_iDepth;
};

// Each reads the stored value (always, equal or not), posts a line when it
// differs from current and answers whether both are equal. prefix and suffix
// may be null. Floats compare by bit pattern.
bool CompareSnapShotInt(CRobustSnapshot& snapshot, int32_t current, const char* prefix, const char* label,
                        const char* suffix = nullptr);
bool CompareSnapShotFloat(CRobustSnapshot& snapshot, float current, const char* prefix, const char* label,
                          const char* suffix = nullptr);
bool CompareSnapShotBool(CRobustSnapshot& snapshot, bool current, const char* prefix, const char* label,
                         const char* suffix = nullptr);
// Three floats x, y, z; the line prints both vectors as "(x, y, z)" with two
// decimals. Equal when all three bit patterns are.
bool CompareSnapShotVec3(CRobustSnapshot& snapshot, const QvVec3& current, const char* prefix, const char* label,
                         const char* suffix = nullptr);
// Two floats x and y (the stored z is 0); the line prints both vectors as
// the three-float form does. Equal when both bit patterns are.
bool CompareSnapShotVec2(CRobustSnapshot& snapshot, const QvVec3& current, const char* prefix, const char* label,
                         const char* suffix = nullptr);
