#pragma once
// A web form sent as an HTTP GET: the fields go percent-encoded into the
// query of the script's URL. Every request has a connect and a total time-out,
// so a dead server costs at most that long. Only http is spoken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

constexpr long WebForm_c_lDefaultConnectTimeoutMs = 5000;
constexpr long WebForm_c_lDefaultTotalTimeoutMs = 15000;
// Answers are cut to this many bytes unless told otherwise.
constexpr size_t WebForm_c_uiDefaultMaxResponse = 65536;

class CWebForm {
public:
    // "name" or "name:port".
    void SetHost(const std::string& host) { m_strHost = host; }
    // The script's path from the root, such as "/dir/script.php".
    void SetScriptFile(const std::string& path) { m_strScript = path; }
    void PutVariable(const std::string& name, const std::string& value) { m_aFields.emplace_back(name, value); }
    void SetTimeouts(long connectMs, long totalMs);
    void SetMaxResponse(size_t bytes) { m_uiMaxResponse = bytes; }

    // The full request URL with the encoded fields.
    std::string GetUrl() const;

    // Sends the request and reads the answer. False when no answer came (no
    // connection, time-out, bad URL); an answer with any HTTP status is true.
    bool SendRequest();
    long GetStatus() const { return m_lStatus; }
    // The answer's body (cut to the maximum); empty before a sent request.
    const std::string& GetResponse() const { return m_strResponse; }

    // RFC 3986 unreserved characters stay, every other byte becomes %XX.
    static std::string Encode(const std::string& text);

private:
    std::string m_strHost;
    std::string m_strScript;
    std::vector<std::pair<std::string, std::string>> m_aFields;
    long m_lConnectTimeoutMs = WebForm_c_lDefaultConnectTimeoutMs;
    long m_lTotalTimeoutMs = WebForm_c_lDefaultTotalTimeoutMs;
    size_t m_uiMaxResponse = WebForm_c_uiDefaultMaxResponse;
    long m_lStatus = 0;
    std::string m_strResponse;
};

} // namespace Platform
