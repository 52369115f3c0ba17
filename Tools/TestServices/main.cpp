// zentro-testservices: the master, chat and update servers on 127.0.0.1 for a
// person or a test to run the client against.
//
//   zentro-testservices --fixture FILE [--master-port P] [--chat-port Q]
//                       [--update-port U] [--script FILE] [--sealed KEYFILE]
//                       [--ds-port S] [--ad-db HOST:PORT]
//
// With --sealed both servers speak the sealed link as its server, with the
// secret key in KEYFILE (64 hexadecimal digits; Fixtures/services.key is the
// development key whose public half the game tree pins).
//
// --ds-port runs our dedicated server with its session service on S, and the
// log-in reply names it as the game server, so games on a dedicated server
// (practice games among them) play; --ad-db names the advertising database
// in the log-in reply and turns advertising on. Each created game has a new
// id and is listed in its creator's region, and the dedicated server takes a new game once the last one's peers
// have left, so one game follows another.
//
// Prints "master 127.0.0.1:P chat 127.0.0.1:Q", with --ds-port then
// "dedicated 127.0.0.1:S session 127.0.0.1:T", then "update 127.0.0.1:U",
// then one line per log-in, log-out and dropped request; takes the commands
// of Commands.h from the script and from standard input. SIGINT or SIGTERM
// ends it with 0.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>

#include "Commands.h"
#include "TestDedicatedServer.h"
#include "TestServices.h"
#include "TestSupport/HttpServer.h"

namespace {

int g_aiSignalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_aiSignalPipe[1], &byte, 1);
}

const char* const c_szUsage =
    "usage: zentro-testservices --fixture FILE [--master-port P] [--chat-port Q] [--update-port U] "
    "[--script FILE] [--sealed KEYFILE] [--ds-port S] [--ad-db HOST:PORT]\n";

struct SArgs {
    std::string fixture;
    std::string script;
    std::string sealed;
    uint16_t uMaster = 28910;
    uint16_t uChat = 28911;
    uint16_t uUpdate = 28917;
    bool bDedicated = false;
    uint16_t uDedicated = 0;
    std::string adHost;
    uint16_t uAd = 0;
};

bool Port(const char* text, uint16_t& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 65535) return false;
    out = static_cast<uint16_t>(v);
    return true;
}

bool ParseArgs(int argc, char** argv, SArgs& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return error = a + " needs a value", false;
        const char* v = argv[++i];
        if (a == "--fixture") {
            args.fixture = v;
        } else if (a == "--script") {
            args.script = v;
        } else if (a == "--sealed") {
            args.sealed = v;
        } else if (a == "--ad-db") {
            const std::string hostPort = v;
            const size_t colon = hostPort.rfind(':');
            args.adHost = colon == std::string::npos ? "" : hostPort.substr(0, colon);
            if (args.adHost.empty() || args.adHost.size() > 63 ||
                args.adHost.find_first_of(" \t:") != std::string::npos ||
                !Port(hostPort.substr(colon + 1).c_str(), args.uAd) || args.uAd == 0)
                return error = "--ad-db: expected HOST:PORT", false;
        } else {
            if (a == "--ds-port") args.bDedicated = true;
            uint16_t* port = a == "--master-port"   ? &args.uMaster
                             : a == "--chat-port"   ? &args.uChat
                             : a == "--update-port" ? &args.uUpdate
                             : a == "--ds-port"     ? &args.uDedicated
                                                    : nullptr;
            if (!port) return error = "unknown option " + a, false;
            if (!Port(v, *port)) return error = a + ": not a port", false;
        }
    }
    if (args.fixture.empty()) return error = "--fixture is required", false;
    return true;
}

void Report(const TestServices::SCommandResult& r, const std::string& where) {
    if (!r.bOk) std::fprintf(stderr, "%s%s\n", where.c_str(), r.message.c_str());
}

} // namespace

int main(int argc, char** argv) {
    SArgs args;
    std::string error;
    if (!ParseArgs(argc, argv, args, error)) {
        std::fprintf(stderr, "zentro-testservices: %s\n%s", error.c_str(), c_szUsage);
        return 2;
    }
    TestServices::SFixture fixture;
    if (!TestServices::LoadFixture(args.fixture, fixture, error)) {
        std::fprintf(stderr, "zentro-testservices: %s\n", error.c_str());
        return 2;
    }
    if (pipe(g_aiSignalPipe) != 0) return 1;
    int events[2];
    if (pipe(events) != 0) return 1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    TestServices::CTestServices services(std::move(fixture));
    std::mutex lock;
    std::deque<TestServices::SEvent> pending;
    services.SetEventHandler([&](const TestServices::SEvent& e) {
        std::lock_guard<std::mutex> guard(lock);
        pending.push_back(e);
        const char byte = 1;
        [[maybe_unused]] ssize_t n = write(events[1], &byte, 1);
    });
    TestServices::SOptions options;
    options.uMasterPort = args.uMaster;
    options.uChatPort = args.uChat;
    options.adDatabaseHost = args.adHost;
    options.uAdDatabasePort = args.uAd;
    // A person or a test plays one game after another, and one client joins
    // the game another created from the list.
    options.bNewGameIDs = true;
    options.bListCreatedGames = true;
    CTestDedicatedServer dedicated;
    if (args.bDedicated) {
        if (!dedicated.Start(args.uDedicated)) {
            std::fprintf(stderr, "zentro-testservices: the dedicated server cannot start on port %u\n",
                         unsigned(args.uDedicated));
            return 1;
        }
        dedicated.SetSessionsEndWithTheirPeers(true);
        options.gameServerHost = "127.0.0.1";
        options.uGameServerPort = dedicated.ServicePort();
    }
    if (!args.sealed.empty()) {
        std::ifstream file(args.sealed);
        std::string hex;
        file >> hex;
        options.bSealed = Platform::ParseSealedKey(hex, options.sealSecret);
        std::fill(hex.begin(), hex.end(), '\0');
        if (!options.bSealed) {
            std::fprintf(stderr, "zentro-testservices: %s: not a key of 64 hexadecimal digits\n", args.sealed.c_str());
            return 2;
        }
    }
    if (!services.Start(options, &error)) {
        std::fprintf(stderr, "zentro-testservices: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<TestSupport::CHttpServer> update;
    try {
        update = std::make_unique<TestSupport::CHttpServer>(args.uUpdate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentro-testservices: update server on port %u: %s\n", unsigned(args.uUpdate), e.what());
        return 1;
    }
    update->SetReply("/patch/versionchecker.php", {200, "0"}); // no update
    std::printf("master 127.0.0.1:%u chat 127.0.0.1:%u\n", unsigned(services.Port(TestServices::EServer::Master)),
                unsigned(services.Port(TestServices::EServer::Chat)));
    if (args.bDedicated)
        std::printf("dedicated 127.0.0.1:%u session 127.0.0.1:%u\n", unsigned(dedicated.ServicePort()),
                    unsigned(dedicated.SessionPort()));
    std::printf("update %s\n", update->HostPort().c_str());
    std::fflush(stdout);

    TestServices::CCommandRunner runner(services);
    bool quit = false;
    if (!args.script.empty()) {
        std::ifstream script(args.script);
        if (!script) std::fprintf(stderr, "%s: cannot be read\n", args.script.c_str());
        std::string line;
        for (int number = 1; !quit && std::getline(script, line); ++number) {
            const TestServices::SCommandResult r = runner.Run(line);
            Report(r, args.script + ":" + std::to_string(number) + ": ");
            quit = r.bQuit;
        }
    }
    std::string input;
    bool inputOpen = true;
    while (!quit) {
        pollfd fds[3] = {{g_aiSignalPipe[0], POLLIN, 0}, {events[0], POLLIN, 0}, {inputOpen ? 0 : -1, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) continue;
        if (fds[0].revents) break;
        if (fds[1].revents) {
            char drain[64];
            [[maybe_unused]] ssize_t n = read(events[0], drain, sizeof drain);
            std::deque<TestServices::SEvent> now;
            {
                std::lock_guard<std::mutex> guard(lock);
                now.swap(pending);
            }
            for (const TestServices::SEvent& e : now) {
                std::printf("%s\n", e.line.c_str());
                std::fflush(stdout);
                if (e.kind == TestServices::EEvent::LogIn && (e.result == 0 || e.result == 18))
                    for (const TestServices::SCommandResult& r : runner.OnLogIn(e.account)) {
                        Report(r, "on login " + e.account + ": ");
                        quit = quit || r.bQuit;
                    }
            }
        }
        if (fds[2].revents) {
            char chunk[4096];
            const ssize_t n = read(0, chunk, sizeof chunk);
            if (n <= 0) {
                inputOpen = false; // standard input closed: go on until a signal
                continue;
            }
            input.append(chunk, static_cast<size_t>(n));
            for (size_t end; !quit && (end = input.find('\n')) != std::string::npos;) {
                const TestServices::SCommandResult r = runner.Run(input.substr(0, end));
                input.erase(0, end + 1);
                Report(r, "");
                quit = r.bQuit;
            }
        }
    }
    services.SetEventHandler(nullptr);
    services.Stop();
    dedicated.Stop();
    return 0;
}
