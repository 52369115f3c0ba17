/*
 * Keeps ints, floats and bools in three fixed arrays, each with its own position and count, so
 * that values written type by type come back in the same order. The inline write and read
 * operations do the ordinary work and call into this code when a bound is crossed, where the
 * problem is reported and, if no slot can serve, thrown. Reset must come before a new round of
 * writes and ResetReadPosition before the reads; ReadEndMarker and IsFullyRead then tell whether
 * both sides agreed.
 */
#include "MatchCore/SnapShot/CRobustSnapshot.h"

#include <stdexcept>

#include "MatchCore/MatchState/GameAssert.h"
#include "QvSystem/QvMaths/QvMaths.h"

namespace {

constexpr const char* c_szFile = "Source\\SnapShot\\CRobustSnapshot";

// The bound checks of the three types differ only in their texts.
struct SBoundTexts {
    const char* szWriteCondition;
    const char* szWriteMessage;
    const char* szWriteError;
    const char* szReadCondition;
    const char* szReadMessage;
    const char* szReadError;
};

constexpr SBoundTexts c_IntTexts = {
    "m_IntIdx < eMaxIntElements",
    "CRobustSnapshot writing sint32 data beyond end of allocated memory!",
    "<CRobustSnapshot>: Attempting to write int data beyond end of allocated memory",
    "(m_IntIdx <= m_iIndexOfLastElementOfInts && m_IntIdx < eMaxIntElements)",
    "CRobustSnapshot reading sint32 data beyond end of allocated memory!",
    "<CRobustSnapshot>: Attempting to read int data beyond end of allocated memory",
};

constexpr SBoundTexts c_FloatTexts = {
    "m_FloatIdx < eMaxFloatElements",
    "CRobustSnapshot writing float data beyond end of allocated memory!",
    "<CRobustSnapshot>: Attempting to write float data beyond end of allocated memory",
    "(m_FloatIdx <= m_iIndexOfLastElementOfFloats && m_FloatIdx < eMaxFloatElements)",
    "CRobustSnapshot reading Float data beyond end of allocated memory!",
    "<CRobustSnapshot>: Attempting to read float data beyond end of allocated memory",
};

constexpr SBoundTexts c_BoolTexts = {
    "m_BoolIdx < eMaxBoolElements",
    "CRobustSnapshot writing bool data beyond end of allocated memory!",
    "<CRobustSnapshot>: Attempting to write bool data beyond end of allocated memory",
    "(m_BoolIdx <= m_iIndexOfLastElementOfBools && m_BoolIdx < eMaxBoolElements)",
    "CRobustSnapshot reading Bool data beyond end of allocated memory!",
    "<CRobustSnapshot>: Attempting to read bool data beyond end of allocated memory",
};

// Takes an int because EKind is private to the class. The numbers rely on the order of that enum:
// 0 is eKind_Int, 1 is eKind_Float and anything else gets the bool texts, so a reordered EKind
// would report the wrong type.
const SBoundTexts& TextsOf(int kind) { return kind == 0 ? c_IntTexts : kind == 1 ? c_FloatTexts : c_BoolTexts; }

} // namespace

// The members have no initialisers, so both calls are needed: one sets positions and counts, the
// other the slots. Together they give the whole image defined bytes.
CRobustSnapshot::CRobustSnapshot() {
    Reset();
    Clear();
}

// Needed before another record is written. Writes advance position and count together, so after
// ResetReadPosition alone the counts would go on growing from the previous record.
void CRobustSnapshot::Reset() {
    m_IntIdx = 0;
    m_iIndexOfLastElementOfInts = 0;
    m_FloatIdx = 0;
    m_iIndexOfLastElementOfFloats = 0;
    m_BoolIdx = 0;
    m_iIndexOfLastElementOfBools = 0;
}

void CRobustSnapshot::Clear() {
    for (int32_t& v : m_Ints) v = c_iFillInt;
    for (float& v : m_Floats) v = c_fFillFloat;
    for (uint8_t& v : m_Bools) v = 0;
}

void CRobustSnapshot::ClearUnused() {
    // A count outside its capacity (a damaged image) clears nothing.
    const auto From = [](int32_t count, int32_t bound) { return count < 0 || count > bound ? bound : count; };
    // The count is also the index of the first slot past the written ones: with 3 ints stored,
    // slots 3 to 499 are filled and 0 to 2 stay.
    for (int32_t i = From(m_iIndexOfLastElementOfInts, eMaxIntElements); i < eMaxIntElements; ++i)
        m_Ints[i] = c_iFillInt;
    for (int32_t i = From(m_iIndexOfLastElementOfFloats, eMaxFloatElements); i < eMaxFloatElements; ++i)
        m_Floats[i] = c_fFillFloat;
    for (int32_t i = From(m_iIndexOfLastElementOfBools, eMaxBoolElements); i < eMaxBoolElements; ++i) m_Bools[i] = 0;
}

// Writes 0, not the fill value, and leaves position and count alone, so the stretch still counts
// as written. The bound is tested per slot: from 498 with count 5 clears 498 and 499 and skips the
// rest.
void CRobustSnapshot::ClearInts(int32_t from, int32_t count) {
    for (int32_t i = from; i < from + count; ++i)
        if (!IsOutside(i, eMaxIntElements)) m_Ints[i] = 0;
}

void CRobustSnapshot::ClearBools(int32_t from, int32_t count) {
    for (int32_t i = from; i < from + count; ++i)
        if (!IsOutside(i, eMaxBoolElements)) m_Bools[i] = 0;
}

void CRobustSnapshot::ResetReadPosition() {
    m_IntIdx = 0;
    m_FloatIdx = 0;
    m_BoolIdx = 0;
}

// Runs before the value is stored, so the store is unchanged when this throws. The throw also
// keeps the noreturn promise should GameAssertFailed return.
void CRobustSnapshot::WriteBeyondEnd(EKind kind) {
    const SBoundTexts& texts = TextsOf(kind);
    GameAssertFailed(c_szFile, __LINE__, texts.szWriteCondition, "%s", texts.szWriteMessage);
    throw std::runtime_error(texts.szWriteError);
}

void CRobustSnapshot::ReadBeyondEnd(EKind kind) const {
    const SBoundTexts& texts = TextsOf(kind);
    GameAssertFailed(c_szFile, __LINE__, texts.szReadCondition, "%s", texts.szReadMessage);
    const int32_t idx = kind == eKind_Int ? m_IntIdx : kind == eKind_Float ? m_FloatIdx : m_BoolIdx;
    const int32_t bound = kind == eKind_Int     ? eMaxIntElements
                          : kind == eKind_Float ? eMaxFloatElements
                                                : eMaxBoolElements;
    // A slot that exists is reported but still handed out: with 3 ints written, position 7 returns
    // from here and ReadInt delivers whatever slot 7 holds. Position 500 or -1 has no slot, and
    // the throw stops the caller from indexing with it.
    if (IsOutside(idx, bound)) throw std::runtime_error(texts.szReadError);
}

// The ranged ReadInt has already taken the value, so the position has moved past it, while the
// caller's target is still untouched.
void CRobustSnapshot::ReadOutsideRange(int32_t stored, int32_t lowest, int32_t highest) {
    GameAssertFailed(c_szFile, __LINE__, "stored >= lowest && stored <= highest",
                     "CRobustSnapshot reading sint32 %d outside %d to %d!", stored, lowest, highest);
    throw std::runtime_error("<CRobustSnapshot>: Attempting to read an int outside its range");
}

void CRobustSnapshot::WriteEndMarker() {
    WriteFloat(c_fEndMarkerFloat);
    WriteInt(c_iEndMarkerInt);
}

bool CRobustSnapshot::ReadEndMarker() {
    float f = 0.0f;
    int32_t i = 0;
    ReadFloat(f);
    ReadInt(i);
    // Both values are read before either is judged, so both positions advance even on a mismatch.
    // Exact comparison works because a float holds -123456 exactly. A reader that took one int too
    // few finds a record value here instead of the marker; a slip among the bools shows up in
    // IsFullyRead instead.
    return f == c_fEndMarkerFloat && i == c_iEndMarkerInt;
}

bool CRobustSnapshot::AreCursorsSound() const {
    // A position may equal its count, as it does after the last write or read: count 500 with
    // position 500 passes, count 10 with position 11 does not.
    auto sound = [](int32_t idx, int32_t count, int32_t bound) {
        return count >= 0 && count <= bound && idx >= 0 && idx <= count;
    };
    return sound(m_IntIdx, m_iIndexOfLastElementOfInts, eMaxIntElements) &&
           sound(m_FloatIdx, m_iIndexOfLastElementOfFloats, eMaxFloatElements) &&
           sound(m_BoolIdx, m_iIndexOfLastElementOfBools, eMaxBoolElements);
}

// Also true straight after writing, when positions and counts have moved together, so it says
// something about reads only after ResetReadPosition. Being an equality, it fails for too many
// reads as well as too few.
bool CRobustSnapshot::IsFullyRead() const {
    return m_IntIdx == m_iIndexOfLastElementOfInts && m_FloatIdx == m_iIndexOfLastElementOfFloats &&
           m_BoolIdx == m_iIndexOfLastElementOfBools;
}
