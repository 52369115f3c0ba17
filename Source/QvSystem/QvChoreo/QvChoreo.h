#pragma once
// Choreographies: a Type holds the two integers of its file; what they stand
// for is its owner's business. The kind has no Insts.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvChoreoSystem;
extern QvChoreoSystem QvChoreo;

struct QvChoreoType : QvTypeRecord<QvChoreoType, QvNoInst, QvChoreoSystem, QvChoreo> {
    int32_t m_iValue1 = 0;
    int32_t m_iValue2 = 0;
    int32_t* m_pArray = nullptr; // nothing fills it; freed with the Type when set

    QvChoreoType() = default;
    QvChoreoType(const QvChoreoType&) = delete;
    QvChoreoType& operator=(const QvChoreoType&) = delete;
    ~QvChoreoType() { delete[] m_pArray; }

    bool Load();
    bool Save() const;
};

struct QvChoreoSystem : QvKindSystem<QvChoreoSystem, QvChoreoType> {
    static constexpr const char* c_szKind = "QvChoreo";
    static constexpr auto c_pTypeDir = &QvConfigSystem::ChoreoTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ChoreoTypeExt;
};
