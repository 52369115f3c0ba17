// The game replays screen in the whole front end, run by the harness on the
// null backends against the test services: replays written at test time by
// the headless runner (one rewritten as another version, one cut short),
// their details, the version warning, the subscription check and the
// allowance, the playback's start and the re-read after it, deletion, an
// empty folder; and the integrity screen's presence only with the feature.
// One run per case.
#include "ReplaysRunFixture.h"

#include <cstring>

#include "TestSupport/DrawnTexts.h"

namespace {

using namespace ReplaysRun;
using ReplaysRunTest = ReplaysRunFixture;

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

// An empty folder: the empty text, Delete and Replay disabled and no
// details, clicks on the first row's place selecting nothing.
TEST_F(ReplaysRunTest, AnEmptyFolderShowsTheEmptyTextWithDeleteAndReplayDisabled) {
    fs::remove_all(m_Made);
    fs::create_directories(m_Made);
    // Over every frame from the fifth on the screen.
    struct SState {
        int32_t iListed = -1, iSelected = -1;
        bool bDelete = false, bReplay = false;
    };
    static SState s_State;
    s_State = {};
    m_R.onReplays = [](int32_t f) {
        const CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        if (f == 1) Select(u"good");
        if (f < 5) return;
        s_State.iListed = std::max(s_State.iListed, tab.m_iCount);
        s_State.iSelected = std::max(s_State.iSelected, tab.m_iSelected);
        s_State.bDelete = s_State.bDelete || tab.m_pDelete->IsEnabled;
        s_State.bReplay = s_State.bReplay || tab.m_pReplay->IsEnabled;
    };
    const std::string then = "+30 mouse 200 269\n+2 click left\n+20 click left\n+20 probe texts\n";
    ASSERT_EQ(RunReplays("ann", then, 800), FrontEndRun::eExit_Done) << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_EQ(s_State.iListed, 0) << out;
    EXPECT_EQ(s_State.iSelected, -1);
    EXPECT_FALSE(s_State.bDelete);
    EXPECT_FALSE(s_State.bReplay);
    const std::vector<TestSupport::SDrawnText> texts = TestSupport::DrawnTexts(out);
    const auto drawn = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.strText == text; });
    };
    EXPECT_TRUE(drawn("No game replays found.")) << out;
    EXPECT_FALSE(drawn("Replay Details"));
    EXPECT_FALSE(drawn("File Version:"));
    EXPECT_TRUE(Features(139).empty());
    EXPECT_TRUE(m_R.matches.empty());
}

// Only the file cut short keeps Replay and Create Replay Integrity disabled:
// the whole replay's and the other version's stay pressable; the cut one's
// pressed start nothing.
TEST_F(ReplaysRunTest, ACutFileLeavesReplayAndCreateReplayIntegrityDisabled) {
    struct SCase {
        const char16_t* name;
        bool bEnabled;
        bool bReplay = false, bCreate = false;
    };
    // The cut file last: its presses come after the others were read.
    static SCase s_aCases[] = {{u"good", true}, {u"old", true}, {u"cut", false}};
    static bool s_bCreateShown = false;
    m_R.onReplays = [](int32_t f) {
        CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        const size_t i = size_t(f / 10);
        if (i >= std::size(s_aCases) || !tab.m_pCreateIntegrity) return;
        s_bCreateShown = true;
        SCase& c = s_aCases[i];
        if (f % 10 == 1) Select(c.name);
        if (f % 10 != 6) return;
        c.bReplay = tab.m_pReplay->IsEnabled;
        c.bCreate = tab.m_pCreateIntegrity->IsEnabled;
        if (!c.bEnabled) {
            Press(tab.m_pReplay);
            Press(tab.m_pCreateIntegrity);
        }
    };
    ASSERT_EQ(RunReplays("ann", "+60 probe\n", 1000, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_TRUE(s_bCreateShown) << m_Out.str();
    for (const SCase& c : s_aCases) {
        const std::string name(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(c.bReplay, c.bEnabled) << name;
        EXPECT_EQ(c.bCreate, c.bEnabled) << name;
    }
    EXPECT_TRUE(Features(139).empty());
    EXPECT_TRUE(m_R.matches.empty()) << m_Out.str();
}

// On the integrity screen a primary whose replay is cut short leaves
// Replay File disabled, and its press plays nothing; a whole one enables it.
TEST_F(ReplaysRunTest, ACutFilesIntegrityFileCannotBeReplayed) {
    s_iScreen = CScreenManager::eScreen_ReplayIntegrity;
    s_strExtensions[1] = ".int";
    for (const char* name : {"good.int", "cut.int"}) std::ofstream(m_Made / name) << "records";
    static int32_t s_iWhole = -1, s_iCut = -1;
    m_R.onReplays = [](int32_t f) {
        CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        if (f == 1) tab.m_iPrimary = IntegrityRow(u"good");
        if (f == 6) {
            s_iWhole = tab.m_pReplayFile->IsEnabled;
            tab.m_iPrimary = IntegrityRow(u"cut");
        }
        if (f == 12) {
            s_iCut = tab.m_pReplayFile->IsEnabled;
            Press(tab.m_pReplayFile);
        }
    };
    ASSERT_EQ(RunReplays("ann", "+60 probe\n", 1000, true), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(s_iWhole, 1) << m_Out.str();
    EXPECT_EQ(s_iCut, 0);
    EXPECT_TRUE(m_R.matches.empty()) << m_Out.str();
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

// The integrity screen: the files listed, the primary's replay read, its
// playback against the file without the allowance, the comparison of two
// files, the secondary toggled by right clicks, and the deletion.
TEST_F(ReplaysRunTest, TheIntegrityScreenPlaysComparesAndDeletes) {
    MakeIntegrityFiles();
    struct SState {
        int32_t iListed = 0;
        bool bReplayFileWithReplay = false, bReplayFileWithout = true;
        bool bCompareWithBoth = false;
        STabSeen tab;
        uint32_t uVersion = 0;
    };
    static SState s_State;
    s_State = {};
    m_R.onReplays = [](int32_t f) {
        CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        if (f == 1) {
            s_State.iListed = tab.m_iCount;
            tab.m_iPrimary = IntegrityRow(u"N");
        }
        if (f == 3) {
            s_State.bReplayFileWithout = tab.m_pReplayFile->IsEnabled;
            tab.m_iPrimary = IntegrityRow(u"R");
        }
        if (f == 6) {
            s_State.bReplayFileWithReplay = tab.m_pReplayFile->IsEnabled;
            s_State.uVersion = Replay.m_uVersion;
            Press(tab.m_pReplayFile);
        }
        if (f == 9) tab.m_iSecondary = IntegrityRow(u"N");
        if (f == 12) {
            s_State.bCompareWithBoth = tab.m_pCompare->IsEnabled;
            Press(tab.m_pCompare);
        }
        // The script right-clicks N's row about frame 53: the secondary is
        // cleared.
        if (f == 75) SeeRightClickThenDelete(s_State.tab);
        if (f == 120) SeeDeletion(s_State.tab);
    };
    // N is listed first (copied last, the newest): its row's middle on the
    // screen.
    const std::string then = "+60 mouse 200 269\n+10 click right\n+30 key Return\n+60 probe\n";
    ASSERT_EQ(RunReplays("ann", then, 1100, true), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(s_State.iListed, 2);
    EXPECT_FALSE(s_State.bReplayFileWithout) << "N has no replay";
    EXPECT_TRUE(s_State.bReplayFileWithReplay);
    EXPECT_EQ(s_State.uVersion, 16u);
    ASSERT_EQ(m_R.matches.size(), 2u) << m_Out.str();
    const int32_t records = int32_t(fs::file_size(m_Made / "R.int") / sizeof(SSnapShot));
    EXPECT_EQ(m_R.matches[0].iGameMode, 4);
    EXPECT_EQ(m_R.matches[0].iIntegrityRecords, records) << "the primary's file is loaded to compare against";
    EXPECT_FALSE(m_R.matches[0].bIntegrityCompareFiles);
    EXPECT_FALSE(m_R.matches[0].bCreatingIntegrity);
    EXPECT_TRUE(Features(139).empty()) << "the integrity playback skips the check";
    EXPECT_TRUE(Features(140).empty());
    EXPECT_TRUE(s_State.bCompareWithBoth);
    EXPECT_EQ(m_R.matches[1].iGameMode, 4);
    EXPECT_TRUE(m_R.matches[1].bIntegrityCompareFiles);
    EXPECT_GE(m_R.matches[1].iFilePositionA, 0);
    EXPECT_GE(m_R.matches[1].iFilePositionB, 0);
    EXPECT_FALSE(ReplayIntegrity.IsCompareFilesMode()) << "cleared after the comparison";
    ExpectRightClickAndDeletion(s_State.tab, "R.rpl");
}

// Create Replay Integrity plays the selected replay at once, recording.
TEST_F(ReplaysRunTest, CreateReplayIntegrityPlaysTheReplayRecording) {
    static bool s_bShown = false;
    m_R.onReplays = [](int32_t f) {
        CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        if (f == 1) Select(u"good");
        if (f == 8 && tab.m_pCreateIntegrity) {
            s_bShown = true;
            Press(tab.m_pCreateIntegrity);
        }
    };
    ASSERT_EQ(RunReplays("bob", "+60 probe\n", 1000, true), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_TRUE(s_bShown);
    ASSERT_EQ(m_R.matches.size(), 1u);
    EXPECT_TRUE(m_R.matches[0].bCreatingIntegrity);
    EXPECT_EQ(m_R.matches[0].iIntegrityRecords, 0) << "no held records: the playback records";
    EXPECT_TRUE(Features(139).empty()) << "no server check";
    EXPECT_TRUE(Features(140).empty()) << "and no allowance used";
}

} // namespace

namespace {

using namespace ReplaysRun;

// The playbacks played for real, to the replay's end and left with Escape:
// the integrity file a playback records agrees with the live match's, and a
// playback against the live file finds every step equal.
class RealIntegrityRunTest : public ReplaysRunFixture {
protected:
    void SetUp() override {
        ReplaysRunFixture::SetUp();
        if (HasFatalFailure()) return;
        m_R.bRealMatch = true;
        m_R.onMatch = [](int32_t) {
            static int32_t s_iEscapedMatch = -1;
            const int32_t match = (int32_t)g_pReplaySeen->matches.size();
            if (s_iEscapedMatch != match && FrameNumber >= Replay.EndFrameNumber - 1) {
                s_iEscapedMatch = match;
                PressEscape();
            }
        };
    }
    // R's replay with its live integrity file as L (kept out of the client's
    // folder), or as R.int beside it. The client's replay of a local match
    // has the local user in slot 0.4: so has R's match, its user idle.
    void MakeLiveReplay(bool integrityBeside) {
        const fs::path live = integrityBeside ? m_Made / "R.int" : m_Tree / "L.int";
        const fs::path idle = m_Tree / "idle.txt";
        std::ofstream(idle).put('\n');
        const std::string command = std::string(ZENTRO_MATCH) + " --frames 700 --input 0.4=" + idle.string() +
                                    " --save-replay " + (m_Made / "R.rpl").string() + " --integrity " + live.string() +
                                    " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // N of R's match nudged at frame 500, with no replay.
    void MakeNudged() {
        const std::string command = std::string(ZENTRO_MATCH) + " --frames 700 --input 0.4=" +
                                    (m_Tree / "idle.txt").string() + " --nudge-frame 500 --integrity " +
                                    (m_Made / "N.int").string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
};

TEST_F(RealIntegrityRunTest, CreateReplayIntegrityWritesTheLiveMatchsFile) {
    MakeLiveReplay(false);
    m_R.onReplays = [](int32_t f) {
        CGameReplaysScreen_LocalGames& tab = GameReplaysScreen_LocalGames;
        if (f == 1) Select(u"R");
        if (f == 8 && tab.m_pCreateIntegrity) Press(tab.m_pCreateIntegrity);
    };
    ASSERT_EQ(RunReplays("bob", "+900 probe\n", 1900, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(m_R.matches.size(), 1u);
    EXPECT_GE(m_R.iMatchFrames, 690) << "played to its end";
    const fs::path written = fs::path(s_strFolder) / "R.int";
    ASSERT_TRUE(fs::exists(written)) << m_Out.str();
    EXPECT_GT(fs::file_size(written), 500 * sizeof(SSnapShot));
    const fs::path report = m_Tree / "compare.txt";
    const std::string compare = std::string(ZENTRO_MATCH) + " --compare-integrity " + written.string() + " " +
                                (m_Tree / "L.int").string() + " > " + report.string();
    std::system(compare.c_str());
    // The lines of the first differing frame, after its heading.
    std::vector<std::string> lines;
    std::istringstream in(LogInRun::ReadAll(report));
    bool differs = false;
    for (std::string l; std::getline(in, l);) {
        if (differs) lines.push_back(l);
        differs |= l.find("first difference at frame") != std::string::npos;
    }
    EXPECT_EQ(DifferingLines(lines), std::vector<std::string>{}) << LogInRun::ReadAll(report);
}

TEST_F(RealIntegrityRunTest, ReplayFilePlaysTheReplayAgainstItsFileWithNoDifference) {
    MakeLiveReplay(true);
    s_iScreen = CScreenManager::eScreen_ReplayIntegrity;
    s_strExtensions[1] = ".int";
    m_R.onReplays = [](int32_t f) {
        CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        if (f == 1) tab.m_iPrimary = 0;
        if (f == 6 && g_pReplaySeen->matches.empty()) Press(tab.m_pReplayFile);
    };
    ASSERT_EQ(RunReplays("ann", "+900 probe\n", 1900, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(m_R.matches.size(), 1u) << m_Out.str();
    EXPECT_GE(m_R.iMatchFrames, 690) << "played to its end";
    int32_t compared = 0;
    for (const std::string& l : m_R.compareLines) compared += l.rfind("-----", 0) == 0;
    EXPECT_GT(compared, 500) << "each step of the playback compared";
    EXPECT_EQ(DifferingLines(m_R.compareLines), std::vector<std::string>{});
}

// Compare Files plays the two files against each other, one step of both
// positions a frame: the steps agree up to the nudge, and the first that
// differs is frame 500's, the nudged footballer first. A second right click
// on N takes Compare away again; deleting R.int leaves neither selected.
TEST_F(RealIntegrityRunTest, CompareFilesFindsTheNudgeAtItsFrame) {
    MakeLiveReplay(true);
    MakeNudged();
    s_iScreen = CScreenManager::eScreen_ReplayIntegrity;
    s_strExtensions[1] = ".int";
    struct SState {
        bool bReplayFileForN = true, bCompareWithBoth = false;
        bool bAfterMatch = false;
        int32_t iSecondaryAfterMatch = -1;
        STabSeen tab;
        // In the comparison: the positions each step compared, the agreeing
        // steps before the first that differs, and that one's lines.
        int32_t iPosition = -1, iFirstDifferent = -1, iAgreeing = 0;
        size_t uSeen = 0;
        bool bEscaped = false;
        std::vector<std::string> first;
    };
    static SState s_State;
    s_State = {};
    m_R.onReplays = [](int32_t f) {
        CReplayIntegrityScreen_LocalFiles& tab = ReplayIntegrityScreen_LocalFiles;
        if (f == 1) tab.m_iPrimary = IntegrityRow(u"N");
        if (f == 4) {
            s_State.bReplayFileForN = tab.m_pReplayFile->IsEnabled;
            tab.m_iPrimary = IntegrityRow(u"R");
        }
        if (f == 8) tab.m_iSecondary = IntegrityRow(u"N");
        if (f == 12 && g_pReplaySeen->matches.empty()) {
            s_State.bCompareWithBoth = tab.m_pCompare->IsEnabled;
            Press(tab.m_pCompare);
        }
        if (!g_pReplaySeen->matches.empty() && !s_State.bAfterMatch) {
            s_State.bAfterMatch = true;
            s_State.iSecondaryAfterMatch = tab.m_iSecondary;
        }
        // The script right-clicks N's row about frame 890.
        if (f == 920) SeeRightClickThenDelete(s_State.tab);
        if (f == 1000) SeeDeletion(s_State.tab);
    };
    // Each frame's input comes before its comparison: lines since the last
    // step are the comparison at the positions it left, and only then do
    // the positions step on (the loading's frames compare nothing).
    m_R.onMatch = [](int32_t f) {
        SState& s = s_State;
        const std::vector<std::string>& lines = g_pReplaySeen->compareLines;
        if (s.uSeen < lines.size() && s.iFirstDifferent < 0) {
            const std::vector<std::string> differing(
                DifferingLines(std::vector<std::string>(lines.begin() + (ptrdiff_t)s.uSeen, lines.end())));
            if (differing.empty())
                ++s.iAgreeing;
            else
                s.iFirstDifferent = s.iPosition, s.first = differing;
            if (s.iFirstDifferent < 0) ReplayIntegrity.StepFilePositions(1);
        }
        s.uSeen = lines.size();
        s.iPosition = ReplayIntegrity.FilePositionA();
        if ((s.iFirstDifferent >= 0 || f == 700) && !s.bEscaped) {
            s.bEscaped = true;
            PressEscape();
        }
    };
    const std::string then = "+900 mouse 200 269\n+10 click right\n+60 key Return\n+60 probe\n";
    ASSERT_EQ(RunReplays("ann", then, 1300, true), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_FALSE(s_State.bReplayFileForN) << "N has no replay";
    EXPECT_TRUE(s_State.bCompareWithBoth);
    ASSERT_EQ(m_R.matches.size(), 1u) << m_Out.str();
    EXPECT_EQ(m_R.matches[0].iGameMode, 4);
    EXPECT_TRUE(m_R.matches[0].bIntegrityCompareFiles);
    EXPECT_EQ(m_R.matches[0].iFilePositionA, m_R.matches[0].iFilePositionB) << "both files start at one frame";
    ASSERT_GE(s_State.iFirstDifferent, 0) << "no step differed; agreeing " << s_State.iAgreeing;
    const std::string r = LogInRun::ReadAll(m_Made / "R.int");
    ASSERT_GE(r.size(), (size_t(s_State.iFirstDifferent) + 1) * sizeof(SSnapShot));
    int32_t frame = -1;
    std::memcpy(&frame, r.data() + size_t(s_State.iFirstDifferent) * sizeof(SSnapShot), sizeof frame);
    EXPECT_EQ(frame, 500);
    EXPECT_EQ(s_State.iAgreeing, s_State.iFirstDifferent) << "every step before agrees";
    ASSERT_FALSE(s_State.first.empty());
    EXPECT_EQ(s_State.first[0].rfind("PlayerAnim Pos (0, 1)", 0), 0u) << s_State.first[0];
    EXPECT_FALSE(ReplayIntegrity.IsCompareFilesMode()) << "cleared after the comparison";
    EXPECT_GE(s_State.iSecondaryAfterMatch, 0) << "the selections stay over the comparison";
    EXPECT_EQ(m_Out.str().find(" dialog 11\n"), std::string::npos) << "the Escape that left it asks nothing more";
    ExpectRightClickAndDeletion(s_State.tab, "N.int");
}

} // namespace
