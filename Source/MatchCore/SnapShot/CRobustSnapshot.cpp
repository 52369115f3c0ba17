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

// A negative position can only come from a damaged image; it is treated as
// past the end, never used as an index.
bool IsOutside(int32_t idx, int32_t bound) { return idx < 0 || idx >= bound; }

// Throws when the slot may not be written.
void CheckWrite(int32_t idx, int32_t bound, const SBoundTexts& texts, int line) {
    if (!IsOutside(idx, bound)) return;
    GameAssertFailed(c_szFile, line, texts.szWriteCondition, "%s", texts.szWriteMessage);
    throw std::runtime_error(texts.szWriteError);
}

// Reports a read past the written values; throws when the slot does not exist.
void CheckRead(int32_t idx, int32_t count, int32_t bound, const SBoundTexts& texts, int line) {
    const bool outside = IsOutside(idx, bound);
    if (!outside && idx <= count) return;
    GameAssertFailed(c_szFile, line, texts.szReadCondition, "%s", texts.szReadMessage);
    if (outside) throw std::runtime_error(texts.szReadError);
}

} // namespace

CRobustSnapshot::CRobustSnapshot() {
    Reset();
    Clear();
}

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
    for (int32_t i = From(m_iIndexOfLastElementOfInts, eMaxIntElements); i < eMaxIntElements; ++i) m_Ints[i] = c_iFillInt;
    for (int32_t i = From(m_iIndexOfLastElementOfFloats, eMaxFloatElements); i < eMaxFloatElements; ++i)
        m_Floats[i] = c_fFillFloat;
    for (int32_t i = From(m_iIndexOfLastElementOfBools, eMaxBoolElements); i < eMaxBoolElements; ++i) m_Bools[i] = 0;
}

void CRobustSnapshot::ResetReadPosition() {
    m_IntIdx = 0;
    m_FloatIdx = 0;
    m_BoolIdx = 0;
}

void CRobustSnapshot::WriteInt(int32_t value) {
    CheckWrite(m_IntIdx, eMaxIntElements, c_IntTexts, __LINE__);
    m_Ints[m_IntIdx] = value;
    ++m_IntIdx;
    ++m_iIndexOfLastElementOfInts;
}

void CRobustSnapshot::WriteFloat(float value) {
    CheckWrite(m_FloatIdx, eMaxFloatElements, c_FloatTexts, __LINE__);
    m_Floats[m_FloatIdx] = value;
    ++m_FloatIdx;
    ++m_iIndexOfLastElementOfFloats;
}

void CRobustSnapshot::WriteBool(bool value) {
    CheckWrite(m_BoolIdx, eMaxBoolElements, c_BoolTexts, __LINE__);
    m_Bools[m_BoolIdx] = value ? 1 : 0;
    ++m_BoolIdx;
    ++m_iIndexOfLastElementOfBools;
}

void CRobustSnapshot::WriteVec3(float x, float y, float z) {
    WriteFloat(x);
    WriteFloat(y);
    WriteFloat(z);
}

void CRobustSnapshot::WriteVec2(float x, float y) {
    WriteFloat(x);
    WriteFloat(y);
}

void CRobustSnapshot::ReadInt(int32_t& value) {
    CheckRead(m_IntIdx, m_iIndexOfLastElementOfInts, eMaxIntElements, c_IntTexts, __LINE__);
    value = m_Ints[m_IntIdx];
    ++m_IntIdx;
}

void CRobustSnapshot::ReadInt(int32_t& value, int32_t lowest, int32_t highest) {
    int32_t stored = 0;
    ReadInt(stored);
    if (stored < lowest || stored > highest) {
        GameAssertFailed(c_szFile, __LINE__, "stored >= lowest && stored <= highest",
                         "CRobustSnapshot reading sint32 %d outside %d to %d!", stored, lowest, highest);
        throw std::runtime_error("<CRobustSnapshot>: Attempting to read an int outside its range");
    }
    value = stored;
}

void CRobustSnapshot::ReadFloat(float& value) {
    CheckRead(m_FloatIdx, m_iIndexOfLastElementOfFloats, eMaxFloatElements, c_FloatTexts, __LINE__);
    value = m_Floats[m_FloatIdx];
    ++m_FloatIdx;
}

void CRobustSnapshot::ReadBool(bool& value) {
    CheckRead(m_BoolIdx, m_iIndexOfLastElementOfBools, eMaxBoolElements, c_BoolTexts, __LINE__);
    value = m_Bools[m_BoolIdx] != 0;
    ++m_BoolIdx;
}

void CRobustSnapshot::ReadVec3(QvVec3& value) {
    ReadFloat(value.x);
    ReadFloat(value.y);
    ReadFloat(value.z);
}

void CRobustSnapshot::ReadVec2(QvVec3& value) {
    ReadFloat(value.x);
    ReadFloat(value.y);
    value.z = 0.0f;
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
    return f == c_fEndMarkerFloat && i == c_iEndMarkerInt;
}

bool CRobustSnapshot::AreCursorsSound() const {
    auto sound = [](int32_t idx, int32_t count, int32_t bound) {
        return count >= 0 && count <= bound && idx >= 0 && idx <= count;
    };
    return sound(m_IntIdx, m_iIndexOfLastElementOfInts, eMaxIntElements) &&
           sound(m_FloatIdx, m_iIndexOfLastElementOfFloats, eMaxFloatElements) &&
           sound(m_BoolIdx, m_iIndexOfLastElementOfBools, eMaxBoolElements);
}

bool CRobustSnapshot::IsFullyRead() const {
    return m_IntIdx == m_iIndexOfLastElementOfInts && m_FloatIdx == m_iIndexOfLastElementOfFloats &&
           m_BoolIdx == m_iIndexOfLastElementOfBools;
}
