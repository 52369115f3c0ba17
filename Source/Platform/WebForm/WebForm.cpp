#include "Platform/WebForm/WebForm.h"

#include "Platform/Web/WebForm.h"

#include <mutex>

namespace Platform {

namespace {

// Answers are kept up to this size; the readers take far less.
constexpr size_t WebForm_c_uiAnswerBytes = 4096;

std::mutex g_TimeoutLock;
SWebFormTimeouts g_Timeouts;

long OrDefault(long value, long builtIn) { return value > 0 ? value : builtIn; }

bool SplitHttpUrl(const std::string& url, std::string& authority, std::string& rest) {
    static const std::string s_Scheme = "http://";
    if (url.size() < s_Scheme.size()) return false;
    for (size_t i = 0; i < s_Scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != s_Scheme[i]) return false;
    }
    const size_t start = s_Scheme.size();
    const size_t end = url.find_first_of("/?#", start);
    authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.empty()) return false;
    rest = end == std::string::npos ? "/" : url.substr(end);
    if (rest[0] != '/') rest.insert(rest.begin(), '/');
    return true;
}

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
    m_eState = EState::NotSent;
    m_strAnswer.clear();
    std::string authority, rest;
    if (!SplitHttpUrl(GetUrl(), authority, rest)) return false;

    const SWebFormTimeouts timeouts = GetWebFormTimeouts();
    CWebForm request;
    request.SetHost(authority);
    request.SetScriptFile(rest);
    request.SetMaxResponse(WebForm_c_uiAnswerBytes);
    if (useTimeouts)
        request.SetTimeouts(timeouts.lConnectMs, timeouts.lConnectMs + timeouts.lReceiveMs);
    else
        request.SetTimeouts(timeouts.lDefaultConnectMs, timeouts.lDefaultTotalMs);

    if (request.SendRequest()) {
        m_eState = EState::Answered;
        m_strAnswer = request.GetResponse();
        return true;
    }
    // A status means the server answered and the body broke off; without one
    // the server never answered at all.
    m_eState = request.GetStatus() != 0 ? EState::ReadFailed : EState::NotSent;
    return m_eState == EState::ReadFailed;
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
