#pragma once
// The typed value store at the end of the state record. Its byte image is a
// stored format (replay-integrity files, replays, late-join snapshots): the
// members below, in this order, little-endian, no padding, 4324 bytes.
//
// One position per type serves writing (from 0 after Reset) and, after
// ResetReadPosition, reading. Going past a bound is a divergence of the
// program: it is reported and throws std::runtime_error.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot {
public:
    enum {
        eMaxIntElements = 500,
        eMaxFloatElements = 500,
        eMaxBoolElements = 300,
    };

    static constexpr int32_t c_iFillInt = -999999;
    static constexpr float c_fFillFloat = -999999.0f;
    static constexpr float c_fEndMarkerFloat = -123456.0f;
    static constexpr int32_t c_iEndMarkerInt = 123456;

    CRobustSnapshot();

    // Positions and counts to 0; the slots keep what they hold.
    void Reset();
    // Fill values into every slot.
    void Clear();
    // Fill values into every slot past the written values, which keep what
    // earlier writes left there: two stores of equal values then have equal
    // images.
    void ClearUnused();
    // Positions to 0, counts kept.
    void ResetReadPosition();

    // Inline: a record takes and gives back hundreds of values. A write past
    // a capacity reports and throws.
    void WriteInt(int32_t value) {
        if (IsOutside(m_IntIdx, eMaxIntElements)) WriteBeyondEnd(eKind_Int);
        m_Ints[m_IntIdx] = value;
        ++m_IntIdx;
        ++m_iIndexOfLastElementOfInts;
    }
    void WriteFloat(float value) {
        if (IsOutside(m_FloatIdx, eMaxFloatElements)) WriteBeyondEnd(eKind_Float);
        m_Floats[m_FloatIdx] = value;
        ++m_FloatIdx;
        ++m_iIndexOfLastElementOfFloats;
    }
    void WriteBool(bool value) {
        if (IsOutside(m_BoolIdx, eMaxBoolElements)) WriteBeyondEnd(eKind_Bool);
        m_Bools[m_BoolIdx] = value ? 1 : 0;
        ++m_BoolIdx;
        ++m_iIndexOfLastElementOfBools;
    }
    void WriteVec3(float x, float y, float z) { // x, y, z
        WriteFloat(x);
        WriteFloat(y);
        WriteFloat(z);
    }
    void WriteVec2(float x, float y) { // x, y
        WriteFloat(x);
        WriteFloat(y);
    }

    // The target is left unchanged when the read throws. A read past the
    // written values is reported; one past the capacity throws too.
    void ReadInt(int32_t& value) {
        if (IsOutside(m_IntIdx, eMaxIntElements) || m_IntIdx > m_iIndexOfLastElementOfInts) ReadBeyondEnd(eKind_Int);
        value = m_Ints[m_IntIdx];
        ++m_IntIdx;
    }
    void ReadFloat(float& value) {
        if (IsOutside(m_FloatIdx, eMaxFloatElements) || m_FloatIdx > m_iIndexOfLastElementOfFloats)
            ReadBeyondEnd(eKind_Float);
        value = m_Floats[m_FloatIdx];
        ++m_FloatIdx;
    }
    void ReadBool(bool& value) {
        if (IsOutside(m_BoolIdx, eMaxBoolElements) || m_BoolIdx > m_iIndexOfLastElementOfBools)
            ReadBeyondEnd(eKind_Bool);
        value = m_Bools[m_BoolIdx] != 0;
        ++m_BoolIdx;
    }
    void ReadVec3(QvVec3& value) { // x, y, z
        ReadFloat(value.x);
        ReadFloat(value.y);
        ReadFloat(value.z);
    }
    void ReadVec2(QvVec3& value) { // x, y; z := 0
        ReadFloat(value.x);
        ReadFloat(value.y);
        value.z = 0.0f;
    }
    // A team, player or state that code indexes with: a stored value outside
    // lowest to highest comes from a damaged image; it is reported and
    // throws like a read past a bound.
    void ReadInt(int32_t& value, int32_t lowest, int32_t highest) {
        int32_t stored = 0;
        ReadInt(stored);
        if (stored < lowest || stored > highest) ReadOutsideRange(stored, lowest, highest);
        value = stored;
    }

    void WriteEndMarker();
    bool ReadEndMarker();

    // Where the next write or read goes, and the clearing of a written stretch
    // (values a digest must not see); a stretch outside the capacity is cut.
    int32_t IntPosition() const { return m_IntIdx; }
    int32_t BoolPosition() const { return m_BoolIdx; }
    void ClearInts(int32_t from, int32_t count);
    void ClearBools(int32_t from, int32_t count);

    int32_t NumInts() const { return m_iIndexOfLastElementOfInts; }
    int32_t NumFloats() const { return m_iIndexOfLastElementOfFloats; }
    int32_t NumBools() const { return m_iIndexOfLastElementOfBools; }
    // Every position within 0..count and every count within its capacity (an
    // image from outside is checked before use).
    bool AreCursorsSound() const;
    // The reads have taken exactly what was written.
    bool IsFullyRead() const;

    // The image's layout is checked here (members are private).
    static constexpr bool CheckLayout();

private:
    enum EKind { eKind_Int, eKind_Float, eKind_Bool };
    // A negative position can only come from a damaged image; it is treated
    // as past the end, never used as an index.
    static bool IsOutside(int32_t idx, int32_t bound) { return idx < 0 || idx >= bound; }
    [[noreturn]] static void WriteBeyondEnd(EKind kind);
    // Reports; throws when the slot does not exist.
    void ReadBeyondEnd(EKind kind) const;
    [[noreturn]] static void ReadOutsideRange(int32_t stored, int32_t lowest, int32_t highest);

    int32_t m_Ints[eMaxIntElements];
    int32_t m_IntIdx;
    int32_t m_iIndexOfLastElementOfInts;
    float m_Floats[eMaxFloatElements];
    int32_t m_FloatIdx;
    int32_t m_iIndexOfLastElementOfFloats;
    // One byte per bool, 0 or 1; stored as bytes so that an image read from a
    // file can never hold an invalid bool.
    uint8_t m_Bools[eMaxBoolElements];
    int32_t m_BoolIdx;
    int32_t m_iIndexOfLastElementOfBools;
};

#include <cstddef>
#include <type_traits>

constexpr bool CRobustSnapshot::CheckLayout() {
    static_assert(sizeof(bool) == 1 && sizeof(float) == 4);
    static_assert(std::is_standard_layout_v<CRobustSnapshot> && std::is_trivially_copyable_v<CRobustSnapshot>);
    static_assert(offsetof(CRobustSnapshot, m_Ints) == 0);
    static_assert(offsetof(CRobustSnapshot, m_IntIdx) == 2000);
    static_assert(offsetof(CRobustSnapshot, m_iIndexOfLastElementOfInts) == 2004);
    static_assert(offsetof(CRobustSnapshot, m_Floats) == 2008);
    static_assert(offsetof(CRobustSnapshot, m_FloatIdx) == 4008);
    static_assert(offsetof(CRobustSnapshot, m_iIndexOfLastElementOfFloats) == 4012);
    static_assert(offsetof(CRobustSnapshot, m_Bools) == 4016);
    static_assert(offsetof(CRobustSnapshot, m_BoolIdx) == 4316);
    static_assert(offsetof(CRobustSnapshot, m_iIndexOfLastElementOfBools) == 4320);
    static_assert(sizeof(CRobustSnapshot) == 4324);
    return true;
}
static_assert(CRobustSnapshot::CheckLayout());
