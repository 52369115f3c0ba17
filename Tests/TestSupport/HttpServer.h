#pragma once
// A small HTTP/1.1 server for tests of web requests: listens on 127.0.0.1 at a
// free port, records every request it receives and answers from a script.
// A reply can be marked to hang: the connection is accepted, the request read
// and then nothing is ever sent until the server is destroyed.
//
//     TestSupport::CHttpServer server;
//     server.QueueReply("/dir/script.php", {200, "1"});
//     ... request http://<server.HostPort()>/dir/script.php?a=b ...
//     server.WaitForRequests(1, 5000);
//     server.Requests()[0].strQuery == "a=b"
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

struct SHttpRequest {
    std::string strMethod;
    std::string strTarget; // path and query exactly as sent
    std::string strPath;
    std::string strQuery; // the bytes after '?', empty when none
    std::vector<std::pair<std::string, std::string>> aHeaders;
    std::string strRaw; // the request head as received

    // The first header of that name (case ignored); empty when absent.
    std::string Header(const std::string& name) const;
    // The query's decoded fields by name; of a repeated name the first.
    std::map<std::string, std::string> Fields() const;
};

struct SHttpReply {
    int iStatus = 200;
    std::string strBody;
    bool bHang = false;
    // Sent before the body, which is then cut off: the answer breaks off.
    bool bBreakOff = false;
};

class CHttpServer {
public:
    // On a free port, or on the one given (throws when it is taken).
    explicit CHttpServer(uint16_t port = 0);
    ~CHttpServer();
    CHttpServer(const CHttpServer&) = delete;
    CHttpServer& operator=(const CHttpServer&) = delete;

    uint16_t Port() const { return m_uiPort; }
    // "127.0.0.1:<port>"
    std::string HostPort() const;
    // "http://127.0.0.1:<port>"
    std::string Url() const;

    // Answers for requests whose path equals `path`: queued replies are used
    // once each in order, then the standing reply, then the default reply
    // (200 with an empty body unless changed).
    void QueueReply(const std::string& path, const SHttpReply& reply);
    void SetReply(const std::string& path, const SHttpReply& reply);
    void SetDefaultReply(const SHttpReply& reply);

    std::vector<SHttpRequest> Requests() const;
    std::vector<SHttpRequest> RequestsTo(const std::string& path) const;
    size_t RequestCount() const;
    // True once at least `count` requests were recorded.
    bool WaitForRequests(size_t count, int timeoutMs) const;

    // A loopback address with nothing listening on it (connections refused).
    static std::string UnusedHostPort();

    // Percent-decoding ('+' stays '+') and the query split into its pairs in
    // order, both decoded.
    static std::string Decode(const std::string& text);
    static std::vector<std::pair<std::string, std::string>> QueryPairs(const std::string& query);

private:
    void Serve();
    void Handle(int client);
    SHttpReply ReplyFor(const std::string& path);

    int m_iListen = -1;
    int m_aiWake[2] = {-1, -1};
    uint16_t m_uiPort = 0;
    std::thread m_Thread;
    std::vector<int> m_aiHeld;

    mutable std::mutex m_Lock;
    mutable std::condition_variable m_Changed;
    std::vector<SHttpRequest> m_aRequests;
    std::map<std::string, std::deque<SHttpReply>> m_Queued;
    std::map<std::string, SHttpReply> m_Standing;
    SHttpReply m_Default;
};

} // namespace TestSupport
