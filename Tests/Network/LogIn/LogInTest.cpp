// The log-in object against the test services: the reply taken apart for
// each accepted result, the waiting and time-out codes, the launch
// platform's log-in, the log-out, the silent log-in after a dropped link,
// and what the other modules read of the log-in once it is done.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Application/Reporting/ReportingServices.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsSystem.h"
#include "Control/BootCamp/BootCamp.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Network/Connection/PeerConnector.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/GamePlayLog/GamePlayLog.h"
#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Network/News/LatestNews.h"
#include "Network/Session/PlayerDataCache.h"
#include "Network/Session/Session.h"
#include "Platform/Clock/Clock.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerItemServices.h"
#include "TestSupport/TestMasterServer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Lines written by the report hooks as "category: text". It is global because the hooks are
// lambdas without captures, and SetUp empties it for each test.
std::vector<std::string> g_Reports;

// Builds an account whose password is "secret", held as its digest. AccountFields and the table of
// seams near the end expect these same numbers, so a change here has to be made there too.
TestServices::SAccount Account(const std::u16string& name, int32_t id) {
    TestServices::SAccount a;
    a.name = name;
    a.passwordDigest = TestServices::PasswordDigest("secret");
    a.iPlayerID = id;
    a.country = "GB";
    a.sponsored = "AB";
    a.uModerator = 0x85;
    a.iPremiumDays = 12;
    a.iRegion = 3;
    a.uTraining = 9;
    a.bCertificate = true;
    a.iLogIns = 41;
    a.uUpload = 1;
    return a;
}

// Three accounts for three ways in: Ann logs in normally, Bob is forced to result 8 and has
// neither certificate nor premium days, and Cat carries the platform user and key that the command
// line test supplies.
TestServices::SFixture LogInFixture() {
    TestServices::SFixture f;
    f.accounts.push_back(Account(u"Ann", 501));
    TestServices::SAccount bob = Account(u"Bob", 502);
    bob.uForcedResult = 8;
    bob.bCertificate = false;
    bob.iPremiumDays = 0;
    f.accounts.push_back(bob);
    TestServices::SAccount cat = Account(u"Cat", 503);
    cat.platformUser = "u123";
    cat.platformKey = "key456";
    f.accounts.push_back(cat);
    return f;
}

// Gives the log-in a constant hardware address, so that it does not depend on the adapters of the
// machine. Returning true matters: a source that returns false keeps a log-in from starting.
bool FixedMac(uint8_t out[6]) {
    const uint8_t mac[6] = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
    std::memcpy(out, mac, 6);
    return true;
}

// Connects a real master client to a test server on loopback and points the global log-in object
// at it. Replies are taken in when a test runs the client's Update, mostly through PumpUntil, so
// state changes at known places.
class LogInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/logintest.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        m_Previous = fs::current_path();
        // The session cache uses the relative path Cache/, so working in a fresh directory keeps
        // one test's session file from being offered in the next.
        fs::current_path(m_Dir);
        g_Reports.clear();
        // These objects are global and outlive a test, so each test clears them before wiring
        // anything to them.
        Session.Reset();
        PlayerDataCache.Clear();
        LogIn.Clear();
        LogIn.SetMacSource(&FixedMac);
        InstallLogIn(&m_Client);
        const auto report = [](const char* category, const char* text, int32_t) {
            g_Reports.push_back(std::string(category) + ": " + text);
        };
        // The recorders are set after InstallLogIn, so its wiring cannot replace them.
        MasterClientNeighbours.ReportEvent = report;
        LogInNeighbours.ReportEvent = report;
        SessionNeighbours.ReportEvent = report;
        m_pServer = std::make_unique<CTestMasterServer>(LogInFixture());
        ASSERT_TRUE(m_pServer->Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_pServer->Port(), m_pServer->ClientPeer()));
        // The tests start with the link already up; waiting here keeps connection delays out of
        // their own checks.
        ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
    }
    // Runs even when an ASSERT in SetUp failed, which is why the server is checked for null before
    // it is stopped.
    void TearDown() override {
        // Some tests install a clock from their own stack, which is gone by now. The pointer is
        // dropped before the calls below could ask for the time.
        Platform::SetClock(nullptr);
        FsSystem.m_iFrameCounter = 0;
        Session.Reset();
        m_Client.Shutdown();
        if (m_pServer) m_pServer->Stop();
        // The log-in object is global while the client is a member of this fixture, so its pointer
        // must be cleared before the client is destroyed.
        LogIn.SetMasterClient(nullptr);
        LogIn.SetMacSource(nullptr);
        LogIn.Clear();
        MasterClientNeighbours = SMasterClientNeighbours();
        LogInNeighbours = SLogInNeighbours();
        SessionNeighbours = SSessionNeighbours();
        // The test directory is left first, so that it is not the working directory when it is
        // removed.
        fs::current_path(m_Previous);
        fs::remove_all(m_Dir);
    }
    // Runs the client until the condition holds. Update comes before the check, so a condition
    // sees what that round received. The sleep uses real time even under a manual clock; 20000
    // rounds of 500 microseconds give at least 10 seconds before false is returned.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 20000) {
        for (int i = 0; i < rounds; ++i) {
            m_Client.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // A log-in as the log-in screen starts it; the result once it came.
    int32_t LogInAs(const char16_t* name, const char16_t* password = u"secret") {
        LogIn.SetUserName(name);
        LogIn.SetPassword(password);
        // Here -1 means that the log-in did not start at all, for example without a MAC address,
        // and is not a reply from the server.
        if (!LogIn.BeginLogIn()) return -1;
        // An EXPECT is used because the fatal ASSERT macros only work in functions returning void.
        // After a time-out here the waiting code is returned and the caller's comparison fails.
        EXPECT_TRUE(PumpUntil([] { return LogIn.GetLogInResult() != LOGIN_RESULT_WAITING; }));
        return LogIn.GetLogInResult();
    }
    // Compares whole lines, so the category and the text must both match exactly.
    bool Reported(const std::string& line) const {
        return std::find(g_Reports.begin(), g_Reports.end(), line) != g_Reports.end();
    }
    int32_t ServerSession(const char* account) const { return m_pServer->Services().SessionOf(account); }

    fs::path m_Dir, m_Previous;
    std::unique_ptr<CTestMasterServer> m_pServer;
    CMasterClient m_Client;
};

// One row of a table of checks. Everything is reduced to a 64-bit number so that a single loop can
// compare it; text is compared inside the reader, which gives 1 for equal. The name identifies the
// row when it fails.
struct SField {
    const char* name;
    std::function<int64_t()> read;
    int64_t expected;
};

// What every accepted result takes of the reply, against the fixture.
std::vector<SField> AccountFields() {
    // The expected numbers are those Account gives Ann. The country code is read with a fixed
    // length of two, while the sponsored code is read up to its terminator.
    return {
        {"player id", [] { return int64_t(LogIn.GetPlayerID()); }, 501},
        {"user name", [] { return int64_t(std::u16string(LogIn.GetUserName()) == u"Ann"); }, 1},
        {"country code", [] { return int64_t(std::string(LogIn.GetPlayerRecord().acCountryCode, 2) == "GB"); }, 1},
        {"sponsored code", [] { return int64_t(std::string(LogIn.GetPlayerRecord().acSponsoredTeamCode) == "AB"); }, 1},
        {"moderator level", [] { return int64_t(LogIn.GetModeratorLevel()); }, 0x85},
        {"premium days", [] { return int64_t(LogIn.GetPremiumDays()); }, 12},
        {"premium", [] { return int64_t(LogIn.IsPremiumPlayer()); }, 1},
        {"region", [] { return int64_t(LogIn.GetRegion()); }, 3},
        {"log-ins", [] { return int64_t(LogIn.GetNumberOfLogIns()); }, 41},
        {"replay upload", [] { return int64_t(LogIn.GetReplayUploadFlag()); }, 1},
        {"training value", [] { return int64_t(LogIn.GetTrainingValue()); }, 9},
        {"certificate", [] { return int64_t(LogIn.HasTrainingCertificate()); }, 1},
        {"external address set", [] { return int64_t(LogIn.GetExternalAddress() != 0); }, 1},
    };
}

void ExpectFields(const std::vector<SField>& fields) {
    for (const SField& f : fields) EXPECT_EQ(f.read(), f.expected) << f.name;
}

// Covers both results that start a session: 0 for a new one and 18 for one taken up again. The
// same table is checked after each, so both must fill the whole record.
TEST_F(LogInTest, ResultsZeroAndEighteenTakeEveryFieldAndStartTheSession) {
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    ExpectFields(AccountFields());
    const int32_t first = ServerSession("Ann");
    ASSERT_NE(first, -1);
    EXPECT_EQ(Session.SessionID(), first);
    EXPECT_EQ(std::u16string(Session.GetPlayerName()), u"Ann");
    EXPECT_TRUE(fs::exists("Cache/Ann_session.dat"));
    EXPECT_TRUE(PlayerDataCache.IsValid());
    EXPECT_TRUE(Reported("Login: logged in"));

    // The next log-in offers the session of the cache file back: 18.
    LogIn.Clear();
    // The source is given again after Clear, so the second log-in does not depend on what Clear
    // leaves behind.
    LogIn.SetMacSource(&FixedMac);
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS_PREVIOUS_SESSION);
    const Bytes request = m_pServer->Requests(134).back();
    // The offered session id sits in bytes 73 to 76, lowest byte first. The top byte is widened to
    // unsigned before the shift, because shifting a value of 0x80 or more by 24 does not fit a
    // signed int.
    EXPECT_EQ(int32_t(request[73] | request[74] << 8 | request[75] << 16 | uint32_t(request[76]) << 24), first);
    ExpectFields(AccountFields());
    EXPECT_EQ(Session.SessionID(), first);
}

TEST_F(LogInTest, OnlyASessionFileOfFourBytesIsOfferedBack) {
    struct SCase {
        Bytes file;
        int32_t offered;
    };
    // The four bytes 10 20 30 00 read lowest first give 0x302010. With three, five or no bytes the
    // file is ignored and -1 is sent, meaning no session is offered.
    const SCase cases[] = {
        {{0x10, 0x20, 0x30, 0x00}, 0x302010},
        {{0x10, 0x20, 0x30}, -1},
        {{0x10, 0x20, 0x30, 0x00, 0x00}, -1},
        {{}, -1},
    };
    fs::create_directories("Cache");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file.size());
        {
            // The inner block closes the stream, so the bytes are on disk before the log-in reads
            // them. The file is written anew for each case because a successful log-in stores its
            // own session there.
            std::ofstream out("Cache/Ann_session.dat", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        }
        Session.End(false);
        // The result is left unchecked on purpose: the ids in the files are made up, and only the
        // request that was sent matters here.
        LogInAs(u"Ann");
        const Bytes request = m_pServer->Requests(134).back();
        EXPECT_EQ(int32_t(request[73] | request[74] << 8 | request[75] << 16 | uint32_t(request[76]) << 24), c.offered);
    }
}

TEST_F(LogInTest, NeitherThePasswordNorItsDigestIsReported) {
    // Static so that the lambda can reach it without a capture. A static also keeps its content
    // between runs of the test, hence the clear.
    static std::vector<std::string> s_Everything;
    s_Everything.clear();
    const auto keep = [](const char* category, const char* text, int32_t) {
        s_Everything.push_back(std::string(category) + ": " + text);
    };
    MasterClientNeighbours.ReportEvent = keep;
    LogInNeighbours.ReportEvent = keep;
    SessionNeighbours.ReportEvent = keep;
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    ASSERT_TRUE(LogIn.BeginLogOut());
    ASSERT_TRUE(PumpUntil([] { return LogIn.GetLogOutResult() != 3; }));
    // The failed attempt is part of the check, since error paths also report. The loop below
    // therefore looks for the mistyped password as well as the right one and its digest.
    ASSERT_EQ(LogInAs(u"Ann", u"wrong"), 17);
    // Without any lines the loop would pass without having checked anything.
    ASSERT_FALSE(s_Everything.empty());
    for (const std::string& line : s_Everything) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find(TestServices::PasswordDigest("secret")), std::string::npos) << line;
        EXPECT_EQ(line.find("wrong"), std::string::npos) << line;
    }
}

// The match's view of the logged-in user wears what he committed: left
// empty, every slot read as its list's first item, his body's scale with it.
TEST_F(LogInTest, TheMatchsLocalUserWearsTheCommittedAvatar) {
    // The avatar is global, so it is copied here and put back at the end of the test.
    const CMyPlayerAvatar saved = MyPlayerAvatar;
    MyPlayerAvatar.SetItemId(eAvatarSlot_Height, 1004); // tall, and free
    MyPlayerAvatar.SetItemId(eAvatarSlot_Build, 1009);
    // The user is compared with the committed items, so the two choices above count only once this
    // call has taken them over.
    MyPlayerAvatar.CommitAvailableItems();
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    const SLocalUser* user = ParticipantServices.LocalUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(std::memcmp(user->auAvatarItemIds, MyPlayerAvatar.CommittedItemIds(), sizeof user->auAvatarItemIds), 0);
    // The comparison of the whole array would also hold if the commit had dropped both choices.
    // These two lines show that the chosen items really arrived.
    EXPECT_EQ(user->auAvatarItemIds[eAvatarSlot_Height], 1004);
    EXPECT_EQ(user->auAvatarItemIds[eAvatarSlot_Build], 1009);
    MyPlayerAvatar = saved;
}

// Result 8 counts as logged in but brings no session: the record is filled and the report written,
// while the session id stays -1 and no cache file appears.
TEST_F(LogInTest, ResultEightTakesTheRecordAndReportsLoggedInWithoutASession) {
    ASSERT_EQ(LogInAs(u"Bob"), LOGIN_RESULT_SUCCESS_NO_SESSION);
    EXPECT_EQ(LogIn.GetPlayerID(), 502);
    EXPECT_EQ(LogIn.GetRegion(), 3);
    EXPECT_FALSE(LogIn.HasTrainingCertificate());
    EXPECT_FALSE(LogIn.IsPremiumPlayer());
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_FALSE(fs::exists("Cache/Bob_session.dat"));
    EXPECT_TRUE(Reported("Login: logged in"));
}

// After a refused password the id and region keep their -1, so other code cannot mistake the
// attempt for a log-in.
TEST_F(LogInTest, AFailedLogInTakesNothing) {
    ASSERT_EQ(LogInAs(u"Ann", u"wrong"), 17);
    EXPECT_EQ(LogIn.GetPlayerID(), -1);
    EXPECT_EQ(LogIn.GetRegion(), -1);
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_FALSE(Reported("Login: logged in"));
}

TEST_F(LogInTest, TheResultWaitsWhileTheServerIsSilentAndTimesOutAfterIt) {
    Platform::ManualClock clock(1000000);
    Platform::SetClock(&clock);
    // The server still records the request but sends no answer, which lets the test tell "not yet
    // sent" from "sent and waiting".
    m_pServer->SetUnanswered(134, true);
    LogIn.SetUserName(u"Ann");
    ASSERT_TRUE(LogIn.BeginLogIn());
    EXPECT_EQ(LogIn.GetLogInResult(), LOGIN_RESULT_WAITING);
    // The request must have reached the server before the clock moves, so that the time-out
    // applies to one that is really under way.
    ASSERT_TRUE(PumpUntil([&] { return m_pServer->Requests(134).size() == 1; }));
    EXPECT_EQ(LogIn.GetLogInResult(), LOGIN_RESULT_WAITING);
    // One millisecond past the limit, turned into microseconds for the manual clock. The value is
    // widened to 64 bits before the multiplication so that it cannot overflow.
    clock.Advance(uint64_t(CMasterClient::c_uRequestTimeoutMs + 1) * 1000);
    ASSERT_TRUE(PumpUntil([] { return LogIn.GetLogInResult() != LOGIN_RESULT_WAITING; }));
    EXPECT_EQ(LogIn.GetLogInResult(), LOGIN_RESULT_TIMED_OUT);
    EXPECT_EQ(Session.SessionID(), -1);
}

TEST_F(LogInTest, ALaunchPlatformLogInSendsNoNameAndLearnsItFromTheReply) {
    // The user and key are picked out of the middle of the line: the argument before them and the
    // one after must not end up in either value.
    LogIn.ReadCommandLine("zentro -window user=u123&session_key=key456 -x");
    EXPECT_STREQ(LogIn.GetPlatformUserId(), "u123");
    EXPECT_STREQ(LogIn.GetPlatformKey(), "key456");
    ASSERT_EQ(LogInAs(u"Typed", u"typed"), LOGIN_RESULT_SUCCESS);
    const Bytes request = m_pServer->Requests(134).back();
    // Bytes 2 to 33 are the name field. It must be all zero although a name was typed, because the
    // platform user and key identify the account instead.
    EXPECT_EQ(Bytes(request.begin() + 2, request.begin() + 34), Bytes(32, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&request[79])), "u123");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&request[91])), "key456");
    // The typed name is replaced by the one in the reply, both in the log-in object and in the
    // session.
    EXPECT_EQ(std::u16string(LogIn.GetUserName()), u"Cat");
    EXPECT_EQ(std::u16string(Session.GetPlayerName()), u"Cat");
}

TEST_F(LogInTest, ReadingTheLogOutResultEndsTheSessionEvenAfterATimeOut) {
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    ASSERT_TRUE(LogIn.BeginLogOut());
    EXPECT_EQ(LogIn.GetLogOutResult(), 3);
    // The condition asks for the log-out result on each round, and that reading is what ends the
    // session. It also stops on the session id, so it does not depend on which code the reading
    // gives.
    ASSERT_TRUE(PumpUntil([] { return LogIn.GetLogOutResult() != 3 || Session.SessionID() == -1; }));
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_EQ(LogIn.GetRegion(), -1);

    LogIn.Clear();
    LogIn.SetMacSource(&FixedMac);
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    Platform::ManualClock clock(1000000);
    Platform::SetClock(&clock);
    m_pServer->SetUnanswered(136, true);
    ASSERT_TRUE(LogIn.BeginLogOut());
    // Two requests, because the log-out of the first half was counted as well. Until the result is
    // read after the time-out, the session is still there.
    ASSERT_TRUE(PumpUntil([&] { return m_pServer->Requests(136).size() == 2; }));
    EXPECT_NE(Session.SessionID(), -1);
    clock.Advance(uint64_t(CMasterClient::c_uRequestTimeoutMs + 1) * 1000);
    ASSERT_TRUE(PumpUntil([] { return LogIn.GetLogOutResult() != 3; }));
    EXPECT_EQ(LogIn.GetLogOutResult(), 2);
    EXPECT_EQ(Session.SessionID(), -1);
    EXPECT_EQ(LogIn.GetRegion(), 3) << "a timed-out log-out leaves the region";
}

TEST_F(LogInTest, TheStoredUserNameRoundTripsAndIsNotThePlainName) {
    // The names cover plain letters, accented ones, Chinese characters and a long one. Fifteen
    // UTF-16 letters and a terminator take 32 bytes, the size of the name field in the log-in
    // request.
    for (const char16_t* name : {u"Ann", u"Zoë_ø", u"\u4e2d\u6587", u"ABCDEFGHIJKLMNO"}) {
        LogIn.SetUserName(name);
        const std::u16string stored = LogIn.GetStoredUserName();
        EXPECT_NE(stored, std::u16string(name));
        // The name is emptied in between, so the comparison cannot succeed on the name that was
        // still set.
        LogIn.SetUserName(u"");
        LogIn.SetStoredUserName(stored.c_str());
        EXPECT_EQ(std::u16string(LogIn.GetUserName()), std::u16string(name));
    }
}

TEST_F(LogInTest, LoginSetKeepsTheNameInItsStoredFormAndThePasswordSealed) {
    const fs::path appData = m_Dir / "data" / "Zentro";
    fs::create_directories(appData);
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be good once setenv
    // changes the variable.
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", (m_Dir / "data").c_str(), 1);
    // Password storage depends on this setting, and the test needs the password to come back from
    // the file.
    UserInterfaceSettings.m_bRememberPassword = true;
    LogIn.SetUserName(u"Ann");
    LogIn.SetPassword(u"secret");
    ASSERT_TRUE(Settings::WriteLoginFile());
    std::ifstream in(appData / "Login.set", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    for (const std::u16string plain : {u"Ann", u"secret"}) {
        // The name and password are searched for twice: as UTF-16 bytes, the way they are held in
        // memory, and as single-byte letters. Either form in the file would make them readable.
        const std::string utf16(reinterpret_cast<const char*>(plain.data()), plain.size() * 2);
        EXPECT_EQ(bytes.find(utf16), std::string::npos);
        EXPECT_EQ(bytes.find(std::string(plain.begin(), plain.end())), std::string::npos);
    }
    // Clearing first means that the name and password checked below can only have come from the
    // file.
    LogIn.Clear();
    ASSERT_TRUE(Settings::ReadLoginFile());
    EXPECT_EQ(std::u16string(LogIn.GetUserName()), u"Ann");
    EXPECT_EQ(std::u16string(LogIn.GetPassword()), u"secret");
    // A variable that was not set is removed again instead of being set to an empty text, since
    // the two are different states.
    if (previous != nullptr)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// The digest covers the name in UTF-8 followed directly by the salt, with nothing between them.
TEST_F(LogInTest, TheNameDigestIsTheMd5OfTheNameAndTheSalt) {
    LogIn.SetUserName(u"Ann");
    const std::string builtIn = ServiceSettings.m_szAccountPageSalt;
    EXPECT_EQ(builtIn.size(), 20u);
    EXPECT_EQ(LogIn.GetNameDigest(), TestServices::PasswordDigest("Ann" + builtIn));
    // The replacement is twenty characters long like the built-in salt, so the copy and its
    // terminator fit the buffer.
    std::strcpy(ServiceSettings.m_szAccountPageSalt, "abcdefghijklmnopqrst");
    EXPECT_EQ(LogIn.GetNameDigest(), TestServices::PasswordDigest("Annabcdefghijklmnopqrst"));
    LogIn.SetUserName(u"Zo\u00eb");
    // The letter ë becomes the two bytes C3 AB. The literal is split after them because the a, b
    // and c that follow are hex digits and would be read as part of the escape.
    EXPECT_EQ(LogIn.GetNameDigest(), TestServices::PasswordDigest("Zo\xc3\xab"
                                                                  "abcdefghijklmnopqrst"));
    // The settings are global, so the built-in salt is put back for other tests.
    ServiceSettings.ResetDefaults();
}

// Follows one lost link from start to end: the session ends locally, the client connects again,
// sends a single log-in by itself and receives the id it had before.
TEST_F(LogInTest, AfterADroppedLinkTheClientLogsInSilentlyOnceAndGetsItsSessionBack) {
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    const int32_t id = Session.SessionID();
    Platform::ManualClock clock(1000000);
    Platform::SetClock(&clock);
    // Requests are counted from here, so that the first log-in is not taken for a silent one.
    const size_t before = m_pServer->Requests(134).size();
    ASSERT_TRUE(m_pServer->Services().DropLink("Ann"));
    ASSERT_TRUE(PumpUntil([] { return Session.SessionID() == -1; }));
    EXPECT_EQ(Session.GetLastSessionID(), id);

    FsSystem.m_iFrameCounter = 1000;
    // Time stands still on the manual clock, so the client's wait before reconnecting has to be
    // passed by hand, here by just over five seconds.
    clock.Advance(5001 * 1000);
    ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
    // The test plays the frame loop, raising the counter once per Update for at most 499 frames.
    // It stops as soon as a session is back, which keeps the steps to what the silent log-in
    // needs.
    for (int frame = 0; frame < 499 && Session.SessionID() == -1; ++frame) {
        ++FsSystem.m_iFrameCounter;
        m_Client.Update();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(PumpUntil([] { return Session.SessionID() != -1; }));
    EXPECT_EQ(m_pServer->Requests(134).size(), before + 1);
    // The server kept the session: 18, and the same id comes back.
    EXPECT_EQ(Session.SessionID(), id);
    EXPECT_TRUE(Reported("Login: BeginSilentLogIn - name/pw"));
    EXPECT_TRUE(Reported("Login: logged in silently. Using new sessionID"));
    // Jumping 2000 frames ahead would let a repeated attempt become due. The request count must
    // still be one more than before.
    FsSystem.m_iFrameCounter += 2000;
    for (int i = 0; i < 20; ++i) m_Client.Update();
    EXPECT_EQ(m_pServer->Requests(134).size(), before + 1);
}

TEST_F(LogInTest, TheAccountRequestsNeedASessionWhereTheySayAndKeepTheirReplies) {
    // Without a session: refused where a session is needed, sent otherwise.
    EXPECT_FALSE(LogIn.BeginSetDisplayName(u"Annie"));
    EXPECT_FALSE(LogIn.BeginSetCountryCode("FR"));
    EXPECT_FALSE(LogIn.BeginSetSponsoredTeamCode("XY"));
    EXPECT_FALSE(UserStatisticsQuery.Begin());
    // The name check identifies the account by these platform fields, so it can be sent without a
    // session.
    LogIn.SetPlatformFields("u123", "key456");
    ASSERT_TRUE(UserNameCheck.Begin());
    // Each kind of request has a waiting code of its own: 4 here, 9 for the registration, 7 for
    // the display name and 5 for the country. Comparing with the wrong one would end a wait too
    // early or not at all.
    EXPECT_EQ(UserNameCheck.GetResult(), 4);
    ASSERT_TRUE(PumpUntil([] { return UserNameCheck.GetResult() != 4; }));
    EXPECT_EQ(UserNameCheck.GetResult(), 0);
    EXPECT_EQ(UserNameCheck.GetAnswer(), 1) << "the platform account has a name";
    // The fields are emptied again, because with them set the later log-in would go out as a
    // platform log-in without Ann's name.
    LogIn.SetPlatformFields("", "");
    ASSERT_TRUE(Registration.Begin(u"Dan", u"pw", "dan@example.org"));
    EXPECT_EQ(Registration.GetResult(), 9);
    ASSERT_TRUE(PumpUntil([] { return Registration.GetResult() != 9; }));
    EXPECT_EQ(Registration.GetResult(), 0);

    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    ASSERT_TRUE(LogIn.BeginSetDisplayName(u"Annie"));
    EXPECT_EQ(LogIn.GetDisplayNameResult(), 7);
    EXPECT_TRUE(Reported("UI: LogIn:: changing name to Annie"));
    ASSERT_TRUE(LogIn.BeginSetCountryCode("FR"));
    ASSERT_TRUE(UserStatisticsQuery.Begin());
    // Three requests are under way together and may finish in any order, so the wait ends only
    // when all of them have left their waiting codes.
    ASSERT_TRUE(PumpUntil([] {
        return LogIn.GetDisplayNameResult() != 7 && LogIn.GetCountryCodeResult() != 5 &&
               UserStatisticsQuery.GetResult() != 4;
    }));
    // Success is 1 for these requests, whereas the name check and the registration above report it
    // as 0.
    EXPECT_EQ(LogIn.GetDisplayNameResult(), 1);
    // The new name has to reach both the log-in object and the session, which each keep it for
    // their readers.
    EXPECT_EQ(std::u16string(LogIn.GetUserName()), u"Annie");
    EXPECT_EQ(std::u16string(Session.GetPlayerName()), u"Annie");
    EXPECT_EQ(LogIn.GetCountryCodeResult(), 1);
    EXPECT_EQ(std::string(LogIn.GetPlayerRecord().acCountryCode, 2), "FR");
    EXPECT_EQ(UserStatisticsQuery.GetResult(), 1);

    // Without a MAC address nothing starts.
    LogIn.SetMacSource([](uint8_t*) { return false; });
    EXPECT_FALSE(LogIn.BeginLogIn());
    EXPECT_FALSE(Registration.Begin(u"Eve", u"pw", "eve@example.org"));
    // The session is ended first, because a silent log-in is meant for a client that has lost it.
    // The failure to start is then seen through the report.
    Session.End(false);
    LogIn.BeginSilentLogIn();
    EXPECT_TRUE(Reported("Login: BeginSilentLogIn failed to start. No MAC"));
}

// The recovery requests send nothing; an answer taken as their callbacks
// would take it keeps its texts within their buffers, and a null or short
// one leaves the time-out code.
TEST_F(LogInTest, TheRecoveryAnswersAreTakenWithinTheirBuffers) {
    // Writes UTF-16 byte by byte, low byte first and without a terminator. Going by bytes also
    // allows the odd offset 3, where a 16-bit write would be misaligned.
    const auto wide = [](std::vector<uint8_t>& out, size_t at, const std::u16string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            out[at + 2 * i] = uint8_t(text[i]);
            out[at + 2 * i + 1] = uint8_t(text[i] >> 8);
        }
    };
    // The layout is 3 leading bytes and two texts of 64 units each: 3 + 128 = 131 is where the
    // second begins, and 131 + 128 = 259 is the end.
    std::vector<uint8_t> questions(259, 0);
    questions[2] = 0;
    wide(questions, 3, std::u16string(70, u'q')); // runs into the second field, unterminated
    // Must come after the long text, whose 140 bytes run from 3 to 142 and spill 12 bytes into
    // this field. The 20 bytes written here cover them, while the first field stays without a
    // terminator.
    wide(questions, 131, u"Your town?");
    // Three leading bytes and 16 units make 35. All 16 are filled, so the reader has to stop at 15
    // to leave room for the terminator.
    std::vector<uint8_t> recovery(35, 0);
    wide(recovery, 3, std::u16string(16, u'p'));

    ASSERT_TRUE(LogIn.BeginRetrievePasswordQuestions());
    EXPECT_EQ(LogIn.GetPasswordQuestionsResult(), 5);
    LogIn.TakePasswordQuestionsReply(questions.data(), uint32_t(questions.size()));
    EXPECT_EQ(LogIn.GetPasswordQuestionsResult(), 0);
    // Of the 64 letters in the field 63 are kept, the last place being needed for the terminator.
    EXPECT_EQ(std::u16string(LogIn.GetPasswordQuestion(0)), std::u16string(63, u'q'));
    EXPECT_EQ(std::u16string(LogIn.GetPasswordQuestion(1)), u"Your town?");

    ASSERT_TRUE(LogIn.BeginRecoverPassword());
    EXPECT_EQ(LogIn.GetRecoverPasswordResult(), 7);
    LogIn.TakeRecoverPasswordReply(recovery.data(), uint32_t(recovery.size()));
    EXPECT_EQ(LogIn.GetRecoverPasswordResult(), 0);
    // A successful recovery puts the new password straight into the log-in object.
    EXPECT_EQ(std::u16string(LogIn.GetPassword()), std::u16string(15, u'p'));

    const struct {
        std::vector<uint8_t> answer;
        bool bNull;
        int32_t questionsResult, recoveryResult;
    } cases[] = {
        {{}, true, 4, 6}, // no answer: the time-out code
        {{0, 0}, false, 4, 6}, // no result byte
        {{0, 0, 0, 1}, false, 4, 6}, // a success without its texts
        {{0, 0, 3}, false, 3, 3}, // a refusal carries no texts
    };
    for (const auto& c : cases) {
        // Set anew for each case, so that an answer which wrongly touched the password would be
        // noticed.
        LogIn.SetPassword(u"kept");
        ASSERT_TRUE(LogIn.BeginRetrievePasswordQuestions());
        ASSERT_TRUE(LogIn.BeginRecoverPassword());
        // A null pointer is chosen by its own flag, because data() of an empty vector is not
        // guaranteed to be null.
        const uint8_t* bytes = c.bNull ? nullptr : c.answer.data();
        LogIn.TakePasswordQuestionsReply(bytes, uint32_t(c.answer.size()));
        LogIn.TakeRecoverPasswordReply(bytes, uint32_t(c.answer.size()));
        EXPECT_EQ(LogIn.GetPasswordQuestionsResult(), c.questionsResult) << c.answer.size();
        EXPECT_EQ(LogIn.GetRecoverPasswordResult(), c.recoveryResult) << c.answer.size();
        EXPECT_EQ(std::u16string(LogIn.GetPassword()), u"kept") << c.answer.size();
        // The question taken from the good answer above must survive each of these failures.
        EXPECT_EQ(std::u16string(LogIn.GetPasswordQuestion(1)), u"Your town?") << c.answer.size();
    }
}

// Feeds hand-made replies straight to the handler, with one good or bad text per field. A rejected
// text must not spoil the rest of the reply.
TEST_F(LogInTest, TheReplysTextsAreTakenOnlyWhenValid) {
    LogIn.SetUserName(u"Ann");
    // The buffer starts out as zeros, so the texts copied in below are terminated unless they fill
    // their field.
    Bytes reply(CLogIn::c_uReplyBytes, 0);
    reply[0] = 134;
    // Result 8 takes the record without starting a session, so the handler can be tested without a
    // matching session on the server.
    reply[2] = 8;
    reply[7] = 0x44; // player id
    std::memcpy(&reply[51], "http://example.org/x", 20); // redirection
    std::memcpy(&reply[424], "games.example", 13); // game server host
    // The port is stored low byte first: 0x58 + 0x02 * 256 = 88 + 512 = 600.
    reply[488] = 0x58; // its port, 600
    reply[489] = 0x02;
    std::memset(&reply[490], 'a', 64); // ad host: no terminator within 64
    // Name letters take two bytes each, so this is X followed by the unit 1, a control character.
    // The name is refused as a whole and Ann stays.
    reply[562 + 4] = 'X'; // name "X\x01": not a text
    reply[562 + 6] = 1;
    std::memcpy(&reply[562 + 36], "D\x05", 2); // country code with a control byte
    std::memcpy(&reply[562 + 39], "XYZ", 3); // sponsored code without a terminator
    std::memcpy(&reply[908], "one", 3);
    reply[1164] = 0x1F; // second reporter text: not a text
    static std::string s_First, s_Second;
    LogInNeighbours.SetReporterTexts = [](const char* a, const char* b) {
        s_First = a;
        s_Second = b;
    };
    // An earlier value is set so that a refused host name can be told from one that was stored as
    // empty.
    FsSystem.SetAdServerHostName("before");
    LogIn.OnLogInReply(reply.data(), uint32_t(reply.size()));
    EXPECT_EQ(LogIn.GetLogInResult(), 8);
    EXPECT_EQ(LogIn.GetPlayerID(), 0x44);
    EXPECT_STREQ(LogIn.GetRedirectionAddress(), "http://example.org/x");
    EXPECT_STREQ(FsSystem.GetGameServerHostName(), "games.example");
    EXPECT_EQ(FsSystem.GetGameServerPort(), 600);
    EXPECT_STREQ(FsSystem.GetAdServerHostName(), "before");
    EXPECT_EQ(std::u16string(LogIn.GetUserName()), u"Ann");
    // The refused codes end up empty, unlike the user name and the ad host, which keep what they
    // had before.
    EXPECT_EQ(LogIn.GetPlayerRecord().acCountryCode[0], 0);
    EXPECT_EQ(LogIn.GetPlayerRecord().acSponsoredTeamCode[0], 0);
    EXPECT_EQ(s_First, "one");
    // The second text is refused and handed on as empty, while the first still arrives: the hook
    // is called even though only one is valid.
    EXPECT_EQ(s_Second, "");

    // A reply of 0 shorter than its player data is dropped whole.
    LogIn.Clear();
    Bytes shortReply(CLogIn::c_uReplyBytes - 1, 0);
    shortReply[0] = 134;
    shortReply[7] = 9;
    LogIn.OnLogInReply(shortReply.data(), uint32_t(shortReply.size()));
    // The result code is taken from the short reply, but its player id of 9 is not, and no session
    // starts. Result 0 alone therefore does not prove that the record was filled.
    EXPECT_EQ(LogIn.GetLogInResult(), 0);
    EXPECT_EQ(LogIn.GetPlayerID(), -1);
    EXPECT_EQ(Session.SessionID(), -1);
}

TEST_F(LogInTest, TheSubscriptionCheckKeepsConstraintsOnlyForIndicesZeroToTwo) {
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    ASSERT_TRUE(LogIn.BeginSubscriptionCheck(77));
    // The operation is kept so that replies can be passed to it directly. The client is not
    // updated from here on, so the constraints can only come from those replies.
    const auto op = LogIn.SubscriptionCheck();
    const Bytes request = op->Request();
    ASSERT_EQ(request.size(), 11u);
    EXPECT_EQ(request[0], 139);
    EXPECT_EQ(request[6], 1) << "the premium state";
    struct SCase {
        int32_t index;
        int32_t value;
    };
    for (SCase c : {SCase{0, 10}, SCase{2, 30}, SCase{3, 99}, SCase{-1, 98}}) {
        // A reply has the command, the instance id and the result 28, then the index in bytes 3 to
        // 6 and the value in bytes 7 to 10, both low byte first.
        Bytes reply(11, 0);
        reply[0] = 139;
        reply[1] = op->GetInstanceID();
        reply[2] = 28;
        for (int i = 0; i < 4; ++i) {
            // The cast to unsigned gives -1 the bytes FF FF FF FF, so the negative index travels
            // in the same four bytes as the others.
            reply[size_t(3 + i)] = uint8_t(uint32_t(c.index) >> (8 * i));
            reply[size_t(7 + i)] = uint8_t(uint32_t(c.value) >> (8 * i));
        }
        op->OnComplete(reply.data(), uint32_t(reply.size()));
    }
    EXPECT_EQ(LogIn.GetPremiumConstraint(0), 10);
    // No reply named index 1, so it still reads 0. The values 99 and 98 for the indices 3 and -1
    // were reported and not stored.
    EXPECT_EQ(LogIn.GetPremiumConstraint(1), 0);
    EXPECT_EQ(LogIn.GetPremiumConstraint(2), 30);
    EXPECT_TRUE(Reported("Login: subscription check index out of range: ignored"));
}

// Runs operations through the real link: two at once, one with a scripted answer, and a listener
// that stays after it has been served.
TEST_F(LogInTest, OperationsRunOverTheLinkBesideTheRing) {
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    ASSERT_TRUE(LogIn.BeginSubscriptionCheck(5));
    ASSERT_TRUE(LogIn.BeginPremiumAdjustment(1, 2));
    const auto check = LogIn.SubscriptionCheck();
    const auto adjust = LogIn.PremiumAdjustment();
    // Both operations are under way before either is answered, so each reply has to find its own
    // operation. The count returns to 0 once both are done.
    EXPECT_EQ(m_Client.Operations().Count(true), 2u);
    ASSERT_TRUE(PumpUntil([&] { return check->GetResult() == 28 && adjust->GetResult() == 28; }));
    EXPECT_EQ(LogIn.GetPremiumConstraint(0), 12) << "the services answer the premium days left";
    EXPECT_EQ(m_Client.Operations().Count(true), 0u);

    // A scripted answer per command, and a push the persistent listener takes.
    m_pServer->Services().SetOperationReply(249, 16, 28, {9, 8, 7});
    Bytes random;
    auto match = std::make_shared<NetOp_AddPlayerToRandomMatch>(
        Session.SessionID(), [&](const uint8_t* d, uint32_t n) { random.assign(d, d + n); });
    m_Client.AddOperation(match);
    std::vector<Bytes> pushes;
    auto listener = std::make_shared<NetOp_ListenForNotifications>(
        [&](const uint8_t* d, uint32_t n) { pushes.emplace_back(d, d + n); });
    m_Client.AddOperation(listener);
    ASSERT_TRUE(PumpUntil([&] { return !random.empty(); }));
    // The callback gets the whole reply: command 249, the instance id of the request, result 28,
    // the sub-command 16 and then the scripted bytes 9, 8 and 7.
    EXPECT_EQ(random, (Bytes{249, match->GetInstanceID(), 28, 16, 9, 8, 7}));
    const Bytes request = m_pServer->Requests(249).back();
    EXPECT_EQ(request.size(), 7u);
    EXPECT_EQ(request[2], 16);
    ASSERT_TRUE(m_pServer->Services().PushOperation("Ann", 249, 18, 0x77, 0, {1, 2}));
    ASSERT_TRUE(PumpUntil([&] { return !pushes.empty(); }));
    // The push carries the instance id 0x77 given by the server and the sub-command 18, followed
    // by its two data bytes.
    EXPECT_EQ(pushes[0], (Bytes{249, 0x77, 0, 18, 1, 2}));
    // The listener remains registered after its callback, so it can take further pushes, while the
    // random match operation is gone.
    EXPECT_EQ(m_Client.Operations().Count(false), 1u);
}

TEST_F(LogInTest, WhatWaitsForTheLogInReadsItOnceItIsDone) {
    ASSERT_EQ(LogInAs(u"Ann"), LOGIN_RESULT_SUCCESS);
    // The session id and the address are only known at run time, so they are read once here and
    // used as expected values below.
    const int64_t session = Session.SessionID();
    const int64_t address = LogIn.GetExternalAddress();
    const auto is = [](const std::u16string& a, const std::u16string& b) { return int64_t(a == b); };
    // Each row calls a hook that another module uses to ask about the log-in. A hook left unwired,
    // or wired to the wrong field, fails under its own name.
    const std::vector<SField> seams = {
        {"NetworkGame.LocalPlayerID", [] { return int64_t(NetworkGameNeighbours.LocalPlayerID()); }, 501},
        {"NetworkGame.LocalPlayerName", [&] { return is(NetworkGameNeighbours.LocalPlayerName(), u"Ann"); }, 1},
        {"NetworkGame.LocalCountryCode",
         [] { return int64_t(std::string(NetworkGameNeighbours.LocalCountryCode()) == "GB"); }, 1},
        {"GamePeer.LocalPlayerID", [] { return int64_t(GamePeerNeighbours.LocalPlayerID()); }, 501},
        {"GamePeer.LocalPlayerName", [&] { return is(GamePeerNeighbours.LocalPlayerName(), u"Ann"); }, 1},
        {"GamePeer.LocalSessionID", [] { return int64_t(GamePeerNeighbours.LocalSessionID()); }, session},
        {"GSClient.LocalPlayerID", [] { return int64_t(GSClientNeighbours.LocalPlayerID()); }, 501},
        {"PeerConnector.LocalPublicAddress", [] { return int64_t(PeerConnectorNeighbours.LocalPublicAddress()); },
         address},
        {"Replay.LocalPlayerID", [] { return int64_t(ReplayServices.LocalPlayerID()); }, 501},
        {"Replay.LocalPlayerName", [&] { return is(ReplayServices.LocalPlayerName(), u"Ann"); }, 1},
        {"Replay.LogInCount", [] { return int64_t(ReplayServices.LogInCount()); }, 41},
        {"Replay.IsReplayUploadEnabled", [] { return int64_t(ReplayServices.IsReplayUploadEnabled()); }, 1},
        {"Reporting.UserName", [&] { return is(ReportingServices.UserName(), u"Ann"); }, 1},
        {"Reporting.CountryCode", [] { return int64_t(ReportingServices.CountryCode() == "GB"); }, 1},
        {"Reporting.UserId", [] { return int64_t(ReportingServices.UserId()); }, 501},
        {"Reporting.Region", [] { return int64_t(ReportingServices.Region()); }, 3},
        {"Reporting.TimesLoggedIn", [] { return int64_t(ReportingServices.TimesLoggedIn()); }, 41},
        {"Reporting.CurrentSessionId", [] { return int64_t(ReportingServices.CurrentSessionId()); }, session},
        {"Reporting.LastSessionId", [] { return int64_t(ReportingServices.LastSessionId()); }, session},
        {"Earnings.IsPremiumPlayer", [] { return int64_t(EarningsServices.IsPremiumPlayer()); }, 1},
        {"PlayerItem.LogInName", [&] { return is(PlayerItemServices.LogInName(), u"Ann"); }, 1},
        {"LatestNews.SessionID", [] { return int64_t(LatestNewsNeighbours.SessionID()); }, session},
        {"Message.HasLogInSession", [] { return int64_t(MessageServices.HasLogInSession()); }, 1},
        {"BootCamp.HasCertificate", [] { return int64_t(BootCampNeighbours.HasCertificate()); }, 1},
    };
    for (const SField& s : seams) EXPECT_EQ(s.read(), s.expected) << s.name;

    GamePlayLogNeighbours.AddGoal(2);
    GamePlayLogNeighbours.AddOwnGoal(1);
    // Goals and own goals are added to the same statistic, so 2 and 1 give 3 at index 5.
    EXPECT_EQ(int32_t(LogIn.GetPlayerRecord().aiStatistics[5]), 3);

    // The certificate goes to the server as the training state (143).
    BootCampNeighbours.SetHasCertificate(false);
    EXPECT_FALSE(BootCampNeighbours.HasCertificate());
    ASSERT_TRUE(PumpUntil([&] { return m_pServer->Requests(143).size() == 1; }));
    // Byte 6 carries the training value 9 of Ann's account, which is sent along when the
    // certificate changes.
    EXPECT_EQ(m_pServer->Requests(143)[0][6], 9);
    BootCampNeighbours.SetIsNewPlayer(false);
    EXPECT_FALSE(UserInterfaceSettings.m_bIsNewPlayer);
    // This setting is global, so it is put back for the tests that follow.
    UserInterfaceSettings.m_bIsNewPlayer = true;

    // The news request goes out through the master client.
    static int s_iAnswers = 0;
    // The callback only counts, and the wait below ends at exactly one answer, which shows that
    // the request went out and its reply came back through the hook.
    LatestNewsNeighbours.SendGetLatestNews(u"", [](const uint8_t*, uint32_t) { ++s_iAnswers; });
    ASSERT_TRUE(PumpUntil([] { return s_iAnswers == 1; }));
}

} // namespace
