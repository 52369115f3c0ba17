/*
 * Runs the whole front end from a script against local test services and records what happened on
 * the way. SetUp prepares accounts, teams and games, starts the services and points a private copy
 * of the game tree at their ports. Run then wraps the start functions of the server operations and
 * the per-frame Animate call, so that starts and dialog texts land in m_Seen. The wrappers are
 * plain functions and reach the record through g_pSeen, which Run sets and TearDown clears. Tests
 * read the record through Starts and Dialogs once the run has ended.
 */
#pragma once
// The lobby's runs: the test services on loopback with the demo world, a
// player without a team, a second team and a game list covering each filter
// and join case; joins and creations are refused so the run stays in the
// lobby. What the operations started with and what the frames showed are
// read inside the run.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "../LogIn/LogInRunFixture.h"
#include "FrontEnd/Lobby/LobbyGameList.h"
#include "FrontEnd/Lobby/LobbyScreen.h"
#include "FrontEnd/Lobby/NewGameOverlay.h"
#include "FrontEnd/Lobby/TeamGameOverlay.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Network/NetworkGame/NetworkGame.h"

namespace LobbyRun {

namespace fs = std::filesystem;
using CSO = CServerOperation;

// An operation as it started: its frame, type and record.
struct SStart {
    int32_t iFrame = 0;
    int32_t iType = 0;
    SServerOperationParams params;
};

struct SSeen {
    // Stays -1 until the Play screen is first seen, then serves as the zero point for
    // atScreen3Plus.
    int32_t iScreen3Frame = -1;
    std::vector<SStart> starts;
    // In the order shown, with a blank entry for a closing, so the same message shown twice in a
    // row is recorded twice.
    std::vector<std::u16string> dialogTexts;
    // Called once at each frame named, counted from screen 3.
    std::map<int32_t, std::function<void()>> atScreen3Plus;
};
inline SSeen* g_pSeen = nullptr;
// The start functions that RecordStart replaced, indexed by operation type.
inline void (*g_apfnStarts[CSO::eType_Count])(CSO&) = {};

inline void RecordStart(CSO& queue) {
    const int32_t type = queue.CurrentType();
    // The parameters are copied before the real start function runs, so the record holds them as
    // they were at the start.
    if (g_pSeen) g_pSeen->starts.push_back({FsSystem.m_iFrameCounter, type, queue.CurrentParams()});
    if (type > 0 && type < CSO::eType_Count && g_apfnStarts[type]) g_apfnStarts[type](queue);
}

// The games of the list, by id: the join list's cases and the spectate list's.
enum EGame : uint32_t {
    eNear = 101,
    eOtherRegion = 102,
    eQuickMatch = 103,
    eDistantDedicated = 104,
    eDistant = 105,
    ePractice = 106,
    eFull = 107,
    eBeginners = 108,
    ePrivate = 109,
};

inline std::vector<TestServices::STestGame> FixtureGames() {
    const auto game = [](uint32_t id, const char* country, uint32_t flags) {
        TestServices::STestGame g;
        g.uGameID = id;
        g.uRegion = 1;
        g.country = country;
        g.uFlags = flags;
        g.uNumPlayers = 2;
        g.uMaxPlayers = 8;
        g.uOwnerEarnings = 50000;
        g.uTimeLeft = 200;
        // The name ends in the id's last digit: 104 becomes "Game 4".
        g.gameName = u"Game " + std::u16string(1, char16_t(u'0' + id % 10));
        return g;
    };
    std::vector<TestServices::STestGame> games = {
        game(eNear, "gb", 0),        game(eOtherRegion, "gb", 0),
        game(eQuickMatch, "gb", 32), game(eDistantDedicated, "jp", 16),
        game(eDistant, "jp", 0),     game(ePractice, "gb", 64 | 16),
        game(eFull, "gb", 0),        game(eBeginners, "gb", 1),
        game(ePrivate, "gb", 2),
    };
    // These indexes follow the order of the list above: 1 is eOtherRegion, 6 eFull, 7 eBeginners
    // and 8 ePrivate. A game inserted earlier would shift them onto the wrong games.
    games[1].uRegion = 2;
    games[6].uNumPlayers = 8;
    games[7].uOwnerEarnings = 0;
    games[8].bPrivate = true;
    return games;
}

class LobbyRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices::SFixture fixture;
        std::string error;
        ASSERT_TRUE(TestServices::LoadFixture(ZENTRO_DEMO_FIXTURE, fixture, error)) << error;
        // Experienced, in no team, through the training course.
        TestServices::SAccount dan;
        dan.name = u"dan";
        dan.passwordDigest = TestServices::PasswordDigest("dan-pass");
        dan.iPlayerID = 1100;
        dan.displayName = u"Dan";
        dan.country = "fr";
        dan.iRegion = 1;
        dan.bCertificate = true;
        dan.iLifetime = 64000;
        fixture.accounts.push_back(dan);
        // A beginner: earnings below the first level.
        TestServices::SAccount eve = dan;
        // Copied from dan, so region, country and certificate are the same and the beginner
        // differs in identity, password and earnings only.
        eve.name = u"eve";
        eve.passwordDigest = TestServices::PasswordDigest("eve-pass");
        eve.iPlayerID = 1101;
        eve.displayName = u"Eve";
        eve.iLifetime = 100;
        fixture.accounts.push_back(eve);
        TestServices::STeam other;
        other.iID = 20;
        other.iOwnerID = 1003;
        other.country = "fr";
        // Longer than the 14 units TruncateTeamName keeps, so a team game's name has to cut it.
        other.name = u"Kestrel Harriers AFC";
        other.sponsored = "BV";
        fixture.teams.push_back(other);
        // The games are copied here, so a test that wants other games must change m_Games before
        // this SetUp runs.
        fixture.games = m_Games;
        m_pServices = std::make_unique<TestServices::CTestServices>(fixture);
        // Refusals: the run stays in the lobby.
        m_pServices->SetCreateAnswer(13, 0);
        m_pServices->SetCheckResult(2);
        TestServices::SOptions o;
        std::string hex;
        std::ifstream(ZENTRO_SERVICES_KEY) >> hex;
        o.bSealed = Platform::ParseSealedKey(hex, o.sealSecret);
        ASSERT_TRUE(o.bSealed);
        // Started before the tree is prepared, because PointTreeAt needs the ports the services
        // listen on.
        ASSERT_TRUE(m_pServices->Start(o, &error)) << error;
        // mkdtemp writes the new name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/lobby-run-XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        m_Tree = pattern;
        std::error_code ec;
        // The run gets its own copy, so pointing it at the test ports leaves the built tree as it
        // was. The error code turns a failed copy into a test failure instead of an exception.
        fs::copy(ZENTRO_GAME_TREE, m_Tree, fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(LogInRun::PointTreeAt(m_Tree, m_pServices->Port(TestServices::EServer::Master),
                                          m_pServices->Port(TestServices::EServer::Chat)));
    }
    void TearDown() override {
        // An assertion that fails early in SetUp leaves no services and no directory, hence the
        // two checks.
        if (m_pServices) m_pServices->Stop();
        std::error_code ec;
        if (!m_Tree.empty()) fs::remove_all(m_Tree, ec);
        // The record lives in this fixture and dies with it, so the global must not go on pointing
        // there.
        g_pSeen = nullptr;
    }
    int Run(const std::string& script, int32_t frames, bool gl = false) {
        g_pSeen = &m_Seen;
        FrontEndRun::SOptions options;
        options.strTree = m_Tree.string();
        options.iFrames = frames;
        options.iPaceMs = 1;
        options.bGL = gl;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            for (int32_t t = 1; t < CSO::eType_Count; ++t) {
                // The original is saved before it is replaced; RecordStart needs it to carry the
                // operation on. Rows without a start function stay without one.
                g_apfnStarts[t] = CSO::Rows[t].pfnStart;
                if (CSO::Rows[t].pfnStart) CSO::Rows[t].pfnStart = &RecordStart;
            }
            UserInterfaceNeighbours.Animate = [] {
                // The real animation goes first, so the screen and dialog read below are those it
                // left for this frame.
                ScreenManager.Animate();
                SSeen& s = *g_pSeen;
                const int32_t frame = FsSystem.m_iFrameCounter;
                // Only the first frame on the Play screen sets the origin; coming back to the
                // screen later does not move it.
                if (s.iScreen3Frame < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_Play)
                    s.iScreen3Frame = frame;
                if (s.iScreen3Frame >= 0) {
                    // The origin may have been set just above, so an entry at 0 runs in the very
                    // frame the Play screen is first seen.
                    auto at = s.atScreen3Plus.find(frame - s.iScreen3Frame);
                    if (at != s.atScreen3Plus.end()) at->second();
                }
                const char16_t* text = GeneralDialog.Current().szText;
                // A dialog stays up for many frames, and comparing with the last entry records it
                // once.
                if (GeneralDialog.CurrentType() != 0 && (s.dialogTexts.empty() || s.dialogTexts.back() != text))
                    s.dialogTexts.push_back(text);
                // Adds one blank entry when the dialog goes. The check on the last entry keeps the
                // idle frames that follow from adding more.
                if (GeneralDialog.CurrentType() == 0 && !s.dialogTexts.empty() && !s.dialogTexts.back().empty())
                    s.dialogTexts.push_back(u"");
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    std::vector<SStart> Starts(int32_t type) const {
        std::vector<SStart> out;
        for (const SStart& s : m_Seen.starts)
            if (s.iType == type) out.push_back(s);
        return out;
    }
    // The dialog texts shown, without the closings between them.
    std::vector<std::u16string> Dialogs() const {
        std::vector<std::u16string> out;
        for (const std::u16string& t : m_Seen.dialogTexts)
            if (!t.empty()) out.push_back(t);
        return out;
    }
    // Gives ids and not rows, so a test can compare them with EGame whatever order the list is in.
    static std::vector<uint32_t> ListedIds(const CLobbyGameList& list) {
        std::vector<uint32_t> ids;
        for (int32_t row = 0; row < list.ListedCount(); ++row)
            ids.push_back(uint32_t(NetworkGame.GetGameID(list.ListedGame(row))));
        return ids;
    }

    std::vector<TestServices::STestGame> m_Games = FixtureGames();
    std::unique_ptr<TestServices::CTestServices> m_pServices;
    fs::path m_Tree;
    std::ostringstream m_Out;
    SSeen m_Seen;
};

// The log-in of an account and the Play button: main screen 3.
inline std::string LogInAndPlay(const std::string& account, int32_t waitFrames) {
    // The password is the account's name with "-pass" added, which is how SetUp builds the digests
    // for dan and eve.
    return "40 type \"" + account + "\"\n42 key Tab\n44 type \"" + account +
           "-pass\"\n54 key Return\n55 await screen \"2 News\" within 600\n+" + std::to_string(waitFrames) +
           " mouse 280 672\n+2 click left\n+1 await screen \"3 Play\" within 100\n";
}

// Screen places of the lobby's widgets (the panel slid in at -20, 135).
inline std::string Click(int32_t x, int32_t y, int32_t after = 4) {
    return "+" + std::to_string(after) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n+2 click left\n";
}
inline std::string ClickRow(int32_t row, int32_t after = 4) {
    // Rows are 19.7222 high and the 10 aims near the middle of one. Row 0 is clicked at 135 + 47 +
    // 10 = 192, row 3 at 192 + 59.17, cut to 251. Multiplying before cutting keeps the fraction
    // from adding up to an error further down.
    return Click(200, int32_t(135 + 47 + 19.7222f * float(row) + 10), after);
}
constexpr int32_t c_iJoinTabX = 370, c_iSpectateTabX = 620, c_iTabY = 105;

} // namespace LobbyRun
