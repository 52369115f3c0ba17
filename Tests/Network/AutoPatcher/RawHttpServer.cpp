/*
 * A thread of its own takes loopback connections one at a time, reads up to the end of the request
 * head, records the path and sends back the bytes stored for it, or a 404. Tests set answers and
 * read paths while it runs, so both containers are touched only under m_Lock.
 */
#include "RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

CRawHttpServer::CRawHttpServer() {
    m_iListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_iListen, (sockaddr*)&address, sizeof address);
    // The bind asked for port 0, so the system picked a free one; reading it back gives HostPort()
    // the real number.
    socklen_t length = sizeof address;
    ::getsockname(m_iListen, (sockaddr*)&address, &length);
    m_uiPort = ntohs(address.sin_port);
    ::listen(m_iListen, 16);
    m_Thread = std::thread([this] { Serve(); });
}

CRawHttpServer::~CRawHttpServer() {
    m_bStop = true;
    m_Thread.join();
    ::close(m_iListen);
}

void CRawHttpServer::SetAnswer(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Answers[path] = bytes;
}

std::vector<std::string> CRawHttpServer::Paths() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Paths;
}

void CRawHttpServer::Serve() {
    while (!m_bStop) {
        pollfd p{m_iListen, POLLIN, 0};
        // The 20 ms timeout brings the loop back to m_bStop when nobody connects; without it the
        // destructor's join could wait forever.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, (size_t)n);
        }
        std::string path;
        const size_t space = request.find(' ');
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the two characters from 4 on are
        // taken: "/a".
        if (space != std::string::npos) path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        std::string answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Paths.push_back(path);
            auto found = m_Answers.find(path);
            if (found != m_Answers.end()) answer = found->second;
        }
        size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += (size_t)n;
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }
}

} // namespace TestSupport
