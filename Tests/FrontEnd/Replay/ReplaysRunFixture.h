#pragma once
// The replays runs' fixture: the log-in fixture's services and tree, the
// replays written at test time by the headless runner, the run taken to
// the game replays or the integrity screen with the made files in the
// client's folder, and what the frames and the nested matches showed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/LogIn/LogInRunFixture.h"
#include "FrontEnd/Replay/GameReplaysScreen_LocalGames.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen.h"
#include "FrontEnd/Replay/ReplayIntegrityScreen_LocalFiles.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Platform/Window/WindowEvent.h"

namespace ReplaysRun {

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
        int32_t iIntegrityRecords = -1;
        int32_t iFilePositionA = -2, iFilePositionB = -2;
    };
    std::vector<SMatch> matches;
    // A real match in place of the recorder: each of its frames before its
    // input is taken (from 0), and the comparison lines its steps print.
    bool bRealMatch = false;
    std::function<void(int32_t frame)> onMatch;
    int32_t iMatchFrames = 0;
    std::vector<std::string> compareLines;
    int32_t iReloadedAfterMatch = -2;
    bool bVersionNotice = false; // the setting that shows the notice on Show
};
inline SReplaySeen* g_pReplaySeen = nullptr;

// Escape pressed and let go through the window, as a person would.
inline void PressEscape() {
    for (Platform::WindowEventType type : {Platform::WindowEventType::KeyDown, Platform::WindowEventType::KeyUp}) {
        Platform::WindowEvent e;
        e.eType = type;
        e.iScanCode = 41; // SDL's Escape
        Platform::InjectWindowEvent(e);
    }
}

// The comparison lines that differ: neither the heading nor "<OK>", nor
// what parts a viewer in the client from the headless runner's live match
// and no step of the match reads: the camera he watches through, and the
// input device the runner gave the idle user of slot 0.4.
inline bool IsViewerLine(const std::string& l) {
    return l == "Camera CurrentInst" || l == "GameController SerialData" ||
           l == "   <GameController> m_iAllocationNumber -1 != 1";
}
inline std::vector<std::string> DifferingLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l != "<OK>" && l.rfind("-----", 0) != 0 && !IsViewerLine(l)) out.push_back(l);
    return out;
}

// Plays the match the front end entered, its frames seen by the test and
// its comparison lines kept, the driver's services as they were after it.
inline SGameServices g_MatchServices;
inline void EnterRealMatch() {
    g_MatchServices = Game.Services();
    SGameServices services = g_MatchServices;
    services.PumpInput = [](void* context) {
        SReplaySeen& r = *g_pReplaySeen;
        if (r.onMatch) r.onMatch(r.iMatchFrames);
        ++r.iMatchFrames;
        return g_MatchServices.PumpInput(context);
    };
    Game.SetServices(services);
    const auto draw = SnapShotHistoryServices.DrawDebugText.Get();
    SnapShotHistoryServices.DrawDebugText = [](float, float, float, float, uint32_t, const char* text) {
        g_pReplaySeen->compareLines.push_back(text);
    };
    UserInterface.EnterGame();
    SnapShotHistoryServices.DrawDebugText = draw;
    Game.SetServices(g_MatchServices);
}

inline std::vector<uint8_t> ReadBytes(const fs::path& p) {
    const std::string s = LogInRun::ReadAll(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}
inline void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

class ReplaysRunFixture : public LogInRun::LogInRunFixture {
protected:
    void SetUp() override {
        LogInRun::LogInRunFixture::SetUp();
        if (HasFatalFailure()) return;
        m_Made = m_Tree / "made";
        fs::create_directories(m_Made);
        // Slot 0.4, whom the playback's camera follows, runs off the centre
        // spot after his kick-off.
        const std::string command = std::string(ZENTRO_MATCH) + " --frames 400 --input 0.4=" + ZENTRO_REPLAY_INPUT +
                                    " --save-replay " + (m_Made / "good.rpl").string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<uint8_t> bytes = ReadBytes(m_Made / "good.rpl");
        ASSERT_GT(bytes.size(), 64u);
        std::vector<uint8_t> old = bytes;
        old[0] = 15;
        WriteBytes(m_Made / "old.rpl", old);
        WriteBytes(m_Made / "cut.rpl", std::vector<uint8_t>(bytes.begin(), bytes.begin() + (long)bytes.size() / 2));
    }
    // The replay R with its live integrity file, and N of the same match
    // nudged at frame 500 with no replay.
    void MakeIntegrityFiles() {
        const std::string m = ZENTRO_MATCH;
        const std::string r = m + " --frames 700 --save-replay " + (m_Made / "R.rpl").string() + " --integrity " +
                              (m_Made / "R.int").string() + " > /dev/null";
        const std::string n =
            m + " --frames 700 --nudge-frame 500 --integrity " + (m_Made / "N.int").string() + " > /dev/null";
        ASSERT_EQ(std::system(r.c_str()), 0);
        ASSERT_EQ(std::system(n.c_str()), 0);
        s_iScreen = CScreenManager::eScreen_ReplayIntegrity;
        s_strExtensions[1] = ".int";
    }
    void TearDown() override {
        s_iScreen = CScreenManager::eScreen_GameReplays;
        s_strExtensions[1] = ".rpl";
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
            m.iIntegrityRecords = ReplayIntegrity.NumRecords();
            m.iFilePositionA = ReplayIntegrity.FilePositionA();
            m.iFilePositionB = ReplayIntegrity.FilePositionB();
            const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
            if (tab.m_iSelected >= 0) m.selected = tab.m_aEntries[tab.m_iSelected].szName;
            g_pReplaySeen->matches.push_back(m);
            if (g_pReplaySeen->bRealMatch) EnterRealMatch();
        };
        const std::string screen =
            s_iScreen == CScreenManager::eScreen_GameReplays ? "13 GameReplays" : "14 ReplayIntegrity";
        const std::string script = "40 type \"" + account + "\"\n42 key Tab\n44 type \"" + account +
                                   "-pass\"\n54 key Return\n55 await screen \"2 News\" within 600\n+20 probe\n" +
                                   "+1 await screen \"" + screen + "\" within 200\n" + then;
        m_Seen.afterScreen2 = [] {
            const std::string folder = ReplayFolder::ClientFolder();
            s_strFolder = folder;
            std::error_code ec;
            fs::create_directories(folder, ec);
            // Copied last name first, a file-time tick apart, so the list
            // (newest first) stands in name order on every run.
            std::vector<fs::path> made;
            for (const auto& e : fs::directory_iterator(s_Made, ec))
                if (e.path().extension() == s_strExtensions[0] || e.path().extension() == s_strExtensions[1])
                    made.push_back(e.path());
            std::sort(made.rbegin(), made.rend());
            for (const fs::path& p : made) {
                fs::copy_file(p, fs::path(folder) / p.filename(), ec);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            UserInterfaceSettings.m_bCanShowGameReplayVersionDialog = g_pReplaySeen->bVersionNotice;
            g_pReplaySeen->iMenuBarIntegrityButton = MenuBar.m_bIntegrity ? 1 : 0;
            g_pReplaySeen->bIntegrityScreenBuilt = ReplayIntegrityScreen.IsBuilt();
            if (s_iScreen == CScreenManager::eScreen_GameReplays)
                ScreenManager.GoToGameReplaysScreen();
            else
                ScreenManager.GoToReplayIntegrityScreen();
        };
        m_Options.bReplayIntegrity = integrity;
        return RunWith(script, frames);
    }

    int RunWith(const std::string& script, int32_t frames) {
        m_Options.bGL = m_bGL;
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
                if (ScreenManager.m_iMainScreen != s_iScreen) return;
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
    // The integrity tab's row of a listed name, -1 for none.
    static int32_t IntegrityRow(const char16_t* name) {
        const CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        for (int32_t i = 0; i < tab.m_iCount; ++i)
            if (std::u16string(tab.m_aEntries[i].szName) == name) return i;
        return -1;
    }
    // The integrity tab after the script's right click on N, which then
    // deletes R.int (the primary), and after the deletion was answered.
    struct STabSeen {
        int32_t iSecondaryAfterRightClick = 0;
        bool bCompareAfterRightClick = true;
        int32_t iPrimaryAfterDelete = 0, iSecondaryAfterDelete = 0, iListedAfterDelete = 0;
    };
    static void SeeRightClickThenDelete(STabSeen& seen) {
        CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        seen.iSecondaryAfterRightClick = tab.m_iSecondary;
        seen.bCompareAfterRightClick = tab.m_pCompare->IsEnabled;
        Press(tab.m_pDelete);
    }
    static void SeeDeletion(STabSeen& seen) {
        const CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        seen.iPrimaryAfterDelete = tab.m_iPrimary;
        seen.iSecondaryAfterDelete = tab.m_iSecondary;
        seen.iListedAfterDelete = tab.m_iCount;
    }
    // The right click took the secondary and Compare away; the deletion,
    // asked first, removed R.int only, cleared both and listed the rest.
    void ExpectRightClickAndDeletion(const STabSeen& seen, const char* kept) {
        EXPECT_EQ(seen.iSecondaryAfterRightClick, -1);
        EXPECT_FALSE(seen.bCompareAfterRightClick);
        EXPECT_NE(m_Out.str().find(" dialog 8\n"), std::string::npos) << m_Out.str();
        EXPECT_EQ(seen.iPrimaryAfterDelete, -1);
        EXPECT_EQ(seen.iSecondaryAfterDelete, -1);
        EXPECT_EQ(seen.iListedAfterDelete, 1);
        EXPECT_FALSE(fs::exists(fs::path(s_strFolder) / "R.int"));
        EXPECT_TRUE(fs::exists(fs::path(s_strFolder) / kept));
    }
    // A press as a click leaves it, seen by the next Process.
    static void Press(QvTextButtonInst* button) { button->IsSelected = true; }
    // The check (139) carries the feature as a word at byte 7, the
    // allowance's decrement (140) as the byte 6.
    std::vector<int32_t> Features(uint8_t id) {
        std::vector<int32_t> out;
        for (const auto& request : m_pServices->Requests(TestServices::EServer::Master, id)) {
            if (request.size() < 11) continue;
            out.push_back(id == 140
                              ? int32_t(request[6])
                              : int32_t(request[7] | request[8] << 8 | request[9] << 16 | uint32_t(request[10]) << 24));
        }
        return out;
    }

    FrontEndRun::SOptions m_Options;
    bool m_bGL = false;
    fs::path m_Made;
    SReplaySeen m_R;
    static inline fs::path s_Made;
    static inline std::string s_strFolder;
    // The screen the run goes to and the made files copied for it.
    static inline int32_t s_iScreen = CScreenManager::eScreen_GameReplays;
    static inline std::string s_strExtensions[2] = {".rpl", ".rpl"};
};

} // namespace ReplaysRun
