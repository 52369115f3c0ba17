// zentro-testservices as a process: its ports line, a log-in through the
// hand-over, a script's "on login" line, a command on standard input, the
// update server's version check, the end on SIGTERM and a bad fixture.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <thread>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/Transport/TransportTestSupport.h"
#include "RawLink.h"
#include "TestSupport/ScratchDir.h"

namespace {

// The body of a plain HTTP GET to 127.0.0.1, empty on failure.
std::string HttpGet(uint16_t port, const std::string& path) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (write(s, request.data(), request.size()) == ssize_t(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = read(s, buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
        }
    }
    close(s);
    const size_t body = answer.find("\r\n\r\n");
    return body == std::string::npos ? std::string() : answer.substr(body + 4);
}

TEST(TestServicesProgram, PrintsItsPortsServesALogInRunsItsScriptAndEndsOnSigterm) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteFileBytes(dir / "world.txt", "account name=ann password=pw id=11 display=Ann\n");
    TestSupport::WriteFileBytes(dir / "script.txt",
                                "# waits for ann\non login ann notify ann 5 0 0 0 \"Hello from the script\"\n");
    TransportTest::CTestPeerProcess program({TESTSERVICES_PATH, "--fixture", (dir / "world.txt").string(),
                                             "--master-port", "0", "--chat-port", "0", "--update-port", "0",
                                             "--script", (dir / "script.txt").string()});
    ASSERT_TRUE(program.IsRunning());
    const std::optional<std::string> ports = program.WaitFor("master ");
    ASSERT_TRUE(ports);
    unsigned master = 0, chat = 0, update = 0;
    ASSERT_EQ(std::sscanf(ports->c_str(), "master 127.0.0.1:%u chat 127.0.0.1:%u", &master, &chat), 2) << *ports;
    const std::optional<std::string> updateLine = program.WaitFor("update ");
    ASSERT_TRUE(updateLine);
    ASSERT_EQ(std::sscanf(updateLine->c_str(), "update 127.0.0.1:%u", &update), 1);
    EXPECT_EQ(HttpGet(uint16_t(update), "/patch/versionchecker.php"), "0");

    CRawLink ann;
    ASSERT_TRUE(ann.ConnectWithHandOver(uint16_t(master), 135));
    EXPECT_NE(ann.LogIn(u"ann", "pw"), -1);
    EXPECT_TRUE(program.WaitFor("login ann result 0"));
    const std::optional<Bytes> notice = ann.NextOf(168);
    ASSERT_TRUE(notice);
    EXPECT_EQ(Le32(*notice, 1), 5u);
    EXPECT_EQ(WideAt(*notice, 11), u"Hello from the script");
    program.Command("push ann ban 9");
    const std::optional<Bytes> ban = ann.NextOf(147);
    ASSERT_TRUE(ban);
    EXPECT_EQ(Le32(*ban, 5), 9u);
    CRawLink chatLink;
    EXPECT_TRUE(chatLink.ConnectWithHandOver(uint16_t(chat), 250));
    EXPECT_EQ(program.Stop(SIGTERM), 0);
}

// Sealed, the servers are reached only through a link that pins their key.
TEST(TestServicesProgram, SealedServersServeOnlyASealedLink) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteFileBytes(dir / "world.txt", "account name=ann password=pw id=11 display=Ann\n");
    TransportTest::CTestPeerProcess program({TESTSERVICES_PATH, "--fixture", (dir / "world.txt").string(),
                                             "--master-port", "0", "--chat-port", "0", "--update-port", "0",
                                             "--sealed", SERVICES_KEY_PATH});
    const std::optional<std::string> ports = program.WaitFor("master ");
    ASSERT_TRUE(ports);
    unsigned master = 0, chat = 0;
    ASSERT_EQ(std::sscanf(ports->c_str(), "master 127.0.0.1:%u chat 127.0.0.1:%u", &master, &chat), 2) << *ports;
    Platform::SealedKey secret{}, pin{};
    std::ifstream file(SERVICES_KEY_PATH);
    std::string hex;
    file >> hex;
    ASSERT_TRUE(Platform::ParseSealedKey(hex, secret));
    pin = Platform::SealedPublicKey(secret);

    CRawLink ann(&pin);
    ASSERT_TRUE(ann.ConnectWithHandOver(uint16_t(master), 135));
    EXPECT_NE(ann.LogIn(u"ann", "pw"), -1);
    EXPECT_TRUE(program.WaitFor("login ann result 0"));
    CRawLink chatLink(&pin);
    EXPECT_TRUE(chatLink.ConnectWithHandOver(uint16_t(chat), 250));
    // A plain hello is no sealed hello: the link is closed unanswered.
    CRawLink plain;
    ASSERT_TRUE(plain.Connect(uint16_t(master)));
    plain.Send({135, 1});
    EXPECT_TRUE(plain.WaitForClose());
    EXPECT_EQ(program.Stop(SIGTERM), 0);
}

std::string NarrowAt(const Bytes& b, size_t at, size_t bytes) {
    std::string out;
    for (size_t i = at; i < at + bytes && i < b.size() && b[i] != 0; ++i) out += char(b[i]);
    return out;
}

// With --ds-port and --ad-db the log-in reply names the dedicated server's
// session service and the advertising database (advertising on), and the
// dedicated server grants a created game's session at its session port, once
// a game, until its last peer has left; without them the reply names
// neither. Each created game has a new id.
TEST(TestServicesProgram, TheDedicatedServerAndTheAdvertisingDatabaseComeWithTheLogInReply) {
    TestSupport::ScratchDir dir;
    TestSupport::WriteFileBytes(dir / "world.txt", "account name=ann password=pw id=11 display=Ann\n");
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "not named");
        std::vector<std::string> argv = {TESTSERVICES_PATH,   "--fixture", (dir / "world.txt").string(),
                                         "--master-port",     "0",         "--chat-port",
                                         "0",                 "--update-port", "0"};
        if (named) argv.insert(argv.end(), {"--ds-port", "0", "--ad-db", "ads.test:3307"});
        TransportTest::CTestPeerProcess program(argv);
        const std::optional<std::string> ports = program.WaitFor("master ");
        ASSERT_TRUE(ports);
        unsigned master = 0, chat = 0, service = 0, session = 0;
        ASSERT_EQ(std::sscanf(ports->c_str(), "master 127.0.0.1:%u chat 127.0.0.1:%u", &master, &chat), 2);
        if (named) {
            const std::optional<std::string> ds = program.WaitFor("dedicated ");
            ASSERT_TRUE(ds);
            ASSERT_EQ(std::sscanf(ds->c_str(), "dedicated 127.0.0.1:%u session 127.0.0.1:%u", &service, &session), 2)
                << *ds;
        }
        ASSERT_TRUE(program.WaitFor("update "));

        CRawLink ann;
        ASSERT_TRUE(ann.ConnectWithHandOver(uint16_t(master), 135));
        const std::optional<Bytes> reply = ann.Ask(LogInRequest(u"ann", "pw"));
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->size(), 1449u);
        EXPECT_EQ(NarrowAt(*reply, 424, 64), named ? "127.0.0.1" : "");
        EXPECT_EQ(Le16(*reply, 488), service);
        EXPECT_EQ(NarrowAt(*reply, 490, 64), named ? "ads.test" : "");
        EXPECT_EQ(Le16(*reply, 554), named ? 3307u : 0u);
        EXPECT_EQ((*reply)[556], named ? 1 : 0);
        if (named) {
            CRawLink ds;
            ASSERT_TRUE(ds.Connect(uint16_t(service)));
            const Bytes create = SImage(128).Zero(3).U32(1000).U32(11);
            const std::optional<Bytes> granted = ds.Ask(create);
            ASSERT_TRUE(granted);
            ASSERT_EQ(granted->size(), 16u);
            EXPECT_EQ(Le32(*granted, 4), 1000u);
            EXPECT_EQ(((*granted)[12] << 8) | (*granted)[13], int(session));
            EXPECT_EQ((*granted)[15], 0);
            EXPECT_EQ(ds.Ask(create)->at(15), 5) << "the game has its session";
            // Once the session's last peer has left, the next game may take it.
            {
                CRawLink peer;
                ASSERT_TRUE(peer.Connect(uint16_t(session)));
                ASSERT_TRUE(peer.Next());
            }
            uint8_t refusal = 5;
            for (int i = 0; i < 100 && refusal != 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                refusal = ds.Ask(create)->at(15);
            }
            EXPECT_EQ(refusal, 0);
        }
        // Each created game a new id.
        const Bytes createGame = SImage(175).Zero(154);
        EXPECT_EQ(Le32(*ann.Ask(createGame), 3), 1000u);
        EXPECT_EQ(Le32(*ann.Ask(createGame), 3), 1001u);
        EXPECT_EQ(program.Stop(SIGTERM), 0);
    }
}

TEST(TestServicesProgram, ABadFixtureLineNamesItsFileAndLine) {
    TestSupport::ScratchDir dir;
    const std::string path = (dir / "bad.txt").string();
    TestSupport::WriteFileBytes(path, "# fine so far\naccount name=ann id=1\naccount name=bob id=x\n");
    TransportTest::CTestPeerProcess program(
        {"/bin/sh", "-c", std::string("exec \"") + TESTSERVICES_PATH + "\" --fixture \"" + path + "\" 2>&1"});
    const std::optional<std::string> line = program.WaitFor("zentro-testservices: ");
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "zentro-testservices: " + path + ":3: key 'id': not a whole number");
    EXPECT_EQ(program.Stop(0), 2); // signal 0: only waits for it to end by itself
}

} // namespace
