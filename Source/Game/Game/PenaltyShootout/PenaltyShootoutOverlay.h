#pragma once
// The shoot-out overlay's model: which series is shown (the normal five kicks
// a team or sudden death) and five result entries per team. Presentation only:
// it is not part of the state record.
#include <cstdint>

enum EShootoutResult : int32_t {
    eShootoutResult_None = 0,
    eShootoutResult_Next = 1, // first kicks of a sudden-death series
    eShootoutResult_Taking = 2,
    eShootoutResult_Scored = 3,
    eShootoutResult_Missed = 4,
};

class CPenaltyShootoutOverlay {
public:
    static constexpr int32_t c_iNumEntries = 5;

    // Every entry none, the normal series.
    void Reset();
    void ShowSeries(bool suddenDeath) { m_bSuddenDeath = suddenDeath; }
    bool IsSuddenDeathShown() const { return m_bSuddenDeath; }
    // Entries out of range are ignored (reads answer none).
    void SetResult(int32_t team, int32_t entry, int32_t result);
    int32_t Result(int32_t team, int32_t entry) const;
    // The first entry of both rows marked for the next pair of kicks.
    void MarkFirstEntries();

private:
    int32_t m_aiResults[2][c_iNumEntries] = {};
    bool m_bSuddenDeath = false;
};

extern CPenaltyShootoutOverlay PenaltyShootoutOverlay;
