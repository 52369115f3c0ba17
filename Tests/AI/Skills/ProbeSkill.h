/*
 * Gives tests a skill that does no work of its own: Reset, Start, Update and Stop each add to a
 * counter, and priority and value are public fields a test may set. Only the base state and
 * m_iValue travel through Write, Read and Compare; priority and counts stay with the object.
 */
#pragma once
// A skill of a type no class takes (13, 15 or 16) whose priority and state the
// case sets, counting what was done to it.
#include <cstdint>
#include <vector>

#include "AI/Skills/Skill.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"

struct SProbeCounts {
    int32_t iResets = 0;
    int32_t iStarts = 0;
    int32_t iStops = 0;
    int32_t iUpdates = 0;
};

template <int32_t Type>
class TProbeSkill : public TSkill<TProbeSkill<Type>, Type> {
public:
    // Puts priority and value back but not the counts, which run on for as long as the object
    // lives.
    void Reset() override {
        this->ResetBase(false);
        m_iPriority = 5;
        m_iValue = 0;
        ++m_Counts.iResets;
    }
    void Write(CRobustSnapshot& s) override {
        this->WriteBase(s);
        s.WriteInt(m_iValue);
    }
    void Read(CRobustSnapshot& s) override {
        this->ReadBase(s);
        s.ReadInt(m_iValue);
    }
    bool Compare(CRobustSnapshot& s, const char*) override {
        const bool base = this->CompareBase(s);
        // The value's comparison stands left of the && so that it runs even when the base differs.
        return CompareSkillInt(s, m_iValue, "   <skill data> m_iValue ", " != ") && base;
    }
    void Start(CTeamPlayer*) override { ++m_Counts.iStarts; }
    void Update(CTeamPlayer*) override { ++m_Counts.iUpdates; }
    void Stop(CTeamPlayer*) override { ++m_Counts.iStops; }
    const char* GetName() const override { return "Probe"; }
    int32_t GetPriority() const override { return m_iPriority; }

    int32_t m_iPriority = 5;
    int32_t m_iValue = 0;
    SProbeCounts m_Counts;
};

using CProbeA = TProbeSkill<eSkill_Unused13>;
using CProbeB = TProbeSkill<eSkill_Unused15>;
using CProbeC = TProbeSkill<eSkill_Unused16>;
