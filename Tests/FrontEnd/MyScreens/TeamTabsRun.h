#pragma once
// What the team tab runs share: the tab buttons' and a tab's places on the
// shown screen, the team's extra members and the tool tip's text.
#include "MyScreensRunFixture.h"

#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvToolTip.h"

namespace TeamTabsRun {

using namespace MyScreensRun;

// The screen at (-20, 135); a tab's dialog at + (28, 43).
constexpr int32_t c_iTabX = 8, c_iTabY = 178;
// A frame after any log-in's.
constexpr int32_t c_iAfterLogIn = 100;
// Its tab button's centre (General 0 .. Challenges 4).
inline std::string TabButton(int32_t tab, int32_t after = 30) {
    return Click(-20 + 44 + 128 * tab + 64, 135 + 54 + 17, after);
}

// Accounts "m01" .. "mNN" with player ids from 1300, in the team too.
inline void AddMembers(TestServices::SFixture& f, int32_t count) {
    TestServices::STeam& team = f.teams.back();
    for (int32_t i = 1; i <= count; ++i) {
        TestServices::SAccount a = f.accounts.front();
        const std::string name = (i < 10 ? "m0" : "m") + std::to_string(i);
        a.name = std::u16string(name.begin(), name.end());
        a.displayName = a.name;
        a.passwordDigest = TestServices::PasswordDigest(name + "-pass");
        a.iPlayerID = 1300 + i;
        a.iTeamID = team.iID;
        f.accounts.push_back(a);
        team.members.push_back(a.iPlayerID);
    }
}

inline TestServices::STeam& TeamOf(TestServices::SFixture& f) { return f.teams.back(); }

// The tip's lines as one text, empty while none shows.
inline std::u16string ToolTipText() {
    const QvToolTipInst* tip = ScreenManager.m_pToolTip;
    std::u16string text;
    if (!tip || !tip->IsVisible) return text;
    for (int32_t i = 0; i < tip->m_iLineCount; ++i)
        if (tip->m_ppLines[i] && tip->m_ppLines[i]->m_pText)
            text += (text.empty() ? u"" : u" ") + std::u16string(tip->m_ppLines[i]->m_pText);
    return text;
}

} // namespace TeamTabsRun
