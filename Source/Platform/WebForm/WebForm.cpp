#include "Platform/WebForm/WebForm.h"

#include "Platform/Web/HttpGet.h"

#include <mutex>

namespace Platform {

namespace {

// Answers are kept up to this size; the readers take far less.
constexpr size_t WebForm_c_uiAnswerBytes = 4096;
// The kit's agent name, which the web scripts see on every request.
constexpr const char* WebForm_c_szUserAgent = "WebForm 1";

std::mutex g_TimeoutLock;
SWebFormTimeouts g_Timeouts;

long OrDefault(long value, long builtIn) { return value > 0 ? value : builtIn; }

} // namespace

void SetWebFormTimeouts(const SWebFormTimeouts& timeouts) {
    const SWebFormTimeouts builtIn;
    std::lock_guard<std::mutex> lock(g_TimeoutLock);
    g_Timeouts.lConnectMs = OrDefault(timeouts.lConnectMs, builtIn.lConnectMs);
    g_Timeouts.lReceiveMs = OrDefault(timeouts.lReceiveMs, builtIn.lReceiveMs);
    g_Timeouts.lDefaultConnectMs = OrDefault(timeouts.lDefaultConnectMs, builtIn.lDefaultConnectMs);
    g_Timeouts.lDefaultTotalMs = OrDefault(timeouts.lDefaultTotalMs, builtIn.lDefaultTotalMs);
}

SWebFormTimeouts GetWebFormTimeouts() {
    std::lock_guard<std::mutex> lock(g_TimeoutLock);
    return g_Timeouts;
}

void WebForm::PutVariable(const std::string& name, const std::string& value) {
    for (const auto& variable : m_aVariables)
        if (variable.first == name) throw WebFormException("Duplicate variable name - " + name);
    m_aVariables.emplace_back(name, value);
}

std::string WebForm::Encode(const std::string& text) {
    static const char s_acHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += (char)c;
        } else if (c == ' ') {
            out += "%20";
        } else if (c == '\n') {
            out += "%0A";
        } else {
            // Always two digits: "%9" followed by a hex letter of the text
            // would decode as a different byte.
            out += '%';
            out += s_acHex[c >> 4];
            out += s_acHex[c & 15];
        }
    }
    return out;
}

std::string WebForm::GetUrl() const {
    std::string url = m_strHost + m_strScript;
    char separator = '?';
    for (const auto& [name, value] : m_aVariables) {
        url += separator;
        url += Encode(name);
        url += '=';
        url += Encode(value);
        separator = '&';
    }
    return url;
}

bool WebForm::SendRequest(bool useTimeouts) {
    const SWebFormTimeouts timeouts = GetWebFormTimeouts();
    const long connectMs = useTimeouts ? timeouts.lConnectMs : timeouts.lDefaultConnectMs;
    const long totalMs = useTimeouts ? timeouts.lConnectMs + timeouts.lReceiveMs : timeouts.lDefaultTotalMs;
    SHttpAnswer answer = HttpGet(GetUrl(), connectMs, totalMs, WebForm_c_uiAnswerBytes, WebForm_c_szUserAgent);
    // A status means the server answered, even when the body then broke off;
    // without one the server never answered at all.
    if (answer.lStatus == 0) {
        m_eState = EState::NotSent;
        m_strAnswer.clear();
        return false;
    }
    m_eState = answer.bComplete ? EState::Answered : EState::ReadFailed;
    m_strAnswer = answer.bComplete ? std::move(answer.strBody) : std::string();
    return true;
}

bool WebForm::GetResponse(char* buffer, size_t size) const {
    if (m_eState == EState::NotSent) throw WebFormException("No request made to server !");
    if (!buffer || size == 0) return false;
    buffer[0] = '\0';
    if (m_eState == EState::ReadFailed) return false;
    const size_t length = m_strAnswer.size() < size - 1 ? m_strAnswer.size() : size - 1;
    m_strAnswer.copy(buffer, length);
    buffer[length] = '\0';
    return true;
}

} // namespace Platform
