#pragma once
// Answers each request on 127.0.0.1 with exactly the bytes given for its path
// (status line and head included), for answers a well-behaved server would not
// give: no Content-Length, a lying one, a broken head.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class CRawHttpServer {
public:
    CRawHttpServer();
    ~CRawHttpServer();
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(m_uiPort); }
    // Sent as is, then the connection is closed. Unknown paths get a 404.
    void SetAnswer(const std::string& path, const std::string& bytes);
    std::vector<std::string> Paths() const;

private:
    void Serve();
    int m_iListen = -1;
    uint16_t m_uiPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
    mutable std::mutex m_Lock;
    std::map<std::string, std::string> m_Answers;
    std::vector<std::string> m_Paths;
};

} // namespace TestSupport
