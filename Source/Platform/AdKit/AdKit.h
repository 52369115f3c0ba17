#pragma once
// Our layer in place of the closed advertising kit: the five calls the ad
// manager makes. None of them does anything beyond answering success; each
// call is kept in a record so tests can see what was asked and when. Safe to
// call from any thread.
#include <cstdint>
#include <string>
#include <vector>

using VN_ERR = int32_t;
constexpr VN_ERR VN_ERR_SUCCESS = 0;

VN_ERR VN_SetScreenResolution(uint32_t width, uint32_t height);
VN_ERR VN_SetAdRefreshInterval(uint32_t interval);
VN_ERR VN_SetReportInterval(uint32_t interval);
VN_ERR VN_AddKeyValuePair(const char* key, const char* value);
VN_ERR VN_Shutdown(uint32_t how);

namespace Platform::AdKit {

// One call as it was made: the function's name, and its text or number
// arguments in order (the others empty or 0).
struct SCall {
    std::string strFunction;
    std::string strKey, strValue;
    uint32_t auArgs[2] = {};
};

// The calls since the start or the last ClearCalls, oldest first.
std::vector<SCall> Calls();
void ClearCalls();

} // namespace Platform::AdKit
