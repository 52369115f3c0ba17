#pragma once
// Named, coloured records the debug display's profiler fills with timings,
// one Inst per measured section. Insts only; what the timing words mean is
// the profiler's.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvTimerBarSystem;
extern QvTimerBarSystem QvTimerBar;

struct QvTimerBarInst : QvInstRecord<QvTimerBarInst, QvNoType, QvTimerBarSystem, QvTimerBar> {
    uint32_t m_uColour = 0;
    uint8_t m_aTiming[16] = {};
    uint32_t m_uSpare = 0;
};

struct QvTimerBarSystem : QvKindSystem<QvTimerBarSystem, QvNoType, QvTimerBarInst> {
    static constexpr const char* c_szKind = "QvTimerBar";

    bool CreateInst(QvTimerBarInst*& out, const char* name, uint32_t colour) {
        if (!QvKindSystem::CreateInst(out, name)) return false;
        out->m_uColour = colour;
        return true;
    }
};
