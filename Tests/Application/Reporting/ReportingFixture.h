/*
 * Gives a test a loopback web server, short web timeouts, a manual clock and a filled services
 * table, so the reporter sends real requests with known values. The table's functions read the
 * running test's identity, which a test may change while reports wait. A derived fixture calls
 * this SetUp first, then starts the pool and calls LoadSettings. Afterwards the test takes the
 * received requests from Reports and picks out values with Field.
 */
#pragma once
// A reporting web server on loopback and a client identity with fixed values,
// shared by the tests of the reporter and of the web-script clients.
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Platform/Clock/Clock.h"
#include "Platform/WebForm/WebForm.h"
#include "TestSupport/HttpServer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>

namespace ReportingTest {

constexpr const char* c_szSettingsPath = "/vardo5/playdat/reportingSettings.php";
constexpr const char* c_szReportPath = "/vardo5/playdat/reportError.php";
// The manual clock's time: clientTime reads 123456789.
constexpr uint64_t c_uiClockMicroseconds = 123456789000ull;

// Values the services table hands out; tests change them.
struct SIdentity {
    std::u16string strUserName = u"J\u00fcrgen \u00c5";
    std::string strCountry = "DE";
    // Atomic because a pool worker may read it through the services table while a test changes it.
    std::atomic<int32_t> iUserId{4711};
    int32_t iRegion = 3;
    int32_t iTimesLoggedIn = 12;
    std::atomic<int32_t> iCurrentSession{-1};
    int32_t iLastSession = 99;
    std::string strLanguage = "de";
    std::atomic<uint32_t> uiGameId{0xFFFFFFFFu};
    std::atomic<int32_t> iMatchId{7};
    std::atomic<bool> bGameEntered{false};
    std::atomic<bool> bInMatch{false};
    std::atomic<int32_t> iFrame{1234};
    std::atomic<int32_t> iSystemFrame{56789};
    std::atomic<int32_t> iGameMode{0};
};

// The table's lambdas capture nothing and find the running test's identity here; null outside a
// test.
inline SIdentity* g_pIdentity = nullptr;

// All 34 switches on except the ones named '0' by position.
inline std::string AllOnExcept(std::initializer_list<int> offIndexes) {
    std::string reply(ErrorReporter_c_iNumReplyCategories, '1');
    // The positions are not checked and must be below 34; {23} gives 34 characters, all '1' but
    // the one at index 23.
    for (int i : offIndexes) reply[(size_t)i] = '0';
    return reply;
}
// With this switch on, ReportEvent refuses to queue, so tests of the queue load their settings
// with it off.
constexpr int c_iOnlyLogStartupAndShutdown = 23;

class CReportingFixture : public testing::Test {
protected:
    void SetUp() override {
        g_pIdentity = &m_Identity;
        SetWebServiceHosts({"127.0.0.1", m_Server.Port()});
        Platform::SWebFormTimeouts timeouts;
        timeouts.lConnectMs = 300;
        timeouts.lReceiveMs = 400;
        timeouts.lDefaultConnectMs = 300;
        timeouts.lDefaultTotalMs = 700;
        Platform::SetWebFormTimeouts(timeouts);
        Platform::SetClock(&m_Clock);

        SReportingServices& s = ReportingServices;
        s.GameMode = [] { return g_pIdentity->iGameMode.load(); };
        s.UpdateVersion = [] { return std::string("1.7"); };
        s.BuildText = [] { return std::string("Dec 21 2026"); };
        s.UserName = [] { return g_pIdentity->strUserName; };
        s.CountryCode = [] { return g_pIdentity->strCountry; };
        s.UserId = [] { return g_pIdentity->iUserId.load(); };
        s.Region = [] { return g_pIdentity->iRegion; };
        s.TimesLoggedIn = [] { return g_pIdentity->iTimesLoggedIn; };
        s.CurrentSessionId = [] { return g_pIdentity->iCurrentSession.load(); };
        s.LastSessionId = [] { return g_pIdentity->iLastSession; };
        s.LanguageCode = [] { return g_pIdentity->strLanguage; };
        s.IsFrontEndInMatch = [] { return g_pIdentity->bInMatch.load(); };
        s.GameId = [] { return g_pIdentity->uiGameId.load(); };
        s.MatchId = [] { return g_pIdentity->iMatchId.load(); };
        s.IsGameEntered = [] { return g_pIdentity->bGameEntered.load(); };
        s.FrameNumber = [] { return g_pIdentity->iFrame.load(); };
        s.SystemFrameNumber = [] { return g_pIdentity->iSystemFrame.load(); };
    }

    void TearDown() override {
        // The pool goes first: a job still running would otherwise call emptied table entries or
        // follow a null g_pIdentity.
        CFsThreadPool::Instance().Shutdown();
        ReportingServices = {};
        Platform::SetClock(nullptr);
        Platform::SetWebFormTimeouts({});
        SetWebServiceHosts({});
        g_pIdentity = nullptr;
    }

    // Serves the reply and starts the reporter with it.
    void LoadSettings(const std::string& reply) {
        // Queued before Initialize, which fetches the settings and would otherwise find no reply
        // prepared.
        m_Server.QueueReply(c_szSettingsPath, {200, reply});
        ErrorReporter.Initialize();
    }

    std::vector<TestSupport::SHttpRequest> Reports() const { return m_Server.RequestsTo(c_szReportPath); }

    // The decoded value of a field of a request's query.
    static std::string Field(const TestSupport::SHttpRequest& request, const std::string& name) {
        for (const auto& [key, value] : TestSupport::CHttpServer::QueryPairs(request.strQuery))
            if (key == name) return value;
        // Tells a field that was not sent from one sent empty.
        return "<missing>";
    }

    TestSupport::CHttpServer m_Server;
    SIdentity m_Identity;
    Platform::ManualClock m_Clock{c_uiClockMicroseconds};
};

} // namespace ReportingTest
