#pragma once
// A web form sent the way the web scripts expect it: an HTTP GET of the host
// text, the script text and, when variables were put, "?" and name=value
// pairs joined by "&" in the order they were put. Names and values are
// percent-encoded byte by byte (letters and digits stay, everything else is
// "%" and two hexadecimal digits), so user text can never break the query.
// Requests go out under the agent name "WebForm 1".
//
// Every request is bounded by a connect and a total time-out, one pair for
// requests that ask for time-outs and one for the rest; both are settings.
// Failures that the callers quote are WebFormException; no message ever
// carries a variable's value, the values can be credentials.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class WebFormException : public std::runtime_error {
public:
    explicit WebFormException(const std::string& message) : std::runtime_error(message) {}
    const char* GetMessage() const { return what(); }
};

struct SWebFormTimeouts {
    // For requests sent with time-outs (the reports).
    long lConnectMs = 2000;
    long lReceiveMs = 5000;
    // For the rest: the whole exchange, connect included, never takes longer.
    long lDefaultConnectMs = 5000;
    long lDefaultTotalMs = 15000;
};

// Process-wide; taken by each request when it is sent. Values of 0 or less
// keep the built-in ones.
void SetWebFormTimeouts(const SWebFormTimeouts& timeouts);
SWebFormTimeouts GetWebFormTimeouts();

class WebForm {
public:
    // A URL prefix such as "http://server/dir/".
    void SetHost(const std::string& host) { m_strHost = host; }
    void SetScriptFile(const std::string& script) { m_strScript = script; }
    // Throws WebFormException("Duplicate variable name - <name>") when the
    // name was put before.
    void PutVariable(const std::string& name, const std::string& value);

    // Sends the request. A request that never got an answer (no connection,
    // time-out, not an http URL) does not throw here: the later GetResponse
    // does. False in that case.
    bool SendRequest(bool useTimeouts = false);

    // Copies at most size - 1 bytes of the answer into buffer, ended by a
    // zero byte; a longer answer is cut. False when the answer broke off
    // while it was read. Throws WebFormException("No request made to server
    // !") when nothing was sent or nobody answered.
    bool GetResponse(char* buffer, size_t size) const;

    // The request URL (tests; never logged, it carries user data).
    std::string GetUrl() const;

    static std::string Encode(const std::string& text);

private:
    enum class EState { NotSent, Answered, ReadFailed };

    std::string m_strHost;
    std::string m_strScript;
    std::vector<std::pair<std::string, std::string>> m_aVariables;
    EState m_eState = EState::NotSent;
    std::string m_strAnswer;
};

} // namespace Platform
