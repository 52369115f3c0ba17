#pragma once
// A play set holding its plays (owned). The four restart kinds differ only
// in their state, their play and the names in their reports.
#include <vector>

#include "RestartPlays/SetPlays/IPlay.h"
#include "RestartPlays/SetPlays/IPlaySet.h"

class CPlaySetBase : public IPlaySet {
public:
    CPlaySetBase(const CPlaySetBase&) = delete;
    CPlaySetBase& operator=(const CPlaySetBase&) = delete;
    ~CPlaySetBase() override;

    int32_t GetNumPlaysAvailable() const override { return (int32_t)m_Plays.size(); }
    int32_t GetGamePlayState() const override { return m_iGamePlayState; }
    // A play index outside the set is reported and nothing happens; a bad
    // team or player answers (0, 0, 0).
    void AssignPlayersToKeyPositionsForPlay(int32_t play) override;
    QvVec3& GetPlayerPosForPlayNum(QvVec3& out, int32_t team, int32_t player, int32_t play) override;
    void InitializeAIPlayersWithSetPlaySkills(int32_t play) override;

    IPlay* Play(int32_t play) const;

protected:
    // className and file name the set in its reports.
    CPlaySetBase(int32_t gamePlayState, const char* className, const char* file)
        : m_iGamePlayState(gamePlayState), m_szClassName(className), m_szFile(file) {}
    // Takes ownership.
    void AddPlay(IPlay* play);

private:
    bool IsValidPlay(int32_t play, const char* operation) const;

    std::vector<IPlay*> m_Plays;
    int32_t m_iGamePlayState;
    const char* m_szClassName;
    const char* m_szFile;
};
