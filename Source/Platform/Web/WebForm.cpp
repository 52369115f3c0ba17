#include "Platform/Web/WebForm.h"

#include <curl/curl.h>
#include <mutex>

namespace Platform {

namespace {

void InitCurlOnce() {
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SSink {
    std::string* pOut;
    size_t uiMax;
    bool bCut = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<SSink*>(user);
    const size_t bytes = size * count;
    const size_t room = sink->uiMax - sink->pOut->size();
    if (bytes > room) {
        sink->pOut->append(data, room);
        sink->bCut = true;
        return 0; // enough read: end the transfer
    }
    sink->pOut->append(data, bytes);
    return bytes;
}

} // namespace

void CWebForm::SetTimeouts(long connectMs, long totalMs) {
    m_lConnectTimeoutMs = connectMs > 0 ? connectMs : WebForm_c_lDefaultConnectTimeoutMs;
    m_lTotalTimeoutMs = totalMs > 0 ? totalMs : WebForm_c_lDefaultTotalTimeoutMs;
}

std::string CWebForm::Encode(const std::string& text) {
    static const char s_acHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += (char)c;
        } else {
            out += '%';
            out += s_acHex[c >> 4];
            out += s_acHex[c & 15];
        }
    }
    return out;
}

std::string CWebForm::GetUrl() const {
    std::string url = "http://" + m_strHost + m_strScript;
    char separator = '?';
    for (const auto& [name, value] : m_aFields) {
        url += separator;
        url += Encode(name);
        url += '=';
        url += Encode(value);
        separator = '&';
    }
    return url;
}

bool CWebForm::SendRequest() {
    m_lStatus = 0;
    m_strResponse.clear();
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const std::string url = GetUrl();
    SSink sink{&m_strResponse, m_uiMaxResponse};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_lConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_lTotalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &m_lStatus);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && sink.bCut);
}

} // namespace Platform
