#pragma once
// The team names of local play: two looked up in the language tables, six
// fixed.
#include <cstdint>
#include <string>

class CDefaultTeamNames {
public:
    static constexpr int32_t c_iNumNames = 8;

    // Fills the eight names (at front-end start and after a text reload).
    void Init();

    // An index outside 0..7 is reported and reads as the empty name.
    const char16_t* Name(int32_t index) const;
    int32_t HomeNameIndex() const { return m_iHomeNameIndex; }
    int32_t AwayNameIndex() const { return m_iAwayNameIndex; }

private:
    int32_t m_iHomeNameIndex = 0;
    int32_t m_iAwayNameIndex = 1;
    std::u16string m_Names[c_iNumNames];
};

extern CDefaultTeamNames DefaultTeamNames;
