#pragma once
// Sound Types as the match plays them: positional voices at a position with
// a volume (hundredths of a decibel). There is no mixer behind them yet: a
// Type of any name loads, and every play is counted and remembered.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSceneSeam/QvSeamList.h"

struct QvSoundType {
    char m_szName[c_iQvSeamNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iPlays = 0;
    QvVec3 m_vLastPos = {0.0f, 0.0f, 0.0f};
    int32_t m_iLastVolume = 0;
    QvSoundType* m_pNext = nullptr;

    // Answers the play slot (this Type stands in for it).
    void* Play3D(const QvVec3& pos, int32_t volume, int32_t priority, bool loop);
    bool Release();
};

struct QvSoundSystem {
    QvSeamList<QvSoundType> m_Types;
    int32_t m_iTotalPlays = 0;
    // The Type of that name (Refs + 1), or a new one.
    bool LoadType(QvSoundType*& out, const char* name);
};

extern QvSoundSystem QvSound;
