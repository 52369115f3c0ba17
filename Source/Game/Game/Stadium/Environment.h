#pragma once
// Which of the four stadiums a match is played in and what its environment
// file says: the stadium model, the first board mesh, the pitch scale and
// the sun.
#include <cstdint>
#include <cstdio>

#include "QvSystem/QvMaths/QvMaths.h"

class CEnvironment {
public:
    static constexpr int32_t c_iNumStadiums = 4;
    static constexpr int32_t c_iMaxModelName = 24;
    static constexpr int32_t c_iMaxStadiumName = 24;

    // "Assets/Environment/Stadium%02d.env" for the current index, relative to
    // the working directory; false when it cannot be opened, is short, or
    // holds a pitch scale or sun that the match cannot use.
    bool Load();
    // The same from an open text stream; path only names it in the log line.
    bool Read(std::FILE* file, const char* path);
    void LookUpStadiumNames();
    void FormatPath(char* out, size_t size) const;
    // Where the match's light and the sky's sun stand.
    const QvVec3& SunPosition() const { return m_vSunPosition; }

    int32_t m_iStadiumIndex = 0;
    // 24 characters and the terminator the reader writes after them.
    char m_szModelName[c_iMaxModelName + 1] = {};
    int32_t m_iFirstAdvertisementMesh = 0;
    float m_fPitchScale = 0.0f;
    QvVec3 m_vSunPosition = {0.0f, 0.0f, 0.0f};
    wchar_t m_awszStadiumNames[c_iNumStadiums][c_iMaxStadiumName] = {};
};

extern CEnvironment Environment;
