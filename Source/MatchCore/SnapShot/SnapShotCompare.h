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
void PrintSnapShotCompareLine(const char* line);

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
