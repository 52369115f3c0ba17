#pragma once
// Main screens 10 and 11, the half-time and full-time breaks of an online
// match: one kind, two objects that differ only by their table (screen id,
// names, texts, countdown). While a break is up the front end's break loop
// runs this screen's frame instead of the match's, so the screen keeps the
// in-match message flow going every pass; the loop lasts while the
// countdown is above 0.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "QvSystem/QvGUI/QvGUITransition.h"

struct CMatchScore;
struct QvDialogBoxInst;
struct QvDialogBoxType;
struct QvIconTextInst;
struct QvStaticGraphInst;
struct QvStaticGraphType;
struct QvTextButtonInst;
struct QvVertScrollBarInst;

namespace BreakScreens {

constexpr int32_t c_iGameChatSession = 1025;
constexpr int32_t c_iGameChatView = 1;
constexpr int32_t c_iVisibleRows = 4;
constexpr float c_fChatWrapWidth = 556.0f;
constexpr int32_t c_iHalfTimeFrames = 750;
constexpr int32_t c_iShootoutFrames = 250;

// The four statistics rows of both teams as drawn: goals, corners and
// throw-ins as "%d", possession as whole-percent shares ("%d%%", the home
// share rounded down, the away share the rest; 0 % both without any).
using SRows = std::array<std::array<std::u16string, 2>, 4>;
SRows FormatStatistics(const CMatchScore& score);

} // namespace BreakScreens

struct SBreakScreenTable {
    int32_t iScreenId;
    const char* szObjectName;
    const char* szDialogName;
    const char16_t* szTitleKey;
    const char16_t* szChatLabelKey;
    const char* szShowReport;
    const char* szHideReport;
    bool bFullTime;
};

class CBreakScreen {
public:
    explicit CBreakScreen(const SBreakScreenTable& table) : m_Table(table) {}

    bool Create();
    void Destroy();
    void FadeIn();
    void Show();
    void Hide();
    void Localise();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    bool IsVisible() const;
    // The footer's key (half time, a shoot-out to come, the game's end) and
    // its line with the seconds left.
    const char16_t* FooterKey() const;
    int32_t SecondsLeft() const;
    std::u16string FooterLine() const;

    const SBreakScreenTable& m_Table;
    QvGUITransition m_Transition;
    int32_t m_iCountdown = 0;
    // Whether the shoot-out follows, taken at Show.
    bool m_bShootout = false;
    QvDialogBoxType* m_pDialogType = nullptr;
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphType* m_pMovieType = nullptr;
    QvStaticGraphInst* m_pMovie = nullptr;
    QvIconTextInst* m_pTitle = nullptr;
    QvIconTextInst* m_pChatLabel = nullptr;
    QvIconTextInst* m_pMessageLabel = nullptr;
    QvTextButtonInst* m_pClose = nullptr;
    QvVertScrollBarInst* m_pChatScroll = nullptr;
    QvVertScrollBarInst* m_pParticipantScroll = nullptr;
    const char16_t* m_apszStatLabels[4] = {};
    const char16_t* m_pszChatTip = nullptr;
};

extern CBreakScreen HalfTimeScreen;
extern CBreakScreen FullTimeScreen;

// Fills both screens' records and the loop's countdown entries.
void InstallBreakScreens();
