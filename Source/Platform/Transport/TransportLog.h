#pragma once
// One line to the transport's log (SetTransportLog).
namespace Platform {

void TransportLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace Platform
