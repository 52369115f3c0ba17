#pragma once
// The client's one HTTP GET. Every request is bounded by a connect and a total
// time-out, so a dead server costs at most that long, and only http is spoken:
// a URL of any other scheme, or of none, is never requested.
#include <cstddef>
#include <string>

namespace Platform {

constexpr long Http_c_lDefaultConnectTimeoutMs = 5000;
constexpr long Http_c_lDefaultTotalTimeoutMs = 15000;

struct SHttpAnswer {
    // The HTTP status; 0 when the server never answered (no connection,
    // time-out before the status, not an http URL).
    long lStatus = 0;
    // False when the body broke off after the status came. A body cut at the
    // caller's maximum is complete.
    bool bComplete = false;
    std::string strBody;
};

// Time-outs of 0 or less take the defaults above. At most maxBytes of the
// body are kept; the transfer ends there. An empty userAgent sends no
// User-Agent header.
SHttpAnswer HttpGet(const std::string& url, long connectTimeoutMs, long totalTimeoutMs, size_t maxBytes,
                    const std::string& userAgent = std::string());

} // namespace Platform
