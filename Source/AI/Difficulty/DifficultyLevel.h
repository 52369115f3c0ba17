#pragma once
// The three AI difficulty levels and the level each team plays at. Only the
// offline set-up sets the levels; they stay for the process.
#include <cstdint>

class CDifficultyLevel {
public:
    static constexpr int32_t c_iNumLevels = 3;
    enum ELevel : int32_t { eLevel_Easy = 0, eLevel_Medium = 1, eLevel_Hard = 2 };

    struct SLevel {
        bool m_bCanSprint;
        int32_t m_iUnused;
        float m_fChancePerFrameOfSuccessfulAutoTackle;
    };

    static CDifficultyLevel& GetInstance();

    CDifficultyLevel();

    // A team outside 0..1 is reported and changes or answers nothing (false,
    // 0); a level outside 0..2 is ignored.
    void SetDifficulty(int32_t team, int32_t level);
    int32_t GetDifficulty(int32_t team) const;
    bool IsEasy(int32_t team) const;
    bool IsMedium(int32_t team) const;
    bool IsHard(int32_t team) const;
    bool CanSprint(int32_t team) const;
    float GetChancePerFrameOfSuccessfulAutoTackle(int32_t team) const;

private:
    SLevel m_aLevels[c_iNumLevels];
    int32_t m_aiTeamLevel[2];
};
