/*
 * Serves requests one after another on a thread of its own: Serve waits for a connection or the
 * stop signal, and Handle reads the request, asks the answer function and records the target. The
 * recorded targets are shared with the test thread under m_Lock, and m_Changed wakes
 * WaitForRequests. The answer function runs on the server thread without that lock, so state it
 * shares with a test needs its own protection.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 at a free port for tests of web requests.
// Each connection carries one request; the answer function gets the request
// target (path and query) and returns the body to send, or nothing to keep
// the connection open without an answer (a server that hangs).
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TestSupport {

class CTestHttpServer {
public:
    using Answer = std::function<std::optional<std::string>(const std::string& target)>;

    explicit CTestHttpServer(Answer answer) : m_Answer(std::move(answer)) {
        m_iListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one; getsockname then reads back which it was.
        addr.sin_port = 0;
        bind(m_iListen, (sockaddr*)&addr, sizeof addr);
        listen(m_iListen, 16);
        socklen_t len = sizeof addr;
        getsockname(m_iListen, (sockaddr*)&addr, &len);
        m_iPort = ntohs(addr.sin_port);
        if (pipe(m_aiStop) != 0) m_aiStop[0] = m_aiStop[1] = -1;
        // Started last, when the socket, the pipe and all members it uses are ready.
        m_Thread = std::thread([this] { Serve(); });
    }

    ~CTestHttpServer() {
        // A byte in the pipe wakes the poll in Serve, which otherwise waits without limit.
        if (m_aiStop[1] >= 0) (void)!write(m_aiStop[1], "x", 1);
        // Joining comes before closing, so no descriptor is closed while the thread uses it, and
        // m_aiHeld needs no lock.
        m_Thread.join();
        for (int fd : m_aiHeld) close(fd);
        close(m_iListen);
        close(m_aiStop[0]);
        close(m_aiStop[1]);
    }

    int Port() const { return m_iPort; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_iPort); }

    std::vector<std::string> Targets() {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_aTargets;
    }

    bool WaitForRequests(size_t count, int timeoutMs) {
        std::unique_lock<std::mutex> lock(m_Lock);
        return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_aTargets.size() >= count; });
    }

    // The path of a target, without the query.
    static std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

    // The decoded fields of a target's query.
    static std::map<std::string, std::string> QueryOf(const std::string& target) {
        std::map<std::string, std::string> fields;
        const size_t q = target.find('?');
        if (q == std::string::npos) return fields;
        std::string query = target.substr(q + 1);
        size_t start = 0;
        // With <= an empty query still gets one pass, whose empty pair is skipped. At the last
        // pair end is the size, so start becomes size + 1 and the loop ends.
        while (start <= query.size()) {
            size_t end = query.find('&', start);
            if (end == std::string::npos) end = query.size();
            const std::string pair = query.substr(start, end - start);
            const size_t eq = pair.find('=');
            // "a=1&b" gives a as "1" and b as "". When a name occurs twice, the later value wins.
            if (!pair.empty()) fields[Decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : Decode(pair.substr(eq + 1));
            start = end + 1;
        }
        return fields;
    }

    static std::string Decode(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // Both digits are checked first, because stoi would throw on text without any. An
            // incomplete escape such as "%4" is copied as it stands.
            if (text[i] == '%' && i + 2 < text.size() && std::isxdigit((unsigned char)text[i + 1]) &&
                std::isxdigit((unsigned char)text[i + 2])) {
                out += (char)std::stoi(text.substr(i + 1, 2), nullptr, 16);
                i += 2;
            } else if (text[i] == '+') {
                out += ' ';
            } else {
                out += text[i];
            }
        }
        return out;
    }

private:
    void Serve() {
        for (;;) {
            pollfd fds[2] = {{m_iListen, POLLIN, 0}, {m_aiStop[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) continue;
            // The stop signal is looked at first, so a waiting connection can't delay the end.
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            const int client = accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            Handle(client);
        }
    }

    void Handle(int client) {
        std::string request;
        char buffer[4096];
        // The headers may come in several pieces, so reading goes on until the blank line, 64 KiB,
        // or 2 s without data.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd fd{client, POLLIN, 0};
            if (poll(&fd, 1, 2000) <= 0) break;
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, (size_t)n);
        }
        std::string target;
        const size_t sp1 = request.find(' ');
        const size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
        // In "GET /x?a=1 HTTP/1.1" the spaces are at 3 and 10, so 6 characters from 4 on give
        // "/x?a=1". Without two spaces the target stays empty.
        if (sp2 != std::string::npos) target = request.substr(sp1 + 1, sp2 - sp1 - 1);
        std::optional<std::string> body = m_Answer(target);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // Recorded before the reply goes out, so a client that has its answer finds its target
            // in Targets.
            m_aTargets.push_back(target);
        }
        m_Changed.notify_all();
        if (!body) {
            // The open socket keeps the client waiting; the destructor closes it.
            m_aiHeld.push_back(client);
            return;
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                  std::to_string(body->size()) + "\r\nConnection: close\r\n\r\n" + *body;
        (void)!send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
    }

    Answer m_Answer;
    int m_iListen = -1;
    int m_iPort = 0;
    int m_aiStop[2] = {-1, -1};
    std::vector<int> m_aiHeld;
    std::thread m_Thread;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::string> m_aTargets;
};

} // namespace TestSupport
