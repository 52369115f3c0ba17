/*
 * Runs a real master client against a test server on the local machine, inside a temporary working
 * folder, and logs it in before each test starts. A derived fixture adds its own data through
 * AddToFixture, which SetUp calls before it builds the server. Nothing moves by itself on the
 * client side: replies and pushes are handled only while a test pumps m_Client. The session and
 * log-in are global objects, so SetUp and TearDown both clear them.
 */
#pragma once
// A master client logged in as "Ann" (region 3) on the test services, for
// the network-operation clients: scripted replies per id and command, the
// requests as the server received them, and pushes to Ann's link.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Session/Session.h"
#include "Platform/Clock/Clock.h"
#include "TestSupport/TestMasterServer.h"

namespace OnlineServicesTest {

using Bytes = std::vector<uint8_t>;

// Builds message bytes in a chain, numbers low byte first. The calls return the writer itself, so
// the finished bytes are taken from b at the end.
struct SWriter {
    Bytes b;
    SWriter& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    SWriter& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // Always writes units * 2 bytes: a shorter text is padded with zeros and a longer one is cut,
    // without a terminator. Foxes in 24 units is 10 bytes of text and 38 zeros.
    SWriter& Wide(const std::u16string& s, size_t units) {
        for (size_t i = 0; i < units; ++i) {
            const char16_t c = i < s.size() ? s[i] : 0;
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
        }
        return *this;
    }
    SWriter& Fill(size_t n, uint8_t v = 0) {
        b.insert(b.end(), n, v);
        return *this;
    }
};

// Base: the fixture it stands on (the front end's tests put their own under it).
template <class Base = ::testing::Test>
class OnlineServicesFixtureT : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // A failed ASSERT in the base's SetUp only returns from that function, so it has to be
        // checked for here.
        if (::testing::Test::HasFatalFailure()) return;
        char pattern[] = "/tmp/onlineservices.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Dir = pattern;
        // Kept before the switch so that TearDown can go back.
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Dir);
        Session.Reset();
        LogIn.Clear();
        // A fixed address keeps the log-in independent of the machine's network cards.
        LogIn.SetMacSource([](uint8_t out[6]) {
            std::memset(out, 2, 6);
            return true;
        });
        InstallLogIn(&m_Client);
        TestServices::SFixture f;
        TestServices::SAccount ann;
        ann.name = u"Ann";
        // Must be the digest of the password given to LogIn below, or the log-in is refused.
        ann.passwordDigest = TestServices::PasswordDigest("secret");
        ann.iPlayerID = 501;
        ann.country = "GB";
        ann.iRegion = 3;
        f.accounts.push_back(ann);
        AddToFixture(f);
        m_pServer = std::make_unique<CTestMasterServer>(f);
        ASSERT_TRUE(m_pServer->Start());
        ASSERT_TRUE(m_Client.Init("127.0.0.1", m_pServer->Port(), m_pServer->ClientPeer()));
        ASSERT_TRUE(PumpUntil([&] { return m_Client.IsConnected(); }));
        LogIn.SetUserName(u"Ann");
        LogIn.SetPassword(u"secret");
        ASSERT_TRUE(LogIn.BeginLogIn());
        // This wait also ends on a refused log-in; the region and session checks after it are what
        // prove success.
        ASSERT_TRUE(PumpUntil([] { return LogIn.GetLogInResult() != LOGIN_RESULT_WAITING; }));
        ASSERT_EQ(LogIn.GetRegion(), 3);
        m_iSession = Session.SessionID();
        ASSERT_NE(m_iSession, -1);
    }
    // Also runs when SetUp stopped half-way, hence the checks for a missing server and empty
    // paths.
    void TearDown() override {
        Session.Reset();
        m_Client.Shutdown();
        if (m_pServer) m_pServer->Stop();
        LogIn.SetMasterClient(nullptr);
        LogIn.SetMacSource(nullptr);
        LogIn.Clear();
        MasterClientNeighbours = SMasterClientNeighbours();
        // The working folder is left before it is deleted.
        if (!m_Previous.empty()) std::filesystem::current_path(m_Previous);
        if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir);
        Base::TearDown();
    }
    // What a test's own services hold beyond Ann.
    virtual void AddToFixture(TestServices::SFixture&) {}
    // Updates the client before each check and sleeps half a millisecond between rounds, so the
    // default gives up after about 10 seconds at the earliest. False means the time ran out.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 20000) {
        for (int i = 0; i < rounds; ++i) {
            m_Client.Update();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // A few rounds with nothing expected to change (a push that is dropped).
    void PumpAWhile() {
        // At least 100 milliseconds in all.
        for (int i = 0; i < 200; ++i) {
            m_Client.Update();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // The latest request of the id (and for 249 the command), as received.
    Bytes LastRequest(uint8_t id, int command = -1) {
        // Stays empty if no such request arrives, so callers check the size. An older request with
        // the same id ends the wait at once; a test that repeats an id should wait for the answer
        // first.
        Bytes last;
        PumpUntil([&] {
            for (const Bytes& r : m_pServer->Requests(id))
                if (command < 0 || (r.size() > 2 && r[2] == command)) last = r;
            return !last.empty();
        });
        return last;
    }
    // Does not pump, so it counts only what the server has already received.
    size_t RequestCount(uint8_t id, int command) const {
        size_t n = 0;
        for (const Bytes& r : m_pServer->Requests(id)) n += r.size() > 2 && r[2] == command;
        return n;
    }
    // Has to be set before the request it answers.
    void Reply(uint8_t id, uint8_t command, uint8_t result, Bytes payload) {
        m_pServer->Services().SetOperationReply(id, command, result, std::move(payload));
    }
    bool Push(uint8_t command, const Bytes& payload, uint8_t result = 28) {
        return m_pServer->Services().PushOperation("Ann", 249, command, 0, result, payload);
    }

    std::filesystem::path m_Dir, m_Previous;
    std::unique_ptr<CTestMasterServer> m_pServer;
    CMasterClient m_Client;
    int32_t m_iSession = -1;
};
using OnlineServicesFixture = OnlineServicesFixtureT<>;

// The request expected: id, the request's own instance byte, then the rest.
inline Bytes Expect(uint8_t id, uint8_t instance, const Bytes& rest) {
    // The caller passes the instance byte of the request it received, as the test cannot know it
    // beforehand.
    Bytes out = {id, instance};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

} // namespace OnlineServicesTest
