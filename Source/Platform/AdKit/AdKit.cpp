/*
 * Records advertising calls instead of carrying them out. Each VN_ function packs its name and
 * arguments into an SCall through the file-local Keep, which hands it to the shared record under
 * one lock and answers success.
 */
#include "Platform/AdKit/AdKit.h"

#include <mutex>

namespace Platform::AdKit {
namespace {

// A long run never grows the record without end.
constexpr size_t c_uiMaxCalls = 1024;

std::mutex& Lock() {
    // Created on first use, so a call made during static initialisation still finds it ready.
    static std::mutex s_Lock;
    return s_Lock;
}

std::vector<SCall>& Record() {
    static std::vector<SCall> s_Calls;
    return s_Calls;
}

} // namespace

void Keep(SCall call) {
    std::lock_guard<std::mutex> hold(Lock());
    // At 1024 calls the oldest is dropped, so call 1025 pushes out the first and the order stays
    // oldest first.
    if (Record().size() >= c_uiMaxCalls) Record().erase(Record().begin());
    Record().push_back(std::move(call));
}

std::vector<SCall> Calls() {
    std::lock_guard<std::mutex> hold(Lock());
    // Returns a copy made under the lock, so the caller can read it while other threads add calls.
    return Record();
}

void ClearCalls() {
    std::lock_guard<std::mutex> hold(Lock());
    Record().clear();
}

} // namespace Platform::AdKit

namespace {

VN_ERR Keep(const char* function, uint32_t a = 0, uint32_t b = 0, const char* key = nullptr,
            const char* value = nullptr) {
    Platform::AdKit::SCall call;
    call.strFunction = function;
    if (key) call.strKey = key;
    if (value) call.strValue = value;
    call.auArgs[0] = a;
    call.auArgs[1] = b;
    Platform::AdKit::Keep(std::move(call));
    return VN_ERR_SUCCESS;
}

} // namespace

VN_ERR VN_SetScreenResolution(uint32_t width, uint32_t height) { return Keep("VN_SetScreenResolution", width, height); }
VN_ERR VN_SetAdRefreshInterval(uint32_t interval) { return Keep("VN_SetAdRefreshInterval", interval); }
VN_ERR VN_SetReportInterval(uint32_t interval) { return Keep("VN_SetReportInterval", interval); }
VN_ERR VN_AddKeyValuePair(const char* key, const char* value) {
    // A null text is recorded as an empty one, so the two look the same in the record.
    return Keep("VN_AddKeyValuePair", 0, 0, key ? key : "", value ? value : "");
}
VN_ERR VN_Shutdown(uint32_t how) { return Keep("VN_Shutdown", how); }
