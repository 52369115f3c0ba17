#pragma once
// Names of master-server result codes and disconnect reasons for log lines.
#include <string>

// "UNKNOWN_RESULT!" for a code without a name.
const char* GetResultName(int code);
// "UNKNOWN!" for a reason without a name.
std::string GetDisconnectReasonName(int reason);
