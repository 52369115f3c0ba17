// The player and team details, player levels and country location overlays
// in the whole front end, on the client's real online modules logged in
// against the test services; the details opened by their answers.
#include <algorithm>
#include <cstring>
#include <string>

#include "../../MyScreens/MyScreensRunFixture.h"
#include "Application/Countries/CountryTable.h"
#include "FrontEnd/Overlays/Information/InformationOverlays.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "Team/SponsoredTeam.h"
#include "Team/TeamServices.h"
#include "TestSupport/DrawnTexts.h"

namespace {

using namespace MyScreensRun;

constexpr int32_t c_iSponsoredRow = 3;

// The sponsored-team emblems switched on over stand-in pictures: each row's
// texture is its slot of this table; the last emblem drawn at 200 wide is kept.
struct SEmblems {
    int32_t aiTextures[SponsoredTeam_c_iMaxTeams] = {};
    int32_t iSprite = 0;
    STeamServices saved;
    const void* pDrawnTexture = nullptr;
    const void* pLastTexture = nullptr;
    float afCorners[4][2] = {};
    float fDialogX = 0, fDialogY = 0;
    int32_t iDrawn = 0;
} g_Emblems;

void SwitchEmblemsOn() {
    SEmblems& e = g_Emblems;
    e = SEmblems();
    e.saved = TeamServices;
    STeamServices& s = TeamServices;
    s.LoadTexture = [](const char* name, bool) -> void* {
        for (int32_t r = 0; r < SponsoredTeam_c_iMaxTeams; ++r)
            if (std::string(name) == std::string("SponsoredTeam/") + CSponsoredTeam::GetRow(r).szName + "/Emblem")
                return &g_Emblems.aiTextures[r];
        return nullptr;
    };
    s.ReleaseTexture = [](void*) {};
    s.CreateSprite = [](const char*) -> void* { return &g_Emblems.iSprite; };
    s.LoadSpriteEffect = [](void*, const char*) { return true; };
    s.SetSpriteTexCoords = [](void*, const float (&)[4][2]) {};
    s.SetSpriteTexture = [](void*, void* texture) { g_Emblems.pLastTexture = texture; };
    s.SetSpriteCorners = [](void*, const float (&xy)[4][2], uint32_t) {
        if (xy[1][0] - xy[0][0] != 200.0f) return;
        std::memcpy(g_Emblems.afCorners, xy, sizeof g_Emblems.afCorners);
        g_Emblems.pDrawnTexture = g_Emblems.pLastTexture;
        if (const QvDialogBoxInst* d = TeamDetailsOverlay.m_pDialog)
            g_Emblems.fDialogX = d->m_Position.x, g_Emblems.fDialogY = d->m_Position.y;
        ++g_Emblems.iDrawn;
    };
    s.RenderSprite = [](void*) {};
    s.ReleaseSprite = [](void*) {};
    SponsoredTeam.SetInUse(true);
    SponsoredTeam.LoadEmblems();
}

void SwitchEmblemsOff() {
    SponsoredTeam.ReleaseEmblems();
    SponsoredTeam.SetInUse(false);
    TeamServices = g_Emblems.saved;
}

class InfoOverlaysRun : public MyScreensRunFixture {
protected:
    void AddToFixture(TestServices::SFixture& f) override {
        TestServices::STeam team;
        team.iID = 31;
        team.iOwnerID = eDot;
        team.country = "it";
        team.name = u"Gull Athletic";
        team.uByte94 = 7;
        team.uByte95 = 3;
        team.uValue96 = 2024;
        team.figures = {12, 8, 5, 2, 10, 4, 0, 0}; // drawn: 10 - 5 - 2 = 3
        team.sponsored = CSponsoredTeam::GetRow(c_iSponsoredRow).szCode;
        f.teams.push_back(team);
    }
};

// The texts are printed when they change: those of the last print up to the
// frame, but for the buddy list's column (open beside the news screen).
size_t CountAt(const std::vector<TestSupport::SDrawnText>& texts, int32_t frame, const std::string& text) {
    constexpr int32_t c_iBuddyListRowX = 744 + 28;
    int32_t last = -1;
    for (const auto& t : texts)
        if (t.iFrame <= frame) last = std::max(last, t.iFrame);
    return size_t(std::count_if(texts.begin(), texts.end(), [&](const auto& t) {
        return t.iFrame == last && t.strText == text && t.iX != c_iBuddyListRowX;
    }));
}

TEST_F(InfoOverlaysRun, DetailsLevelsAndCountryShowWhatTheyAreGiven) {
    enum EStage { eWait, ePlayer, eTeam, eLevels, eTop, eUnknown, eKnown, eDone };
    EStage stage = eWait;
    int32_t at = -1, openedAt = -1;
    bool sawOverlay = false;
    std::vector<std::pair<bool, float>> levelRows, topRows; // selector shown, its y
    std::vector<bool> unknownDots, knownDots;
    std::u16string unknownName;
    float dotX = -1, dotY = -1;
    const auto next = [&](EStage s, int32_t frame) {
        stage = s;
        at = frame;
        sawOverlay = false;
    };
    m_Seen.eachFrame = [&](int32_t frame) {
        const int32_t overlay = ScreenManager.m_iOverlay;
        switch (stage) {
        case eWait:
            if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_News) return;
            if (at < 0) at = frame;
            if (frame == at + 60) {
                ServerOperation.QueueGettingPlayerDetails(eDot); // no team
                next(ePlayer, frame);
            }
            return;
        case ePlayer:
        case eTeam: {
            const int32_t mine = stage == ePlayer ? CScreenManager::eOverlay_PlayerDetails
                                                  : CScreenManager::eOverlay_TeamDetails;
            if (overlay == mine && !sawOverlay) {
                sawOverlay = true;
                openedAt = frame;
            }
            if (sawOverlay && frame == openedAt + 35) ScreenManager.CloseOverlay(mine);
            if (sawOverlay && overlay == CScreenManager::eOverlay_None && frame > at + 60) {
                if (stage == ePlayer) {
                    SwitchEmblemsOn();
                    ServerOperation.QueueGettingTeamDetails(31);
                    next(eTeam, frame);
                } else {
                    SwitchEmblemsOff();
                    PlayerLevelsOverlay.SetLevel(2, 3);
                    ScreenManager.ShowPlayerLevelsOverlay();
                    next(eLevels, frame);
                }
            }
            return;
        }
        case eLevels:
        case eTop:
            if (frame > at + 20) {
                const QvStaticGraphInst* s = PlayerLevelsOverlay.m_pSelector;
                (stage == eLevels ? levelRows : topRows).push_back({s->IsVisible, s->m_Position.y});
            }
            if (frame == at + 100) {
                if (stage == eLevels) {
                    PlayerLevelsOverlay.SetLevel(5, 0);
                    next(eTop, frame);
                } else {
                    ScreenManager.ClosePlayerLevelsOverlay();
                    next(eUnknown, frame);
                }
            }
            return;
        case eUnknown:
        case eKnown:
            if (frame == at + 30) {
                CountryLocationOverlay.SetCountryCode(stage == eUnknown ? "zz" : "fr");
                ScreenManager.ShowCountryLocationOverlay();
            }
            if (frame > at + 50 && frame <= at + 50 + 62) {
                const QvStaticGraphInst* dot = CountryLocationOverlay.m_pDot;
                (stage == eUnknown ? unknownDots : knownDots).push_back(dot->IsVisible);
                if (stage == eUnknown) unknownName = CountryLocationOverlay.m_szName;
                if (stage == eKnown && dot->IsVisible) dotX = dot->m_Position.x, dotY = dot->m_Position.y;
            }
            if (frame == at + 120) {
                ScreenManager.CloseCountryLocationOverlay();
                next(stage == eUnknown ? eKnown : eDone, frame);
            }
            return;
        case eDone: return;
        }
    };
    // The texts of both details overlays, probed on their frames.
    std::string script = "40 type \"amy\"\n42 key Tab\n44 type \"amy-pass\"\n54 key Return\n";
    for (int32_t f = 60; f < 1300; f += 1) script += std::to_string(f) + " probe texts\n";
    ASSERT_EQ(Run(script, 1700), FrontEndRun::eExit_Done) << m_Out.str().substr(0, 4000);
    const std::string out = m_Out.str();
    ASSERT_EQ(stage, eDone) << "stopped at stage " << stage;
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    // Each details overlay's texts half a second after it opened.
    const int32_t playerProbe = TestSupport::FrameOfLine(out, "overlay 7 PlayerDetails") + 30;
    const int32_t teamProbe = TestSupport::FrameOfLine(out, "overlay 8 TeamDetails") + 30;
    // Without a team both team rows say so.
    EXPECT_EQ(CountAt(texts, playerProbe, "None"), 2u);
    EXPECT_EQ(CountAt(texts, playerProbe, "Dot"), 2u); // the name cell and under the portrait
    EXPECT_EQ(CountAt(texts, teamProbe, "07-03-2024"), 1u);
    EXPECT_EQ(CountAt(texts, teamProbe, "3 (30%)"), 1u);
    EXPECT_EQ(CountAt(texts, teamProbe, "1.200"), 1u); // goals for per game
    // With emblems on, the team's sponsored emblem over the default one.
    ASSERT_GT(g_Emblems.iDrawn, 0);
    EXPECT_EQ(g_Emblems.pDrawnTexture, &g_Emblems.aiTextures[c_iSponsoredRow]);
    const float dx = g_Emblems.fDialogX, dy = g_Emblems.fDialogY;
    EXPECT_FLOAT_EQ(g_Emblems.afCorners[0][0], dx + 20);
    EXPECT_FLOAT_EQ(g_Emblems.afCorners[0][1], dy + 96);
    EXPECT_FLOAT_EQ(g_Emblems.afCorners[2][1], dy + 96 + 200);
    // The level row lit half of every 40 frames, where its rank and step put it.
    ASSERT_GE(levelRows.size(), 40u);
    for (const auto* rows : {&levelRows, &topRows}) {
        const int32_t lit = int32_t(std::count_if(rows->begin(), rows->begin() + 40, [](auto& r) { return r.first; }));
        EXPECT_EQ(lit, 20);
    }
    // On the dialog.
    for (const auto& r : levelRows)
        if (r.first) {
            EXPECT_FLOAT_EQ(r.second, 526 - 180 - 48);
        }
    for (const auto& r : topRows)
        if (r.first) {
            EXPECT_FLOAT_EQ(r.second, 77);
        }
    // An unknown code: its name, no dot; a known one blinks 16 of 31 frames
    // at its place scaled onto the map picture.
    EXPECT_EQ(unknownName, u"Unknown Country");
    EXPECT_TRUE(std::none_of(unknownDots.begin(), unknownDots.end(), [](bool v) { return v; }));
    ASSERT_GE(knownDots.size(), 31u);
    EXPECT_EQ(std::count(knownDots.begin(), knownDots.begin() + 31, true), 16);
    const SCountryMapPosition fr = CountryTable.GetMapPosition("fr");
    const CCountryLocationOverlay& c = CountryLocationOverlay;
    EXPECT_NEAR(dotX, c.c_fMapX + fr.x * 588.0f / 1024.0f - 4, 0.01);
    EXPECT_NEAR(dotY, c.c_fMapY + fr.y * 384.0f / 512.0f - 4, 0.01);
}

} // namespace
