// The game replays screen in the whole front end, run by the harness on the
// null backends against the test services: replays written at test time by
// the headless runner (one rewritten as another version, one cut short),
// their details, the version warning, the subscription check and the
// allowance, the playback's start and the re-read after it, deletion; and
// the integrity screen's presence only with the feature. One run per case.
#include <cstdio>
#include <cstdlib>

#include "FrontEnd/LogIn/LogInRunFixture.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Application/Settings/Owners/SettingsOwners.h"

namespace {

namespace fs = std::filesystem;

// What the frames and the nested match showed.
struct SReplaySeen {
    std::function<void(int32_t frame)> onReplays; // each frame on screen 13, from its first
    int32_t iReplaysFrame = -1;
    int32_t iMenuBarIntegrityButton = -1; // -1 unknown, 0 absent, 1 present
    bool bIntegrityScreenBuilt = false;
    struct SMatch {
        int32_t iGameMode = 0;
        bool bCreatingIntegrity = false;
        bool bIntegrityCompareFiles = true;
        std::u16string selected;
    };
    std::vector<SMatch> matches;
    int32_t iReloadedAfterMatch = -2;
    bool bVersionNotice = false; // the setting that shows the notice on Show
};
SReplaySeen* g_pReplaySeen = nullptr;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    const std::string s = LogInRun::ReadAll(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}
void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

class ReplaysRunTest : public LogInRun::LogInRunFixture {
protected:
    void SetUp() override {
        LogInRun::LogInRunFixture::SetUp();
        if (HasFatalFailure()) return;
        m_Made = m_Tree / "made";
        fs::create_directories(m_Made);
        const std::string command = std::string(ZENTRO_MATCH) + " --frames 400 --save-replay " +
                                    (m_Made / "good.rpl").string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<uint8_t> bytes = ReadBytes(m_Made / "good.rpl");
        ASSERT_GT(bytes.size(), 64u);
        std::vector<uint8_t> old = bytes;
        old[0] = 15;
        WriteBytes(m_Made / "old.rpl", old);
        WriteBytes(m_Made / "cut.rpl", std::vector<uint8_t>(bytes.begin(), bytes.begin() + (long)bytes.size() / 2));
    }
    void TearDown() override {
        CGameReplaysScreen_LocalGames::s_pfnEnterGame = nullptr;
        g_pReplaySeen = nullptr;
        LogInRun::LogInRunFixture::TearDown();
    }

    // Logs in as the account and goes to the replays screen, the made files
    // copied into the client's folder first; the script goes on from there.
    int RunReplays(const std::string& account, const std::string& then, int32_t frames, bool integrity = false) {
        g_pReplaySeen = &m_R;
        s_Made = m_Made;
        CGameReplaysScreen_LocalGames::s_pfnEnterGame = [] {
            SReplaySeen::SMatch m;
            m.iGameMode = GameMode;
            m.bCreatingIntegrity = Game.IsCreatingIntegrityFile();
            m.bIntegrityCompareFiles = ReplayIntegrity.IsCompareFilesMode();
            const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
            if (tab.m_iSelected >= 0) m.selected = tab.m_aEntries[tab.m_iSelected].szName;
            g_pReplaySeen->matches.push_back(m);
        };
        const std::string script = "40 type \"" + account + "\"\n42 key Tab\n44 type \"" + account +
                                   "-pass\"\n54 key Return\n55 await screen \"2 News\" within 600\n+20 probe\n" +
                                   "+1 await screen \"13 GameReplays\" within 200\n" + then;
        m_Seen.afterScreen2 = [] {
            const std::string folder = ReplayFolder::ClientFolder();
            std::error_code ec;
            fs::create_directories(folder, ec);
            for (const char* name : {"good.rpl", "old.rpl", "cut.rpl"}) fs::copy_file(s_Made / name, fs::path(folder) / name, ec);
            UserInterfaceSettings.m_bCanShowGameReplayVersionDialog = g_pReplaySeen->bVersionNotice;
            g_pReplaySeen->iMenuBarIntegrityButton = MenuBar.m_bIntegrity ? 1 : 0;
            g_pReplaySeen->bIntegrityScreenBuilt = ReplayIntegrityScreen.IsBuilt();
            ScreenManager.GoToGameReplaysScreen();
        };
        m_Options.bReplayIntegrity = integrity;
        return RunWith(script, frames);
    }

    int RunWith(const std::string& script, int32_t frames) {
        LogInRun::g_pSeen = &m_Seen;
        FrontEndRun::SOptions options = m_Options;
        options.strTree = m_Tree.string();
        options.iFrames = frames;
        options.iPaceMs = 1;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                ScreenManager.Animate();
                LogInRun::SSeen& s = *LogInRun::g_pSeen;
                const int32_t frame = FsSystem.m_iFrameCounter;
                if (s.iScreen2Frame < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_News)
                    s.iScreen2Frame = frame;
                if (s.iScreen2Frame >= 0 && frame == s.iScreen2Frame + 20 && s.afterScreen2) s.afterScreen2();
                const char16_t* text = GeneralDialog.Current().szText;
                if (GeneralDialog.CurrentType() != 0 && (s.dialogTexts.empty() || s.dialogTexts.back() != text))
                    s.dialogTexts.push_back(text);
                SReplaySeen& r = *g_pReplaySeen;
                if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_GameReplays) return;
                if (r.iReplaysFrame < 0) r.iReplaysFrame = frame;
                const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
                if (!r.matches.empty() && r.iReloadedAfterMatch == -2 && tab.m_iLoaded == tab.m_iSelected)
                    r.iReloadedAfterMatch = frame;
                if (r.onReplays) r.onReplays(frame - r.iReplaysFrame);
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }

    static void Select(const char16_t* name) { GameReplaysScreen_LocalGames.SelectReplayByName(name); }
    // A press as a click leaves it, seen by the next Process.
    static void Press(QvTextButtonInst* button) { button->IsSelected = true; }
    // The check (139) carries the feature as a word at byte 7, the
    // allowance's decrement (140) as the byte 6.
    std::vector<int32_t> Features(uint8_t id) {
        std::vector<int32_t> out;
        for (const auto& request : m_pServices->Requests(TestServices::EServer::Master, id)) {
            if (request.size() < 11) continue;
            out.push_back(id == 140 ? int32_t(request[6])
                                    : int32_t(request[7] | request[8] << 8 | request[9] << 16 | uint32_t(request[10]) << 24));
        }
        return out;
    }

    FrontEndRun::SOptions m_Options;
    fs::path m_Made;
    SReplaySeen m_R;
    static inline fs::path s_Made;
};

// A premium player: the details of the current version, the check with the
// replay's feature, no allowance used, the playback in game mode 4 and the
// replay read again after it.
TEST_F(ReplaysRunTest, APremiumPlayerPlaysTheSelectedReplay) {
    struct SDetails {
        uint32_t uVersion = 0;
        int32_t iStart = -1, iEnd = -1;
        bool bWhole = false, bReplayEnabled = false, bDeleteEnabled = false, bUploadEnabled = true;
        int32_t iNames = 0;
        int32_t iListed = 0;
    };
    static SDetails s_Details;
    s_Details = {};
    m_R.onReplays = [](int32_t f) {
        if (f == 1) Select(u"good");
        if (f != 6) return;
        const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        s_Details.uVersion = Replay.m_uVersion;
        s_Details.iStart = Replay.StartFrameNumber;
        s_Details.iEnd = Replay.EndFrameNumber;
        s_Details.bWhole = tab.IsLoadedReplayPlayable() && tab.m_iLoaded == tab.m_iSelected;
        s_Details.bReplayEnabled = tab.m_pReplay->IsEnabled;
        s_Details.bDeleteEnabled = tab.m_pDelete->IsEnabled;
        s_Details.bUploadEnabled = tab.m_pUpload->IsEnabled;
        s_Details.iListed = tab.m_iCount;
        for (int32_t i : {1, 2, 3, 4, 6, 7, 8, 9}) s_Details.iNames += Replay.m_aszPlayerNames[i][0] != 0;
        Press(tab.m_pReplay);
    };
    ASSERT_EQ(RunReplays("ann", "+150 probe\n", 1200), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(s_Details.iListed, 3);
    EXPECT_EQ(s_Details.uVersion, 16u);
    EXPECT_EQ(s_Details.iStart, 0);
    EXPECT_EQ(s_Details.iEnd, 401);
    EXPECT_TRUE(s_Details.bWhole);
    EXPECT_EQ(s_Details.iNames, 8);
    EXPECT_TRUE(s_Details.bReplayEnabled);
    EXPECT_TRUE(s_Details.bDeleteEnabled);
    EXPECT_FALSE(s_Details.bUploadEnabled);
    EXPECT_NE(m_Out.str().find("event UI 0 GameReplaysScreen_LocalGames: Replay Game button pressed!"),
              std::string::npos)
        << m_Out.str();
    EXPECT_EQ(Features(139), std::vector<int32_t>{2});
    EXPECT_TRUE(Features(140).empty()) << "a premium player uses no free replay";
    ASSERT_EQ(m_R.matches.size(), 1u) << m_Out.str();
    EXPECT_EQ(m_R.matches[0].iGameMode, 4);
    EXPECT_FALSE(m_R.matches[0].bCreatingIntegrity);
    EXPECT_FALSE(m_R.matches[0].bIntegrityCompareFiles);
    EXPECT_EQ(m_R.matches[0].selected, u"good");
    EXPECT_GT(m_R.iReloadedAfterMatch, 0) << "the replay is read again after the playback";
    EXPECT_EQ(m_R.iMenuBarIntegrityButton, 0);
    EXPECT_FALSE(m_R.bIntegrityScreenBuilt) << "without the feature the integrity screen builds nothing";
}

// A player without premium whose free replay the server grants: one
// decrement of the replay's feature.
TEST_F(ReplaysRunTest, AFreeReplayUsesOneAllowance) {
    m_R.onReplays = [](int32_t f) {
        if (f == 1) Select(u"good");
        if (f == 8) Press(GameReplaysScreen_LocalGames.m_pReplay);
    };
    ASSERT_EQ(RunReplays("bob", "+150 probe\n", 1200), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(Features(139), std::vector<int32_t>{2});
    EXPECT_EQ(Features(140), std::vector<int32_t>{2});
    EXPECT_EQ(m_R.matches.size(), 1u);
}

// The server refuses: the premium replay notice and no playback.
TEST_F(ReplaysRunTest, ARefusedPlayerGetsThePremiumNotice) {
    m_pServices->SetOperationReply(139, 0, 35, {});
    m_R.onReplays = [](int32_t f) {
        if (f == 1) Select(u"good");
        if (f == 8) Press(GameReplaysScreen_LocalGames.m_pReplay);
    };
    ASSERT_EQ(RunReplays("bob", "+150 probe\n", 1200), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(Features(139), std::vector<int32_t>{2});
    EXPECT_NE(m_Out.str().find(" dialog 20\n"), std::string::npos) << m_Out.str();
    EXPECT_TRUE(m_R.matches.empty());
    EXPECT_TRUE(Features(140).empty());
}

// Another version: the warning names both versions, nothing is asked of
// the server; a file cut short cannot be played and shows its version only.
TEST_F(ReplaysRunTest, AnOldVersionWarnsAndACutFileCannotBePlayed) {
    static bool s_bCutReplayEnabled = true, s_bCutWhole = true;
    static uint32_t s_uCutVersion = 0;
    m_R.onReplays = [](int32_t f) {
        const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        if (f == 1) Select(u"cut");
        if (f == 6) {
            s_bCutReplayEnabled = tab.m_pReplay->IsEnabled;
            s_bCutWhole = tab.IsLoadedReplayPlayable();
            s_uCutVersion = Replay.m_uVersion;
            Select(u"old");
        }
        if (f == 12) Press(tab.m_pReplay);
    };
    ASSERT_EQ(RunReplays("ann", "+60 probe\n", 1000), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(s_bCutReplayEnabled);
    EXPECT_FALSE(s_bCutWhole);
    EXPECT_EQ(s_uCutVersion, 16u);
    EXPECT_NE(m_Out.str().find(" dialog 2\n"), std::string::npos) << m_Out.str();
    bool named = false;
    for (const std::u16string& t : m_Seen.dialogTexts)
        named |= t.find(u"15") != std::u16string::npos && t.find(u"16") != std::u16string::npos;
    EXPECT_TRUE(named) << "the warning names the file's version and the current one";
    EXPECT_TRUE(Features(139).empty());
    EXPECT_TRUE(m_R.matches.empty());
}

// Delete's first button removes the file and clears the selection.
TEST_F(ReplaysRunTest, DeletingRemovesTheFileAndClearsTheSelection) {
    static int32_t s_iSelectedAfter = 0, s_iCountAfter = 0;
    m_R.onReplays = [](int32_t f) {
        const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        if (f == 1) Select(u"good");
        if (f == 8) Press(tab.m_pDelete);
        if (f == 60) s_iSelectedAfter = tab.m_iSelected, s_iCountAfter = tab.m_iCount;
    };
    ASSERT_EQ(RunReplays("ann", "+30 key Return\n+60 probe\n", 1000), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_NE(m_Out.str().find(" dialog 7\n"), std::string::npos) << m_Out.str();
    EXPECT_EQ(s_iSelectedAfter, -1);
    EXPECT_EQ(s_iCountAfter, 2);
}

// With the feature the menu bar has its button and the screen is built.
TEST_F(ReplaysRunTest, TheIntegrityOptionBuildsTheIntegrityScreen) {
    m_R.bVersionNotice = true;
    ASSERT_EQ(RunReplays("ann", "+10 probe\n", 800, true), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(m_R.iMenuBarIntegrityButton, 1);
    EXPECT_TRUE(m_R.bIntegrityScreenBuilt);
    EXPECT_NE(m_Out.str().find(" dialog 9\n"), std::string::npos) << "the version notice with replays listed";
}

} // namespace
