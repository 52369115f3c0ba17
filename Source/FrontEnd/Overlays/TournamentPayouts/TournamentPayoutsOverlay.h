#pragma once
// Overlay 26: a tournament's entry fees, prize fund and the share of each
// final position by tournament size, with the amounts of its own size. OK
// only closes. Main thread only.
#include <cstdint>
#include <string>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct QvDialogBoxInst;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvTextButtonInst;
struct QvSpriteType;

namespace TournamentPayouts {
constexpr int32_t c_iTiers = 3, c_iPositions = 4;
constexpr int32_t c_aiTierFrom[c_iTiers] = {4, 9, 33}, c_aiTierTo[c_iTiers] = {8, 32, 64};
constexpr uint32_t c_uColumnAlpha = 0x60, c_uBlinkAlpha = 0x80;
struct SFigures {
    uint32_t uTeams = 0, uFee = 0, uPot = 0, uAdministration = 0, uPrizeFund = 0;
};
// In integer arithmetic: the administration 20 and the prize fund 80 per
// cent of the pot.
SFigures Figures(uint32_t teams, uint32_t fee);
// The tier column holding the team count, -1 outside 4 to 64.
int32_t TierOfTeams(int32_t teams);
// The percentage of a final position (0 winner to 3 quarter-finalist) at a tier.
float Percent(int32_t position, int32_t tier);
// The amount shown in the team count's column (truncated), -1 in the others.
int64_t Amount(int32_t position, int32_t tier, int32_t teams, uint32_t fee);
// A tier column's alpha: the team count's alternates with the menu bar's blink.
uint32_t ColumnAlpha(int32_t tier, int32_t teams, int32_t blink);
} // namespace TournamentPayouts

class CTournamentPayoutsOverlay {
public:
    static constexpr float c_fX = 37, c_fY = 135, c_fWidth = 950, c_fHeight = 498;

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Animate();
    void Process();
    void UpdateToolTips() {}
    void UpdateWidgets();
    void Render();

    void SetTournament(uint32_t id, uint32_t period, uint32_t startTime);
    void SetFigures(bool provisional, int32_t teams, uint32_t fee);

    QvGUITransition m_Transition;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pPictorial = nullptr;
    QvTextButtonInst* m_pOK = nullptr;
    QvSpriteType* m_pCells = nullptr;
    uint32_t m_uID = 0, m_uPeriod = 0, m_uStartTime = 0;
    bool m_bProvisional = false;
    int32_t m_iTeams = 0;
    uint32_t m_uFee = 0;
    static constexpr int32_t c_iNumTexts = 16;
    const char16_t* m_apszTexts[c_iNumTexts] = {};
};

extern CTournamentPayoutsOverlay TournamentPayoutsOverlay;

void InstallTournamentPayoutsOverlay();
