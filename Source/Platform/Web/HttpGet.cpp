#include "Platform/Web/HttpGet.h"

#include <curl/curl.h>
#include <mutex>

namespace Platform {

namespace {

void InitCurlOnce() {
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl would guess a scheme for a URL without one; only an explicit http URL
// with a host may go out.
bool IsHttpUrl(const std::string& url) {
    static const std::string s_Scheme = "http://";
    if (url.size() <= s_Scheme.size()) return false;
    for (size_t i = 0; i < s_Scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != s_Scheme[i]) return false;
    }
    const char first = url[s_Scheme.size()];
    return first != '/' && first != '?' && first != '#';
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

SHttpAnswer HttpGet(const std::string& url, long connectTimeoutMs, long totalTimeoutMs, size_t maxBytes,
                    const std::string& userAgent) {
    SHttpAnswer answer;
    if (!IsHttpUrl(url)) return answer;
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) return answer;
    SSink sink{&answer.strBody, maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     connectTimeoutMs > 0 ? connectTimeoutMs : Http_c_lDefaultConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalTimeoutMs > 0 ? totalTimeoutMs : Http_c_lDefaultTotalTimeoutMs);
    if (!userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.lStatus);
    curl_easy_cleanup(curl);
    answer.bComplete = answer.lStatus != 0 && (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && sink.bCut));
    return answer;
}

} // namespace Platform
