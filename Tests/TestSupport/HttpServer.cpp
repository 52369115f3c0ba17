/*
 * Answers HTTP requests on loopback from scripted replies and records them for the test to
 * examine. One background thread runs Serve, which accepts a connection at a time and passes it to
 * Handle, while test threads fill the reply tables and read the record. m_Lock guards the tables,
 * the default reply and the record; m_aiHeld belongs to the serving thread until the destructor
 * has joined it. A connection carries one request and is then closed, or kept open unanswered if
 * the reply asks for that.
 */
#include "TestSupport/HttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Tested before each read, so a head can pass this by a little less than one read buffer.
constexpr size_t HttpServer_c_uiMaxHead = 256 * 1024;
// Applies to each read, not to the whole head. Other clients wait meanwhile, as a single thread
// serves them all.
constexpr int HttpServer_c_iReadWaitMs = 5000;

const char* ReasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has gone
// away into an error return, where SIGPIPE would end the test program.
void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += (size_t)n;
    }
}

} // namespace

std::string SHttpRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : aHeaders)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

std::map<std::string, std::string> SHttpRequest::Fields() const {
    std::map<std::string, std::string> fields;
    // emplace leaves a name already present alone, so "a=1&a=2" yields a=1.
    for (auto& [name, value] : CHttpServer::QueryPairs(strQuery)) fields.emplace(std::move(name), std::move(value));
    return fields;
}

CHttpServer::CHttpServer(uint16_t port) {
    m_iListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_iListen < 0) throw std::runtime_error("CHttpServer: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // A fixed port is taken again at once after an earlier run's connections.
    const int reuse = 1;
    if (port != 0) setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    socklen_t length = sizeof address;
    if (bind(m_iListen, (sockaddr*)&address, sizeof address) != 0 || listen(m_iListen, 64) != 0 ||
        getsockname(m_iListen, (sockaddr*)&address, &length) != 0 || pipe2(m_aiWake, O_CLOEXEC) != 0) {
        close(m_iListen);
        throw std::runtime_error("CHttpServer: cannot listen on 127.0.0.1");
    }
    // With port 0 the kernel chose one at bind, and getsockname has written it into address.
    m_uiPort = ntohs(address.sin_port);
    // Started last: the thread uses the sockets, the pipe and the lock, and all of them are ready
    // by now.
    m_Thread = std::thread([this] { Serve(); });
}

// The byte in the pipe wakes Serve from its endless poll. The join has to come before the closes,
// since the thread may still be inside Handle using these descriptors; in that case the join waits
// for that request to finish.
CHttpServer::~CHttpServer() {
    (void)!write(m_aiWake[1], "x", 1);
    m_Thread.join();
    for (int fd : m_aiHeld) close(fd);
    close(m_iListen);
    close(m_aiWake[0]);
    close(m_aiWake[1]);
}

std::string CHttpServer::HostPort() const { return "127.0.0.1:" + std::to_string(m_uiPort); }

std::string CHttpServer::Url() const { return "http://" + HostPort(); }

void CHttpServer::QueueReply(const std::string& path, const SHttpReply& reply) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Queued[path].push_back(reply);
}

void CHttpServer::SetReply(const std::string& path, const SHttpReply& reply) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Standing[path] = reply;
}

void CHttpServer::SetDefaultReply(const SHttpReply& reply) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Default = reply;
}

// Hands out a copy, so the caller can go through it while the server keeps recording.
std::vector<SHttpRequest> CHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_aRequests;
}

std::vector<SHttpRequest> CHttpServer::RequestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<SHttpRequest> matching;
    for (const auto& request : m_aRequests)
        if (request.strPath == path) matching.push_back(request);
    return matching;
}

size_t CHttpServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_aRequests.size();
}

bool CHttpServer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_Lock);
    // The count is tested before waiting, so requests recorded earlier satisfy it at once. The
    // wait releases m_Lock, which lets Handle record; a timeout gives false.
    return m_Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_aRequests.size() >= count; });
}

std::string CHttpServer::UnusedHostPort() {
    // A port the kernel just handed out and that nobody listens on once the
    // socket is closed again: connections to it are refused at once.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    uint16_t port = 9; // discard; nothing listens there on a test machine
    if (fd >= 0 && bind(fd, (sockaddr*)&address, sizeof address) == 0 &&
        getsockname(fd, (sockaddr*)&address, &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) close(fd);
    return "127.0.0.1:" + std::to_string(port);
}

std::string CHttpServer::Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "%41" becomes "A". A percent sign without two hex digits after it, as in "%4" or "%zz",
        // is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += (char)(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splitting comes before decoding, so an encoded '&' or '=' stays inside its name or value. Empty
// parts are kept: "a=1&&b" gives (a, 1), two empty strings, then (b, empty).
std::vector<std::pair<std::string, std::string>> CHttpServer::QueryPairs(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (query.empty()) return pairs;
    size_t start = 0;
    for (;;) {
        size_t end = query.find('&', start);
        const std::string pair = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t equals = pair.find('=');
        pairs.emplace_back(Decode(pair.substr(0, equals)),
                           equals == std::string::npos ? std::string() : Decode(pair.substr(equals + 1)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pairs;
}

void CHttpServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{m_iListen, POLLIN, 0}, {m_aiWake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Looked at before the listening socket, so shutdown wins over connections still waiting.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int client = accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) Handle(client);
    }
}

// The caller must hold m_Lock. A used-up queue stays in the map as an empty deque, which is why
// finding the path is not enough.
SHttpReply CHttpServer::ReplyFor(const std::string& path) {
    auto queued = m_Queued.find(path);
    if (queued != m_Queued.end() && !queued->second.empty()) {
        SHttpReply reply = queued->second.front();
        queued->second.pop_front();
        return reply;
    }
    auto standing = m_Standing.find(path);
    return standing != m_Standing.end() ? standing->second : m_Default;
}

void CHttpServer::Handle(int client) {
    std::string head;
    char buffer[4096];
    // The blank line may be split between two reads, so the search covers everything received so
    // far.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < HttpServer_c_uiMaxHead) {
        pollfd fd{client, POLLIN, 0};
        if (poll(&fd, 1, HttpServer_c_iReadWaitMs) <= 0) break;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, (size_t)n);
    }
    const size_t headEnd = head.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        close(client);
        return;
    }
    // Cuts off the blank line and any body bytes that came along. The last header line now has no
    // line end of its own, which the header loop allows for.
    head.resize(headEnd);

    SHttpRequest request;
    request.strRaw = head;
    const size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const size_t space1 = line.find(' ');
    // In "GET /a?b=c HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // 4. Without a second space, method and target stay empty, yet the request is still recorded.
    const size_t space2 = space1 == std::string::npos ? space1 : line.find(' ', space1 + 1);
    if (space2 != std::string::npos) {
        request.strMethod = line.substr(0, space1);
        request.strTarget = line.substr(space1 + 1, space2 - space1 - 1);
    }
    const size_t question = request.strTarget.find('?');
    request.strPath = request.strTarget.substr(0, question);
    if (question != std::string::npos) request.strQuery = request.strTarget.substr(question + 1);
    size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (at < head.size()) {
        size_t end = head.find("\r\n", at);
        if (end == std::string::npos) end = head.size();
        const std::string header = head.substr(at, end - at);
        const size_t colon = header.find(':');
        if (colon != std::string::npos) {
            size_t valueStart = colon + 1;
            while (valueStart < header.size() && header[valueStart] == ' ') ++valueStart;
            request.aHeaders.emplace_back(header.substr(0, colon), header.substr(valueStart));
        }
        // After the last header this lies beyond the end of head and stops the loop.
        at = end + 2;
    }

    SHttpReply reply;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Choosing the reply and recording the request share one lock, so a test never sees the
        // request while its queued reply is still unused. The path is read before the request is
        // moved away.
        reply = ReplyFor(request.strPath);
        m_aRequests.push_back(std::move(request));
    }
    // Comes before the answer is sent: a test woken by WaitForRequests cannot assume that the
    // client has its reply.
    m_Changed.notify_all();

    if (reply.bHang) {
        m_aiHeld.push_back(client);
        return;
    }
    // For a break-off with body "abc", 103 bytes are announced and 3 sent before the close, so the
    // client sees the body end early.
    const size_t announced = reply.strBody.size() + (reply.bBreakOff ? 100 : 0);
    SendAll(client, "HTTP/1.1 " + std::to_string(reply.iStatus) + " " + ReasonOf(reply.iStatus) +
                        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(announced) +
                        "\r\nConnection: close\r\n\r\n" + reply.strBody);
    close(client);
}

} // namespace TestSupport
